#pragma once
// The dialog functions every script has: ShowMessage, MessageDlg, InputBox
// and InputQuery, with the message-dialog types, buttons and modal results.
// Without a screen the message boxes answer with their default button and
// the input dialogs with their cancel answer (InputBox gives its default
// text, InputQuery False).
namespace pascal {
class Engine;
}

namespace zentra {

void registerStandardDialogs(pascal::Engine& engine);

} // namespace zentra
