// The search conditions built from what a user types into a search edit must
// always be valid SQL that only reads: whatever the text, the engine accepts
// the statement and the table keeps its rows.
#include "app/state/AppState.h"
#include "controls/GridCriteria.h"
#include "controls/TdbEdit.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlError.h"
#include "sql/SqliteConnection.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kFilters[] = {"=", "<>", "%s%", "s%", ">", ">=", "<", "<=", ""};
const char* const kFields[] = {"name", "n", "r", "total"};

struct Fixture {
    QTemporaryDir dir;
    sql::SqliteConnection db;
    Fixture()
    {
        vcl::setHeadless(true);
        vcl::setMessageInterceptor([](const vcl::MessageRequest& r) { return r.defaultResult; });
        zentra::appState().setEngine(false);
        rtl::IniFile tables;
        tables.parse("[t]\n-name=TEXT\n_n=INTEGER\n_r=REAL\n%total=n*2\n");
        sql::LoadTableCatalogue(tables);
        db.open(dir.filePath(QStringLiteral("fuzz.db")));
        for (const QString& statement : sql::CreateTableStatements(tables, {}, false))
            db.execute(statement);
        db.execute(QStringLiteral("INSERT INTO t (name, n, r) VALUES ('a', 1, 1.5)"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_search_sql";
    static char* argv[] = {name};
    static QApplication app(argc, argv);
    static Fixture fixture;
    if (size < 2)
        return 0;

    vcl::TComponent owner(nullptr);
    auto* edit = new zentra::controls::TdbEdit(&owner);
    edit->SetdbTable(QStringLiteral("t"));
    edit->SetdbField(QString::fromLatin1(kFields[data[0] % std::size(kFields)]));
    edit->SetdbFilter(QString::fromLatin1(kFilters[data[1] % std::size(kFilters)]));
    edit->SetText(QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));
    const auto search = zentra::controls::CriteriaConditions(QStringLiteral("t"), {edit}, nullptr);
    for (const QString& condition : search.conditions) {
        try {
            fixture.db.query(QStringLiteral("SELECT count(*) FROM t WHERE ") + condition);
        } catch (const sql::SqlError& e) {
            std::fprintf(stderr, "condition %s: %s\n", condition.toUtf8().constData(), e.message().toUtf8().constData());
            std::abort();
        }
    }
    if (fixture.db.query(QStringLiteral("SELECT count(*) FROM t"))->asInteger(0) != 1)
        std::abort();
    return 0;
}
