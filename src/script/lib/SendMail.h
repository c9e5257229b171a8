#pragma once
// The script's SendMail: one e-mail over SMTP.
#include <QString>

namespace scriptlib {

// Sends Msg from FromAddress to the recipients of Recipient (see
// mailRecipients) with the files named one per line in FileName attached.
// The connection upgrades to TLS 1.2 or newer by STARTTLS whenever the server
// offers it, and logs in with Username and Password when a user name is
// given. Any failure is shown in an error box and answers false.
bool SendMail(const QString& host, const QString& username, const QString& password, int port,
              const QString& fromAddress, const QString& recipient, const QString& subject, const QString& msg,
              const QString& fileName = QString());

} // namespace scriptlib
