/*
 * Implements the script's web functions on top of HttpClient. Each request function turns a failed
 * HttpResponse into either a thrown ScriptError or an error box followed by the TLS download
 * offer, and decodes successful bodies to text. HTTPPost builds its form body from name=value
 * lines, HTTPEncode escapes text in the system code page, and OpenURL hands an address to the
 * desktop unless the run is headless.
 */
#include "script/lib/HttpFunctions.h"

#include "platform/rtl/TextEncoding.h"
#include "platform/vcl/Dialogs.h"
#include "script/lib/HttpClient.h"
#include "script/lib/ScriptError.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <QUrl>
#include <string_view>

namespace scriptlib {

namespace {

void reportError(const QString& error, bool enableException)
{
    // The throw skips both the message box and the TLS offer.
    if (enableException)
        throw ScriptError(error);
    vcl::messageBox(nullptr, error, QStringLiteral("Error"), vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    offerTlsDownload(error);
}

// One form field: the line's name and value percent-encoded in UTF-8, a
// line without "=" sent as it is encoded.
QByteArray encodeFormLine(const QString& line)
{
    const QByteArray keep = "-._~";
    // Only the first "=" splits the line, so "x=1=2" becomes "x=1%3D2", and "a b=c&d" becomes
    // "a+b=c%26d".
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line.toUtf8().toPercentEncoding(keep).replace("%20", "+");
    return line.left(eq).toUtf8().toPercentEncoding(keep).replace("%20", "+") + '='
           + line.mid(eq + 1).toUtf8().toPercentEncoding(keep).replace("%20", "+");
}

} // namespace

void offerTlsDownload(const QString& error)
{
    const QString missing = QString::fromLatin1(kMissingSslMessage);
    // This is an exact, case-insensitive match against the fixed text that perform reports, so
    // every other error returns at once.
    if (error.compare(missing, Qt::CaseInsensitive) != 0)
        return;
    const QString text = QStringLiteral(
                             "To use HTTPS protocol you need to include the libeay32.dll and ssleay32.dll in your "
                             "application folder.")
                         + QStringLiteral("\r\r") + QStringLiteral("Do you want to open a web page to download SSL library?");
    if (vcl::messageBox(nullptr, text, missing, vcl::MsgButtons::YesNo, vcl::MsgIcon::Question) == vcl::MsgResult::Yes)
        OpenURL(QString::fromLatin1(kTlsDownloadPage));
}

QString HTTPGet(const QString& url, bool enableException)
{
    const HttpResponse response = httpGet(url);
    if (!response.ok) {
        reportError(response.error, enableException);
        return {};
    }
    return decodeBody(response.body, response.contentType);
}

bool HTTPGetFile(const QString& url, const QString& saveToFile, bool enableException)
{
    const HttpResponse response = httpGet(url);
    if (!response.ok) {
        reportError(response.error, enableException);
        return false;
    }
    QFile file(saveToFile);
    // A short write fails just as an open failure does, and errorString supplies the reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(response.body) != response.body.size()) {
        reportError(QStringLiteral("Cannot create file \"%1\". %2").arg(saveToFile, file.errorString()), enableException);
        return false;
    }
    file.close();
    // Success is judged by checking, after closing, that the file exists.
    return QFileInfo::exists(saveToFile);
}

QString HTTPPost(const QString& url, const QStringList& source)
{
    QByteArrayList fields;
    for (const QString& line : source)
        fields.append(encodeFormLine(line));
    const HttpResponse response = httpPostForm(url, fields.join('&'));
    if (!response.ok) {
        offerTlsDownload(response.error);
        return {};
    }
    return decodeBody(response.body, response.contentType);
}

QString HTTPEncode(const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    // The percent codes are of the code-page bytes, not of UTF-8: under Windows-1252, "a é" gives
    // "a+%e9".
    const std::string bytes = rtl::toAnsi(text.toStdU16String());
    QString out;
    out.reserve(qsizetype(bytes.size() * 3));
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || std::string_view("!$'()*-.@_").find(char(b)) != std::string_view::npos) {
            out += QLatin1Char(char(b));
        } else if (b == ' ') {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            // The high nibble comes first and then the low one, so byte 0x2F gives "%2f".
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

bool OpenURL(const QString& url)
{
    // fromUserInput gives a bare host name an http scheme and turns an absolute local path into a
    // file URL.
    const QUrl target = QUrl::fromUserInput(url.trimmed());
    if (!target.isValid())
        return false;
    if (vcl::isHeadless() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QTextStream(stderr) << "[OpenURL] " << target.toString() << "\n";
        return false;
    }
    return QDesktopServices::openUrl(target);
}

} // namespace scriptlib
