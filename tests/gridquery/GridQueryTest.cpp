#include "GridTestSupport.h"
#include "controls/DateControls.h"
#include "controls/GridQuery.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMemo.h"
#include "platform/rtl/DateTime.h"

#include <functional>

using namespace zentra::controls;

namespace {

class GridQueryText : public gridtest::GridFixture {
protected:
    GridQuerySettings ordersByNumber() const
    {
        GridQuerySettings settings;
        settings.generalTable = QStringLiteral("orders");
        settings.listFields = QStringLiteral("orders.number");
        return settings;
    }

    QString sqlWith(const QList<vcl::TComponent*>& criteria, GridQuerySettings settings)
    {
        return BuildGridQuery(settings, criteria, nullptr).sql;
    }

    // The text after " WHERE ", or "-" when there is no WHERE clause.
    QString whereOf(vcl::TComponent* control)
    {
        const QString sql = sqlWith({control}, ordersByNumber());
        const qsizetype at = sql.indexOf(QLatin1String(" WHERE "));
        return at < 0 ? QStringLiteral("-") : sql.mid(at + 7);
    }

    TdbEdit* edit(const QString& field, const QString& filter, const QString& text)
    {
        auto* e = make<TdbEdit>(QStringLiteral("ed") + field);
        e->SetdbTable(QStringLiteral("orders"));
        e->SetdbField(field);
        e->SetdbFilter(filter);
        e->SetText(text);
        return e;
    }
};

} // namespace

TEST_F(GridQueryText, LookupColumnIsJoinedThroughTheForeignKey)
{
    GridQuerySettings settings = ordersByNumber();
    settings.listFields = QStringLiteral("orders.number,customers.name");
    const GridQuery query = BuildGridQuery(settings, {}, nullptr);
    EXPECT_EQ(query.sql,
              QStringLiteral("SELECT DISTINCT \"orders\".\"number\" as \"orders.number\",\"customers\".\"name\" as "
                             "\"customers.name\",\"orders\".id,\"orders\".\"id_customers\" as \"orders.id_customers\" "
                             "FROM \"orders\" LEFT OUTER JOIN \"customers\" ON "
                             "\"orders\".\"id_customers\"=\"customers\".id"));
    EXPECT_EQ(query.joinCount, 1);
    EXPECT_EQ(query.mainTable, QStringLiteral("orders"));
}

TEST_F(GridQueryText, ChildTableJoinsBackToTheMainTableAndForeignKeyGeneralTableNamesTheReferencedTable)
{
    GridQuerySettings settings;
    settings.generalTable = QStringLiteral("lines.id_orders");
    settings.listFields = QStringLiteral("orders.number,lines.item");
    const GridQuery query = BuildGridQuery(settings, {}, nullptr);
    EXPECT_EQ(query.mainTable, QStringLiteral("orders"));
    EXPECT_TRUE(query.sql.endsWith(QStringLiteral(
        "\"orders\".id,\"lines\".\"id_orders\" as \"lines.id_orders\" FROM \"orders\" LEFT OUTER JOIN \"lines\" ON "
        "\"orders\".id=\"lines\".\"id_orders\"")))
        << query.sql.toStdString();
}

TEST_F(GridQueryText, RowNumberAndCalculatedColumns)
{
    GridQuerySettings settings = ordersByNumber();
    settings.listFields = QStringLiteral("#,orders.label");
    const GridQuery query = BuildGridQuery(settings, {}, nullptr);
    EXPECT_EQ(query.sql, QStringLiteral("SELECT DISTINCT \"$autoinc\",number || '!' AS 'orders.label',"
                                        "\"orders\".id FROM \"orders\""));
    ASSERT_EQ(query.columns.size(), 2);
    EXPECT_TRUE(query.columns[0].rowNumber);
    EXPECT_EQ(query.columns[1].type, QStringLiteral("CALC"));
}

TEST_F(GridQueryText, EmptyTableOrFieldsBuildNothing)
{
    GridQuerySettings noFields = ordersByNumber();
    noFields.listFields.clear();
    GridQuerySettings noTable = ordersByNumber();
    noTable.generalTable.clear();
    EXPECT_TRUE(BuildGridQuery(noFields, {}, nullptr).sql.isEmpty());
    EXPECT_TRUE(BuildGridQuery(noTable, {}, nullptr).sql.isEmpty());
}

TEST_F(GridQueryText, OrderingAndPaging)
{
    struct Case {
        const char* sortField;
        bool ascending;
        const char* customOrder;
        int limit, offset;
        bool mysql;
        const char* tail;
    };
    const Case cases[] = {
        {"orders.total", true, "", 0, 20, false, " ORDER BY CAST(\"orders\".\"total\" as REAL) ASC"},
        {"orders.weight", false, "", 10, 0, false, " ORDER BY CAST(\"orders\".\"weight\" as REAL) DESC LIMIT 10"},
        {"orders.total", true, "", 10, 20, true, " ORDER BY `orders`.`total` ASC LIMIT 10 OFFSET 20"},
        {"orders.label", false, "", 0, 0, false, " ORDER BY \"orders.label\" DESC"},
        {"orders.label", true, "", 0, 0, true, " ORDER BY `orders.label` ASC"},
        {"orders.number", true, "2 DESC", 0, 0, false, " ORDER BY 2 DESC"},
    };
    for (const Case& c : cases) {
        zentra::appState().setEngine(c.mysql);
        GridQuerySettings settings = ordersByNumber();
        settings.sortField = QString::fromUtf8(c.sortField);
        settings.sortAsc = c.ascending;
        settings.customOrderBy = QString::fromUtf8(c.customOrder);
        settings.limit = c.limit;
        settings.offset = c.offset;
        const QString sql = BuildGridQuery(settings, {}, nullptr).sql;
        const QString from = c.mysql ? QStringLiteral(" FROM `orders`") : QStringLiteral(" FROM \"orders\"");
        EXPECT_TRUE(sql.endsWith(from + QString::fromUtf8(c.tail))) << sql.toStdString();
    }
}

TEST_F(GridQueryText, ParentFilterAndFreeCondition)
{
    GridQuerySettings settings;
    settings.generalTable = QStringLiteral("lines");
    settings.listFields = QStringLiteral("lines.item");
    settings.parentTable = QStringLiteral("orders");
    settings.filter = QStringLiteral("item <> ''");
    auto* memo = make<TdbMemo>(QStringLiteral("memoItem"));
    memo->SetdbTable(QStringLiteral("lines"));
    memo->SetdbField(QStringLiteral("item"));
    memo->SetText(QStringLiteral("bolt"));

    settings.parentTableId = 4;
    EXPECT_TRUE(sqlWith({memo}, settings)
                    .endsWith(QStringLiteral(" FROM \"lines\" WHERE (\"lines\".\"id_orders\"=4) AND (item <> '')")));
    settings.parentTableId = -1;
    EXPECT_TRUE(sqlWith({memo}, settings)
                    .endsWith(QStringLiteral(" WHERE \"lines\".\"item\" LIKE 'bolt' AND (item <> '')")));
    EXPECT_TRUE(sqlWith({}, settings).endsWith(QStringLiteral(" FROM \"lines\" WHERE (item <> '')")));
}

TEST_F(GridQueryText, EditConditionsByFilterAndFieldType)
{
    struct Case {
        const char* field;
        const char* filter;
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"number", "%s%", "ab'c", "\"orders\".\"number\" LIKE '%ab''c%'"},
        {"number", "s%", "A-", "\"orders\".\"number\" LIKE 'A-%'"},
        {"number", "=", "A-1", "\"orders\".\"number\" LIKE 'A-1'"},
        {"number", "<>", "A-1", "\"orders\".\"number\" <> 'A-1'"},
        {"qty", "=", "12", "\"orders\".\"qty\"=12"},
        {"qty", "<", "12.7", "\"orders\".\"qty\"<12"},
        {"total", ">", "3.25", "\"orders\".\"total\">3.25"},
        {"label", "%s%", "x", "(number || '!') LIKE '%x%'"},
    };
    for (const Case& c : cases) {
        TdbEdit* e = edit(QString::fromUtf8(c.field), QString::fromUtf8(c.filter), QString::fromUtf8(c.text));
        EXPECT_EQ(whereOf(e), QString::fromUtf8(c.where)) << c.field << ' ' << c.filter;
        delete e;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(GridQueryText, RealSearchUnderACommaLocaleWritesAFullStop)
{
    rtl::formatSettings().DecimalSeparator = u',';
    rtl::formatSettings().ThousandSeparator = u'.';
    TdbEdit* e = edit(QStringLiteral("weight"), QStringLiteral(">="), QStringLiteral("1,5"));
    EXPECT_EQ(whereOf(e), QStringLiteral("\"orders\".\"weight\">=1.5"));
    EXPECT_TRUE(BuildGridQuery(ordersByNumber(), {e}, nullptr).fullStopNumbers);
}

TEST_F(GridQueryText, ComparisonWithoutANumberIsRefusedAndTheEditEmptied)
{
    TdbEdit* text = edit(QStringLiteral("number"), QStringLiteral(">"), QStringLiteral("abc"));
    EXPECT_EQ(whereOf(text), QStringLiteral("-"));
    EXPECT_TRUE(text->Text().isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("\"abc\" Not a number."));

    // A number-only edit on a calculated field never puts its raw text into the SQL.
    TdbEdit* calc = edit(QStringLiteral("label"), QStringLiteral("="), QStringLiteral("1 OR 1=1"));
    calc->SetNumbersOnly(true);
    EXPECT_EQ(whereOf(calc), QStringLiteral("-"));
    EXPECT_EQ(boxes.size(), 2);
}

TEST_F(GridQueryText, ConditionsOfEachControlKind)
{
    const auto checkBox = [this](vcl::TCheckBoxState state) {
        auto* box = make<TdbCheckBox>(QStringLiteral("chbPaid"));
        box->SetdbTable(QStringLiteral("orders"));
        box->SetdbField(QStringLiteral("paid"));
        box->SetState(state);
        return box;
    };
    const auto combo = [this](const QString& foreignKey) {
        auto* c = make<TdbComboBox>(QStringLiteral("cbCustomer"));
        c->SetdbForeignKey(foreignKey);
        c->SetdbField(QStringLiteral("name"));
        c->dbAddRecord(-1, QString());
        c->dbAddRecord(5, QStringLiteral("Ann"));
        c->SetdbItemID(5);
        return c;
    };
    const auto picker = [this](const QString& field, const QString& filter, const QString& kind) {
        auto* p = make<TdbDateTimePicker>(QStringLiteral("dtp") + field);
        p->SetdbTable(QStringLiteral("orders"));
        p->SetdbField(field);
        p->SetdbFilter(filter);
        p->SetdbKind(kind);
        p->SetDateTime(rtl::EncodeDateTime(2024, 3, 5, 10, 30, 0, 0));
        p->SetChecked(true);
        return p;
    };
    struct Case {
        const char* name;
        std::function<vcl::TComponent*()> control;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"memo", [this] {
             auto* m = make<TdbMemo>(QStringLiteral("memo"));
             m->SetdbTable(QStringLiteral("orders"));
             m->SetdbField(QStringLiteral("number"));
             m->SetText(QStringLiteral("x'y"));
             return m;
         }, "\"orders\".\"number\" LIKE 'x''y'"},
        {"checked", [&] { return checkBox(vcl::cbChecked); }, "\"orders\".\"paid\"=1"},
        {"unchecked", [&] { return checkBox(vcl::cbUnchecked); }, "\"orders\".\"paid\"=0"},
        {"grey", [&] { return checkBox(vcl::cbGrayed); }, "-"},
        {"counter", [this] {
             auto* c = make<TdbEditCount>(QStringLiteral("count"));
             c->SetdbTable(QStringLiteral("orders"));
             c->SetText(QStringLiteral("12"));
             return c;
         }, "\"orders\".record_count = 12"},
        {"counter without a number", [this] {
             auto* c = make<TdbEditCount>(QStringLiteral("count"));
             c->SetdbTable(QStringLiteral("orders"));
             c->SetText(QStringLiteral("1; DROP TABLE orders"));
             return c;
         }, "-"},
        {"combo by foreign key", [&] { return combo(QStringLiteral("orders.id_customers")); },
         "\"orders\".\"id_customers\"=5"},
        {"combo by table", [&] { return combo(QStringLiteral("orders")); }, "\"orders\".id=5"},
        {"date", [&] { return picker(QStringLiteral("day"), QStringLiteral("="), QString()); },
         "Date(\"orders\".\"day\") = Date('2024-03-05 00:00:00.000')"},
        {"month", [&] { return picker(QStringLiteral("day"), QStringLiteral("="), QStringLiteral("dtkMonthYear")); },
         "(\"orders\".\"day\" >= \"2024-03-01 00:00:00.000\") AND (\"orders\".\"day\" <= \"2024-03-31 23:59:59.999\")"},
        {"month after", [&] { return picker(QStringLiteral("day"), QStringLiteral(">"), QStringLiteral("dtkMonthYear")); },
         "\"orders\".\"day\" > \"2024-03-31 23:59:59.999\""},
        {"day of a date-time", [&] { return picker(QStringLiteral("moment"), QStringLiteral("="), QString()); },
         "(\"orders\".\"moment\" >= '2024-03-05 00:00:00.000' AND \"orders\".\"moment\" <= '2024-03-05 23:59:59.999')"},
        {"before a day", [&] { return picker(QStringLiteral("moment"), QStringLiteral("<"), QString()); },
         "\"orders\".\"moment\" < '2024-03-05 00:00:00.000'"},
        {"time", [&] {
             auto* p = picker(QStringLiteral("start"), QStringLiteral(">="), QString());
             p->SetKind(vcl::dtkTime);
             return p;
         }, "Time(\"orders\".\"start\") >= Time(\"1899-12-30 10:30:00.000\")"},
        {"unchecked picker", [&] {
             auto* p = picker(QStringLiteral("day"), QStringLiteral("="), QString());
             p->SetChecked(false);
             return p;
         }, "-"},
        {"calendar", [this] {
             auto* c = make<TdbMonthCalendar>(QStringLiteral("calendar"));
             c->SetdbTable(QStringLiteral("orders"));
             c->SetdbField(QStringLiteral("day"));
             c->SetdbFilter(QStringLiteral("<="));
             c->SetDate(rtl::EncodeDate(2024, 3, 5));
             return c;
         }, "Date(\"orders\".\"day\") <= Date('2024-03-05 00:00:00.000')"},
    };
    for (const Case& c : cases) {
        vcl::TComponent* control = c.control();
        EXPECT_EQ(whereOf(control), QString::fromUtf8(c.where)) << c.name;
        delete control;
    }
}

TEST_F(GridQueryText, TimeOfADateTimeTakesTheDayOfItsCalendarControl)
{
    auto* calendar = make<TdbMonthCalendar>(QStringLiteral("calendar"));
    calendar->SetDate(rtl::EncodeDate(2024, 6, 1));
    auto* time = make<TdbDateTimePicker>(QStringLiteral("dtpTime"));
    time->SetdbTable(QStringLiteral("orders"));
    time->SetdbField(QStringLiteral("moment"));
    time->SetdbFilter(QStringLiteral(">"));
    time->SetdbCalendarControl(QStringLiteral("calendar"));
    time->SetKind(vcl::dtkTime);
    time->SetDateTime(rtl::EncodeDateTime(2020, 1, 1, 8, 15, 0, 0));
    time->SetChecked(true);
    EXPECT_EQ(whereOf(time), QStringLiteral("datetime(\"orders\".\"moment\") > datetime(\"2024-06-01 08:15:00.000\")"));
    zentra::appState().setEngine(true);
    EXPECT_EQ(whereOf(time), QStringLiteral(" `orders`.`moment` > '2024-06-01 08:15:00.000'"));
}

TEST_F(GridQueryText, CheckListComboMatchesAnyCheckedItem)
{
    auto* combo = make<TdbComboBox>(QStringLiteral("cbCustomers"));
    combo->SetdbForeignKey(QStringLiteral("orders.id_customers"));
    combo->SetdbField(QStringLiteral("name"));
    combo->SetMultiSelect(true);
    const std::pair<const char*, int> items[] = {{"", -1}, {"Ann", 3}, {"Bob", 5}, {"Cid", 7}};
    for (const auto& [text, id] : items)
        combo->dbAddRecord(id, QString::fromUtf8(text));
    EXPECT_EQ(whereOf(combo), QStringLiteral("-"));

    combo->SetItemsChecked(1, true);
    combo->SetItemsChecked(3, true);
    const QString sql = sqlWith({combo}, ordersByNumber());
    EXPECT_TRUE(sql.contains(QStringLiteral(" LEFT OUTER JOIN \"customers\" ON ")));
    EXPECT_TRUE(sql.endsWith(
        QStringLiteral(" WHERE (\"orders\".\"id_customers\"=3 OR \"orders\".\"id_customers\"=7)")));
}

TEST_F(GridQueryText, AnotherGridsSelectedRowsAreConditions)
{
    auto* customers = make<TdbStringGridEx>(QStringLiteral("gridCustomers"));
    grid::DataGrid& other = *customers->Grid();
    other.setOption(grid::goMultiSelect, true);
    other.addColumn(grid::ColumnKind::Text);
    other.addColumn(grid::ColumnKind::Text);
    for (int id : {5, 6}) {
        const int row = other.gridModel().addRow();
        other.gridModel().setCellText(1, row, QString::number(id));
    }
    other.setSelectedRow(0);
    const std::pair<const char*, const char*> cases[] = {
        {"customers", "\"orders\".\"id_customers\"=5"},
        {"orders", "\"orders\".id=5"},
        {"lines.id_orders", "\"lines\".\"id_orders\"=5"},
    };
    for (const auto& [general, where] : cases) {
        customers->SetdbGeneralTable(QString::fromUtf8(general));
        EXPECT_EQ(whereOf(customers), QString::fromUtf8(where)) << general;
    }
    customers->SetdbGeneralTable(QStringLiteral("customers"));
    other.setRowSelected(1, true);
    EXPECT_EQ(whereOf(customers), QStringLiteral("(\"orders\".\"id_customers\"=5 OR \"orders\".\"id_customers\"=6)"));
    other.setSelectedRow(-1);
    EXPECT_EQ(whereOf(customers), QStringLiteral("-"));
}

TEST_F(GridQueryText, SeveralCriteriaAreJoinedWithAnd)
{
    TdbEdit* number = edit(QStringLiteral("number"), QStringLiteral("s%"), QStringLiteral("A"));
    TdbEdit* empty = edit(QStringLiteral("qty"), QStringLiteral("="), QString());
    TdbEdit* qty = edit(QStringLiteral("weight"), QStringLiteral("<"), QStringLiteral("2"));
    EXPECT_TRUE(sqlWith({number, empty, qty}, ordersByNumber())
                    .endsWith(QStringLiteral(" WHERE \"orders\".\"number\" LIKE 'A%' AND \"orders\".\"weight\"<2")));
}
