// ShowRecord and UpdateDatabase from a script, over the forms and the action
// engine of the actions' test project, on both engines.
#include "ActionsFixture.h"

#include "controls/GridControls.h"
#include "controls/TdbEdit.h"
#include "platform/grid/DataGrid.h"
#include "script/ScriptBridge.h"
#include "script/functions/ScriptFunctions.h"

namespace zentra::actions::testing {
namespace {

class ScriptRecords : public ActionsTest {
protected:
    // Runs the program with the runtime's functions and every form by name.
    void runScript(const std::u16string& program)
    {
        pascal::Engine engine;
        ScriptBridge bridge(engine, {});
        bridge.registerComponentModel();
        registerScriptFunctions(engine, bridge);
        for (forms::TAForm* f : forms)
            bridge.addForm(f);
        engine.lines() = program;
        ASSERT_TRUE(engine.compile()) << engine.errorMsg();
        engine.execute();
    }
    std::u16string text(const QString& s) { return s.toStdU16String(); }
};

TEST_P(ScriptRecords, ShowRecordFillsTheFormAsTheActionDoes)
{
    const qint64 city = insert(QStringLiteral("INSERT INTO cities (name) VALUES ('Oslo')"));
    const qint64 id = insert(
        QStringLiteral("INSERT INTO customers (name, phone, id_cities) VALUES ('Eve', '123', %1)").arg(city));
    for (const char* call : {"ShowRecord", "ShowRecordEx"}) {
        QStringList shown;
        whenShown(QStringLiteral("frmCustomer"), [&] {
            shown << control<controls::TdbEdit>("frmCustomer", "edtName")->Text()
                  << control<controls::TdbEdit>("frmCustomer", "edtCity")->Text();
            EXPECT_EQ(control<controls::TdbButton>("frmCustomer", "btnSave")->dbGeneralTableId(), int(id));
        });
        const int buttonsBefore = form("frmMain")->ComponentCount();
        runScript(text(QStringLiteral("begin %1(frmCustomer, 'customers', %2); end.").arg(QLatin1String(call)).arg(id)));
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Eve"), QStringLiteral("Oslo")})) << call;
        EXPECT_EQ(form("frmMain")->ComponentCount(), buttonsBefore) << "the helper button is gone";
    }
}

TEST_P(ScriptRecords, UpdateDatabaseReloadsTheViewsOfTheTable)
{
    insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('Ann', '1')"));
    form("frmMain")->Show(); // views of hidden forms wait until they are shown
    click(QStringLiteral("frmMain"), QStringLiteral("btnSearch"));
    auto* grid = control<controls::TdbStringGridEx>("frmMain", "gridCustomers");
    ASSERT_EQ(grid->Grid()->rowCount(), 1);
    insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('Bob', '2')"));
    runScript(u"begin UpdateDatabase('orders'); end.");
    EXPECT_EQ(grid->Grid()->rowCount(), 1);
    runScript(u"begin UpdateDatabase('CUSTOMERS'); end.");
    EXPECT_EQ(grid->Grid()->rowCount(), 2);
}

ZENTRA_ON_BOTH_ENGINES(ScriptRecords);

} // namespace
} // namespace zentra::actions::testing
