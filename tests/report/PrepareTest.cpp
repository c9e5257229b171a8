// Preparing reports over rows: groups, aggregates, page numbers, script
// events, highlights, stretching and what a bad expression or field gives.
#include "ReportFixtures.h"

#include "platform/report/ReportWriter.h"

#include <set>


using namespace report;

namespace {

struct PrepareTest : ReportTest {};

// Binds the rows as the single dataset "Report". The file name is what error messages carry, as
// the bad-expression test checks with "broken.fr3".
PreparedReport prepareWith(const Report& rep, DataSource& rows, const QString& file = QStringLiteral("test.fr3"))
{
    PrepareOptions options;
    options.fileName = file;
    return prepareReport(rep, {{QStringLiteral("Report"), &rows}}, options);
}

} // namespace

TEST_F(PrepareTest, GroupsTotalsAndPageNumbers)
{
    const Report rep = loadReportFixture("group_list.fr3");
    auto rows = customerRows();
    const PreparedReport out = prepareWith(rep, *rows);
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join('\n').toStdString();
    ASSERT_GE(out.pages.size(), 2u);
    const int total = int(out.pages.size());

    for (int p = 0; p < total; ++p)
        EXPECT_EQ(textsOf(out.pages[p], "PageNo"), QStringList{QString("Page %1 of %2").arg(p + 1).arg(total)});
    EXPECT_EQ(textsOf(out.pages[0], "Title"), QStringList{"Customers by city"});
    // The title prints on the first page only.
    EXPECT_TRUE(textsOf(out.pages[1], "Title").isEmpty());

    QStringList cities, totals, names, lines;
    for (const PreparedPage& page : out.pages) {
        cities += textsOf(page, "City");
        totals += textsOf(page, "CityTotal");
        names += textsOf(page, "CustName");
        lines += textsOf(page, "RowNo");
    }
    // 60 names, matching the group counts 25 + 25 + 10.
    EXPECT_EQ(names.size(), 60);
    // Footers print with the last row of their group; sums and counts restart per group.
    EXPECT_EQ(totals, (QStringList{"Oslo: 25 customers, 3250.00", "Bergen: 25 customers, 3250.00", "Tromso: 10 customers, 550.00"}));
    // lines[24] is Oslo's 25th row and lines[25] is Bergen's first.
    EXPECT_EQ(lines[0], "1.");
    EXPECT_EQ(lines[25], "1."); // the line count restarts with each group
    EXPECT_EQ(lines[24], "25.");
    // The group header is printed again at the top of a page its group continues on.
    EXPECT_GT(cities.size(), 3);
    EXPECT_EQ(cities.first(), "City: Oslo");
    EXPECT_EQ(textsOf(out.pages.back(), "GrandTotal"), QStringList{"Total 7050; max 250"});

    // Positions: the first row sits under the title, page header and group header.
    const PreparedItem* first = firstItem(out.pages[0], "CustName");
    ASSERT_NE(first, nullptr);
    // Below the 10 mm top margin come 40, 20 and 24 pixels for the title, page header and group
    // header. The left edge is the margin plus the object's 40.
    EXPECT_NEAR(first->rect.top(), 10 * kPixelsPerMm + 40 + 20 + 24, 0.01);
    EXPECT_NEAR(first->rect.left(), 10 * kPixelsPerMm + 40, 0.01);
    const PreparedItem* footer = firstItem(out.pages[0], "PageNo");
    // The page footer ends on the bottom margin of a 297 mm page.
    EXPECT_NEAR(footer->rect.bottom(), (297 - 10) * kPixelsPerMm, 0.01);
    // Every other item must end above the footer's top, allowing 0.01 for rounding.
    for (const PreparedPage& page : out.pages)
        for (const PreparedItem& item : page.items)
            if (item.object->name != "PageNo")
                EXPECT_LE(item.rect.bottom(), footer->rect.top() + 0.01) << item.object->name.toStdString();
}

TEST_F(PrepareTest, ScriptEventsAndHighlightsChangeOnlyTheirRows)
{
    const Report rep = loadReportFixture("group_list.fr3");
    auto rows = customerRows();
    const PreparedReport out = prepareWith(rep, *rows);
    int checked = 0;
    std::set<const ReportObject*> custNames;
    // Text data pointers are collected, so one entry means every page printed the same shared
    // string.
    std::set<const QChar*> headings;
    for (const PreparedPage& page : out.pages)
        for (const PreparedItem& item : page.items) {
            if (item.object->name == "CustName") {
                // The last word of the text is the row number n, and the row is bold when n × 10
                // exceeds 100; "Oslo customer 11" gives 110, bold, while customer 10 gives 100,
                // plain.
                const int n = item.text.section(' ', -1).toInt();
                EXPECT_EQ(item.object->font.bold, n * 10 > 100) << item.text.toStdString();
                custNames.insert(item.object.get());
                ++checked;
            }
            if (item.object->name == "HeadName")
                headings.insert(item.text.constData());
            if (item.object->name == "Amount") {
                // An Amount above 100 gets a highlight index of 0 or more and a red font; every
                // other Amount has neither.
                EXPECT_EQ(item.highlight >= 0, item.text.toDouble() > 100) << item.text.toStdString();
                EXPECT_EQ(item.font().color == QColor(Qt::red), item.text.toDouble() > 100);
            }
        }
    EXPECT_EQ(checked, 60);
    // Rows share the object as the script left it: one plain, one bold, not a copy per row;
    // the page header's text printed on every page is held once.
    EXPECT_EQ(custNames.size(), 2u);
    EXPECT_GT(out.pages.size(), 1u);
    EXPECT_EQ(headings.size(), 1u);
    // The design stays as drawn.
    EXPECT_FALSE(const_cast<Report&>(rep).findObject("CustName")->font.bold);
}

TEST_F(PrepareTest, BadExpressionsAndFieldsAreReportedAndTheRestPrints)
{
    Report rep = loadReportFixture("group_list.fr3");
    // Three kinds of fault: a syntax error beside a valid [Heading], an unknown field "price" and
    // an unknown function. Each must be reported with the file and object name. The title still
    // prints its valid part, followed by the space before the bad expression.
    rep.findObject("Title")->text = "[Heading] [1 +* 2]";
    rep.findObject("Amount")->text = "[<Report.\"price\">]";
    rep.findObject("HeadName")->text = "[UnknownFunction(3)]";
    auto rows = customerRows();
    const PreparedReport out = prepareWith(rep, *rows, "broken.fr3");
    ASSERT_FALSE(out.pages.empty());
    const QString errors = out.errors.join('\n');
    EXPECT_TRUE(errors.contains("broken.fr3")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("\"Title\"")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("\"Amount\"") && errors.contains("price")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("\"HeadName\"")) << errors.toStdString();
    EXPECT_EQ(textsOf(out.pages[0], "CustName").value(0), "Oslo customer 1");
    EXPECT_EQ(textsOf(out.pages[0], "Title").value(0), "Customers by city ");
}

TEST_F(PrepareTest, StretchedMemoSplitsAcrossPages)
{
    Report rep = loadReportFixture("group_list.fr3");
    ReportObject& name = *rep.findObject("CustName");
    // ActualHeight on the memo and a stretched band let one 120-line name grow past a page, so it
    // has to be split.
    name.stretchMode = StretchMode::ActualHeight;
    rep.findBand("MasterData1")->stretched = true;
    QString longText;
    for (int i = 1; i <= 120; ++i)
        longText += QString("line %1\n").arg(i);
    // A single row whose name holds the whole 120-line text.
    TableData rows({"city", "name", "amount"}, {{"Oslo", longText, 1.0}});
    const PreparedReport out = prepareWith(rep, rows);
    ASSERT_GE(out.pages.size(), 2u);
    QStringList parts;
    for (const PreparedPage& page : out.pages)
        parts += textsOf(page, "CustName");
    ASSERT_GE(parts.size(), 2);
    EXPECT_TRUE(parts.first().startsWith("line 1\n"));
    EXPECT_TRUE(parts.last().endsWith("line 120"));
    // Joining the parts and splitting on line breaks must give exactly 120 lines, so each split
    // falls between lines without repeating or dropping any.
    EXPECT_EQ(parts.join('\n').split('\n').size(), 120); // no line lost or doubled
}

TEST_F(PrepareTest, DisplayFormats)
{
    struct Case { DisplayFormat::Kind kind; const char* format; pascal::Value value; const char* expected; };
    // Cases include a numeric text "12.5" formatted as a number, "%d" on a real, the second word
    // of "No,Yes" for true, null as empty text, and a non-numeric text under a numeric format
    // printed unchanged.
    const Case cases[] = {
        {DisplayFormat::Kind::Numeric, "%2.2f", pascal::Value::real(3.14159), "3.14"},
        {DisplayFormat::Kind::Numeric, "#,##0.00", pascal::Value::real(1234.5), "1,234.50"},
        {DisplayFormat::Kind::Numeric, "%d", pascal::Value::real(7), "7"},
        {DisplayFormat::Kind::Numeric, "%2.2f", pascal::Value::str("12.5"), "12.50"},
        {DisplayFormat::Kind::DateTime, "dd.mm.yyyy", pascal::Value::str("2024-05-01 10:00:00.000"), "01.05.2024"},
        {DisplayFormat::Kind::Boolean, "No,Yes", pascal::Value::boolean(true), "Yes"},
        {DisplayFormat::Kind::Text, "", pascal::Value::null(), ""},
        {DisplayFormat::Kind::Numeric, "%2.2f", pascal::Value::str("n/a"), "n/a"},
    };
    for (const Case& c : cases) {
        DisplayFormat f;
        f.kind = c.kind;
        f.formatStr = c.format;
        EXPECT_EQ(formatValue(c.value, f).toStdString(), c.expected) << c.format;
    }
}
