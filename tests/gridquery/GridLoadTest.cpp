// Searching and loading real rows; built once for SQLite and once (with
// GRID_TEST_MYSQL) for the test MariaDB server, so both engines run the same flows.
#include "GridTestSupport.h"
#include "controls/TdbEdit.h"

using namespace zentra::controls;

namespace {

#ifdef GRID_TEST_MYSQL
#define GridLoad GridLoadMySql
#endif

class GridLoad : public gridtest::EngineFixture {
protected:
    void showAllColumns()
    {
        grid->SetdbListFields(QStringLiteral("#,orders.number,customers.name,orders.total,orders.qty,orders.paid,"
                                             "orders.day,orders.photo,orders.record_count,orders.weight"));
        grid->SetdbListFieldsNames(QStringLiteral("No,Number\\r\\nof order,Customer;comma name"));
        grid->SetdbSortField(QStringLiteral("orders.number"));
    }

    QString fieldType(int col) { return view().column(col)->texts.FieldType; }

    QList<int> keys()
    {
        QList<int> ids;
        for (int row = 0; row < view().rowCount(); ++row)
            ids << grid->dbIndexToID(row);
        return ids;
    }
};

} // namespace

TEST_F(GridLoad, SearchBuildsColumnsByFieldTypeAndLoadsTheRows)
{
    showAllColumns();
    grid->dbExecute();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(view().columnCount(), 11);
    ASSERT_EQ(view().rowCount(), 3);
    const char* types[] = {"AUTOINC", "TEXT", "FK", "CURRENCY", "INTEGER", "BOOLEAN", "DATE", "IMAGE", "COUNTER", "REAL"};
    for (int col = 0; col < 10; ++col)
        EXPECT_EQ(fieldType(col), QString::fromUtf8(types[col])) << col;
    EXPECT_EQ(view().column(0)->kind(), grid::ColumnKind::RowNumber);
    EXPECT_EQ(view().column(2)->kind(), grid::ColumnKind::List);
    EXPECT_EQ(view().column(2)->texts.ForeignKey, QStringLiteral("id_customers"));
    EXPECT_EQ(view().column(2)->texts.ForeignKeyFull, QStringLiteral("orders.id_customers"));
    EXPECT_EQ(view().column(2)->texts.TableName, QStringLiteral("customers"));
    EXPECT_EQ(view().column(3)->kind(), grid::ColumnKind::Number);
    EXPECT_EQ(view().column(6)->kind(), grid::ColumnKind::Date);

    const grid::GridColumn& key = *view().column(10);
    EXPECT_EQ(key.texts.FieldName, QStringLiteral("KEY"));
    EXPECT_FALSE(key.visible());
    EXPECT_EQ(keys(), QList<int>({1, 2, 3}));

    EXPECT_EQ(view().column(0)->caption(), QStringLiteral("No"));
    EXPECT_EQ(view().column(1)->caption(), QStringLiteral("Number\r\nof order"));
    EXPECT_EQ(view().column(2)->caption(), QStringLiteral("Customer, name"));

    EXPECT_EQ(columnTexts(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(columnTexts(1), QStringList({"A-1", "A-2", "B-1"}));
    EXPECT_EQ(columnTexts(2), QStringList({"Bob", "Ann", ""}));
    EXPECT_EQ(columnTexts(3), QStringList({"$ 12.50", "", "$ 7.00"}));
    EXPECT_EQ(columnTexts(4), QStringList({"3", "", "10"}));
    EXPECT_EQ(columnTexts(5), QStringList({"Yes", "No", ""}));
    EXPECT_TRUE(view().gridModel().cellIsEmpty(6, 1));
    EXPECT_EQ(view().gridModel().cellText(6, 0), QStringLiteral("2024-03-05 00:00:00"));
    EXPECT_EQ(columnTexts(8), QStringList({"1", "2", "3"}));
    EXPECT_EQ(view().gridModel().cellDouble(9, 0), 1.25);

    ASSERT_NE(view().gridModel().cellPicture(7, 0), nullptr); // the GIF
    EXPECT_EQ(view().gridModel().cellPicture(7, 0)->size(), QSize(1, 1));
    EXPECT_EQ(view().gridModel().cellPicture(7, 1), nullptr); // an icon is no picture here
    EXPECT_EQ(view().gridModel().cellPicture(7, 2), nullptr);

    EXPECT_TRUE(grid->dbIfUsed());
    EXPECT_TRUE(grid->dbGetSqlStatement().startsWith(QLatin1String("SELECT DISTINCT ")));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->dbItemID(), -1); // nothing was selected before the load
    grid->SetdbItemID(2);
    EXPECT_EQ(grid->sqlValue(), QStringLiteral("2"));
    grid->SetdbItemID(99); // no such row: the selection stays
    EXPECT_EQ(grid->dbItemID(), 2);
    grid->SetdbItemID(-1);
    EXPECT_EQ(view().selectedRow(), -1);
}

TEST_F(GridLoad, SearchCriteriaNarrowTheRows)
{
    grid->SetdbListFields(QStringLiteral("orders.number"));
    grid->SetdbSortField(QStringLiteral("orders.total"));
    grid->SetdbSortAsc(false);
    auto* number = make<TdbEdit>(QStringLiteral("edNumber"));
    number->SetdbTable(QStringLiteral("orders"));
    number->SetdbField(QStringLiteral("number"));
    number->SetdbFilter(QStringLiteral("s%"));
    number->SetText(QStringLiteral("A"));
    grid->SetdbListControls(QStringLiteral("edNumber,noSuchControl"));
    grid->dbExecute();
    EXPECT_EQ(columnTexts(0), QStringList({"A-1", "A-2"}));

    // The sort casts CURRENCY to a number with SQLite: 12.5 before 7.
    number->SetText(QString());
    grid->dbExecute();
    EXPECT_EQ(columnTexts(0), QStringList({"A-1", "B-1", "A-2"}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(GridLoad, EmptySettingsLeaveTheGridAsItWas)
{
    showAllColumns();
    grid->dbExecute();
    const QString statement = grid->dbGetSqlStatement();
    grid->SetdbListFields(QString());
    grid->dbExecute();
    grid->SetdbListFields(QStringLiteral("orders.number"));
    grid->SetdbGeneralTable(QString());
    grid->dbExecute();
    EXPECT_EQ(view().columnCount(), 11);
    EXPECT_EQ(view().rowCount(), 3);
    EXPECT_EQ(grid->dbGetSqlStatement(), statement);
    EXPECT_EQ(changes, 1);
}

TEST_F(GridLoad, ReloadKeepsWidthsSortAndSelection)
{
    grid->SetdbListFields(QStringLiteral("orders.number,orders.qty"));
    grid->SetKeepUserSort(true);
    grid->dbExecute();
    EXPECT_GT(view().column(0)->width(), 15); // fitted on the first load
    view().column(0)->setWidth(123);
    view().sortByColumn(1, grid::SortDirection::Descending);
    view().setSelectedRow(1);
    const int qtyWidth = view().column(1)->width();
    grid->SetdbListFields(QStringLiteral("orders.number,orders.qty,orders.weight"));
    grid->dbExecute();
    EXPECT_EQ(view().column(0)->width(), 123);
    EXPECT_EQ(view().column(1)->width(), qtyWidth);
    EXPECT_EQ(view().column(2)->width(), 80); // where the old key column was
    EXPECT_EQ(view().sortedColumn(), 1);
    EXPECT_EQ(columnTexts(1), QStringList({"10", "3", ""}));
    EXPECT_EQ(view().selectedRow(), 1);

    // Fewer rows than the old selected row: the last row is selected.
    view().setSelectedRow(2);
    grid->SetdbFilter(QStringLiteral("qty = 3"));
    grid->dbExecute();
    EXPECT_EQ(view().rowCount(), 1);
    EXPECT_EQ(view().selectedRow(), 0);

    // No selection before stays none.
    grid->SetdbFilter(QString());
    view().setSelectedRow(-1);
    grid->dbExecute();
    EXPECT_EQ(view().selectedRow(), -1);
}

TEST_F(GridLoad, FootersAreSetFromTheirItems)
{
    grid->SetdbListFields(QStringLiteral("orders.number,orders.total,orders.qty"));
    grid->SetdbListFooters(QStringLiteral("Count:n=^,Sum:Total ^ due,Maximum,None:^,Sum:^,Sum:^"));
    grid->dbExecute();
    EXPECT_TRUE(view().options().testFlag(grid::goFooter));
    EXPECT_EQ(view().column(0)->footerText(), QStringLiteral("n=3"));
    EXPECT_EQ(view().column(1)->footerText(), QStringLiteral("Total 19.50 due"));
    EXPECT_EQ(view().column(2)->footer().formula, grid::FooterFormula::None); // no ":" and "^"
}

TEST_F(GridLoad, QueryErrorIsShownAndLeavesTheGridEmpty)
{
    grid->SetdbListFields(QStringLiteral("orders.number"));
    grid->dbExecute();
    const QString statement = grid->dbGetSqlStatement();
    grid->SetdbListFields(QStringLiteral("orders.nosuch"));
    grid->dbExecute();
    ASSERT_EQ(boxes.size(), 1);
    const QString place = zentra::appState().isMySQL ? QStringLiteral("Action (Search): \rfrmOrders")
                                                     : QStringLiteral("Component: \rfrmOrders.gridOrders");
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("Error message: \r"))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("\r\r") + place + QStringLiteral("\r\rDisplay the SQL query for debugging?")))
        << boxes[0].toStdString();
    EXPECT_EQ(view().columnCount(), 0);
    EXPECT_EQ(grid->dbGetSqlStatement(), statement);
    EXPECT_EQ(changes, 1);
}

TEST_F(GridLoad, FreeSqlFillsTheKeyOnlyFromAnIdColumn)
{
    grid->SetdbGeneralTable(QString());
    grid->SetdbSQL(QStringLiteral("SELECT id AS delete_col, number,\r\n  total FROM   orders ORDER BY id"));
    EXPECT_EQ(grid->dbSQLExecute(), grid->dbSQL());
    EXPECT_EQ(grid->dbGeneralTable(), QStringLiteral("orders"));
    ASSERT_EQ(view().columnCount(), 3); // delete_col removed, key column kept
    EXPECT_EQ(view().column(0)->caption(), QStringLiteral("number"));
    EXPECT_EQ(keys(), QList<int>({-1, -1, -1}));
    EXPECT_EQ(columnTexts(0), QStringList({"A-1", "A-2", "B-1"}));

    grid->SetdbSQL(QStringLiteral("SELECT number, id, weight FROM orders ORDER BY id DESC"));
    grid->SetdbListFieldsNames(QStringLiteral("Number,Id"));
    grid->dbSQLExecute();
    EXPECT_EQ(keys(), QList<int>({3, 2, 1}));
    EXPECT_EQ(view().column(1)->caption(), QStringLiteral("Id"));
    EXPECT_EQ(view().column(2)->kind(), grid::ColumnKind::Number);
    EXPECT_EQ(view().gridModel().cellDouble(2, 0), 2.5);
    EXPECT_EQ(changes, 2);

    grid->SetdbSQL(QStringLiteral("SELECT nothing FROM nowhere"));
    grid->dbSQLExecute();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Component: \rfrmOrders.gridOrders")));
    EXPECT_EQ(view().columnCount(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(GridLoad, HelpersClearAndCaptionTheGrid)
{
    const TdbStringGridEx fresh(nullptr);
    EXPECT_TRUE(fresh.dbSortAsc());
    EXPECT_EQ(fresh.dbParentTableId(), -1);
    EXPECT_FALSE(fresh.dbIfUsed());
    grid->SetdbGeneralTable(QStringLiteral("orders.id_customers"));
    EXPECT_EQ(grid->dbGetFKTable(), QStringLiteral("orders"));
    EXPECT_EQ(grid->dbGetFKName(), QStringLiteral("id_customers"));
    grid->SetdbGeneralTable(QStringLiteral("orders"));
    EXPECT_TRUE(grid->dbGetFKTable().isEmpty() && grid->dbGetFKName().isEmpty());

    grid->SetdbListFields(QStringLiteral("orders.number,orders.qty"));
    grid->dbExecute();
    grid->SetdbListFieldsNames(QStringLiteral("One,Two"));
    grid->dbFillColumnsName();
    EXPECT_EQ(view().rowCount(), 0);
    EXPECT_EQ(view().column(1)->caption(), QStringLiteral("Two"));
    grid->dbClear();
    EXPECT_EQ(view().columnCount(), 0);
    EXPECT_EQ(grid->dbItemID(), -1);
    EXPECT_EQ(grid->sqlValue(), QStringLiteral("NULL"));
}
