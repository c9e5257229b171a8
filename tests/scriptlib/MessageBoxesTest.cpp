#include "ScriptLibTestApp.h"

#include "platform/vcl/Dialogs.h"
#include "script/lib/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace scriptlib;

namespace {

constexpr int MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4, MB_RETRYCANCEL = 5;
constexpr int MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40;
constexpr int MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;

} // namespace

TEST(MessageBox, FlagsChooseButtonsIconAndDefault)
{
    struct Case { int flags; vcl::MsgButtons buttons; vcl::MsgIcon icon; vcl::MsgResult def; vcl::MsgResult answer; int code; };
    for (const Case& c : {Case{0, vcl::MsgButtons::Ok, vcl::MsgIcon::None, vcl::MsgResult::Ok, vcl::MsgResult::Ok, IDOK},
                          Case{MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2, vcl::MsgButtons::OkCancel, vcl::MsgIcon::Error,
                               vcl::MsgResult::Cancel, vcl::MsgResult::Cancel, IDCANCEL},
                          Case{MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, vcl::MsgButtons::YesNoCancel,
                               vcl::MsgIcon::Question, vcl::MsgResult::Cancel, vcl::MsgResult::No, IDNO},
                          Case{MB_YESNO | MB_ICONEXCLAMATION, vcl::MsgButtons::YesNo, vcl::MsgIcon::Warning,
                               vcl::MsgResult::Yes, vcl::MsgResult::Yes, IDYES},
                          Case{MB_YESNO | MB_ICONASTERISK | MB_DEFBUTTON3, vcl::MsgButtons::YesNo,
                               vcl::MsgIcon::Information, vcl::MsgResult::Yes, vcl::MsgResult::No, IDNO}}) {
        vcl::MessageRequest seen;
        const auto previous = vcl::setMessageInterceptor([&](const vcl::MessageRequest& r) {
            seen = r;
            return c.answer;
        });
        EXPECT_EQ(MessageBox(QStringLiteral("text"), QStringLiteral("caption"), c.flags), c.code) << c.flags;
        vcl::setMessageInterceptor(previous);
        EXPECT_EQ(seen.text, QStringLiteral("text"));
        EXPECT_EQ(seen.caption, QStringLiteral("caption"));
        EXPECT_EQ(seen.buttons, c.buttons) << c.flags;
        EXPECT_EQ(seen.icon, c.icon) << c.flags;
        EXPECT_EQ(seen.defaultResult, c.def) << c.flags;
    }
}

TEST(MessageBox, RetryAndIgnoreSetsAnswerTheirDefaultWhenHeadless)
{
    vcl::setHeadless(true);
    EXPECT_EQ(MessageBox(QStringLiteral("t"), QStringLiteral("c"), MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDIGNORE);
    EXPECT_EQ(MessageBox(QStringLiteral("t"), QStringLiteral("c"), MB_RETRYCANCEL), IDRETRY);
    vcl::setHeadless(false);
}

TEST(MessageBox, RetryAndIgnoreSetsShowTheirButtons)
{
    ensureApplication();
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            shown << b->text();
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(MessageBox(QStringLiteral("t"), QStringLiteral("c"), MB_ABORTRETRYIGNORE), IDRETRY);
    EXPECT_EQ(shown.size(), 3);
}

TEST(MessageDlgTimeOut, LeftAloneItTimesOut)
{
    ensureApplication();
    EXPECT_EQ(MessageDlgTimeOut(QStringLiteral("waiting"), QStringLiteral("Timed"), MB_YESNO, 50), IDTIMEOUT);

    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageDlgTimeOut(QStringLiteral("answered"), QStringLiteral("Timed"), MB_YESNO, 5000), IDNO);
}
