#pragma once
// The one HTTP client of the script library, on libcurl: cookies kept for the
// whole run, redirects followed, the fixed request headers, connect and read
// time-outs of 5000 ms. Only http and https are fetched (also after a
// redirect), and HTTPS always verifies the server's certificate with TLS 1.2
// or newer.
#include <QByteArray>
#include <QList>
#include <QString>

namespace scriptlib {

struct HttpResponse {
    bool ok = false;
    long status = 0;
    QByteArray body;
    QString contentType;
    // The failure as the script sees it: the network library's text, or the
    // status line ("HTTP/1.1 404 Not Found") for an error status.
    QString error;
};

// The text every failure that means "no TLS support" is reported with.
inline constexpr const char* kMissingSslMessage = "Could not load SSL library.";

// GET of `url`.
HttpResponse httpGet(const QString& url);
// POST of `formBody` as application/x-www-form-urlencoded.
HttpResponse httpPostForm(const QString& url, const QByteArray& formBody);
// POST of `body` with extra header lines ("Content-Type: text/xml", ...).
HttpResponse httpPost(const QString& url, const QByteArray& body, const QList<QByteArray>& headers);

// The body as text: in the character set the response names, otherwise
// UTF-8 when the bytes are valid UTF-8, else the system's 8-bit code page.
QString decodeBody(const QByteArray& body, const QString& contentType);

} // namespace scriptlib
