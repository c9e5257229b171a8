/*
 * Drives a shown DataGrid through its public calls and through simulated mouse and key input. It
 * checks selection, sorting, in-place and input-line editing, column fitting, cell geometry and
 * tree rows. The fixture builds three columns: a text column with a two-line caption, an editable
 * number column and a hidden key column. It then fills ten rows and waits until the window is
 * exposed, because the mouse tests need cells that are laid out. Edits reach the tests through
 * callbacks that can refuse or change a value, and through signals counted with QSignalSpy.
 */
#include "GridTestApp.h"

#include "platform/grid/CellEditors.h"
#include "platform/grid/CellFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <QValidator>

using namespace grid;

namespace {

class DataGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        grid = std::make_unique<DataGrid>();
        grid->resize(500, 300);
        grid->addColumn(ColumnKind::Text).setCaption(u"Name\r\nfull"_qs);
        grid->addColumn(ColumnKind::Number).setOption(coEditing, true);
        grid->addColumn(ColumnKind::Text).setVisible(false); // key column
        // Row i gets the name letter j minus i, so the names run from j down to a, the numbers run
        // i times 10 from 0 to 90, and the keys are 100 plus i.
        for (int i = 0; i < 10; ++i) {
            const int row = grid->gridModel().addRow();
            grid->gridModel().setCellText(0, row, QString(QChar(u'j' - i)));
            grid->gridModel().setCellInt(1, row, i * 10);
            grid->gridModel().setCellText(2, row, QString::number(100 + i));
        }
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // The in-place editor open now (closed ones linger until deleted later).
    QLineEdit* openEditor() const
    {
        for (QLineEdit* edit : grid->view().viewport()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    std::unique_ptr<DataGrid> grid;
};

} // namespace

TEST_F(DataGridTest, SelectionIsReportedAndRestoredAfterAReload)
{
    // A valid row change is signalled once, carrying the row number.
    QSignalSpy rowChanges(grid.get(), &DataGrid::selectedRowChanged);
    EXPECT_EQ(grid->selectedRow(), -1);
    grid->setSelectedRow(7);
    EXPECT_EQ(grid->selectedRow(), 7);
    EXPECT_TRUE(grid->isRowSelected(7));
    EXPECT_EQ(grid->selectedCount(), 1);
    ASSERT_EQ(rowChanges.size(), 1);
    EXPECT_EQ(rowChanges[0][0].toInt(), 7);
    grid->setSelectedRow(42);
    EXPECT_EQ(grid->selectedRow(), 7) << "an unknown row leaves the selection";

    grid->column(0)->setWidth(123);
    // Row 7 held 70, and sorted descending the numbers run 90, 80, 70, so the selected row becomes
    // 2 and the saved state records that.
    grid->sortByColumn(1, SortDirection::Descending);
    const GridState state = grid->saveState();
    EXPECT_EQ(state.selectedRow, 2) << "the selection moved with its row when sorted";

    struct Case {
        int rowsAfterReload;
        int selectedBefore;
        int expected;
    };
    // Each case reloads a two-column model with some row count, then restores a state whose
    // selection is set per case. Row 2 of 10 stays 2, row 2 of 2 rows is clamped to the last row
    // 1, no rows give -1, and no selection stays none.
    for (const Case& c : {Case{10, 2, 2}, Case{2, 2, 1}, Case{0, 2, -1}, Case{10, -1, -1}}) {
        GridState before = state;
        before.selectedRow = c.selectedBefore;
        GridModel& model = grid->gridModel();
        // The columns are replaced within beginUpdate and endUpdate; the checks below show
        // restoreState putting the width, sort column and direction back onto the new columns.
        model.beginUpdate();
        model.clearColumns();
        model.addColumn(ColumnKind::Text);
        model.addColumn(ColumnKind::Number);
        for (int i = 0; i < c.rowsAfterReload; ++i)
            model.setCellInt(1, model.addRow(), i);
        model.endUpdate();
        grid->restoreState(before);
        EXPECT_EQ(grid->selectedRow(), c.expected) << c.rowsAfterReload << " rows, " << c.selectedBefore;
        // Widths are matched by position: 123 for the first column and the saved second width for
        // the number column.
        EXPECT_EQ(grid->columnWidths(), (QVector<int>{123, state.widths[1]}));
        EXPECT_EQ(grid->sortedColumn(), 1);
        EXPECT_EQ(grid->sortDirection(), SortDirection::Descending);
        EXPECT_EQ(grid->view().header()->sectionSize(0), 123) << "the width reached the header";
    }
}

TEST_F(DataGridTest, MultiSelectCountsRowsOnce)
{
    // With multi-select on, setSelectedRow sets the current row and setRowSelected adds or removes
    // others, so unselecting 5 leaves 1, 4 and 9.
    grid->setOption(goMultiSelect, true);
    grid->setSelectedRow(1);
    grid->setRowSelected(4, true);
    grid->setRowSelected(5, true);
    grid->setRowSelected(9, true);
    grid->setRowSelected(5, false);
    EXPECT_EQ(grid->selectedCount(), 3);
    EXPECT_EQ(grid->selectedRows(), (std::vector<int>{1, 4, 9}));
    for (int row = 0; row < grid->rowCount(); ++row)
        EXPECT_EQ(grid->isRowSelected(row), row == 1 || row == 4 || row == 9) << row;
    EXPECT_EQ(grid->selectedRow(), 1);
    grid->sortByColumn(1, SortDirection::Descending); // rows 1, 4, 9 move to 8, 5, 0
    EXPECT_EQ(grid->selectedCount(), 3);
    EXPECT_TRUE(grid->isRowSelected(0) && grid->isRowSelected(5) && grid->isRowSelected(8));
    // Selecting row -1 clears the whole multi-selection as well as the current row.
    grid->setSelectedRow(-1);
    EXPECT_EQ(grid->selectedCount(), 0);
    EXPECT_EQ(grid->selectedRow(), -1);
}

TEST_F(DataGridTest, HeaderClicksSortAndHiddenColumnsStayHidden)
{
    QSignalSpy headerClicks(grid.get(), &DataGrid::headerClicked);
    QSignalSpy sorts(grid.get(), &DataGrid::afterSort);
    QHeaderView* header = grid->view().header();
    EXPECT_TRUE(grid->view().isColumnHidden(2));
    // Clicks land 5 pixels inside the first section. The first sorts the name column ascending,
    // putting a first, and the second sorts it descending, putting j first; each sort emits
    // afterSort.
    const QPoint nameHeader(header->sectionViewportPosition(0) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(headerClicks.size(), 1);
    EXPECT_EQ(grid->gridModel().cellText(0, 0), u"a"_qs);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
    EXPECT_EQ(grid->gridModel().cellText(0, 0), u"j"_qs);
    EXPECT_EQ(sorts.size(), 2);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);

    // The caption's CR LF reaches the header model as a single line feed.
    EXPECT_EQ(grid->view().model()->headerData(0, Qt::Horizontal).toString(), u"Name\nfull"_qs);
    const int twoLines = grid->headerSize();
    grid->column(0)->setCaption(u"Name"_qs);
    EXPECT_LT(grid->view().header()->sizeHint().height(), twoLines) << "a caption line break makes the header taller";

    grid->gridModel().clearColumns();
    grid->addColumn(ColumnKind::Text);
    EXPECT_FALSE(header->isSortIndicatorShown()) << "a rebuilt grid shows no old sort arrow";
}

TEST_F(DataGridTest, InPlaceEditRunsTheEditEvents)
{
    std::vector<std::tuple<int, int, QString>> accepted;
    // The accept callback records each edit and refuses the text 13, which must then be neither
    // stored nor followed by afterEdit.
    grid->onEditAccept = [&](int col, int row, QString& value, bool& accept) {
        accepted.emplace_back(col, row, value);
        accept = value != u"13";
    };
    QSignalSpy afterEdit(grid.get(), &DataGrid::afterEdit);
    grid->selectCell(1, 3);
    grid->view().setFocus();
    QTest::keyClick(&grid->view(), Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"77"_qs);
    // applyEditing runs the accept callback and stores 77, then endEditing closes the editor, and
    // afterEdit fires once.
    grid->applyEditing();
    grid->endEditing();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->gridModel().cellText(1, 3), u"77"_qs);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0], std::make_tuple(1, 3, u"77"_qs));
    EXPECT_EQ(afterEdit.size(), 1);

    QTest::keyClick(&grid->view(), Qt::Key_F2);
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"13"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view closes the editor through a queued call
    EXPECT_FALSE(grid->isEditing()) << "Enter closes the editor";
    EXPECT_EQ(grid->gridModel().cellText(1, 3), u"77"_qs) << "a refused edit is not stored";
    EXPECT_EQ(afterEdit.size(), 1);

    bool asked = false;
    // onBeforeEdit runs before an editor opens, so refusing there means F2 opens nothing.
    grid->onBeforeEdit = [&](int, int, bool& accept) { asked = true, accept = false; };
    QTest::keyClick(&grid->view(), Qt::Key_F2);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(grid->isEditing());
}

TEST_F(DataGridTest, SecondClickEditsOnlyWhenTheOptionIsOn)
{
    QWidget* viewport = grid->view().viewport();
    // The cell is selected first, so the click on it is a second click on the current cell.
    auto secondClick = [&] {
        grid->selectCell(1, 2);
        const QPoint at = viewport->mapFrom(grid.get(), grid->cellRect(1, 2).center());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        // The view waits out a double-click before it opens the editor.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        return grid->isEditing();
    };
    EXPECT_FALSE(secondClick());
    grid->setOption(goSecondClickEdit, true);
    EXPECT_TRUE(secondClick());
}

TEST_F(DataGridTest, ClickingACheckBoxCellGoesThroughTheEditEvents)
{
    GridColumn& paid = grid->addColumn(ColumnKind::CheckBox);
    paid.setOption(coEditing, true);
    paid.setWidth(60);
    // Events are processed so the new column is laid out before its rectangle is read.
    QApplication::processEvents();
    std::vector<QString> values;
    // The callback only records values and leaves accept as it is, so the toggle goes through: the
    // unchecked cell stores 1 and displays True.
    grid->onEditAccept = [&](int, int, QString& value, bool&) { values.push_back(value); };
    const int col = grid->columnCount() - 1;
    const QRect cell = grid->cellRect(col, 5);
    QWidget* viewport = grid->view().viewport();
    // The check indicator sits at the cell's left; try the first pixels across.
    for (int x = cell.left() + 2; x < cell.left() + 30 && values.empty(); x += 4)
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(grid.get(), QPoint(x, cell.center().y())));
    ASSERT_EQ(values, std::vector<QString>{u"1"_qs});
    EXPECT_EQ(grid->gridModel().cellInt(col, 5), 1);
    EXPECT_EQ(grid->gridModel().displayText(col, 5), u"True"_qs);
}

TEST_F(DataGridTest, KeyEventsCanBeSwallowed)
{
    grid->setSelectedRow(0);
    grid->view().setFocus();
    std::vector<int> keysDown;
    // Setting the key to 0 in onKeyDown swallows it, so the grid does not move for that Down.
    grid->onKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        keysDown.push_back(key);
        if (key == Qt::Key_Down)
            key = 0;
    };
    QTest::keyClick(&grid->view(), Qt::Key_Down);
    EXPECT_EQ(grid->selectedRow(), 0) << "a swallowed key does not move";
    grid->onKeyDown = nullptr;
    QTest::keyClick(&grid->view(), Qt::Key_Down);
    EXPECT_EQ(grid->selectedRow(), 1);
    // End goes to row 9, the last of the ten, and since the callback was cleared, only the first
    // Down was recorded.
    QTest::keyClick(&grid->view(), Qt::Key_End);
    EXPECT_EQ(grid->selectedRow(), 9);
    EXPECT_EQ(keysDown, std::vector<int>{Qt::Key_Down});
}

TEST_F(DataGridTest, InputLineAddsARowOnlyWhenAccepted)
{
    grid->setOption(goInput, true);
    EXPECT_GT(grid->inputSize(), 0);
    EXPECT_GT(grid->headerSize(), 0);
    // The first data row's top is the caption height, plus the input line, plus the frame widths
    // of the view and of the grid.
    EXPECT_EQ(grid->cellRect(0, 0).top(), grid->headerSize() + grid->inputSize() + grid->view().frameWidth()
                  + grid->frameWidth())
        << "the first row starts under the input line";

    grid->column(0)->setInputValue(u"new"_qs);
    grid->column(1)->setInputValue(u"5"_qs);
    int asked = 0;
    bool accept = false;
    // onInputAccept decides on each acceptInput whether the typed values become a row.
    grid->onInputAccept = [&](bool& a) {
        ++asked;
        a = accept;
    };
    grid->acceptInput();
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->column(0)->inputValue(), u"new"_qs) << "a refused line keeps what was typed";
    accept = true;
    grid->acceptInput();
    // An accepted line appends row 10 with the typed values converted to the column types, then
    // clears the inputs.
    ASSERT_EQ(grid->rowCount(), 11);
    EXPECT_EQ(grid->gridModel().cellText(0, 10), u"new"_qs);
    EXPECT_EQ(grid->gridModel().cellInt(1, 10), 5);
    EXPECT_EQ(grid->column(0)->inputValue(), QString());
    EXPECT_EQ(asked, 2);
}

TEST_F(DataGridTest, TypingIntoTheInputLineAndPressingEnterAddsTheRow)
{
    grid->setOption(goInput, true);
    // The list column becomes column 3, after the hidden key column. Its items pair a text with an
    // item id, and the first item is empty.
    GridColumn& city = grid->addColumn(ColumnKind::List);
    city.setItems({{QString(), -1}, {u"Paris"_qs, 7}, {u"Oslo"_qs, 9}});
    city.setWidth(60);
    QApplication::processEvents();
    int accepted = 0;
    grid->onInputAccept = [&](bool&) { ++accepted; };
    QSignalSpy inputCells(grid.get(), &DataGrid::inputCellSelected);

    // The input line is the strip under the captions, inside the header.
    QHeaderView* header = grid->view().header();
    auto clickInput = [&](int col) {
        // The y coordinate is the middle of the input strip, which lies below the caption row
        // inside the header.
        const QPoint at(header->sectionViewportPosition(col) + 5, grid->headerSize() + grid->inputSize() / 2);
        QWidget* strip = header->childAt(at);
        ASSERT_NE(strip, nullptr);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(header, at));
    };
    clickInput(0);
    EXPECT_TRUE(grid->inputSelected());
    auto* nameEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(nameEditor, nullptr);
    QTest::keyClicks(nameEditor, u"typed"_qs);
    QTest::keyClick(nameEditor, Qt::Key_Tab);
    EXPECT_EQ(grid->column(0)->inputValue(), u"typed"_qs);
    auto* numberEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(numberEditor, nullptr) << "Tab moves to the next column taking input";
    // The number editor's validator drops the x, keeping -1.5.
    QTest::keyClicks(numberEditor, u"x-1.5"_qs);
    clickInput(3); // leaving the editor keeps its text
    EXPECT_EQ(grid->column(1)->inputValue(), u"-1.5"_qs) << "the number editor takes no letters";
    // inputCellSelected fired for column 0 on the first click, for column 1 on Tab and for column
    // 3 on the last click.
    ASSERT_EQ(inputCells.size(), 3);
    EXPECT_EQ(inputCells[1][0].toInt(), 1);
    EXPECT_EQ(inputCells[2][0].toInt(), 3);
    auto* combo = header->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // Index 2 is Oslo, with id 9, and Enter in the combo accepts the whole input line.
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    ASSERT_EQ(grid->rowCount(), 11);
    EXPECT_EQ(grid->gridModel().cellText(0, 10), u"typed"_qs);
    EXPECT_DOUBLE_EQ(grid->gridModel().cellDouble(1, 10), -1.5);
    EXPECT_EQ(grid->gridModel().cellItemId(3, 10), 9) << "a list column's input is its item number";
}

TEST_F(DataGridTest, FittedWidthsHoldTheLongestTextAndSkipHiddenColumns)
{
    grid->gridModel().setCellText(0, 6, u"a rather long name in one cell"_qs);
    grid->column(2)->setWidth(0);
    // Each fitted width must hold the widest text plus the 15 pixels of padding and stay under
    // that text plus 60. In the number column the widest text is 90, and column 2, set to width 0,
    // is left alone.
    grid->fitColumnWidths(15);
    const QFontMetrics metrics(grid->view().font());
    EXPECT_GE(grid->column(0)->width(), metrics.horizontalAdvance(u"a rather long name in one cell"_qs) + 15);
    EXPECT_LT(grid->column(0)->width(), metrics.horizontalAdvance(u"a rather long name in one cell"_qs) + 60);
    EXPECT_GE(grid->column(1)->width(), metrics.horizontalAdvance(u"90"_qs) + 15);
    EXPECT_EQ(grid->column(2)->width(), 0) << "the hidden key column keeps its width";
}

TEST_F(DataGridTest, CellGeometryRoundTrips)
{
    const QRect cell = grid->cellRect(1, 4);
    ASSERT_FALSE(cell.isEmpty());
    // cellAt is the inverse of cellRect, and a point outside every cell gives -1, -1.
    EXPECT_EQ(grid->cellAt(cell.center()), qMakePair(1, 4));
    EXPECT_EQ(grid->cellAt(QPoint(-5, -5)), qMakePair(-1, -1));
    EXPECT_TRUE(grid->cellRect(2, 4).isEmpty()) << "hidden column";
    EXPECT_EQ(grid->columnLeft(1), cell.left());

    grid->setRowHeight(40);
    EXPECT_EQ(grid->rowHeight(), 40);
    EXPECT_EQ(grid->cellRect(1, 4).height(), 40);
    // With 40-pixel rows, row 4 starts 4 × 40 = 160 pixels below row 0.
    EXPECT_EQ(grid->cellRect(1, 4).top(), grid->cellRect(1, 0).top() + 4 * 40);
}

TEST_F(DataGridTest, TreeRowsExpandAndCollapse)
{
    GridModel& model = grid->gridModel();
    model.clearColumns();
    // The model is rebuilt with one tree column holding a root, its child, a grandchild and a
    // second root row.
    model.addColumn(ColumnKind::Tree);
    const int root = model.addRow();
    const int child = model.addChildRow(root);
    const int grandChild = model.addChildRow(child);
    model.addRow();
    QSignalSpy expanded(grid.get(), &DataGrid::rowExpanded);
    QSignalSpy collapsed(grid.get(), &DataGrid::rowCollapsed);

    // Expanding the grandchild expands each ancestor, root and child, but not the node itself.
    // Only the sum of the two signalled rows is checked, so their order does not matter.
    grid->expandNode(grandChild);
    EXPECT_TRUE(grid->isRowExpanded(root));
    EXPECT_TRUE(grid->isRowExpanded(child));
    EXPECT_FALSE(grid->isRowExpanded(grandChild));
    ASSERT_EQ(expanded.size(), 2);
    EXPECT_EQ(expanded[0][0].toInt() + expanded[1][0].toInt(), root + child);
    EXPECT_FALSE(grid->cellRect(0, grandChild).isEmpty()) << "an expanded path shows the row";

    grid->collapseRow(root);
    EXPECT_EQ(collapsed.size(), 1);
    EXPECT_EQ(collapsed[0][0].toInt(), root);
    EXPECT_FALSE(grid->isRowExpanded(root));
    grid->expandAllRows();
    EXPECT_TRUE(grid->isRowExpanded(root) && grid->isRowExpanded(child));
    grid->collapseAllRows();
    EXPECT_FALSE(grid->isRowExpanded(root) || grid->isRowExpanded(child));
    // rowLevel counts depth from 0 at a root, so the grandchild is at level 2.
    EXPECT_EQ(model.rowLevel(grandChild), 2);
}

TEST(CellEditors, DateEditorsShowValuesAsTheCellsDo)
{
    ensureApplication();
    struct Case {
        ColumnKind kind;
        QString mask;
        QString qtPattern;
    };
    // Empty masks give the default patterns. In the written masks, the month letters mm and mmmm
    // become MM and MMMM, the minute letters nn become mm, and quoted text is kept.
    const Case cases[] = {
        {ColumnKind::Date, QString(), u"MM/dd/yyyy"_qs},
        {ColumnKind::Time, QString(), u"hh:mm:ss"_qs},
        {ColumnKind::DateTime, QString(), u"MM/dd/yyyy hh:mm:ss"_qs},
        {ColumnKind::DateTime, u"dd.mm.yy hh:nn 'at'"_qs, u"dd.MM.yy hh:mm 'at'"_qs},
        {ColumnKind::Date, u"d mmmm yyyy"_qs, u"d MMMM yyyy"_qs},
    };
    for (const Case& c : cases) {
        GridColumn column(c.kind);
        column.setFormatMask(c.mask);
        std::unique_ptr<QWidget> editor(createCellEditor(column, nullptr));
        auto* dateEdit = qobject_cast<QDateTimeEdit*>(editor.get());
        ASSERT_NE(dateEdit, nullptr);
        EXPECT_EQ(dateEdit->displayFormat(), c.qtPattern) << c.mask.toStdString();

        setEditorValue(editor.get(), column, u"2024-03-05 07:08:09"_qs);
        const QVariant value = editorDateTime(editor.get(), column);
        // Values are day counts. 45356.0 is the expected day for 2024-03-05, and 07:08:09 is 25689
        // seconds, which is 25689/86400 of a day; a date-time column holds the sum of the two.
        const DateTimeValue expected = c.kind == ColumnKind::Date ? 45356.0
            : c.kind == ColumnKind::Time                          ? (7 * 3600 + 8 * 60 + 9) / 86400.0
                                                                  : 45356.0 + (7 * 3600 + 8 * 60 + 9) / 86400.0;
        EXPECT_NEAR(value.toDouble(), expected, 1e-8) << c.mask.toStdString();
        const QString shown = editorText(editor.get(), column);
        EXPECT_EQ(shown, formatDateTime(value.toDouble(), c.kind, c.mask));
        // For the default masks the editor is moved to another value, then given its own shown
        // text, which must read back as the same value.
        if (c.mask.isEmpty()) { // the input line keeps what it shows and reads it back
            setEditorValue(editor.get(), column, u"2000-01-01 00:00:00"_qs);
            setEditorValue(editor.get(), column, shown);
            EXPECT_NEAR(editorDateTime(editor.get(), column).toDouble(), expected, 1e-8) << int(c.kind);
        }
    }
}

TEST(CellEditors, NumberEditorsTakeTheWorkingDecimalSeparator)
{
    ensureApplication();
    // The comma becomes the working decimal separator, and the reset at the end puts the defaults
    // back for the later tests.
    rtl::formatSettings().DecimalSeparator = u',';
    struct Case {
        bool fractions;
        bool sign;
        QString text;
        bool acceptable;
    };
    // Fractions and sign are switched per case. A comma or a full stop alone passes, while a
    // second separator, a separator without fractions, a minus without sign, and letters all fail.
    const Case cases[] = {
        {true, true, u"-1,5"_qs, true},  {true, true, u"2.5"_qs, true},    {true, true, u"1,2,3"_qs, false},
        {false, true, u"-15"_qs, true},  {false, true, u"1,5"_qs, false},  {true, false, u"-1"_qs, false},
        {true, true, u"12a"_qs, false},
    };
    for (const Case& c : cases) {
        GridColumn column(ColumnKind::Number);
        column.setAllowFractions(c.fractions);
        column.setAllowSign(c.sign);
        std::unique_ptr<QWidget> editor(createCellEditor(column, nullptr));
        auto* line = qobject_cast<QLineEdit*>(editor.get());
        ASSERT_NE(line, nullptr);
        QString text = c.text;
        int position = 0;
        EXPECT_EQ(line->validator()->validate(text, position) == QValidator::Acceptable, c.acceptable)
            << c.text.toStdString();
    }
    GridModel model;
    model.addColumn(ColumnKind::Number);
    model.addRow();
    // The model reads 1,5 with the working separator and shows it with a comma, and it also reads
    // 2.25 written with a full stop.
    EXPECT_TRUE(model.setCellText(0, 0, u"1,5"));
    EXPECT_DOUBLE_EQ(model.cellDouble(0, 0), 1.5);
    EXPECT_EQ(model.displayText(0, 0), u"1,5"_qs);
    EXPECT_TRUE(model.setCellText(0, 0, u"2.25")) << "a full stop is read too";
    EXPECT_DOUBLE_EQ(model.cellDouble(0, 0), 2.25);
    rtl::resetFormatSettings();
}

TEST_F(DataGridTest, ARowDraggedPastTheBottomScrollsTheRowsOnlyWithAutoScroll)
{
    // A hundred extra rows make the view scrollable. Each pass resets the scroll bar and drags row
    // 0 down to the bottom edge of the viewport, and only the pass with autoScroll on is expected
    // to scroll.
    for (int i = 0; i < 100; ++i)
        grid->gridModel().addRow();
    grid->setOption(goRowMoving, true);
    QWidget* viewport = grid->view().viewport();
    QScrollBar& down = *grid->view().verticalScrollBar();
    for (const bool autoScroll : {false, true}) {
        grid->view().setAutoScroll(autoScroll);
        down.setValue(0);
        const QPoint from = viewport->mapFrom(grid.get(), grid->cellRect(0, 0).center());
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int y = from.y() + 10; y < viewport->height(); y += 20)
            QTest::mouseMove(viewport, QPoint(from.x(), y));
        QTest::mouseMove(viewport, QPoint(from.x(), viewport->height() - 2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(from.x(), viewport->height() - 2));
        EXPECT_EQ(down.value() > 0, autoScroll);
    }
}
