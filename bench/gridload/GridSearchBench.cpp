// A search (dbExecute) loading 100,000 rows of 8 columns from SQLite into a
// query grid, against the sqlite3 shell running the same SELECT with its
// output sent to /dev/null; the memory the loaded grid holds against the
// size of the same rows written as CSV; typing and saving one cell of the
// loaded grid against its UPDATE alone; and a tree of the first 50,000 rows
// (each under an earlier row) against a plain grid of the same rows.
//
//   bench_gridload [rows]
#include "app/state/AppState.h"
#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Form.h"
#include "sql/Database.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

// The table catalogue in ini form, written to tables.ini. It lists the columns of `items` apart
// from `id`.
const char* const kTables = "[items]\n_name=TEXT\n_city=TEXT\n_qty=INTEGER\n_price=REAL\n_created=DATETIME\n"
                            "_note=TEXT\n_paid=BOOLEAN\n_code=TEXT\n_parent=INTEGER\n";
// The eight fields the grid lists. The printout counts them as 8 list columns plus the key.
const char* const kListFields = "items.name,items.city,items.qty,items.price,items.created,items.note,items.paid,"
                                "items.code";

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        sqlite3_free(error);
        std::exit(1);
    }
}

void createDatabase(const QByteArray& path, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.constData(), &db);
    // `created` is stored as TEXT with milliseconds. `parent` holds the id of an earlier row, or
    // NULL.
    exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, city TEXT, qty INTEGER, price REAL,"
             " created TEXT, note TEXT, paid INTEGER, code TEXT, parent INTEGER)");
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    std::mt19937 random(42);
    const char* cities[] = {"Paris", "Oslo", "Lisbon", "Zürich", "Kraków", "Москва", "Sevilla", "Tallinn"};
    auto word = [&random](int length) {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += char('a' + random() % 26);
        return text;
    };
    for (int i = 1; i <= rows; ++i) {
        const std::string name = word(6) + " " + word(7);
        const std::string note = random() % 4 ? word(int(10 + random() % 20)) : std::string();
        const QDateTime created = QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(qint64(random() % 150000000));
        const QByteArray createdText = created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
        // A unique code for each row. For example, i = 1 gives "C-100001".
        const std::string code = "C-" + std::to_string(100000 + i);
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, cities[random() % 8], -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 4, int(random() % 1000));
        sqlite3_bind_double(insert, 5, double(random() % 100000) / 100.0);
        sqlite3_bind_text(insert, 6, createdText.constData(), -1, SQLITE_TRANSIENT);
        if (note.empty())
            sqlite3_bind_null(insert, 7);
        else
            sqlite3_bind_text(insert, 7, note.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 8, int(random() % 2));
        sqlite3_bind_text(insert, 9, code.c_str(), -1, SQLITE_TRANSIENT);
        // Rows 1 to 50 are roots. A later row i gets a parent from 1 to i-1, so every parent
        // exists and comes earlier. For example, row 51 gets a parent between 1 and 50.
        if (i <= 50)
            sqlite3_bind_null(insert, 10);
        else
            sqlite3_bind_int(insert, 10, int(1 + random() % unsigned(i - 1)));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

template <typename F>
double millis(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The sqlite3 shell running the statement, its output going to `output`.
double shellRun(const QString& database, const QString& statement, const QString& output, bool csv)
{
    QProcess shell;
    // Output goes to `output`: /dev/null when only timing the run, or a file when its size is
    // needed.
    shell.setStandardOutputFile(output);
    QStringList arguments;
    if (csv)
        arguments << QStringLiteral("-csv");
    arguments << database << statement;
    // The time covers starting the process, the query and its output, and waiting for the process
    // to exit.
    return millis([&] {
        shell.start(QStringLiteral("sqlite3"), arguments);
        shell.waitForFinished(-1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("bench.db"));
    const QString tablesPath = dir.filePath(QStringLiteral("tables.ini"));
    createDatabase(QFile::encodeName(dbPath), rows);
    QFile tables(tablesPath);
    // The benchmark stops with code 1 if tables.ini cannot be written, because the catalogue below
    // is loaded from it.
    if (!tables.open(QIODevice::WriteOnly) || tables.write(kTables) < 0)
        return 1;
    tables.close();

    zentra::appState().setEngine(false);
    // The catalogue is loaded before the database is opened and before any grid is given its table
    // and fields.
    sql::LoadTableCatalogue(tablesPath);
    sql::db().sqlite().open(dbPath);

    vcl::TForm form(nullptr);
    // Created with `form` as parent; nothing here deletes it explicitly.
    auto* grid = new zentra::controls::TdbStringGridEx(&form);
    grid->SetName(QStringLiteral("gridItems"));
    grid->SetdbGeneralTable(QStringLiteral("items"));
    grid->SetdbListFields(QString::fromLatin1(kListFields));

    double searchMs = 1e18;
    for (int run = 0; run < 3; ++run)
        searchMs = std::min(searchMs, millis([&] { grid->dbExecute(); }));
    // Takes the SELECT the grid built, so the shell runs exactly the same statement.
    const QString statement = grid->dbGetSqlStatement();
    // Stops unless every row was loaded, so the timings always describe a complete load.
    if (grid->Grid()->rowCount() != rows) {
        std::fprintf(stderr, "loaded %d rows of %d\n", grid->Grid()->rowCount(), rows);
        return 1;
    }

    double shellMs = 1e18;
    for (int run = 0; run < 3; ++run)
        shellMs = std::min(shellMs, shellRun(dbPath, statement, QStringLiteral("/dev/null"), false));
    const QString csvPath = dir.filePath(QStringLiteral("rows.csv"));
    // Run once more as CSV only to measure the size of the same rows as text. This run is not
    // timed.
    shellRun(dbPath, statement, csvPath, true);
    const double csvBytes = double(QFileInfo(csvPath).size());
    const double held = double(grid->Grid()->gridModel().memoryBytes());

    std::printf("rows %d, list columns 8 (+ key), CSV %.1f MB\n", rows, csvBytes / 1e6);
    std::printf("sqlite3 shell to /dev/null  %8.1f ms\n", shellMs);
    std::printf("dbExecute (build, run, load) %7.1f ms  = %.2f x shell (target <= 2)\n", searchMs, searchMs / shellMs);
    std::printf("memory held by the grid     %8.1f MB  = %.2f x CSV (target <= 3)\n", held / 1e6, held / csvBytes);

    // One typed cell of the loaded grid: the edit events, the UPDATE and the
    // refresh of the table's views, against the UPDATE alone.
    grid->SetAllowEdit(true);
    grid::GridModel& model = grid->Grid()->gridModel();
    constexpr int kEdits = 20;
    double editMs = 0;
    double updateMs = 0;
    for (int i = 0; i < kEdits; ++i) {
        // Edits 20 consecutive rows starting at the middle row, so there must be at least rows/2 +
        // 20 rows.
        const int row = rows / 2 + i;
        // Column 0 holds `items.name`, the first list field. The edit goes through the model, as
        // typing into the cell would.
        editMs += millis([&] { model.applyEdit(0, row, QStringLiteral("typed %1").arg(i)); });
        // The direct UPDATE writes the same row, found by its id through `dbIndexToID`, with
        // different text.
        const QString update = QStringLiteral("UPDATE \"items\" SET \"name\"='again %1' WHERE id=%2")
                                   .arg(i)
                                   .arg(grid->dbIndexToID(row));
        updateMs += millis([&] { sql::db().active().execute(update); });
    }
    // Both totals are divided by the number of edits, so each figure is the average for one cell.
    std::printf("typing and saving one cell  %8.2f ms  (its UPDATE alone %.2f ms)\n", editMs / kEdits,
                updateMs / kEdits);

    // A tree of 50,000 nodes against a plain grid of the same rows.
    const int treeRows = std::min(rows, 50000);
    // Because every parent id is smaller than its child's id, each parent of a row with id at most
    // `treeRows` also passes this filter.
    const QString filter = QStringLiteral("items.id <= %1").arg(treeRows);
    // The plain grid is cut down to the same three fields as the tree, so the two loads compare
    // the same work.
    grid->SetdbListFields(QStringLiteral("items.name,items.city,items.qty"));
    grid->SetdbFilter(filter);
    auto* tree = new zentra::controls::TdbTreeView(&form);
    tree->SetdbForeignKey(QStringLiteral("items"));
    tree->SetdbFieldParentID(QStringLiteral("parent"));
    tree->SetdbListFields(QStringLiteral("items.name,items.city,items.qty"));
    tree->SetdbFilter(filter);
    double plainMs = 1e18;
    double treeMs = 1e18;
    // Grid and tree runs alternate inside one loop, so both see similar conditions. Each keeps its
    // best of three.
    for (int run = 0; run < 3; ++run) {
        plainMs = std::min(plainMs, millis([&] { grid->dbExecute(); }));
        treeMs = std::min(treeMs, millis([&] { tree->dbExecute(); }));
    }
    // The check makes sure every filtered row was placed in the tree.
    if (tree->Grid()->rowCount() != treeRows) {
        std::fprintf(stderr, "tree placed %d rows of %d\n", tree->Grid()->rowCount(), treeRows);
        return 1;
    }
    std::printf("grid of %d rows            %8.1f ms\n", treeRows, plainMs);
    std::printf("tree of the same rows       %8.1f ms  = %.2f x grid (target < 2)\n", treeMs, treeMs / plainMs);
    sql::db().sqlite().close();
    return 0;
}
