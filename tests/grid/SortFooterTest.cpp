#include "platform/grid/CellFormat.h"
#include "platform/grid/GridModel.h"

#include <gtest/gtest.h>

using namespace grid;

namespace {

QStringList shown(const GridModel& model, int col)
{
    QStringList texts;
    for (int row = 0; row < model.rowTotal(); ++row)
        texts << model.displayText(col, row);
    return texts;
}

// One column of the kind filled from texts ("" leaves a cell empty), plus a
// text column holding each row's load position to check stability.
void fill(GridModel& model, ColumnKind kind, const QStringList& texts)
{
    model.clearColumns();
    model.addColumn(kind);
    model.addColumn(ColumnKind::Text);
    for (int i = 0; i < texts.size(); ++i) {
        const int row = model.addRow();
        if (!texts[i].isEmpty())
            EXPECT_TRUE(model.setCellText(0, row, texts[i])) << texts[i].toStdString();
        model.setCellText(1, row, QString::number(i));
    }
}

} // namespace

TEST(Sorting, ComparesByColumnKind)
{
    struct Case {
        ColumnKind kind;
        QStringList input;
        QStringList ascendingOrder; // load positions
    };
    const Case cases[] = {
        // numbers as numbers (not "10" < "9"), empties first
        {ColumnKind::Number, {u"10"_qs, u"9"_qs, u""_qs, u"-2.5"_qs, u"100"_qs}, {u"2"_qs, u"3"_qs, u"1"_qs, u"0"_qs, u"4"_qs}},
        // dates as dates, whatever their text looks like
        {ColumnKind::Date, {u"2024-01-02"_qs, u"2023-12-31"_qs, u"2024-01-10"_qs}, {u"1"_qs, u"0"_qs, u"2"_qs}},
        // text by the locale, case aside; equal texts keep their order
        {ColumnKind::Text, {u"banana"_qs, u"Apple"_qs, u"cherry"_qs, u"apple"_qs}, {u"1"_qs, u"3"_qs, u"0"_qs, u"2"_qs}},
    };
    for (const Case& c : cases) {
        GridModel model;
        fill(model, c.kind, c.input);
        model.sortByColumn(0, SortDirection::Ascending);
        EXPECT_EQ(shown(model, 1), c.ascendingOrder) << int(c.kind);
        model.sortByColumn(0, SortDirection::Descending);
        QStringList descending = c.ascendingOrder;
        std::reverse(descending.begin(), descending.end());
        if (c.kind != ColumnKind::Text) // equal keys keep load order both ways
            EXPECT_EQ(shown(model, 1), descending) << int(c.kind);
        model.sortByColumn(0, SortDirection::None);
        QStringList loadOrder;
        for (int i = 0; i < c.input.size(); ++i)
            loadOrder << QString::number(i);
        EXPECT_EQ(shown(model, 1), loadOrder) << "no direction restores the load order";
    }
}

TEST(Sorting, ListColumnsSortByTheirTextsAndCellsMoveWithTheirRows)
{
    GridModel model;
    GridColumn& list = model.addColumn(ColumnKind::List);
    list.setItems({{u"zebra"_qs, 1}, {u"ant"_qs, 2}, {u"moose"_qs, 3}});
    model.addColumn(ColumnKind::Number);
    for (int item : {0, 1, 2}) {
        const int row = model.addRow();
        model.setCellInt(0, row, item);
        model.setCellInt(1, row, item * 10);
    }
    model.sortByColumn(0, SortDirection::Ascending);
    EXPECT_EQ(shown(model, 0), (QStringList{u"ant"_qs, u"moose"_qs, u"zebra"_qs}));
    EXPECT_EQ(shown(model, 1), (QStringList{u"10"_qs, u"20"_qs, u"0"_qs}));
    EXPECT_EQ(model.sortedColumn(), 0);
    model.setCellText(1, 0, u"5");
    EXPECT_EQ(model.cellText(1, 0), u"5"_qs) << "writes address the row as shown";
}

TEST(Footers, FormulasOverNonEmptyCells)
{
    struct Case {
        FooterFormula formula;
        QString expected;
    };
    const Case cases[] = {
        {FooterFormula::Sum, u"Total: 15 pcs"_qs},     {FooterFormula::Average, u"Total: 5 pcs"_qs},
        {FooterFormula::Count, u"Total: 3 pcs"_qs},    {FooterFormula::Distinct, u"Total: 2 pcs"_qs},
        {FooterFormula::Minimum, u"Total: 4 pcs"_qs},  {FooterFormula::Maximum, u"Total: 5.5 pcs"_qs},
        {FooterFormula::None, QString()},
    };
    for (const Case& c : cases) {
        GridModel model;
        fill(model, ColumnKind::Number, {u"5.5"_qs, u""_qs, u"5.5"_qs, u"4"_qs});
        FooterSettings footer;
        footer.formula = c.formula;
        footer.textBefore = u"Total: "_qs;
        footer.textAfter = u" pcs"_qs;
        model.column(0)->setFooter(footer);
        model.recalculateFooters();
        EXPECT_EQ(model.column(0)->footerText(), c.expected) << int(c.formula);
    }
}

TEST(Footers, MinimumAndMaximumOfDatesAndTextNumbersAndAnEmptyGrid)
{
    GridModel model;
    fill(model, ColumnKind::Date, {u"2024-03-01"_qs, u"2023-05-06"_qs, u""_qs});
    FooterSettings footer;
    footer.formula = FooterFormula::Minimum;
    model.column(0)->setFooter(footer);
    footer.formula = FooterFormula::Sum;
    model.column(1)->setFooter(footer); // text cells "0", "1", "2"
    model.recalculateFooters();
    EXPECT_EQ(model.column(0)->footerText(),
              formatDateTime(toDateTimeValue(QDateTime(QDate(2023, 5, 6), QTime(0, 0))), ColumnKind::Date, {}));
    EXPECT_EQ(model.column(1)->footerText(), u"3"_qs);

    footer.formula = FooterFormula::Average;
    footer.mask = u"0.00"_qs;
    footer.maskKind = FooterMaskKind::Float;
    model.column(1)->setFooter(footer);
    model.recalculateFooters();
    EXPECT_EQ(model.column(1)->footerText(), u"1.00"_qs) << "a float mask formats the value";
    footer.formula = FooterFormula::Sum;
    footer.mask.clear();
    model.column(1)->setFooter(footer);

    model.clearRows();
    model.recalculateFooters();
    EXPECT_EQ(model.column(0)->footerText(), QString()) << "no minimum without values";
    EXPECT_EQ(model.column(1)->footerText(), u"0"_qs);
}
