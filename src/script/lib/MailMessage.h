#pragma once
// The parts of one e-mail as the script's SendMail takes them, and the
// message text (RFC 5322 with MIME) sent over SMTP.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace scriptlib {

struct MailMessage {
    QString from;
    QStringList recipients;
    QString subject;
    QString body;
    QStringList attachments; // paths of existing files
};

// Recipient split at ";" keeping the trimmed pieces that contain "@";
// without ";" the whole trimmed text is the one recipient.
QStringList mailRecipients(const QString& recipient);
// The lines of `fileNames` that name existing files.
QStringList mailAttachments(const QString& fileNames);

// The message with CRLF line ends: the body as UTF-8 with "8bit" transfer
// encoding, each attachment in base64; non-ASCII header text as encoded
// words. Fails (empty result, `error` set) when an attachment cannot be read.
QByteArray composeMail(const MailMessage& message, const QDateTime& date, QString* error);

} // namespace scriptlib
