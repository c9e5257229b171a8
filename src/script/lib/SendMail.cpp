/*
 * Sends one e-mail over SMTP with libcurl. SendMail trims the inputs into a MailMessage and passes
 * it to send, which checks the addresses and composes the mail text. deliver then runs the SMTP
 * exchange, feeding the composed bytes to libcurl through the Upload state and onRead. Every stage
 * reports failure as text, and SendMail shows any non-empty text in an error box.
 */
#include "script/lib/SendMail.h"

#include "platform/vcl/Dialogs.h"
#include "script/lib/MailMessage.h"

#include <QDateTime>
#include <QHostAddress>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>

namespace scriptlib {

namespace {

constexpr long kConnectTimeoutMs = 5000;
// libcurl gives up when the transfer stays below 1 byte per second for this many seconds.
constexpr long kReadTimeoutSeconds = 2;

// Holds the composed mail and how many bytes libcurl has already taken from it.
struct Upload {
    QByteArray data;
    qsizetype sent = 0;
};

size_t onRead(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    // Copies no more than libcurl's buffer or what is left. With 100 bytes left and a 64-byte
    // buffer the calls give 64, then 36, then 0, which ends the upload.
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), upload->data.size() - upload->sent);
    memcpy(buffer, upload->data.constData() + upload->sent, size_t(n));
    upload->sent += n;
    return size_t(n);
}

// An address goes into an SMTP command line, so it must not carry line breaks
// or other control characters that would end the command early.
bool isSafeAddress(const QString& address)
{
    // Rejects C0 controls, which include CR and LF, and DEL.
    for (const QChar c : address)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

QByteArray angleAddress(const QString& address) { return "<" + address.toUtf8() + ">"; }

// The server part of the smtp:// address; IPv6 addresses go in brackets.
QByteArray serverOf(const QString& host)
{
    // Text that parses as IPv6 is bracketed, so "::1" becomes "[::1]". Any other host goes through
    // QUrl::toAce, which turns a non-ASCII name into its ASCII form.
    const QHostAddress address(host);
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return "[" + address.toString().toLatin1() + "]";
    return QUrl::toAce(host);
}

// The SMTP conversation; empty text on success, else the failure.
QString deliver(const QString& host, int port, const QString& username, const QString& password,
                const MailMessage& message, const QByteArray& mail)
{
    // The easy handle is freed on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    CURL* h = curl.get();
    if (!h)
        return QStringLiteral("The mail client could not be started.");
    // libcurl writes a detailed message here when perform fails.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = "smtp://" + serverOf(host) + ":" + QByteArray::number(port);
    const QByteArray from = angleAddress(message.from);
    const QByteArray user = username.toUtf8();
    const QByteArray pass = password.toUtf8();
    curl_slist* rcpt = nullptr;
    for (const QString& r : message.recipients)
        rcpt = curl_slist_append(rcpt, angleAddress(r).constData());
    // The recipient list must stay alive while curl_easy_perform runs, because libcurl reads it
    // then; it is freed at return.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptList(rcpt, &curl_slist_free_all);
    Upload upload{mail};

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    // CURLUSESSL_TRY uses STARTTLS when the server offers it and continues in plain text when it
    // does not.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // With an empty user name no login is attempted and the password is ignored.
    if (!username.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &onRead);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    // The size is given up front from the composed mail.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail.size()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
    // Stops libcurl from using signals for its timeouts.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(h);
    if (code == CURLE_OK)
        return {};
    // Prefers libcurl's detailed message and falls back to the generic text for the code.
    return QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
}

QString send(const QString& host, const QString& username, const QString& password, int port,
             const MailMessage& message)
{
    // Checks run before composing, so a bad address fails without starting the mail.
    if (message.recipients.isEmpty())
        return QStringLiteral("No recipient address.");
    if (!isSafeAddress(message.from))
        return QStringLiteral("Invalid sender address.");
    for (const QString& r : message.recipients)
        if (!isSafeAddress(r))
            return QStringLiteral("Invalid recipient address.");
    QString error;
    // composeMail reports failure with empty bytes and its reason in `error`.
    const QByteArray mail = composeMail(message, QDateTime::currentDateTime(), &error);
    if (mail.isEmpty())
        return error;
    return deliver(host, port, username, password, message, mail);
}

} // namespace

bool SendMail(const QString& host, const QString& username, const QString& password, int port,
              const QString& fromAddress, const QString& recipient, const QString& subject, const QString& msg,
              const QString& fileName)
{
    MailMessage message;
    // Sender, subject and host are trimmed; the body and password are passed as they are.
    message.from = fromAddress.trimmed();
    message.recipients = mailRecipients(recipient);
    message.subject = subject.trimmed();
    message.body = msg;
    message.attachments = mailAttachments(fileName);
    const QString error = send(host.trimmed(), username, password, port, message);
    if (error.isEmpty())
        return true;
    // The error box has no owner window.
    vcl::messageBox(nullptr, error, QStringLiteral("Error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    return false;
}

} // namespace scriptlib
