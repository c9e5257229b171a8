/*
 * Builds the raw text of one e-mail. mailRecipients and mailAttachments turn the script's strings
 * into lists, and composeMail writes the headers followed by either a single plain-text body or a
 * multipart/mixed message. In that message the first part is the body and each further part is an
 * attachment in base64. The helpers keep header text ASCII through encoded words and make every
 * line end CRLF.
 */
#include "script/lib/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace scriptlib {

namespace {

constexpr qsizetype kBase64LineLength = 76;

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t')))
            return false;
    return true;
}

// Header text: as it is when plain ASCII, else one RFC 2047 encoded word.
QByteArray headerText(const QString& text)
{
    if (isAscii(text))
        return text.toLatin1();
    // The whole text becomes one encoded word however long it is; for example, "Café" gives
    // "=?utf-8?B?Q2Fmw6k=?=".
    return "=?utf-8?B?" + text.toUtf8().toBase64() + "?=";
}

QByteArray crlfLines(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // The order matters: CRLF first collapses to LF, then a lone CR becomes LF, and only then does
    // every LF become CRLF, so "a\r\nb\rc" ends as "a\r\nb\r\nc".
    bytes.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    return bytes;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Lines are cut every 76 characters, and the last line may be shorter.
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
        out += encoded.mid(i, kBase64LineLength) + "\r\n";
    return out;
}

QByteArray dateHeader(const QDateTime& date)
{
    // The offset is in minutes, so UTC+05:30 gives 330 and prints "+0530"; a negative offset
    // prints "-" followed by its absolute value.
    const int offset = date.offsetFromUtc() / 60;
    const char sign = offset < 0 ? '-' : '+';
    const int abs = offset < 0 ? -offset : offset;
    // QLocale::c() keeps the day and month names in English whatever the user's locale.
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() + sign
           + QByteArray::number(abs / 60).rightJustified(2, '0') + QByteArray::number(abs % 60).rightJustified(2, '0');
}

} // namespace

QStringList mailRecipients(const QString& recipient)
{
    // Without ";" the text is kept even when it has no "@"; with ";" the pieces without "@", such
    // as the empty one after a trailing ";", are dropped.
    if (!recipient.contains(QLatin1Char(';')))
        return {recipient.trimmed()};
    QStringList out;
    for (const QString& piece : recipient.split(QLatin1Char(';')))
        if (piece.contains(QLatin1Char('@')))
            out.append(piece.trimmed());
    return out;
}

QStringList mailAttachments(const QString& fileNames)
{
    QStringList out;
    for (const QString& line : fileNames.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QFileInfo info(line);
        // Blank lines and paths that are not regular files, such as missing files or directories,
        // are skipped without notice.
        if (!line.isEmpty() && info.isFile())
            out.append(line);
    }
    return out;
}

QByteArray composeMail(const MailMessage& message, const QDateTime& date, QString* error)
{
    QByteArray head;
    head += "From: " + headerText(message.from) + "\r\n";
    head += "To: " + headerText(message.recipients.join(QStringLiteral(", "))) + "\r\n";
    head += "Subject: " + headerText(message.subject) + "\r\n";
    head += "Date: " + dateHeader(date) + "\r\n";
    head += "MIME-Version: 1.0\r\n";

    const QByteArray textPart = "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                                + crlfLines(message.body) + "\r\n";
    if (message.attachments.isEmpty())
        return head + textPart;

    // A fresh random UUID for each message makes it unlikely that the boundary also appears in the
    // body or in an attachment.
    const QByteArray boundary = "=_zentra_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray mail = head + "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    mail += "--" + boundary + "\r\n" + textPart;
    for (const QString& path : message.attachments) {
        QFile file(path);
        // One unreadable attachment discards the whole message, and `error` is written only when
        // the caller passes a pointer.
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
            return {};
        }
        const QByteArray name = headerText(QFileInfo(path).fileName());
        mail += "--" + boundary + "\r\n";
        mail += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        mail += "Content-Transfer-Encoding: base64\r\n";
        mail += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        mail += base64Lines(file.readAll());
    }
    // The delimiter with a trailing "--" closes the multipart body.
    mail += "--" + boundary + "--\r\n";
    return mail;
}

} // namespace scriptlib
