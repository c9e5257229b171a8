/*
 * Exercises GridModel on its own, with no widget, through a series of topics: storing and reading
 * back each column kind, display formatting through prefixes, suffixes, masks and list items, and
 * the day-count date values. It also covers out-of-range addresses, lookup by key column and row
 * id across sorts, the edit hook and column options, a large bulk append, and random operations
 * checked against a plain table. Cells are addressed as (column, row) in the setCell and cell
 * calls, while model.index takes (row, column) as Qt item models do. cellText returns the stored
 * value and displayText the formatted one, and several checks rely on the difference.
 */
#include "platform/grid/CellFormat.h"
#include "platform/grid/GridModel.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace grid;

namespace {

// A grid with one column of the kind and one row.
struct OneCell {
    // Each OneCell addresses its only cell as (0, 0); column points at the model's column so a
    // test can set items, masks and affixes after construction.
    explicit OneCell(ColumnKind kind)
    {
        column = &model.addColumn(kind);
        model.addRow();
    }
    GridModel model;
    GridColumn* column;
};

} // namespace

TEST(GridModel, EveryKindStoresAndReadsBack)
{
    // day is a leap day with a time part; std::trunc of it keeps only the date, which is why the
    // Date case stores midnight.
    const DateTimeValue day = toDateTimeValue(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    struct Case {
        ColumnKind kind;
        std::function<void(GridModel&)> write;
        QString stored;
        QString shown;
    };
    // Each case writes one value and gives both the stored text and the display text; date
    // displays are built with formatDateTime rather than fixed strings. The Time case stores day 0
    // with the fraction 8.5 / 24, List stores item number 1 and shows the second item "Two",
    // CheckBox stores "True" as "1", and RowNumber writes nothing yet reads "1" for the first row.
    const Case cases[] = {
        {ColumnKind::Text, [](GridModel& m) { m.setCellText(0, 0, u"héllo"); }, u"héllo"_qs, u"héllo"_qs},
        {ColumnKind::Tree, [](GridModel& m) { m.setCellTextUtf8(0, 0, "node"); }, u"node"_qs, u"node"_qs},
        {ColumnKind::Number, [](GridModel& m) { m.setCellDouble(0, 0, 12.5); }, u"12.5"_qs, u"12.5"_qs},
        {ColumnKind::Number, [](GridModel& m) { m.setCellInt(0, 0, -7); }, u"-7"_qs, u"-7"_qs},
        {ColumnKind::Number, [](GridModel& m) { m.setCellText(0, 0, u"3.25"); }, u"3.25"_qs, u"3.25"_qs},
        {ColumnKind::Date, [day](GridModel& m) { m.setCellDateTime(0, 0, std::trunc(day)); },
         u"2024-02-29 00:00:00"_qs, formatDateTime(std::trunc(day), ColumnKind::Date, {})},
        {ColumnKind::DateTime, [day](GridModel& m) { m.setCellDateTime(0, 0, day); }, u"2024-02-29 13:45:10"_qs,
         formatDateTime(day, ColumnKind::DateTime, {})},
        {ColumnKind::Time, [](GridModel& m) { m.setCellText(0, 0, u"08:30:00"); }, u"1899-12-30 08:30:00"_qs,
         formatDateTime(8.5 / 24, ColumnKind::Time, {})},
        {ColumnKind::List, [](GridModel& m) { m.setCellInt(0, 0, 1); }, u"1"_qs, u"Two"_qs},
        {ColumnKind::CheckBox, [](GridModel& m) { m.setCellText(0, 0, u"True"); }, u"1"_qs, u"True"_qs},
        {ColumnKind::RowNumber, [](GridModel&) {}, u"1"_qs, u"1"_qs},
    };
    for (const Case& c : cases) {
        OneCell grid(c.kind);
        // Items are set on every kind, but only the List case's expectation depends on them.
        grid.column->setItems({{u"One"_qs, 10}, {u"Two"_qs, 20}});
        // A fresh cell starts empty, except in a RowNumber column, which already holds the row's
        // number.
        EXPECT_TRUE(grid.model.cellIsEmpty(0, 0) || c.kind == ColumnKind::RowNumber);
        c.write(grid.model);
        EXPECT_EQ(grid.model.cellText(0, 0), c.stored) << int(c.kind);
        EXPECT_EQ(grid.model.displayText(0, 0), c.shown) << int(c.kind);
        EXPECT_FALSE(grid.model.cellIsEmpty(0, 0)) << int(c.kind);
    }
}

TEST(GridModel, NumberPrefixSuffixListIdsAndEmptyCells)
{
    OneCell number(ColumnKind::Number);
    // The prefix and suffix wrap the plain number: 1500 shows as "$ 1500 net".
    number.column->setTextBefore(u"$ "_qs);
    number.column->setTextAfter(u" net"_qs);
    number.model.setCellDouble(0, 0, 1500);
    EXPECT_EQ(number.model.displayText(0, 0), u"$ 1500 net"_qs);
    // The mask groups thousands and fixes two decimals, so 1500 becomes "1,500.00", still between
    // the affixes.
    number.column->setFormatMask(u"#,##0.00"_qs);
    EXPECT_EQ(number.model.displayText(0, 0), u"$ 1,500.00 net"_qs);
    EXPECT_EQ(number.model.cellText(0, 0), u"1500"_qs) << "the stored value ignores the mask";
    EXPECT_DOUBLE_EQ(number.model.cellDouble(0, 0), 1500);
    EXPECT_FALSE(number.model.setCellText(0, 0, u"abc")) << "a non-number is refused";
    EXPECT_DOUBLE_EQ(number.model.cellDouble(0, 0), 1500) << "and the cell is left as it was";
    // Empty text is accepted for a number column and empties the cell, so it shows nothing rather
    // than 0.
    EXPECT_TRUE(number.model.setCellText(0, 0, u""));
    EXPECT_TRUE(number.model.cellIsEmpty(0, 0));
    EXPECT_EQ(number.model.displayText(0, 0), QString()) << "an empty number shows nothing, not 0";

    OneCell list(ColumnKind::List);
    // Index 0 is a placeholder with id -1, so itemIndexOfId(9) gives the item number of "Oslo";
    // the cell stores that number and cellItemId maps it back to 9.
    list.column->setItems({{QString(), -1}, {u"Paris"_qs, 7}, {u"Oslo"_qs, 9}});
    list.model.setCellInt(0, 0, list.column->itemIndexOfId(9));
    EXPECT_EQ(list.model.cellItemId(0, 0), 9);
    EXPECT_EQ(list.model.displayText(0, 0), u"Oslo"_qs);
    // Only three items exist, so item number 5 has no text and its id reads -1.
    list.model.setCellInt(0, 0, 5);
    EXPECT_EQ(list.model.displayText(0, 0), QString()) << "an item number past the list shows nothing";
    EXPECT_EQ(list.model.cellItemId(0, 0), -1);

    OneCell date(ColumnKind::DateTime);
    EXPECT_EQ(date.model.displayText(0, 0), QString()) << "an empty date is blank";
    // In this mask "mm" is the month and "nn" the minutes, as the expected "04.07.2023 09:05"
    // shows.
    date.column->setFormatMask(u"dd.mm.yyyy hh:nn"_qs);
    date.model.setCellText(0, 0, u"2023-07-04 09:05:00");
    EXPECT_EQ(date.model.displayText(0, 0), u"04.07.2023 09:05"_qs);

    OneCell picture(ColumnKind::Picture);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.model.setCellPicture(0, 0, image);
    ASSERT_NE(picture.model.cellPicture(0, 0), nullptr);
    EXPECT_EQ(picture.model.cellPicture(0, 0)->pixel(1, 1), image.pixel(1, 1));
    // clearPictures drops the stored image; the cell then has no picture and reads as empty.
    picture.model.clearPictures();
    EXPECT_EQ(picture.model.cellPicture(0, 0), nullptr);
    EXPECT_TRUE(picture.model.cellIsEmpty(0, 0));
}

TEST(GridModel, DateValuesCountDaysFromTheEndOf1899)
{
    // 1900-01-01 is two days after day 0, and 18:00 adds 18 / 24 = 0.75, giving 2.75.
    EXPECT_DOUBLE_EQ(toDateTimeValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(toDateTimeValue(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    // Before day 0 the time part counts away from zero too: 1899-12-29 is day -1 and 06:00 adds a
    // further -0.25, giving -1.25.
    EXPECT_DOUBLE_EQ(toDateTimeValue(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    // Round trips must agree within 1e-8 of a day, which is under a millisecond.
    for (DateTimeValue v : {0.0, 2.75, -1.25, 45351.5729282407})
        EXPECT_NEAR(toDateTimeValue(fromDateTimeValue(v)), v, 1e-8) << v;
}

TEST(GridModel, OutOfRangeAddressesAreHarmless)
{
    GridModel model;
    model.addColumn(ColumnKind::Text);
    model.addRow();
    // Column 5 and row -1 lie outside the one-column, one-row model, so setCellText refuses both.
    EXPECT_FALSE(model.setCellText(5, 0, u"x"));
    EXPECT_FALSE(model.setCellText(0, -1, u"x"));
    // setCellInt returns nothing; writing to the missing row 9 must leave nothing readable there.
    model.setCellInt(0, 9, 1);
    EXPECT_EQ(model.cellText(0, 9), QString());
    EXPECT_TRUE(model.cellIsEmpty(3, 3));
    EXPECT_EQ(model.column(4), nullptr);
    // Row 7 does not exist, so no child row can be added under it.
    EXPECT_EQ(model.addChildRow(7), -1);
    // Deleting a column that does not exist leaves the count at 1.
    model.deleteColumn(12);
    EXPECT_EQ(model.columnTotal(), 1);
}

TEST(GridModel, FindsRowsByKeyColumnAndRowId)
{
    GridModel model;
    model.addColumn(ColumnKind::Text);
    // key is read before the second column is added, so it holds that column's index, 1.
    const int key = model.columnTotal();
    model.addColumn(ColumnKind::Text).setVisible(false);
    // Rows "a" to "e" get keys 100 to 104 and row ids 200 to 204.
    for (int i = 0; i < 5; ++i) {
        const int row = model.addRow();
        model.setCellText(0, row, QString(QChar(u'a' + i)));
        model.setCellText(key, row, QString::number(100 + i));
        model.setRowId(row, 200 + i);
    }
    // Row 1's key is no longer a number, so looking up 101 fails while the other keys still
    // resolve.
    model.setCellText(key, 1, u"not a number");
    EXPECT_EQ(model.findRowByKey(key, 103), 3);
    EXPECT_EQ(model.findRowByKey(key, 101), -1);
    EXPECT_EQ(model.findRowById(204), 4);
    EXPECT_EQ(model.findRowById(999), -1);
    // Descending by column 0 shows "e" first; lookups answer in shown rows, so key 104 and id 204
    // are both at row 0.
    model.sortByColumn(0, SortDirection::Descending);
    EXPECT_EQ(model.findRowByKey(key, 104), 0) << "rows are found where they are shown";
    EXPECT_EQ(model.rowId(0), 204);

    model.setRowId(4, 204); // row 4 ("a") gives up id 200 and shares 204
    // No row keeps 200 now, and 204 is held by shown rows 0 and 4.
    EXPECT_EQ(model.findRowById(200), -1);
    EXPECT_EQ(model.findRowById(204), 0) << "the first row as shown wins";
    // Ascending puts "a" first, and since it also holds 204 the lookup still answers row 0.
    model.sortByColumn(0, SortDirection::Ascending);
    EXPECT_EQ(model.findRowById(204), 0);
    EXPECT_EQ(model.cellText(0, 0), u"a"_qs);
    model.setRowCount(1); // keeps the first row loaded ("a")
    // Truncating to one row drops "e" along with 203, while "a" keeps 204.
    EXPECT_EQ(model.findRowById(203), -1);
    EXPECT_EQ(model.findRowById(204), 0);
    model.addRow();
    EXPECT_EQ(model.findRowById(-1), 1) << "a row without an id reads as -1";
}

TEST(GridModel, EditsGoThroughTheHookAndRespectColumnOptions)
{
    GridModel model;
    // Column 0 is editable text, column 1 text without coEditing, column 2 a RowNumber column with
    // coEditing, and column 3 an editable check box.
    model.addColumn(ColumnKind::Text).setOption(coEditing, true);
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::RowNumber).setOption(coEditing, true);
    model.addColumn(ColumnKind::CheckBox).setOption(coEditing, true);
    model.addRow();

    std::vector<std::tuple<int, int, QString>> seen;
    bool accept = true;
    // The hook records each call, upper-cases the value through its reference and returns accept
    // to decide whether the edit is stored.
    model.editHook = [&](int col, int row, QString& value) {
        seen.emplace_back(col, row, value);
        value = value.toUpper();
        return accept;
    };
    EXPECT_TRUE(model.setData(model.index(0, 0), u"typed"_qs));
    EXPECT_EQ(model.cellText(0, 0), u"TYPED"_qs) << "the hook may change the value";
    accept = false;
    // The hook still runs for the refused edit; only its false result keeps the cell unchanged.
    EXPECT_FALSE(model.setData(model.index(0, 0), u"other"_qs));
    EXPECT_EQ(model.cellText(0, 0), u"TYPED"_qs) << "a refused edit leaves the cell";

    accept = true;
    EXPECT_FALSE(model.setData(model.index(0, 1), u"x"_qs)) << "column without coEditing";
    EXPECT_FALSE(model.setData(model.index(0, 2), u"5"_qs)) << "row numbers are not edited";
    EXPECT_TRUE(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.cellInt(3, 0), 1);
    // Three hook calls are expected: "typed", the refused "other" and the check box; the edits to
    // columns 1 and 2 were refused before reaching the hook.
    ASSERT_EQ(seen.size(), 3u);
    // A check state of Qt::Checked is stored as 1 and handed to the hook as the text "1".
    EXPECT_EQ(seen[2], std::make_tuple(3, 0, u"1"_qs));
}

TEST(GridModel, LargeBulkAppendReadsBackEveryRow)
{
    constexpr int kRows = 150000;
    GridModel model;
    // beginUpdate comes before the columns are added and is paired with endUpdate after the last
    // row.
    model.beginUpdate();
    model.addColumn(ColumnKind::Number);
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::Number);
    model.addColumn(ColumnKind::DateTime);
    // List ids are 1 to 3 while cells store item numbers i % 3, so cellItemId reads row % 3 + 1.
    model.addColumn(ColumnKind::List).setItems({{u"a"_qs, 1}, {u"b"_qs, 2}, {u"c"_qs, 3}});
    model.addColumn(ColumnKind::CheckBox);
    model.addColumn(ColumnKind::Text);
    for (int i = 0; i < kRows; ++i) {
        const int row = model.addRow();
        ASSERT_EQ(row, i);
        model.setCellInt(0, row, i);
        const QByteArray name = "name " + QByteArray::number(i);
        model.setCellTextUtf8(1, row, name);
        // Column 2 gets "ü" only when i % 3 is not 0, leaving rows 0, 3, 6 and so on empty.
        if (i % 3)
            model.setCellTextUtf8(2, row, "ü");
        model.setCellDouble(3, row, i * 0.5);
        model.setCellDateTime(4, row, 40000 + i / 1000.0);
        model.setCellInt(5, row, i % 3);
        model.setCellInt(6, row, i % 2);
        // Column 7 holds kRows - i as text, so row 0 holds "150000" and the last row "1".
        model.setCellText(7, row, QString::number(kRows - i));
    }
    model.endUpdate();
    ASSERT_EQ(model.rowTotal(), kRows);
    // Every 997th row is sampled rather than all 150000.
    for (int row = 0; row < kRows; row += 997) {
        ASSERT_EQ(model.cellInt(0, row), row);
        ASSERT_EQ(model.cellText(1, row), u"name "_qs + QString::number(row));
        ASSERT_EQ(model.cellIsEmpty(2, row), row % 3 == 0);
        ASSERT_DOUBLE_EQ(model.cellDouble(3, row), row * 0.5);
        ASSERT_NEAR(model.cellDateTime(4, row), 40000 + row / 1000.0, 1e-9);
        ASSERT_EQ(model.cellItemId(5, row), row % 3 + 1);
        ASSERT_EQ(model.cellInt(6, row), row % 2);
        ASSERT_EQ(model.cellText(7, row), QString::number(kRows - row));
    }
    // A longer text in the middle moves every text after it.
    model.setCellText(1, kRows / 2, u"a much longer text than before");
    // The rows after the lengthened text, including the very last, must still read their own
    // names.
    EXPECT_EQ(model.cellText(1, kRows / 2 + 1), u"name "_qs + QString::number(kRows / 2 + 1));
    EXPECT_EQ(model.cellText(1, kRows - 1), u"name "_qs + QString::number(kRows - 1));

    // Compared as text, "99999" is the largest value in column 7, because every six-digit value
    // here starts with '1'; that row was loaded at i = 150000 - 99999 = 50001.
    model.sortByColumn(7, SortDirection::Descending);
    EXPECT_EQ(model.cellText(7, 0), u"99999"_qs) << "a text column sorts digits as text";
    EXPECT_EQ(model.cellInt(0, 0), kRows - 99999);
    // Descending by column 0 reverses load order, so shown row r holds 150000 - 1 - r.
    model.sortByColumn(0, SortDirection::Descending);
    for (int row = 0; row < kRows; row += 1009)
        ASSERT_EQ(model.cellInt(0, row), kRows - 1 - row);
}

// Random edits, sorts and truncations against a plain table kept beside the
// model: every row must keep its own cells wherever it is shown.
TEST(GridModel, RandomOperationsKeepRowsWhole)
{
    // The fixed seed makes every run perform the same operations.
    std::mt19937 random(5);
    GridModel model;
    model.addColumn(ColumnKind::Number); // load position: the row's identity
    model.addColumn(ColumnKind::Text);
    model.addColumn(ColumnKind::Number);
    model.addColumn(ColumnKind::Text);
    std::vector<std::array<QString, 3>> expected; // by load position: columns 1..3 as stored text

    // Texts have 0 to 11 lowercase letters, and one in seven starts with "Ω", so non-ASCII text is
    // mixed in.
    auto randomText = [&random] {
        QString text;
        for (int i = int(random() % 12); i > 0; --i)
            text += QChar(u'a' + int(random() % 26));
        return random() % 7 == 0 ? QString(u"Ω"_qs + text) : text;
    };
    for (int step = 0; step < 4000; ++step) {
        // Roughly 40% of steps add a row, 45% edit, 12% sort and 3% truncate; an empty table
        // always adds.
        const int op = int(random() % 100);
        if (op < 40 || expected.empty()) {
            const int row = model.addRow();
            // The new row's identity is its load position, the current length of expected.
            model.setCellInt(0, row, int64_t(expected.size()));
            expected.push_back({});
        } else if (op < 85) {
            // The edit picks a shown row; its identity in column 0 finds the matching expected
            // entry whatever the current order.
            const int row = int(random() % uint32_t(model.rowTotal()));
            const int col = 1 + int(random() % 3);
            // Column 2 takes numbers from -500 to 499 as text; columns 1 and 3 take random text.
            const QString value = col == 2 ? QString::number(int(random() % 1000) - 500) : randomText();
            ASSERT_TRUE(model.setCellText(col, row, value));
            expected[size_t(model.cellInt(0, row))][size_t(col - 1)] = value;
        } else if (op < 97) {
            const int col = 1 + int(random() % 3);
            // The direction is cast from 0, 1 or 2.
            model.sortByColumn(col, SortDirection(random() % 3));
        } else {
            // keep ranges over 0 to rowTotal; resizing expected to keep relies on setRowCount
            // keeping the first rows by load position.
            const int keep = int(random() % uint32_t(model.rowTotal() + 1));
            model.setRowCount(keep);
            expected.resize(size_t(keep));
        }
        ASSERT_EQ(model.rowTotal(), int(expected.size()));
    }
    // Each identity may be marked once; a second mark means a row is shown twice.
    std::vector<bool> seen(expected.size());
    for (int row = 0; row < model.rowTotal(); ++row) {
        const auto identity = size_t(model.cellInt(0, row));
        ASSERT_LT(identity, expected.size());
        ASSERT_FALSE(seen[identity]) << "a row is shown twice";
        seen[identity] = true;
        for (int col = 1; col <= 3; ++col)
            ASSERT_EQ(model.cellText(col, row), expected[identity][size_t(col - 1)]) << row << ", " << col;
    }
    // Rows added or edited after a sort stay where they are; a new sort orders them all.
    model.sortByColumn(2, SortDirection::Descending);
    // Empty rows are skipped; every non-empty row must follow a non-empty row whose value is not
    // smaller.
    for (int row = 1; row < model.rowTotal(); ++row) {
        if (model.cellIsEmpty(2, row))
            continue;
        ASSERT_FALSE(model.cellIsEmpty(2, row - 1)) << "empty cells come last when descending";
        ASSERT_GE(model.cellDouble(2, row - 1), model.cellDouble(2, row));
    }
}
