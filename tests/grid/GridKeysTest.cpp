// Enter, Tab, Home, End and read-only, pressed on the real grid widget.
#include "GridTestApp.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/InputLine.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

using namespace grid;

namespace {

using Cell = std::pair<int, int>; // column, row

class GridKeysTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before any fixture builds its window.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        // The window holds the grid and a line edit below it, so Tab has a next control to move
        // focus to when it leaves the grid.
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new DataGrid(window.get());
        next = new QLineEdit(window.get());
        layout->addWidget(grid);
        layout->addWidget(next);
        window->resize(500, 300);
        // Three editable text columns and a fourth hidden one; cells hold "column.row", e.g.
        // "1.3".
        for (int col = 0; col < 3; ++col)
            grid->addColumn(ColumnKind::Text).setOption(coEditing, true);
        // Moves must skip the hidden column: Right, Tab and End from column 2 never reach column
        // 3.
        grid->addColumn(ColumnKind::Text).setVisible(false); // key column
        for (int row = 0; row < 10; ++row) {
            grid->gridModel().addRow();
            for (int col = 0; col < 4; ++col)
                grid->gridModel().setCellText(col, row, QStringLiteral("%1.%2").arg(col).arg(row));
        }
        window->show();
        window->activateWindow();
        // Key presses and focus checks need an active window, not only an exposed one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTreeView& rows() const { return grid->view(); }
    Cell current() const { return {grid->selectedColumn(), grid->selectedRow()}; }
    // The behaviour is copied, changed and set back, so fields a case leaves alone keep earlier
    // values, and settings carry over between cases of one test.
    void setKeys(const std::function<void(KeyBehaviour&)>& change) const
    {
        KeyBehaviour keys = grid->keyBehaviour();
        change(keys);
        grid->setKeyBehaviour(keys);
    }
    // Focusing the main view after selecting brings the keys back to the grid even when the
    // previous case sent focus to the next line edit.
    void startAt(Cell cell) const
    {
        grid->selectCell(cell.first, cell.second);
        rows().setFocus();
    }
    QLineEdit* openEditor() const
    {
        // Only the main view's viewport is searched; nullptr means no visible editor.
        for (QLineEdit* edit : rows().viewport()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    DataGrid* grid = nullptr;
    QLineEdit* next = nullptr;
};

} // namespace

TEST_F(GridKeysTest, EnterMovesTheCurrentCellWhereTheDirectionSays)
{
    const struct {
        MoveDirection direction;
        Cell from;
        Cell expected;
    } cases[] = {
        {MoveDirection::None, {1, 3}, {1, 3}},  {MoveDirection::Up, {1, 3}, {1, 2}},
        {MoveDirection::Down, {1, 3}, {1, 4}},  {MoveDirection::Left, {1, 3}, {0, 3}},
        {MoveDirection::Right, {1, 3}, {2, 3}}, {MoveDirection::Right, {2, 3}, {2, 3}}, // the hidden key column is skipped
        {MoveDirection::Down, {0, 9}, {0, 9}},  {MoveDirection::Up, {0, 0}, {0, 0}},
    };
    // Each direction is tried from (1,3), with None staying put, plus edges where no move is
    // possible: Right from column 2, Down from the last row 9 and Up from row 0.
    for (const auto& c : cases) {
        setKeys([&](KeyBehaviour& keys) { keys.enterMoves = c.direction; });
        startAt(c.from);
        QTest::keyClick(&rows(), Qt::Key_Return);
        EXPECT_EQ(current(), c.expected) << int(c.direction) << " from " << c.from.first << "," << c.from.second;
    }
}

TEST_F(GridKeysTest, EnterInAnEditorStoresTheValueThenMovesUnlessTheEditIsRefused)
{
    // The hook refuses exactly the text "no" and accepts anything else.
    grid->onEditAccept = [](int, int, QString& value, bool& accept) { accept = value != u"no"; };
    for (const auto& [typed, stored, expected] : {std::tuple{u"yes"_qs, u"yes"_qs, Cell{1, 4}},
                                                  std::tuple{u"no"_qs, u"1.3"_qs, Cell{1, 3}}}) {
        // The cell is reset each pass, since the accepted pass writes "yes" there first.
        grid->gridModel().setCellText(1, 3, u"1.3"_qs);
        startAt({1, 3});
        QTest::keyClick(&rows(), Qt::Key_F2);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(grid->gridModel().cellText(1, 3), stored);
        // The accepted value moves down to (1,4) under the fixture's default Enter behaviour; the
        // refused one keeps "1.3" and the current cell, though the editor still closes.
        EXPECT_EQ(current(), expected) << typed.toStdString();
    }
}

TEST_F(GridKeysTest, TabMovesThroughCellsOnlyWhenWantedAndLeavesAtTheEndWhenAllowed)
{
    // (-2, -2) is no real cell; it marks focus having moved to the next line edit, which is
    // checked before reading the current cell.
    const Cell left{-2, -2}; // the focus went to the next control
    const struct {
        bool wantTabs;
        bool tabLeaves;
        Cell from;
        bool backwards;
        Cell expected;
    } cases[] = {
        {false, true, {0, 0}, false, left},      {false, false, {0, 0}, false, left},
        {true, true, {0, 0}, false, {1, 0}},     {true, true, {2, 0}, false, {0, 1}},
        {true, true, {0, 1}, true, {2, 0}},      {true, true, {2, 9}, false, left},
        {true, false, {2, 9}, false, {2, 9}},    {true, false, {0, 0}, true, {0, 0}},
    };
    // With wantTabs off, Tab leaves in both cases whatever tabLeaves says. With it on, Tab moves
    // right and wraps from (2,0) to (0,1), and Backtab wraps back. At (2,9) Tab leaves only with
    // tabLeaves, while Tab there and Backtab at (0,0) stay put without it.
    for (const auto& c : cases) {
        setKeys([&](KeyBehaviour& keys) {
            keys.wantTabs = c.wantTabs;
            keys.tabLeaves = c.tabLeaves;
        });
        startAt(c.from);
        // A previous case may have moved focus to the next line edit; this confirms startAt took
        // it back.
        ASSERT_TRUE(rows().hasFocus());
        // Backtab is sent with Shift, as a Shift+Tab press arrives.
        QTest::keyClick(&rows(), c.backwards ? Qt::Key_Backtab : Qt::Key_Tab, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        const Cell now = next->hasFocus() ? left : current();
        EXPECT_EQ(now, c.expected) << c.wantTabs << c.tabLeaves << " from " << c.from.first << "," << c.from.second;
    }
}

TEST_F(GridKeysTest, TabInAnEditorStoresTheValueAndGoesOnAsTabDoes)
{
    // With wantTabs on, Tab in the editor stores the text and moves from (0,2) to (1,2).
    setKeys([](KeyBehaviour& keys) { keys.wantTabs = true; });
    startAt({0, 2});
    QTest::keyClick(&rows(), Qt::Key_F2);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"typed"_qs);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->gridModel().cellText(0, 2), u"typed"_qs);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(current(), (Cell{1, 2}));

    // No startAt here: editing continues at (1,2) where the Tab left it, and with wantTabs off Tab
    // stores "last" and leaves the grid.
    setKeys([](KeyBehaviour& keys) { keys.wantTabs = false; });
    QTest::keyClick(&rows(), Qt::Key_F2);
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"last"_qs);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->gridModel().cellText(1, 2), u"last"_qs);
    EXPECT_TRUE(next->hasFocus());
}

TEST_F(GridKeysTest, HomeAndEndGoToTheEndsOfTheColumnOrOfTheRow)
{
    const struct {
        HomeEnd homeEnd;
        int key;
        Qt::KeyboardModifiers modifiers;
        Cell expected;
    } cases[] = {
        {HomeEnd::TopBottom, Qt::Key_Home, Qt::NoModifier, {1, 0}},
        {HomeEnd::TopBottom, Qt::Key_End, Qt::NoModifier, {1, 9}},
        {HomeEnd::LeftRight, Qt::Key_Home, Qt::NoModifier, {0, 4}},
        {HomeEnd::LeftRight, Qt::Key_End, Qt::NoModifier, {2, 4}},
        {HomeEnd::LeftRight, Qt::Key_End, Qt::ControlModifier, {1, 9}},
    };
    // From (1,4), TopBottom sends Home and End to rows 0 and 9 of column 1; LeftRight sends them
    // to columns 0 and 2 of row 4, the hidden column not counted; Ctrl+End under LeftRight goes to
    // the last row, keeping column 1.
    for (const auto& c : cases) {
        setKeys([&](KeyBehaviour& keys) { keys.homeEnd = c.homeEnd; });
        startAt({1, 4});
        QTest::keyClick(&rows(), Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(current(), c.expected) << int(c.homeEnd) << " key " << c.key;
    }
}

TEST_F(GridKeysTest, ReadOnlyOpensNoEditorAnywhereUntilLifted)
{
    // The check box becomes column 4, after the three text columns and the hidden one; checkCol
    // reads that index back.
    GridColumn& paid = grid->addColumn(ColumnKind::CheckBox);
    paid.setOption(coEditing, true);
    paid.setOption(coCanInput, true);
    grid->column(0)->setOption(coCanInput, true);
    // goInput together with coCanInput on columns gives the input line that is looked up among the
    // header's children.
    grid->setOption(goInput, true);
    const int checkCol = grid->columnCount() - 1;
    auto& input = *rows().header()->findChild<InputLine*>();

    // Read-only is tried first and then lifted; F2, editCell, a check-state write and input-line
    // editing must all fail in the first pass and succeed in the second.
    for (const bool readOnly : {true, false}) {
        setKeys([&](KeyBehaviour& keys) { keys.readOnly = readOnly; });
        startAt({0, 1});
        QTest::keyClick(&rows(), Qt::Key_F2);
        EXPECT_EQ(grid->isEditing(), !readOnly);
        // Closing any editor lets the next check start without one open.
        grid->endEditing();
        EXPECT_EQ(grid->editCell(1, 2, u"x"_qs), !readOnly);
        grid->endEditing();
        // Even a direct model write of the check state is refused while read-only.
        const bool checked = grid->gridModel().setData(grid->gridModel().indexOfRow(0, checkCol), Qt::Checked,
                                                       Qt::CheckStateRole);
        EXPECT_EQ(checked, !readOnly);
        EXPECT_EQ(input.editColumn(0), !readOnly);
        // Committing closes the input line's editor before the next pass.
        input.commitEditor();
    }
}
