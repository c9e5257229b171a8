// Behaviour of the standard controls that their properties alone do not
// show: speed-button groups, tool-bar layout and check groups, up-down
// wrapping, grids refusing a cell, check lists telling the user's checks
// from the program's, the colour box keeping any colour it is given.
#include "platform/vcl/CheckListBox.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/RadioGroup.h"
#include "platform/vcl/RangeControls.h"
#include "platform/vcl/SpeedButton.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/ToolBar.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Creates a T owned by the form, which frees it, and parents it to the form so it shows in the
// form's window.
template <class T>
T* placed(TForm& form)
{
    auto* c = new T(&form);
    c->SetParent(&form);
    return c;
}

} // namespace

TEST(StandardControls, SpeedButtonsOfAGroupLetEachOtherUp)
{
    TForm form(nullptr);
    auto* bold = placed<TSpeedButton>(form);
    auto* italic = placed<TSpeedButton>(form);
    auto* loose = placed<TSpeedButton>(form);
    bold->SetGroupIndex(1);
    italic->SetGroupIndex(1);
    loose->SetDown(true); // no group: a plain button never stays down
    EXPECT_FALSE(loose->Down());
    // Clicking a grouped button puts it down and lifts the others that share its GroupIndex.
    bold->Click();
    EXPECT_TRUE(bold->Down());
    italic->Click();
    EXPECT_TRUE(italic->Down());
    EXPECT_FALSE(bold->Down());
    italic->Click(); // without AllowAllUp the last one stays down
    EXPECT_TRUE(italic->Down());
    // With AllowAllUp on, clicking the button that is down lifts it, leaving the group all up.
    italic->SetAllowAllUp(true);
    italic->Click();
    EXPECT_FALSE(italic->Down());
}

TEST(StandardControls, ToolBarLinesUpItsButtonsAndGroupsCheckButtons)
{
    TForm form(nullptr);
    auto* bar = placed<TToolBar>(form);
    // Buttons line up from 0 in steps of 30. The separator's gap is 38-30=8, so the buttons after
    // it start at 38 and 68.
    bar->SetButtonWidth(30);
    std::vector<TToolButton*> buttons;
    for (TToolButtonStyle style : {tbsCheck, tbsSeparator, tbsCheck, tbsButton}) {
        auto* b = new TToolButton(bar);
        b->SetParent(bar);
        b->SetStyle(style);
        // Grouped check buttons act as one group across the separator: clicking buttons[2] lifts
        // buttons[0].
        b->SetGrouped(true);
        buttons.push_back(b);
    }
    ASSERT_EQ(bar->ButtonCount(), 4);
    EXPECT_EQ(buttons[1]->Left(), 30);
    EXPECT_EQ(buttons[2]->Left(), 38); // after a separator's narrow gap
    EXPECT_EQ(buttons[3]->Left(), 68);
    EXPECT_EQ(buttons[3]->Index(), 3);
    buttons[0]->Click();
    buttons[2]->Click();
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_TRUE(buttons[2]->Down());
    buttons[3]->Click(); // a plain button never stays down
    EXPECT_FALSE(buttons[3]->Down());
    // An index past the last button throws std::out_of_range.
    EXPECT_THROW(bar->Buttons(4), std::out_of_range);
    // Deleting the separator lays the bar out again, and buttons[2] moves from 38 to 30.
    delete buttons[1];
    EXPECT_EQ(bar->ButtonCount(), 3);
    EXPECT_EQ(buttons[2]->Left(), 30);
}

TEST(StandardControls, UpDownStepsWithinItsRangeOrWrapsRound)
{
    TForm form(nullptr);
    auto* updown = placed<TUpDown>(form);
    int clicks = 0;
    bool allow = true;
    updown->OnClick = [&](TComponent*, TUDBtnType) { ++clicks; };
    updown->OnChanging = [&](TComponent*, bool& allowChange) { allowChange = allow; };
    updown->SetMax(5);
    // SetPosition clamps to Max, so 9 becomes 5; without Wrap a step past Max stays at 5.
    updown->SetPosition(9);
    EXPECT_EQ(updown->Position(), 5);
    updown->Step(btNext);
    EXPECT_EQ(updown->Position(), 5);
    updown->SetWrap(true);
    // With Wrap on, stepping past Max goes to 0, and stepping back from 0 goes to 5.
    updown->Step(btNext);
    EXPECT_EQ(updown->Position(), 0);
    updown->Step(btPrev);
    EXPECT_EQ(updown->Position(), 5);
    allow = false;
    updown->Step(btPrev);
    EXPECT_EQ(updown->Position(), 5);
    // Four Step calls give three clicks, so one of the steps that left Position unchanged fires no
    // OnClick.
    EXPECT_EQ(clicks, 3);
}

TEST(StandardControls, GridAsksBeforeTheUsersMoveAndGoesBackWhenRefused)
{
    TForm form(nullptr);
    auto* grid = placed<TStringGrid>(form);
    std::vector<std::pair<int, int>> asked;
    grid->OnSelectCell = [&](TComponent*, int col, int row, bool& canSelect) {
        asked.emplace_back(col, row);
        canSelect = row != 3;
    };
    int clicks = 0;
    grid->OnClick = [&](TComponent*) { ++clicks; };
    // Qt's setCurrentCell takes the row first, while OnSelectCell reports the column first, so
    // this move is recorded as {2, 2} and the next as {2, 3}.
    grid->Table()->setCurrentCell(2, 2);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    grid->Table()->setCurrentCell(3, 2);
    // The move to row 3 is refused, so Row stays 2 and the table itself goes back to row 2.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Table()->currentRow(), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 2}, {2, 3}}));
    // Only the accepted move fires OnClick.
    EXPECT_EQ(clicks, 1);
    grid->SetCell(4, 4, QStringLiteral("corner"));
    grid->SetRowCount(3); // shrinking takes the rows and the current row with it
    EXPECT_EQ(grid->RowCount(), 3);
    // A cell beyond the new row count throws instead of reading as empty.
    EXPECT_THROW(grid->Cell(4, 4), std::out_of_range);
}

TEST(StandardControls, CheckListTellsTheUsersChecksFromTheProgramsOnes)
{
    TForm form(nullptr);
    auto* list = placed<TCheckListBox>(form);
    int userChecks = 0;
    list->OnClickCheck = [&](TComponent*) { ++userChecks; };
    list->Items()->Add(u"one");
    list->Items()->Add(u"two");
    // SetChecked from the program does not fire OnClickCheck, while changing the check state on
    // the QListWidgetItem, as the user does, fires it once.
    list->SetChecked(0, true);
    EXPECT_EQ(userChecks, 0);
    list->List()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(userChecks, 1);
    EXPECT_TRUE(list->Checked(1));
    // CheckAll sets every item to the grayed state.
    list->CheckAll(cbGrayed);
    EXPECT_EQ(list->State(0), cbGrayed);
    // Index 2 is past the two items and throws.
    EXPECT_THROW(list->SetChecked(2, true), std::out_of_range);
}

TEST(StandardControls, RadioGroupKeepsItsIndexWithinTheItems)
{
    TForm form(nullptr);
    auto* group = placed<TRadioGroup>(form);
    group->Items()->Add(u"a");
    group->Items()->Add(u"b");
    group->Items()->Add(u"c");
    // An index past the end is clamped to the last item, 2. Deleting the selected item clears the
    // index to -1, and a negative index also gives -1.
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_TRUE(group->Button(2)->isChecked());
    group->Items()->Delete(2);
    EXPECT_EQ(group->ItemIndex(), -1);
    group->SetItemIndex(-5);
    EXPECT_EQ(group->ItemIndex(), -1);
}

TEST(StandardControls, ColorBoxKeepsAColourThatIsNotInItsList)
{
    TForm form(nullptr);
    auto* box = placed<TColorBox>(form);
    const int count = box->GetCount();
    // A colour that is not in the list is added to it as one extra entry, so the count grows by
    // one.
    box->SetSelected(0x123456);
    EXPECT_EQ(box->Selected(), 0x123456);
    EXPECT_EQ(box->GetCount(), count + 1);
    box->SetColorStyle(setOf({cbStandardColors, cbPrettyNames}));
    EXPECT_EQ(box->ColorNames(0), QStringLiteral("Black"));
    // Changing ColorStyle rebuilds the list, with "Black" first under pretty names, yet the extra
    // colour stays selected.
    EXPECT_EQ(box->Selected(), 0x123456);
}
