#pragma once
// The dialog functions every script has: ShowMessage, MessageDlg, InputBox
// and InputQuery, with the message-dialog types, buttons and modal results.
// Without a screen every dialog gives the answer of a user who closes it:
// MessageDlg Cancel (No when it has no Cancel button, OK when it has only
// OK), InputBox its default text, InputQuery False.
namespace pascal {
class Engine;
}

namespace zentra {

void registerStandardDialogs(pascal::Engine& engine);

} // namespace zentra
