#pragma once
// Message boxes of the VCL kind. Every box the runtime shows goes through
// messageBox(), so that headless runs (no screen) write it to standard error
// and answer with the default button, and tests can watch and answer boxes.
#include <QString>
#include <functional>

class QWidget;

namespace vcl {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgResult defaultResult = MsgResult::Ok;
};

// Shows the box (or, headless, writes it to standard error) and returns the answer.
MsgResult messageBox(const MessageRequest& request);
MsgResult messageBox(QWidget* owner, const QString& text, const QString& caption,
                     MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
// The simple message dialog (ShowMessage): the application title as caption, an OK button.
void showMessage(const QString& text);

void setHeadless(bool headless);
bool isHeadless();

// Replaces the way boxes are answered (tests, the --check mode); an empty
// function restores the default. Returns the previous interceptor.
using MessageInterceptor = std::function<MsgResult(const MessageRequest&)>;
MessageInterceptor setMessageInterceptor(MessageInterceptor interceptor);

} // namespace vcl
