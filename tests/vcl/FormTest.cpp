/*
 * Checks TForm's modal loop, its close handling, first-show placement, border sizing and the main
 * form's hold on the application loop. While ShowModal or QCoreApplication::exec blocks, the test
 * acts through QTimer callbacks, and each callback's context object is the form, so a callback is
 * dropped if its form is destroyed first. The early timers drive the case being tested. The late
 * ones, at 2000 or 3000 ms, set mrAbort or exit code 1, so a hang shows up as a wrong value and
 * not as a stalled run. Headless mode is switched by setHeadless, and the one test that turns it
 * on turns it off again at its end.
 */
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vcl;

TEST(Form, ShowModalReturnsTheModalResultSetByATimer)
{
    TForm form(nullptr);
    int shows = 0;
    form.OnShow = [&](TComponent*) { ++shows; };
    // The callback runs 20 ms later inside ShowModal's own event loop, and setting ModalResult
    // there is the only thing that makes ShowModal return.
    QTimer::singleShot(20, &form, [&] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Both the wrapper's Visible flag and the Qt widget's own visibility are checked, because
    // either one could be left set after the loop ends.
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Widget()->isVisible());
    // OnShow fires exactly once for one ShowModal call.
    EXPECT_EQ(shows, 1);
}

TEST(Form, ModalLoopAsksCloseQueryAndOnClose)
{
    TForm form(nullptr);
    int queries = 0;
    // The first call raises queries to 1 and refuses; the second raises it to 2 and allows the
    // close.
    form.OnCloseQuery = [&](TComponent*, bool& canClose) { canClose = ++queries > 1; };
    TCloseAction seen = caNone;
    form.OnClose = [&](TComponent*, TCloseAction& action) { seen = action; };
    // The first result is refused, so the loop goes on until the second.
    QTimer::singleShot(10, &form, [&] { form.SetModalResult(mrYes); });
    // By 40 ms the mrYes set at 10 ms has been refused, so the form still shows and its
    // ModalResult has gone back to mrNone.
    QTimer::singleShot(40, &form, [&] {
        EXPECT_TRUE(form.Widget()->isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.Close();
    });
    // Close with no result pending makes ShowModal answer mrCancel, and this second attempt is the
    // one that passes OnCloseQuery.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(queries, 2);
    // The action handed to OnClose during the modal close is caHide.
    EXPECT_EQ(seen, caHide);
}

TEST(Form, ButtonWithModalResultEndsTheLoop)
{
    TForm form(nullptr);
    // The form owns the button, so the form frees it, and it is parented to the form so its widget
    // sits in the form's window.
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    int clicks = 0;
    ok->OnClick = [&](TComponent*) { ++clicks; };
    // Clicking the underlying QPushButton runs OnClick once, and the button's own ModalResult
    // becomes the form's result.
    QTimer::singleShot(10, &form, [&] { ok->Button()->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
}

TEST(Form, AFormClosedOrAnsweredWhileItShowsEndsItsModalLoop)
{
    // Each case pairs something done inside OnShow with the result ShowModal must return for it.
    struct Case {
        const char* name;
        std::function<void(TForm&)> onShow;
        TModalResult expected;
    };
    const Case cases[] = {
        {"Close", [](TForm& f) { f.Close(); }, mrCancel},
        {"ModalResult", [](TForm& f) { f.SetModalResult(mrOk); }, mrOk},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        // The action runs while ShowModal is still showing the form, and ShowModal must still
        // honour it and return.
        form.OnShow = [&](TComponent*) { c.onShow(form); };
        // Without the fix the loop would wait for ever; the timer only ends a hung test.
        QTimer::singleShot(2000, &form, [&] { form.SetModalResult(mrAbort); });
        EXPECT_EQ(form.ShowModal(), c.expected) << c.name;
        EXPECT_FALSE(form.Widget()->isVisible()) << c.name;
    }
}

TEST(Form, HeadlessShowModalAnswersAtOnceWithWhatOnShowArranged)
{
    struct Case {
        const char* name;
        std::function<void(TForm&, TButton&)> onShow;
        TModalResult expected;
    };
    const Case cases[] = {
        {"nothing", [](TForm&, TButton&) {}, mrCancel},
        {"ModalResult", [](TForm& f, TButton&) { f.SetModalResult(mrYes); }, mrYes},
        {"button", [](TForm&, TButton& b) { b.Button()->click(); }, mrOk},
        {"Close", [](TForm& f, TButton&) { f.Close(); }, mrCancel},
    };
    // With headless on, ShowModal returns at once with whatever OnShow arranged, and mrCancel if
    // nothing was arranged.
    setHeadless(true);
    for (const Case& c : cases) {
        TForm form(nullptr);
        auto* ok = new TButton(&form);
        ok->SetParent(&form);
        ok->SetModalResult(mrOk);
        int shows = 0;
        form.OnShow = [&](TComponent*) {
            ++shows;
            c.onShow(form, *ok);
        };
        // A loop would wait for ever headless; the timer only ends a hung test.
        QTimer::singleShot(2000, &form, [&] { form.SetModalResult(mrAbort); });
        EXPECT_EQ(form.ShowModal(), c.expected) << c.name;
        EXPECT_EQ(shows, 1) << c.name;
        EXPECT_FALSE(form.Widget()->isVisible()) << c.name;
        // A headless answer must not leave the form marked as modal.
        EXPECT_FALSE(form.Modal()) << c.name;
    }
    setHeadless(false);
}

TEST(Form, HidingAModalFormEndsItAsCancel)
{
    TForm form(nullptr);
    // Hiding a form that runs modally ends its loop as if it had been cancelled.
    QTimer::singleShot(10, &form, [&] { form.Hide(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(Form, CloseFollowsTheCloseAction)
{
    const struct {
        TCloseAction action;
        bool visibleAfter;
        bool freed;
    } cases[] = {{caNone, true, false}, {caHide, false, false}, {caFree, false, true}};
    for (const auto& c : cases) {
        // QPointer turns null when the form is deleted, which lets the test tell whether caFree
        // freed it.
        QPointer<TForm> form = new TForm(nullptr);
        form->OnClose = [&](TComponent*, TCloseAction& action) { action = c.action; };
        form->Show();
        form->Close();
        // Pending deferred deletions are flushed here, so a form freed later rather than at once
        // is gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), c.freed) << c.action;
        if (form) {
            EXPECT_EQ(form->Visible(), c.visibleAfter) << c.action;
            // A form that was not freed (caNone or caHide) must be deleted by the test itself.
            delete form;
        }
    }
}

TEST(Form, WindowCloseButtonAsksCloseQuery)
{
    TForm form(nullptr);
    form.OnCloseQuery = [](TComponent*, bool& canClose) { canClose = false; };
    form.Show();
    // Closing the Qt widget, as the window's close button does, goes through OnCloseQuery, and the
    // refusal keeps the form visible.
    form.Widget()->close();
    EXPECT_TRUE(form.Visible());
    form.OnCloseQuery = nullptr;
    form.Widget()->close();
    EXPECT_FALSE(form.Visible());
}

TEST(Form, PositionRulesPlaceTheFirstShow)
{
    TForm owner(nullptr);
    owner.SetBounds(100, 100, 400, 300);
    owner.Show();
    const QPoint ownerCentre = owner.Widget()->frameGeometry().center();
    TForm form(&owner);
    form.SetBounds(5, 6, 200, 100);
    // poOwnerFormCenter ignores the Left and Top of 5,6 and centres the form on the owner passed
    // to its constructor, within 2 pixels.
    form.SetPosition(poOwnerFormCenter);
    form.Show();
    const QPoint centre = form.Widget()->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - ownerCentre.x()), 2);
    EXPECT_LE(std::abs(centre.y() - ownerCentre.y()), 2);

    TForm designed(nullptr);
    designed.SetBounds(15, 25, 200, 100);
    // poDesigned keeps the Left and Top given by SetBounds.
    designed.SetPosition(poDesigned);
    designed.Show();
    EXPECT_EQ(designed.Left(), 15);
    EXPECT_EQ(designed.Top(), 25);
}

TEST(Form, FixedBordersKeepTheProgramsSize)
{
    TForm form(nullptr);
    // bsDialog pins the widget's minimum and maximum to the size set, so the window cannot be
    // resized.
    form.SetBorderStyle(bsDialog);
    form.SetBounds(0, 0, 250, 150);
    EXPECT_EQ(form.Widget()->minimumSize(), QSize(250, 150));
    EXPECT_EQ(form.Widget()->maximumSize(), QSize(250, 150));
    // Back on bsSizeable, Constraints take over: MinWidth 100 becomes the widget minimum, and
    // SetWidth(50) is raised to 100.
    form.SetBorderStyle(bsSizeable);
    form.Constraints()->SetMinWidth(100);
    EXPECT_EQ(form.Widget()->minimumWidth(), 100);
    form.SetWidth(50);
    EXPECT_EQ(form.Width(), 100);
}

TEST(Form, ClosingTheMainFormEndsTheEventLoop)
{
    TForm main(nullptr);
    // The main form is set through a static setter, so it is cleared at the end of the test to
    // keep it from reaching later tests.
    TForm::SetMainForm(&main);
    main.Show();
    // A zero-delay timer runs once exec has started; closing the main form must then make exec
    // return 0.
    QTimer::singleShot(0, &main, [&] { main.Close(); });
    QTimer::singleShot(3000, &main, [] { QCoreApplication::exit(1); }); // a safety net, not the way out
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(main.Visible());
    TForm::SetMainForm(nullptr);
}

TEST(Form, ClosingTheMainFormWhileItFirstShowsEndsTheLoopThatStartsAfter)
{
    TForm main(nullptr);
    TForm::SetMainForm(&main);
    // Here Close runs inside Show, before exec has started, and exec must still return 0 once it
    // does start.
    main.OnShow = [&](TComponent*) { main.Close(); };
    main.Show();
    QTimer::singleShot(3000, &main, [] { QCoreApplication::exit(1); }); // a safety net, not the way out
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(main.Visible());
    TForm::SetMainForm(nullptr);
}
