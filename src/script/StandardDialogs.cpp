#include "script/StandardDialogs.h"

#include "platform/pascal/Engine.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Types.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QTextStream>
#include <optional>

namespace zentra {

namespace {

using pascal::Value;

QString qs(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }

// Ordinals of TMsgDlgType and of the TMsgDlgBtn elements.
enum DlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum DlgButton { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
                 mbClose };

bool hasButton(const Value& set, DlgButton b) { return set.type == pascal::VT::Set && set.set()->bits.test(b); }

vcl::MsgButtons buttonsOf(const Value& set)
{
    const bool yesNo = hasButton(set, mbYes) || hasButton(set, mbNo);
    const bool cancel = hasButton(set, mbCancel) || hasButton(set, mbAbort) || hasButton(set, mbClose);
    if (yesNo)
        return cancel ? vcl::MsgButtons::YesNoCancel : vcl::MsgButtons::YesNo;
    return cancel ? vcl::MsgButtons::OkCancel : vcl::MsgButtons::Ok;
}

vcl::MsgIcon iconOf(int64_t type)
{
    switch (type) {
    case mtWarning: return vcl::MsgIcon::Warning;
    case mtError: return vcl::MsgIcon::Error;
    case mtInformation: return vcl::MsgIcon::Information;
    case mtConfirmation: return vcl::MsgIcon::Question;
    default: return vcl::MsgIcon::None;
    }
}

QString captionOf(int64_t type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    default: return QCoreApplication::applicationName();
    }
}

// The answer a user gives by closing the box: Cancel where there is one, else No, else OK.
vcl::MsgResult cancelAnswer(vcl::MsgButtons buttons)
{
    switch (buttons) {
    case vcl::MsgButtons::Ok: return vcl::MsgResult::Ok;
    case vcl::MsgButtons::YesNo: return vcl::MsgResult::No;
    case vcl::MsgButtons::OkCancel:
    case vcl::MsgButtons::YesNoCancel: return vcl::MsgResult::Cancel;
    }
    return vcl::MsgResult::Cancel;
}

// The button that has the focus when the box opens.
vcl::MsgResult firstAnswer(vcl::MsgButtons buttons)
{
    return buttons == vcl::MsgButtons::YesNo || buttons == vcl::MsgButtons::YesNoCancel ? vcl::MsgResult::Yes
                                                                                          : vcl::MsgResult::Ok;
}

int modalResultOf(vcl::MsgResult r)
{
    switch (r) {
    case vcl::MsgResult::Ok: return vcl::mrOk;
    case vcl::MsgResult::Cancel: return vcl::mrCancel;
    case vcl::MsgResult::Yes: return vcl::mrYes;
    case vcl::MsgResult::No: return vcl::mrNo;
    }
    return vcl::mrCancel;
}

// The text the user typed, or nothing when the dialog was cancelled or
// cannot be shown.
std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& initial)
{
    if (vcl::isHeadless()) {
        QTextStream(stderr) << "[" << caption << "] " << prompt << " (input dialog not shown: no screen)\n";
        return std::nullopt;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, caption, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

} // namespace

void registerStandardDialogs(pascal::Engine& engine)
{
    engine.addEnum(u"TMsgDlgType", u"mtWarning, mtError, mtInformation, mtConfirmation, mtCustom");
    engine.addEnum(u"TMsgDlgBtn",
                   u"mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose");
    engine.addEnumSet(u"TMsgDlgButtons", u"TMsgDlgBtn");
    const std::pair<const char16_t*, int> results[] = {
        {u"mrNone", vcl::mrNone},   {u"mrOk", vcl::mrOk},       {u"mrCancel", vcl::mrCancel}, {u"mrAbort", vcl::mrAbort},
        {u"mrRetry", vcl::mrRetry}, {u"mrIgnore", vcl::mrIgnore}, {u"mrYes", vcl::mrYes},     {u"mrNo", vcl::mrNo},
        {u"mrClose", vcl::mrClose}, {u"mrAll", 12},             {u"mrNoToAll", 13},           {u"mrYesToAll", 14},
    };
    for (const auto& [name, value] : results)
        engine.addConst(name, u"Integer", Value::integer(value));

    engine.addMethod(u"procedure ShowMessage(const Msg: string)", [](pascal::CallContext& c) {
        vcl::showMessage(qs(c.args[0]));
        return Value();
    });
    engine.addMethod(
        u"function MessageDlg(const Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Integer): Integer",
        [](pascal::CallContext& c) {
            const int64_t type = pascal::toInt(c.args[1]);
            const vcl::MsgButtons buttons = buttonsOf(c.args[2]);
            vcl::MessageRequest request{nullptr, qs(c.args[0]), captionOf(type), buttons, iconOf(type),
                                        vcl::isHeadless() ? cancelAnswer(buttons) : firstAnswer(buttons)};
            return Value::integer(modalResultOf(vcl::messageBox(request)));
        });
    engine.addMethod(u"function InputBox(const ACaption, APrompt, ADefault: string): string", [](pascal::CallContext& c) {
        const QString initial = qs(c.args[2]);
        return Value::str(askText(qs(c.args[0]), qs(c.args[1]), initial).value_or(initial).toStdU16String());
    });
    engine.addMethod(u"function InputQuery(const ACaption, APrompt: string; var Value: string): Boolean",
                     [](pascal::CallContext& c) {
                         const auto text = askText(qs(c.args[0]), qs(c.args[1]), qs(c.args[2]));
                         if (text)
                             c.args[2] = Value::str(text->toStdU16String());
                         return Value::boolean(text.has_value());
                     });
}

} // namespace zentra
