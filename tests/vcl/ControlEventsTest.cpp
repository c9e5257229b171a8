#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "vcl/QtPrinters.h"

using namespace vcl;

namespace {

struct ControlEvents : ::testing::Test {
    TForm form{nullptr};
    template <class T>
    T* add()
    {
        auto* c = new T(&form);
        c->SetParent(&form);
        return c;
    }
    void SetUp() override
    {
        form.SetBounds(0, 0, 400, 300);
        form.Show();
    }
};

} // namespace

TEST_F(ControlEvents, KeyHandlersRewriteOrSwallowKeys)
{
    auto* edit = add<TEdit>();
    std::vector<int> downs;
    edit->OnKeyDown = [&](TComponent*, int& key, TShiftState) {
        downs.push_back(key);
        if (key == 'X')
            key = 0; // swallowed: no key press, no character
    };
    edit->OnKeyPress = [&](TComponent*, QChar& key) {
        if (key == u'.')
            key = u','; // the decimal separator changed on the way in
        else if (key == u'q')
            key = QChar(); // swallowed
    };
    QTest::keyClicks(edit->Widget(), "1.5qx22");
    EXPECT_EQ(edit->Text(), QStringLiteral("1,522"));
    EXPECT_EQ(downs, (std::vector<int>{'1', 190, '5', 'Q', 'X', '2', '2'}));
}

TEST_F(ControlEvents, KeyDownCanTurnOneKeyIntoAnother)
{
    auto* edit = add<TEdit>();
    edit->SetText("abc");
    edit->SetSelStart(3);
    // Delete turned into Backspace removes the character before the caret.
    edit->OnKeyDown = [](TComponent*, int& key, TShiftState) {
        if (key == VK_DELETE)
            key = VK_BACK;
    };
    QTest::keyClick(edit->Widget(), Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), QStringLiteral("ab"));
}

TEST_F(ControlEvents, KeyPreviewLetsTheFormSeeKeysFirst)
{
    auto* edit = add<TEdit>();
    std::vector<std::string> order;
    form.OnKeyPress = [&](TComponent* sender, QChar& key) {
        EXPECT_EQ(sender, &form);
        order.push_back("form");
        key = key.toUpper();
    };
    edit->OnKeyPress = [&](TComponent*, QChar& key) {
        order.push_back("edit:" + QString(key).toStdString());
    };
    QTest::keyClicks(edit->Widget(), "a");
    EXPECT_EQ(order, (std::vector<std::string>{"edit:a"}));
    EXPECT_EQ(edit->Text(), QStringLiteral("a"));
    form.SetKeyPreview(true);
    order.clear();
    QTest::keyClicks(edit->Widget(), "b");
    EXPECT_EQ(order, (std::vector<std::string>{"form", "edit:B"}));
    EXPECT_EQ(edit->Text(), QStringLiteral("aB"));
}

TEST_F(ControlEvents, KeyUpAndShiftState)
{
    auto* edit = add<TEdit>();
    TShiftState seen = 0;
    std::vector<int> ups;
    edit->OnKeyDown = [&](TComponent*, int& key, TShiftState shift) {
        if (key == VK_F1 + 3)
            seen = shift;
    };
    edit->OnKeyUp = [&](TComponent*, int& key, TShiftState) { ups.push_back(key); };
    int formKeys = 0;
    form.OnKeyDown = [&](TComponent*, int&, TShiftState) { ++formKeys; };
    QTest::keyClick(edit->Widget(), Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(seen, setOf({ssShift, ssCtrl}));
    EXPECT_EQ(formKeys, 0); // a key the edit ignores is still not the form's
    EXPECT_NE(std::find(ups.begin(), ups.end(), VK_F1 + 3), ups.end());
}

TEST_F(ControlEvents, ReturnAndEscapePressDefaultAndCancelButtons)
{
    auto* edit = add<TEdit>();
    auto* ok = add<TButton>();
    auto* cancel = add<TButton>();
    auto* memo = add<TMemo>();
    ok->SetDefault(true);
    cancel->SetCancel(true);
    int oks = 0, cancels = 0;
    ok->OnClick = [&](TComponent*) { ++oks; };
    cancel->OnClick = [&](TComponent*) { ++cancels; };
    QTest::keyClick(edit->Widget(), Qt::Key_Return);
    QTest::keyClick(edit->Widget(), Qt::Key_Escape);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
    // A memo that wants Return keeps it; one that does not leaves it to the form.
    QTest::keyClick(memo->Widget(), Qt::Key_Return);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(memo->Lines()->Count(), 1);
    memo->SetWantReturns(false);
    QTest::keyClick(memo->Widget(), Qt::Key_Return);
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(memo->Text(), QStringLiteral("\n"));
    // A disabled default button takes nothing.
    ok->SetEnabled(false);
    QTest::keyClick(edit->Widget(), Qt::Key_Return);
    EXPECT_EQ(oks, 2);
}

TEST_F(ControlEvents, MouseEventsCarryControlCoordinatesAndMakeClicks)
{
    auto* label = add<TLabel>();
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 100, 20);
    std::vector<std::string> events;
    label->OnMouseDown = [&](TComponent*, TMouseButton b, TShiftState, int x, int y) {
        events.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    label->OnMouseUp = [&](TComponent*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    label->OnClick = [&](TComponent*) { events.push_back("click"); };
    label->OnDblClick = [&](TComponent*) { events.push_back("dblclick"); };
    QTest::mouseClick(label->Widget(), Qt::LeftButton, {}, QPoint(5, 7));
    QTest::mouseClick(label->Widget(), Qt::RightButton, {}, QPoint(1, 1));
    // A double click: the second press arrives as the double click and makes no click.
    QTest::mouseDClick(label->Widget(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(label->Widget(), Qt::LeftButton, {}, QPoint(2, 2));
    const std::vector<std::string> expected{"down 0 5,7", "up",         "click", "down 1 1,1",
                                            "up",         "dblclick",   "down 0 2,2", "up"};
    EXPECT_EQ(events, expected);
}

TEST_F(ControlEvents, ChangeAndClickEventsFollowTheToolkitRules)
{
    auto* edit = add<TEdit>();
    int changes = 0;
    edit->OnChange = [&](TComponent*) { ++changes; };
    edit->SetText("x");
    QTest::keyClicks(edit->Widget(), "yz");
    EXPECT_EQ(changes, 3);

    auto* box = add<TCheckBox>();
    int clicks = 0;
    box->OnClick = [&](TComponent*) { ++clicks; };
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1); // the program changing the state clicks too
    box->SetState(cbGrayed);
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_FALSE(box->AllowGrayed());
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(box->State(), cbChecked);
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(box->State(), cbUnchecked); // no grey again without AllowGrayed
    EXPECT_EQ(clicks, 4);
}

TEST_F(ControlEvents, TabOrderAndFocusSearch)
{
    auto* a = add<TEdit>();
    auto* b = add<TEdit>();
    auto* c = add<TEdit>();
    auto* hidden = add<TEdit>();
    hidden->SetVisible(false);
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);
    b->SetTabStop(false);
    EXPECT_EQ(form.FindNextControl(c, true, true, false), a);
    EXPECT_EQ(form.FindNextControl(a, true, true, false), c); // b is no tab stop, hidden cannot focus
    EXPECT_EQ(form.FindNextControl(a, true, false, false), b);
    EXPECT_EQ(form.FindNextControl(c, false, true, false), a);
    a->SetTabOrder(-1);
    EXPECT_EQ(a->TabOrder(), 3);
}

TEST_F(ControlEvents, InputControlsAreTabStopsAndContainersAreNot)
{
    auto* panel = add<TWinControl>();
    auto* edit = add<TEdit>();
    auto* button = add<TButton>();
    EXPECT_FALSE(panel->TabStop());
    EXPECT_EQ(panel->Widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(edit->TabStop());
    EXPECT_TRUE(button->TabStop());
    EXPECT_EQ(form.FindNextControl(nullptr, true, true, false), edit);
    edit->SetTabStop(false);
    EXPECT_EQ(edit->Widget()->focusPolicy(), Qt::ClickFocus); // still focused by a click
    EXPECT_EQ(form.FindNextControl(nullptr, true, true, false), button);
}

TEST_F(ControlEvents, FocusMovesRaiseExitAndEnter)
{
    auto* a = add<TEdit>();
    auto* b = add<TEdit>();
    b->SetTop(40);
    std::vector<std::string> events;
    a->OnEnter = [&](TComponent*) { events.push_back("enter a"); };
    a->OnExit = [&](TComponent*) { events.push_back("exit a"); };
    b->OnEnter = [&](TComponent*) { events.push_back("enter b"); };
    a->SetFocus();
    QApplication::setActiveWindow(form.Widget());
    b->SetFocus();
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(form.ActiveControl(), b);
    EXPECT_EQ(events, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    // AutoSelect: the program's focus selects the whole text.
    a->SetText("abc");
    a->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->SelLength(), 3);
    b->SetText("xyz");
    b->SetAutoSelect(false);
    b->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(b->SelLength(), 0);
    EXPECT_TRUE(a->CanFocus());
    a->SetEnabled(false);
    EXPECT_FALSE(a->CanFocus());
}
