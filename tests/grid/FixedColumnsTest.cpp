// Columns kept in place at the left while the others scroll sideways.
#include "GridTestApp.h"

#include "platform/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

using namespace grid;

namespace {

class FixedColumnsTest : public ::testing::Test {
protected:
    // ensureApplication runs once for the whole suite, before the first fixture builds a widget.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        grid = std::make_unique<DataGrid>();
        grid->resize(400, 300);
        // Column 0 is the only column given coEditing, so it is the one the editing test opens.
        grid->addColumn(ColumnKind::Text).setOption(coEditing, true);
        // Seven number columns of 100 px beside a 90 px column exceed the 400 px grid width,
        // leaving the horizontal scroll bar room to move.
        for (int col = 1; col < 8; ++col)
            grid->addColumn(ColumnKind::Number).setWidth(100);
        grid->column(0)->setWidth(90);
        for (int row = 0; row < 200; ++row) {
            grid->gridModel().addRow();
            // Padding to three digits, e.g. row 5 gives "name 005", makes text order match row
            // order, which the sort check relies on when it expects "name 000" first.
            grid->gridModel().setCellText(0, row, QStringLiteral("name %1").arg(row, 3, 10, QLatin1Char('0')));
            // Values stay within 0 to 100; row 2, column 3 gets (14 + 39) % 101 = 53.
            for (int col = 1; col < 8; ++col)
                grid->gridModel().setCellInt(col, row, (row * 7 + col * 13) % 101);
        }
        // Fixing the first column comes after its width is set, so the fixed part is 90 px wide.
        grid->setFixedColumns(1);
        grid->show();
        // Waiting for exposure gives the views real geometry before any test reads cell rectangles
        // or scroll ranges.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    // The main view scrolls sideways and takes the keys; the fixed view sits beside it.
    QTreeView& rows() const { return grid->view(); }
    // The view showing the fixed columns: the other item view inside the grid.
    QTreeView* fixedView() const
    {
        // Returns the first tree view that is not the main view, or nullptr once
        // setFixedColumns(0) leaves only one.
        for (QTreeView* view : grid->findChildren<QTreeView*>())
            if (view != &rows())
                return view;
        return nullptr;
    }
    // The whole grid is searched, because an editor for a fixed cell lives inside the fixed view;
    // the first visible line edit is returned.
    QWidget* openEditor() const
    {
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    std::unique_ptr<DataGrid> grid;
};

} // namespace

TEST_F(FixedColumnsTest, TheFixedColumnStaysWhileTheOthersScrollSideways)
{
    EXPECT_EQ(grid->fixedWidth(), 90);
    const QRect fixedBefore = grid->cellRect(0, 2);
    const QRect otherBefore = grid->cellRect(3, 2);
    QScrollBar& across = *rows().horizontalScrollBar();
    ASSERT_GT(across.maximum(), 0);
    // After scrolling fully right the fixed cell must not move and the other cell must shift left
    // by the scroll value, so that value is treated as pixels.
    across.setValue(across.maximum());
    EXPECT_EQ(grid->cellRect(0, 2), fixedBefore);
    EXPECT_EQ(grid->cellRect(3, 2).left(), otherBefore.left() - across.maximum());
    // cellAt returns (column, row); at the fixed cell's centre it must name the fixed cell even
    // with the rest scrolled.
    EXPECT_EQ(grid->cellAt(fixedBefore.center()), qMakePair(0, 2)) << "the fixed cell is the one under the mouse";
    EXPECT_EQ(grid->columnLeft(0), fixedBefore.left());

    // Going back to a scrolled column brings it out from under the fixed one.
    grid->selectCell(1, 2);
    // Selecting column 1 must scroll it back far enough that its left edge is not hidden behind
    // the fixed column.
    EXPECT_GE(grid->cellRect(1, 2).left(), grid->cellRect(0, 2).right());
    // Selecting a fixed cell does not scroll the rest back.
    across.setValue(across.maximum());
    grid->selectCell(0, 3);
    EXPECT_EQ(across.value(), across.maximum());

    // Without fixed columns the second view is gone and column 0 scrolls with the rest, ending
    // left of the grid.
    grid->setFixedColumns(0);
    EXPECT_EQ(fixedView(), nullptr);
    across.setValue(across.maximum());
    EXPECT_LT(grid->cellRect(0, 2).right(), 0) << "without fixed columns the first one scrolls away";
}

TEST_F(FixedColumnsTest, BothPartsShareRowsScrollingAndSelection)
{
    QTreeView* fixed = fixedView();
    ASSERT_NE(fixed, nullptr);
    // Scrolling the main view down must move the fixed view's scroll bar to the same value,
    // keeping rows aligned.
    rows().verticalScrollBar()->setValue(120);
    EXPECT_EQ(fixed->verticalScrollBar()->value(), 120);
    const QRect first = grid->cellRect(0, 130);
    const QRect other = grid->cellRect(4, 130);
    // The click needs row 130 on screen; an invalid rectangle is taken as not shown.
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.top(), other.top()) << "the rows of both parts line up";

    // A click on the fixed part selects the row in both.
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->viewport()->mapFrom(grid.get(), first.center()));
    // The click point is mapped from grid coordinates into the fixed viewport, and the grid must
    // report the cell it hits.
    EXPECT_EQ(grid->selectedRow(), 130);
    EXPECT_EQ(grid->selectedColumn(), 0);
    EXPECT_TRUE(fixed->selectionModel()->isRowSelected(fixed->currentIndex().row(), {}));
    // Focus stays on the main view after a click in the fixed part, so Down moves from row 130 to
    // 131.
    EXPECT_TRUE(rows().hasFocus()) << "the keys still go to the grid";
    QTest::keyClick(&rows(), Qt::Key_Down);
    EXPECT_EQ(grid->selectedRow(), 131);
}

TEST_F(FixedColumnsTest, AFixedCellIsEditedAndSortedWhereItIsShown)
{
    // Column 0 of the main view is scrolled out of sight first, so the editor can only appear over
    // the cell from the fixed view.
    rows().horizontalScrollBar()->setValue(rows().horizontalScrollBar()->maximum());
    grid->selectCell(0, 5);
    rows().setFocus();
    QTest::keyClick(&rows(), Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    QWidget* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(fixedView()->isAncestorOf(editor)) << "the editor opens over the fixed cell, not under it";
    EXPECT_TRUE(grid->cellRect(0, 5).contains(editor->mapTo(grid.get(), editor->rect().center())));
    static_cast<QLineEdit*>(editor)->setText(u"zzz"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->gridModel().cellText(0, 5), u"zzz"_qs);
    // Return stores the text and moves the current cell from row 5 to row 6.
    EXPECT_EQ(grid->selectedRow(), 6);

    // The fixed column's header sorts like any other.
    grid->column(0)->setOption(coCanSort, true);
    QHeaderView* header = fixedView()->header();
    // The click lands 20 px into section 0 and a quarter of the header's height down.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 20, header->height() / 4));
    EXPECT_EQ(grid->sortedColumn(), 0);
    // Ascending by text puts "name 000" first; rowOfIndex turns the first shown index into the row
    // that displayText takes.
    EXPECT_EQ(grid->gridModel().displayText(0, grid->gridModel().rowOfIndex(grid->gridModel().index(0, 0))), u"name 000"_qs);
    const QModelIndex last = grid->gridModel().index(grid->rowCount() - 1, 0);
    // "zzz" sorts after every "name" text, so the edited row is shown last.
    EXPECT_EQ(grid->gridModel().data(last).toString(), u"zzz"_qs);
}
