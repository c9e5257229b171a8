// Cell rules that only SQLite can show: numbers stored as text in either
// decimal form, under either locale, and a failure part way through the rows.
#include "GridTestSupport.h"
#include "controls/TdbEdit.h"

using namespace zentra::controls;

namespace {

class GridCells : public gridtest::SqliteGridFixture {
protected:
    void SetUp() override
    {
        SqliteGridFixture::SetUp();
        sql::db().sqlite().execute(QStringLiteral("DELETE FROM orders;"
                                                  "INSERT INTO orders (id, number, weight, total) VALUES"
                                                  " (1, 'a', '1,25', '2,5'), (2, 'b', '1.5', 'n/a'), (3, 'c', '', NULL)"));
        grid->SetdbListFields(QStringLiteral("orders.number,orders.weight,orders.total"));
        grid->SetdbSortField(QStringLiteral("orders.number"));
    }

    QList<double> weights()
    {
        QList<double> values;
        for (int row = 0; row < view().rowCount(); ++row)
            values << (view().gridModel().cellIsEmpty(1, row) ? -1 : view().gridModel().cellDouble(1, row));
        return values;
    }
};

} // namespace

TEST_F(GridCells, NumbersStoredAsTextReadInEitherDecimalForm)
{
    grid->dbExecute();
    EXPECT_EQ(weights(), QList<double>({1.25, 1.5, -1}));
    EXPECT_EQ(view().gridModel().cellDouble(2, 0), 2.5);
    EXPECT_TRUE(view().gridModel().cellIsEmpty(2, 1)); // CURRENCY text that is no number

    rtl::formatSettings().DecimalSeparator = u',';
    rtl::formatSettings().ThousandSeparator = u' ';
    grid->dbExecute();
    EXPECT_EQ(weights(), QList<double>({1.25, 1.5, -1}));

    // A search edit makes the full stop the working separator; stored texts still read.
    auto* edit = make<TdbEdit>(QStringLiteral("edNumber"));
    edit->SetdbTable(QStringLiteral("orders"));
    edit->SetdbField(QStringLiteral("number"));
    edit->SetdbFilter(QStringLiteral("s%"));
    edit->SetText(QStringLiteral("b"));
    grid->SetdbListControls(QStringLiteral("edNumber"));
    grid->dbExecute();
    EXPECT_EQ(weights(), QList<double>({1.5}));
}

TEST_F(GridCells, FailurePartWayThroughTheRowsLeavesNoHalfLoadedGrid)
{
    grid->SetdbSQL(QStringLiteral("SELECT number, CASE WHEN id = 2 THEN abs(-9223372036854775807 - 1) ELSE id END "
                                  "FROM orders ORDER BY id"));
    grid->dbSQLExecute();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QLatin1String("integer overflow"))) << boxes[0].toStdString();
    EXPECT_EQ(view().columnCount(), 0);
    EXPECT_EQ(view().rowCount(), 0);
    EXPECT_EQ(changes, 0);
}

namespace {

// A project script whose "OnSQLException" answers as told and records its calls.
class ScriptStandIn : public zentra::ScriptCalls {
public:
    bool hasRoutine(const QString& name) const override { return name == QLatin1String("OnSQLException"); }
    QVariant callFunction(const QString& name, QVariantList& args) override
    {
        calls << name;
        lastArgs = args;
        return answer;
    }
    bool answer = true;
    QStringList calls;
    QVariantList lastArgs;
};

} // namespace

TEST_F(GridCells, SearchErrorsAreOfferedToTheScriptFreeSqlErrorsAreNot)
{
    ScriptStandIn script;
    zentra::appState().script = &script;
    zentra::appState().scriptEnabled = true;
    grid->SetdbListFields(QStringLiteral("orders.nosuch"));
    grid->dbExecute();
    ASSERT_EQ(script.calls, QStringList({"OnSQLException"}));
    EXPECT_EQ(script.lastArgs.value(0).value<QObject*>(), grid);
    EXPECT_TRUE(script.lastArgs.value(1).toString().contains(QLatin1String("nosuch")));
    EXPECT_TRUE(script.lastArgs.value(2).toString().startsWith(
        QLatin1String("SELECT DISTINCT \"orders\".\"nosuch\" as \"orders.nosuch\",\"orders\".id FROM \"orders\"")));
    EXPECT_TRUE(boxes.isEmpty()); // the script handled it

    script.answer = false;
    grid->dbExecute();
    EXPECT_EQ(boxes.size(), 1);

    grid->SetdbSQL(QStringLiteral("SELECT nosuch FROM orders"));
    grid->dbSQLExecute();
    EXPECT_EQ(script.calls.size(), 2);
    EXPECT_EQ(boxes.size(), 2);
    zentra::appState().script = nullptr;
}
