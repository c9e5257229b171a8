// The grid's behaviour settings as a form or a script sets them, pressed on the shown control.
#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Form.h"
#include "sql/SqlTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using zentra::controls::TdbStringGridEx;

namespace {

// A shown form with a default button and a grid of two editable columns.
struct BehaviourForm {
    bool applicationReady = (sqltest::ensureApplication(), true);
    vcl::TForm form{nullptr};
    vcl::TButton* ok;
    TdbStringGridEx* grid;
    grid::DataGrid* view;
    int okClicks = 0;

    BehaviourForm()
    {
        form.Widget()->resize(400, 300);
        ok = new vcl::TButton(&form);
        ok->SetParent(&form);
        ok->SetBounds(10, 260, 80, 25);
        ok->SetDefault(true);
        ok->OnClick = [this](vcl::TComponent*) { ++okClicks; };
        grid = new TdbStringGridEx(&form);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 380, 250);
        view = grid->Grid();
        for (int c = 0; c < 3; ++c)
            view->addColumn(grid::ColumnKind::Text).setOption(grid::coEditing, true);
        for (int r = 0; r < 5; ++r)
            view->gridModel().setCellText(0, view->gridModel().addRow(), QString::number(r));
        form.Show();
        view->selectCell(1, 2);
        view->view().setFocus();
    }
    std::pair<int, int> current() const { return {view->selectedColumn(), view->selectedRow()}; }
};

} // namespace

TEST(GridBehaviour, EnterGoesToTheDefaultButtonUnlessTheGridWantsReturns)
{
    for (const bool wantReturns : {false, true}) {
        BehaviourForm shown;
        shown.grid->SetWantReturns(wantReturns);
        shown.grid->SetSelectionMoveDirection(0); // mdNone
        QTest::keyClick(&shown.view->view(), Qt::Key_Return);
        EXPECT_EQ(shown.okClicks, wantReturns ? 0 : 1) << wantReturns;
    }
}

TEST(GridBehaviour, EachSettingChangesWhatTheKeysDo)
{
    struct Case {
        const char* name;
        std::function<void(TdbStringGridEx&)> set;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> expected; // current cell after the key, from cell (1, 2)
    };
    const Case cases[] = {
        {"defaults: Home goes to the top", [](TdbStringGridEx&) {}, Qt::Key_Home, {}, {1, 0}},
        {"hebLeftRight", [](TdbStringGridEx& g) { g.SetHomeEndBehaviour(1); }, Qt::Key_End, {}, {2, 2}},
        {"WantTabs", [](TdbStringGridEx& g) { g.SetWantTabs(true); }, Qt::Key_Tab, {}, {2, 2}},
        {"WantTabs, Shift+Tab", [](TdbStringGridEx& g) { g.SetWantTabs(true); }, Qt::Key_Backtab, Qt::ShiftModifier, {0, 2}},
    };
    for (const Case& c : cases) {
        BehaviourForm shown;
        c.set(*shown.grid);
        QTest::keyClick(&shown.view->view(), c.key, c.modifiers);
        EXPECT_EQ(shown.current(), c.expected) << c.name;
    }
}

TEST(GridBehaviour, AnEditEndedByEnterMovesAsSelectionMoveDirectionSays)
{
    for (const auto& [direction, expected] : {std::pair{2, std::pair{1, 3}}, std::pair{4, std::pair{2, 2}},
                                              std::pair{0, std::pair{1, 2}}}) {
        BehaviourForm shown;
        shown.grid->SetSelectionMoveDirection(direction);
        QTest::keyClick(&shown.view->view(), Qt::Key_F2);
        auto* editor = shown.view->view().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("typed"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(shown.view->gridModel().cellText(1, 2), QStringLiteral("typed"));
        EXPECT_EQ(shown.current(), expected) << direction;
    }
}

TEST(GridBehaviour, ReadOnlyFixedColsGridStyleAndAutoScrollReachTheGrid)
{
    BehaviourForm shown;
    shown.grid->SetReadOnly(true);
    QTest::keyClick(&shown.view->view(), Qt::Key_F2);
    EXPECT_FALSE(shown.view->isEditing());
    shown.grid->SetReadOnly(false);
    QTest::keyClick(&shown.view->view(), Qt::Key_F2);
    EXPECT_TRUE(shown.view->isEditing());

    EXPECT_FALSE(shown.grid->AutoScroll()) << "off unless the form turns it on";
    shown.grid->SetAutoScroll(true);
    EXPECT_TRUE(shown.view->view().hasAutoScroll());
    shown.grid->SetFixedCols(2);
    EXPECT_EQ(shown.view->fixedColumns(), 2);
    EXPECT_EQ(shown.grid->FixedCols(), 2);
    shown.grid->SetGridStyle(1);
    EXPECT_TRUE(shown.view->slides());
    EXPECT_EQ(shown.grid->GridStyle(), 1);
}
