// Actions on query grids: searching, deleting the selected record (the
// engine cascades to child rows), opening it, and refreshing every view of
// a table after a change.
#include "ActionsFixture.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "lang/uLang.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"

namespace zentra::actions::testing {
namespace {

class GridActions : public ActionsTest {
protected:
    controls::TdbStringGridEx* grid() const { return control<controls::TdbStringGridEx>("frmMain", "gridCustomers"); }
    // The first column (the name) of every row, in row order.
    QStringList shownNames() const
    {
        QStringList names;
        grid::DataGrid& view = *grid()->Grid();
        for (int row = 0; row < view.rowCount(); ++row)
            names << view.gridModel().cellText(0, row);
        return names;
    }
    void search(const char* filter, const char* text)
    {
        auto* edit = control<controls::TdbEdit>("frmMain", "edtFindName");
        edit->SetdbFilter(QString::fromUtf8(filter));
        edit->SetText(QString::fromUtf8(text));
        click("frmMain", "btnSearch");
    }
    void addCustomers()
    {
        const qint64 paris = insert(QStringLiteral("INSERT INTO cities (name) VALUES ('Paris')"));
        for (const char* name : {"Anna", "Anton", "Bert", "O'Hara"})
            insert(QStringLiteral("INSERT INTO customers (name, id_cities) VALUES ('%1', %2)")
                       .arg(QString::fromUtf8(name).replace(QLatin1String("'"), QLatin1String("''")))
                       .arg(paris));
    }
};
ZENTRA_ON_BOTH_ENGINES(GridActions);

TEST_P(GridActions, SearchHandsTheButtonsSettingsToTheGrid)
{
    addCustomers();
    grid()->SetdbParentTable(QStringLiteral("cities"));
    grid()->SetdbParentTableId(1);
    const struct {
        const char* filter;
        const char* text;
        const char* names;
    } cases[] = {
        {"%s%", "n", "Anna,Anton"},
        {"s%", "An", "Anna,Anton"},
        {"=", "Bert", "Bert"},
        {"<>", "Bert", "Anna,Anton,O'Hara"},
        {"=", "O'Hara", "O'Hara"},
        {"%s%", "", "Anna,Anton,Bert,O'Hara"},
    };
    for (const auto& c : cases) {
        search(c.filter, c.text);
        QStringList names = shownNames();
        names.sort();
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromUtf8(c.names)) << c.filter << " " << c.text;
        EXPECT_TRUE(grid()->dbParentTable().isEmpty());
        EXPECT_EQ(grid()->dbParentTableId(), -1);
        const QString statement = control<controls::TdbButton>("frmMain", "btnSearch")->dbGetSqlStatement();
        EXPECT_TRUE(statement.startsWith(QLatin1String("SELECT"))) << statement.toStdString();
        EXPECT_EQ(statement, grid()->dbGetSqlStatement());
    }
    EXPECT_TRUE(boxes.empty()) << boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_P(GridActions, AShownRecordListsOnlyItsOwnChildren)
{
    addCustomers();
    const QStringList ids = rows(QStringLiteral("SELECT id FROM customers ORDER BY id"));
    db().execute(QStringLiteral("INSERT INTO orders (id_customers, note) VALUES (%1, 'mine'), (%2, 'other')")
                     .arg(ids[0], ids[1]));
    QStringList children;
    whenShown(QStringLiteral("frmCustomer"), [&] {
        grid::DataGrid& view = *control<controls::TdbStringGridEx>("frmCustomer", "gridOrders")->Grid();
        for (int row = 0; row < view.rowCount(); ++row)
            children << view.gridModel().cellText(0, row);
    });
    form("frmCustomer")->ShowRecord(QStringLiteral("customers"), ids[0].toInt());
    EXPECT_EQ(children, QStringList{QStringLiteral("mine")});
}

TEST_P(GridActions, SqlWithAResultGridShowsItsRows)
{
    addCustomers();
    control<controls::TdbEdit>("frmMain", "edtFindName")->SetText(QStringLiteral("O'Hara"));
    click("frmMain", "btnSqlSearch");
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("O'Hara")});
    EXPECT_EQ(grid()->dbGetSqlStatement(), QStringLiteral("SELECT name, id FROM customers WHERE name = 'O''Hara'"));
    EXPECT_TRUE(boxes.empty()) << boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_P(GridActions, DeleteAsksThenRemovesTheRecordWithItsChildren)
{
    addCustomers();
    const qint64 anna = rows(QStringLiteral("SELECT id FROM customers WHERE name = 'Anna'")).value(0).toLongLong();
    db().execute(QStringLiteral("INSERT INTO orders (id_customers, note) VALUES (%1, 'child')").arg(anna));
    search("=", "");
    auto* button = control<controls::TdbButton>("frmMain", "btnDelete");
    button->SetdbOnAfterClick(QStringLiteral("AfterDelete"));
    grid()->SetdbItemID(int(anna));

    answer = vcl::MsgResult::No;
    click("frmMain", "btnDelete");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Lang().Are_you_sure_you_want_to_delete_the_record);
    EXPECT_EQ(count(QStringLiteral("customers")), 4);
    EXPECT_FALSE(script.calls.contains(QStringLiteral("AfterDelete")));

    answer = vcl::MsgResult::Yes;
    click("frmMain", "btnDelete");
    EXPECT_EQ(count(QStringLiteral("customers")), 3);
    EXPECT_EQ(count(QStringLiteral("orders")), 0) << "the foreign key cascades";
    EXPECT_FALSE(shownNames().contains(QStringLiteral("Anna"))) << "the grid was refreshed";
    EXPECT_EQ(button->dbGeneralTableId(), int(anna)) << "the deleted id stays for the after-click script";
    EXPECT_TRUE(script.calls.contains(QStringLiteral("AfterDelete")));
}

TEST_P(GridActions, DeletingWhatIsGoneOrUnselectedTellsTheUser)
{
    addCustomers();
    search("=", "");
    click("frmMain", "btnDelete");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Lang().Entry_to_be_deleted_is_not_selected);

    boxes.clear();
    const int bert = rows(QStringLiteral("SELECT id FROM customers WHERE name = 'Bert'")).value(0).toInt();
    grid()->SetdbItemID(bert);
    db().execute(QStringLiteral("DELETE FROM customers WHERE id = %1").arg(bert)); // another user
    click("frmMain", "btnDelete");
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().text.contains(QLatin1String("no longer exists")));
    EXPECT_FALSE(shownNames().contains(QStringLiteral("Bert")));
}

TEST_P(GridActions, ShowRecordOpensTheSelectionAndTheSaveRefreshesTheGrid)
{
    addCustomers();
    form("frmMain")->Show();
    search("s%", "Bert");
    grid()->SetdbItemID(-1);
    click("frmMain", "btnOpen");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Lang().Entry_to_edit_is_no_selected);

    const int bert = rows(QStringLiteral("SELECT id FROM customers WHERE name = 'Bert'")).value(0).toInt();
    grid()->SetdbItemID(bert);
    whenShown(QStringLiteral("frmCustomer"), [this] {
        EXPECT_EQ(control<controls::TdbEdit>("frmCustomer", "edtName")->Text(), QStringLiteral("Bert"));
        EXPECT_EQ(control<controls::TdbEdit>("frmCustomer", "edtCity")->Text(), QStringLiteral("Paris"));
        control<controls::TdbEdit>("frmCustomer", "edtName")->SetText(QStringLiteral("Berta"));
        click("frmCustomer", "btnSave");
    });
    click("frmMain", "btnOpen");
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Berta")}) << "the grid of the visible form reloaded";
    EXPECT_EQ(control<controls::TdbButton>("frmMain", "btnOpen")->dbParentTableId(), bert);
    form("frmMain")->Hide();
}

TEST_P(GridActions, FillDictionariesSkipsHiddenFormsAndIgnoresLetterCase)
{
    addCustomers();
    search("s%", "Bert");
    db().execute(QStringLiteral("UPDATE customers SET name = 'Bertram' WHERE name = 'Bert'"));
    host->FillDictionaries(QStringLiteral("CUSTOMERS"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Bert")}) << "frmMain is hidden";
    form("frmMain")->Show();
    host->FillDictionaries(QStringLiteral("CUSTOMERS"));
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Bertram")});
    form("frmMain")->Hide();
}

} // namespace
} // namespace zentra::actions::testing
