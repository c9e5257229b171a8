#pragma once
// The script's message boxes driven by Windows MB_ flags, answering with the
// ID button codes.
#include <QString>

namespace scriptlib {

enum DialogResult {
    IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7,
    IDTRYAGAIN = 10, IDCONTINUE = 11, IDTIMEOUT = 32000
};

// The application's message box, owned by the host form: buttons, icon and
// default button from `flags`; the code of the button chosen. Headless runs
// answer with the default button.
int MessageBox(const QString& text, const QString& caption, int flags);
// The same box brought to the front, closing itself after `milliseconds`;
// IDTIMEOUT when it did.
int MessageDlgTimeOut(const QString& msg, const QString& caption, int flags, int milliseconds);

} // namespace scriptlib
