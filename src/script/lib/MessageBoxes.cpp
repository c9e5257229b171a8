/*
 * Shows the script's message boxes, whose buttons, icon and default button are packed into one
 * flags integer in the Windows MB_ layout, and answers with the ID code of the button chosen.
 * showFlagsBox decodes the flags and hands the four button sets that vcl::messageBox supports to
 * it, translating the default and the result between ID codes and vcl values. The other sets go to
 * showOwnBox, which builds a QMessageBox itself. MessageDlgTimeOut wraps showFlagsBox with two
 * single-shot timers that find the open box by its caption while it runs its modal loop.
 */
#include "script/lib/MessageBoxes.h"

#include "app/state/AppState.h"
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

namespace scriptlib {

namespace {

// Values are the low four bits of the flags, so MB_OK is 0 and MB_CANCELTRYCONTINUE is 6.
enum ButtonSet { MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL, MB_CANCELTRYCONTINUE };
// The flags hold three fields: button set in bits 0-3, icon in bits 4-7, default-button index in
// bits 8-11. For example, 0x123 is Yes/No/Cancel, question icon, second button as default.
constexpr int kButtonMask = 0x0f;
constexpr int kIconMask = 0xf0;
constexpr int kDefaultMask = 0xf00;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONASTERISK = 0x40;

// The buttons of each set in the order the box shows them, as result codes.
std::vector<int> buttonCodes(int set)
{
    switch (set) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
    }
}

int defaultCode(int flags)
{
    const std::vector<int> codes = buttonCodes(flags & kButtonMask);
    const size_t index = size_t((flags & kDefaultMask) >> 8);
    // The index counts from 0 in the order buttonCodes lists. With flags 0x123 the index is 1, so
    // the result is IDNO. An index past the end falls back to the first button, so 0x204 (Yes/No,
    // index 2) gives IDYES.
    return index < codes.size() ? codes[index] : codes.front();
}

vcl::MsgIcon iconOf(int flags)
{
    switch (flags & kIconMask) {
    case MB_ICONHAND: return vcl::MsgIcon::Error;
    case MB_ICONQUESTION: return vcl::MsgIcon::Question;
    case MB_ICONEXCLAMATION: return vcl::MsgIcon::Warning;
    case MB_ICONASTERISK: return vcl::MsgIcon::Information;
    default: return vcl::MsgIcon::None;
    }
}

int codeOf(vcl::MsgResult r)
{
    switch (r) {
    case vcl::MsgResult::Ok: return IDOK;
    case vcl::MsgResult::Cancel: return IDCANCEL;
    case vcl::MsgResult::Yes: return IDYES;
    case vcl::MsgResult::No: return IDNO;
    }
    // Reached only for a value outside the four listed ones.
    return IDOK;
}

vcl::MsgResult resultOf(int code)
{
    // Only used for sets vclButtons accepts, whose defaults are OK, Cancel, Yes or No. Anything
    // else becomes Ok.
    switch (code) {
    case IDCANCEL: return vcl::MsgResult::Cancel;
    case IDYES: return vcl::MsgResult::Yes;
    case IDNO: return vcl::MsgResult::No;
    default: return vcl::MsgResult::Ok;
    }
}

// False sends the caller to showOwnBox, because vcl has no Abort, Retry, Ignore, Try Again or
// Continue buttons.
bool vclButtons(int set, vcl::MsgButtons& buttons)
{
    switch (set) {
    case MB_OK: buttons = vcl::MsgButtons::Ok; return true;
    case MB_OKCANCEL: buttons = vcl::MsgButtons::OkCancel; return true;
    case MB_YESNOCANCEL: buttons = vcl::MsgButtons::YesNoCancel; return true;
    case MB_YESNO: buttons = vcl::MsgButtons::YesNo; return true;
    default: return false;
    }
}

QMessageBox::StandardButton qtButton(int code)
{
    switch (code) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    // Try Again and Continue have no standard Qt button, so they borrow Retry and Ignore and are
    // relabelled by the caller. Their set contains neither Retry nor Ignore, so no two buttons
    // share a role.
    case IDTRYAGAIN: return QMessageBox::Retry;
    case IDCONTINUE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// Sets the common vcl boxes lack (abort, retry, ignore, try again, continue)
// are shown directly; without a screen they are written out like every box
// and answered with their default button.
int showOwnBox(QWidget* owner, const QString& text, const QString& caption, int flags)
{
    // QMessageBox needs a widget application, so without one the text still goes through
    // vcl::messageBox with a single OK button, and its answer is ignored.
    if (vcl::isHeadless() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        vcl::messageBox(vcl::MessageRequest{owner, text, caption, vcl::MsgButtons::Ok, iconOf(flags), vcl::MsgResult::Ok});
        return defaultCode(flags);
    }
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    // Each carriage return becomes a line feed, so text that breaks lines with bare CR shows its
    // line breaks.
    box.setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (iconOf(flags)) {
    case vcl::MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case vcl::MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case vcl::MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case vcl::MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case vcl::MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (const int code : buttonCodes(flags & kButtonMask)) {
        QPushButton* button = box.addButton(qtButton(code));
        if (code == IDTRYAGAIN)
            button->setText(QObject::tr("Try Again"));
        else if (code == IDCONTINUE)
            button->setText(QObject::tr("Continue"));
        buttons.emplace_back(button, code);
        // The default is compared against every button, so exactly the one whose code matches
        // defaultCode becomes Qt's default button.
        if (code == defaultCode(flags))
            box.setDefaultButton(button);
    }
    // Runs a nested event loop; the timers of MessageDlgTimeOut fire inside it.
    box.exec();
    for (const auto& [button, code] : buttons)
        if (box.clickedButton() == button)
            return code;
    // Reached when none of the added buttons was clicked, as when the box is ended with done()
    // from code.
    return IDCANCEL;
}

int showFlagsBox(const QString& text, const QString& caption, int flags)
{
    QWidget* owner = zentra::appState().hostForm;
    vcl::MsgButtons buttons;
    // The set is taken from bits 0-3 only; icon and default bits do not affect which path is
    // chosen.
    if (!vclButtons(flags & kButtonMask, buttons))
        return showOwnBox(owner, text, caption, flags);
    // The default is passed as a vcl result, and the vcl answer comes back as an ID code.
    return codeOf(vcl::messageBox(vcl::MessageRequest{owner, text, caption, buttons, iconOf(flags),
                                                      resultOf(defaultCode(flags))}));
}

} // namespace

int MessageBox(const QString& text, const QString& caption, int flags) { return showFlagsBox(text, caption, flags); }

int MessageDlgTimeOut(const QString& msg, const QString& caption, int flags, int milliseconds)
{
    // Matches only a QMessageBox that is the active modal widget and carries this caption, so
    // other modal windows are left alone.
    const auto shownBox = [&caption]() -> QMessageBox* {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->windowTitle() == caption ? box : nullptr;
    };
    // Both timers fire inside the box's own event loop: the first brings the
    // box to the front, the second closes it when nobody answered in time.
    QTimer foreground;
    foreground.setSingleShot(true);
    QObject::connect(&foreground, &QTimer::timeout, [&] {
        // If no matching box is active when a timer fires, nothing happens and the single-shot
        // timer does not try again.
        if (QMessageBox* box = shownBox()) {
            box->raise();
            box->activateWindow();
        }
    });
    bool timedOut = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
        if (QMessageBox* box = shownBox()) {
            timedOut = true;
            box->done(QMessageBox::Cancel);
        }
    });
    // A zero interval fires on the first pass of the box's event loop.
    foreground.start(0);
    // A negative time counts as 0, so the box is closed as soon as the loop first runs.
    timeout.start(std::max(0, milliseconds));
    const int code = showFlagsBox(msg, caption, flags);
    // The timers are destroyed when this function returns, so they cannot fire after the box is
    // gone. On a timeout the code the box returned is discarded.
    return timedOut ? int(IDTIMEOUT) : code;
}

} // namespace scriptlib
