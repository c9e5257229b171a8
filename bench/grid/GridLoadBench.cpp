// Loading a query of 100,000 rows and 8 columns into the grid, measured
// against the sqlite3 shell writing the same query as CSV: time of the load,
// memory held by the grid against the size of the CSV text, and the cost of
// sorting, footers and showing the loaded grid.
//
//   bench_grid [rows]
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>
#include <random>
#include <sqlite3.h>

using namespace grid;

namespace {

constexpr const char* kQuery = "SELECT id, name, city, qty, price, created, note, flag FROM items";

// Runs one SQL statement and, on any failure, prints SQLite's message and ends the whole benchmark
// with exit code 1. A failed setup step therefore never produces figures.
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
    exec(db, "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, city TEXT, qty INTEGER, price REAL,"
             " created DATETIME, note TEXT, flag INTEGER)");
    // A single transaction around all inserts keeps SQLite from committing each of the rows on its
    // own.
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO items VALUES (?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    // A fixed seed gives the same table on every run, so figures from different runs compare the
    // same data.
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
        // About one row in four gets an empty note, which is bound as NULL below. This exercises
        // the NULL branch of `load`.
        const std::string note = random() % 4 ? word(int(10 + random() % 20)) : std::string();
        const QDateTime created = QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(qint64(random() % 150000000));
        // Stored as text in the fixed layout that `parseStored` reads by position.
        const QByteArray createdText = created.toString(u"yyyy-MM-dd hh:mm:ss"_qs).toUtf8();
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
        // Reset after each step so the same prepared statement is reused for the next row with new
        // bindings.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// "yyyy-mm-dd hh:nn:ss" as days since 1899-12-30, without building a QDateTime.
DateTimeValue parseStored(const unsigned char* text)
{
    // Reads `digits` decimal digits starting at offset `at`, with no checks. The text must follow
    // the fixed "yyyy-MM-dd hh:mm:ss" layout.
    auto number = [text](int at, int digits) {
        int value = 0;
        for (int i = 0; i < digits; ++i)
            value = value * 10 + (text[at + i] - '0');
        return value;
    };
    // Whole days between the two dates, taken from Julian day numbers. For example, "2020-01-01
    // 12:00:00" gives 43831 days plus 43200/86400 seconds, which is 43831.5.
    const qint64 day = QDate(number(0, 4), number(5, 2), number(8, 2)).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return double(day) + (number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2)) / 86400.0;
}

void addColumns(GridModel& model)
{
    // Column order and kinds here must match the indices that `load` writes: 0 id, 1 name, 2 city,
    // 3 qty, 4 price, 5 created, 6 note, 7 flag.
    model.addColumn(ColumnKind::Number).setAllowFractions(false);
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::Number).setAllowFractions(false);
    model.addColumn(ColumnKind::Number).setFormatMask(u"#,##0.00"_qs);
    model.addColumn(ColumnKind::DateTime);
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::CheckBox);
}

// Reads the query into the model the way a loader does: one row at a time,
// each cell written from the result column without a string in between.
void load(sqlite3* db, GridModel& model)
{
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &select, nullptr);
    // The whole load runs between `beginUpdate` and `endUpdate`, so the model is filled as one
    // batch. The same model is loaded three times in `main`, and the columns are rebuilt on every
    // call.
    model.beginUpdate();
    model.clearColumns();
    addColumns(model);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const int row = model.addRow();
        model.setCellInt(0, row, sqlite3_column_int64(select, 0));
        // Only the text columns are checked for NULL; a NULL value leaves that cell unset. The
        // UTF-8 bytes go straight to the model with their length from `sqlite3_column_bytes`.
        for (int col : {1, 2, 6})
            if (sqlite3_column_type(select, col) != SQLITE_NULL)
                model.setCellTextUtf8(col, row,
                                      QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(select, col)),
                                                     sqlite3_column_bytes(select, col)));
        model.setCellInt(3, row, sqlite3_column_int64(select, 3));
        model.setCellDouble(4, row, sqlite3_column_double(select, 4));
        // Created text is converted to a day number here. A NULL in this column is not checked
        // for.
        model.setCellDateTime(5, row, parseStored(sqlite3_column_text(select, 5)));
        model.setCellInt(7, row, sqlite3_column_int(select, 7));
    }
    sqlite3_finalize(select);
    model.endUpdate();
}

// Reads the resident page count from the second field of /proc/self/statm and returns it at 4 KB
// per page. If the file is missing or unreadable, the result is 0.
long residentKb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * 4;
}

template <typename F>
double millis(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    // Nanoseconds to milliseconds, keeping the fraction.
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication exists so the grid can be created and shown without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    // The temporary directory and both files are removed when `dir` goes out of scope at the end
    // of `main`.
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(u"bench.db"_qs);
    const QString csvPath = dir.filePath(u"bench.csv"_qs);
    createDatabase(QFile::encodeName(dbPath), rows);

    // Reference: the sqlite3 shell writing the query as CSV, best of three.
    double shellMs = 1e18;
    // Keeps the fastest of three runs, starting from 1e18 so the first run always wins.
    // `setStandardOutputFile` truncates the file, so it ends up holding one run's CSV.
    for (int run = 0; run < 3; ++run) {
        QProcess shell;
        shell.setStandardOutputFile(csvPath);
        shellMs = std::min(shellMs, millis([&] {
                               shell.start(u"sqlite3"_qs, {u"-csv"_qs, dbPath, QString::fromLatin1(kQuery)});
                               // A timeout of -1 waits with no limit, so the timing covers the
                               // shell's whole run.
                               shell.waitForFinished(-1);
                           }));
    }
    const double csvBytes = double(QFileInfo(csvPath).size());

    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(dbPath).constData(), &db);
    // Reference in this process: stepping through the result, reading every column, storing nothing.
    double stepMs = millis([&] {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &select, nullptr);
        size_t bytes = 0;
        // The byte total gives the loop a result that is used afterwards. It also reports an empty
        // query instead of printing a meaningless time.
        while (sqlite3_step(select) == SQLITE_ROW)
            for (int col = 0; col < 8; ++col)
                bytes += size_t(sqlite3_column_bytes(select, col));
        sqlite3_finalize(select);
        if (bytes == 0)
            std::puts("empty result");
    });

    GridModel model;
    // Resident size is measured around all three loads, so the growth also includes memory the
    // allocator kept from earlier runs.
    const long rssBefore = residentKb();
    double loadMs = 1e18;
    for (int run = 0; run < 3; ++run)
        loadMs = std::min(loadMs, millis([&] { load(db, model); }));
    const long rssAfter = residentKb();
    // The model's own count of bytes, compared with the CSV size against a target of at most 3
    // times.
    const double held = double(model.memoryBytes());

    std::printf("rows %d, columns 8, CSV %.1f MB\n", model.rowTotal(), csvBytes / 1e6);
    std::printf("memory held by the grid   %8.1f MB  = %.2f x CSV (target <= 3)\n", held / 1e6, held / csvBytes);
    // The growth is in KB, so multiplying by 1e3 gives bytes before dividing by the CSV size. For
    // example, 30000 KB against 10 MB of CSV gives 3.00.
    std::printf("resident growth           %8.1f MB  = %.2f x CSV\n", double(rssAfter - rssBefore) / 1e3,
                double(rssAfter - rssBefore) * 1e3 / csvBytes);
    std::printf("sqlite3 shell to CSV      %8.1f ms\n", shellMs);
    std::printf("stepping the result only  %8.1f ms\n", stepMs);
    std::printf("load into the grid        %8.1f ms  = %.2f x shell, %.2f x stepping\n", loadMs, loadMs / shellMs,
                loadMs / stepMs);

    // Indexed by column number; only entries 4, 5 and 1 are printed.
    const char* names[] = {"id (number)", "name (text)", "", "", "price (number)", "created (date)"};
    for (int col : {4, 5, 1})
        std::printf("sort by %-17s %8.1f ms\n", names[col],
                    millis([&] { model.sortByColumn(col, SortDirection::Ascending); }));
    // Sorting column 0 with direction None is timed as going back to the order the rows were
    // loaded in.
    std::printf("restore load order        %8.1f ms\n", millis([&] { model.sortByColumn(0, SortDirection::None); }));
    FooterSettings footer;
    footer.formula = FooterFormula::Sum;
    // One `FooterSettings` object serves both columns, with its formula changed in between. Column
    // 4 gets Sum and column 2 gets Distinct. Only the recalculation is timed.
    model.column(4)->setFooter(footer);
    footer.formula = FooterFormula::Distinct;
    model.column(2)->setFooter(footer);
    std::printf("footers (sum, distinct)   %8.1f ms\n", millis([&] { model.recalculateFooters(); }));

    // A tree as a tree loader builds one: each row under a random earlier row
    // (found by its id), so most rows land in the middle of the shown order.
    for (int treeRows : {10000, 50000}) {
        GridModel tree;
        tree.addColumn(ColumnKind::Tree);
        std::mt19937 random(7);
        const double treeMs = millis([&] {
            tree.beginUpdate();
            for (int i = 0; i < treeRows; ++i) {
                // The first 10 rows are roots. After that, each row's parent id is `random() % i`,
                // so it is always an id set on an earlier pass. For example, at i = 25 the parent
                // id is between 0 and 24.
                const int parent = i < 10 ? -1 : tree.findRowById(int64_t(random() % uint32_t(i)));
                const int row = parent < 0 ? tree.addRow() : tree.addChildRow(parent);
                // The id is set right after the row is added, so later passes can find this row as
                // a parent.
                tree.setRowId(row, i);
                tree.setCellText(0, row, u"node"_qs);
            }
            tree.endUpdate();
        });
        std::printf("tree of %5d rows         %8.1f ms (finding parents by id included)\n", treeRows, treeMs);
    }

    DataGrid grid;
    grid.resize(900, 600);
    grid.show();
    // Handles the first show before timing starts, so `shownMs` does not include the grid's first
    // appearance.
    QApplication::processEvents();
    const double shownMs = millis([&] {
        load(db, grid.gridModel());
        grid.setSelectedRow(grid.rowCount() - 1);
        // Repaints the viewport synchronously, so drawing the loaded rows is part of the measured
        // time.
        grid.view().viewport()->repaint();
        QApplication::processEvents();
    });
    std::printf("load + show + select last %8.1f ms\n", shownMs);
    sqlite3_close(db);
    return 0;
}
