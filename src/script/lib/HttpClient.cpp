/*
 * Runs every script HTTP request through libcurl as one blocking call. perform configures a fresh
 * easy handle, collects the body and headers through the two callbacks into a Transfer, and turns
 * libcurl's result and the status code into an HttpResponse. All handles share one cookie store
 * created on first use, so cookies set by one request are sent by later ones. decodeBody then
 * turns the raw body into text, guided by the Content-Type charset.
 */
#include "script/lib/HttpClient.h"

#include "platform/rtl/TextEncoding.h"

#include <QStringDecoder>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace scriptlib {

namespace {

constexpr long kConnectTimeoutMs = 5000;
constexpr long kReadTimeoutSeconds = 5;
constexpr long kMaxRedirects = 15;

// Cookies are shared by every request of the run, as one browser session.
CURLSH* cookieShare()
{
    // This function-local static is initialised once, on the first request, so global init runs
    // before any easy handle is created.
    static CURLSH* share = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        CURLSH* s = curl_share_init();
        curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        return s;
    }();
    return share;
}

struct Transfer {
    QByteArray body;
    QByteArray statusLine;
    QByteArray contentType;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    // libcurl may call this several times per response, and each chunk is appended; returning
    // anything other than size*count would make libcurl abort the transfer.
    static_cast<Transfer*>(user)->body.append(data, qsizetype(size * count));
    return size * count;
}

// Every response of a redirect chain starts with its status line; the last one counts.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // A new status line starts a new response in the redirect chain, so the previous hop's content
    // type is dropped: for a 302 followed by a 200, only the 200's Content-Type remains.
    if (line.startsWith("HTTP/")) {
        t->statusLine = line;
        t->contentType.clear();
    } else if (line.toLower().startsWith("content-type:")) {
        // 13 is the length of "content-type:"; the name is matched case-insensitively, and the
        // value is kept as sent.
        t->contentType = line.mid(13).trimmed();
    }
    return size * count;
}

bool isMissingTls(CURLcode code, const QString& url)
{
    if (code == CURLE_SSL_ENGINE_INITFAILED || code == CURLE_SSL_ENGINE_NOTFOUND)
        return true;
    // An https URL refused as unsupported means libcurl has no TLS; other refused schemes, such as
    // ftp, which the protocol list rules out, stay ordinary errors.
    return code == CURLE_UNSUPPORTED_PROTOCOL && QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

HttpResponse perform(const QString& url, const QByteArray* formBody, const QList<QByteArray>& extraHeaders = {})
{
    HttpResponse response;
    CURLSH* cookies = cookieShare();
    // The unique_ptr frees the handle on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    CURL* h = curl.get();
    if (!h) {
        response.error = QStringLiteral("The HTTP client could not be started.");
        return response;
    }
    Transfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = url.trimmed().toUtf8();

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    headers = curl_slist_append(headers, "Accept-Charset: UTF-8");
    for (const QByteArray& header : extraHeaders)
        headers = curl_slist_append(headers, header.constData());
    // libcurl keeps only the pointer to this list, which is freed when perform returns, after the
    // transfer is done.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);

    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_SHARE, cookies);
    // An empty cookie file name turns on the cookie engine without reading any file, so cookies
    // that arrive are stored in the share.
    curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_USERAGENT,
                     "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0; MAAU)");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    // A read time-out: the transfer fails when no byte arrives for that long.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // NOSIGNAL stops libcurl from using signals for its time-outs, which matters when requests run
    // outside the main thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // libcurl writes its detailed message here, and that text is preferred over curl_easy_strerror
    // when it is non-empty.
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    if (formBody) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // POSTFIELDS does not copy the data, so formBody must live until curl_easy_perform
        // returns. libcurl sends Content-Type application/x-www-form-urlencoded unless an extra
        // header names another.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, formBody->constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(formBody->size()));
    }

    const CURLcode code = curl_easy_perform(h);
    // The status is read even after a failure and stays 0 when no response arrived; the body is
    // kept as well.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    response.contentType = QString::fromLatin1(transfer.contentType);
    if (code != CURLE_OK) {
        if (isMissingTls(code, url))
            response.error = QString::fromLatin1(kMissingSslMessage);
        else
            response.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        return response;
    }
    // Only statuses of 400 and above fail here, so a final 3xx response that has no Location
    // header still counts as ok.
    if (response.status >= 400) {
        response.error = QString::fromLatin1(transfer.statusLine);
        return response;
    }
    response.ok = true;
    return response;
}

} // namespace

HttpResponse httpGet(const QString& url) { return perform(url, nullptr); }

HttpResponse httpPostForm(const QString& url, const QByteArray& formBody) { return perform(url, &formBody); }

HttpResponse httpPost(const QString& url, const QByteArray& body, const QList<QByteArray>& headers)
{
    return perform(url, &body, headers);
}

QString decodeBody(const QByteArray& body, const QString& contentType)
{
    // For example, "text/html; Charset=\"ISO-8859-1\"" finds "charset=" at 11; mid(19) cuts at ";"
    // and the quotes are removed, giving ISO-8859-1.
    const int at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        QString charset = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
        charset.remove(QLatin1Char('"'));
        // The two Windows code pages are decoded by rtl::fromAnsi with an explicit code page
        // rather than by QStringDecoder.
        if (charset.compare(QLatin1String("windows-1251"), Qt::CaseInsensitive) == 0)
            return QString::fromStdU16String(rtl::fromAnsi(body.toStdString(), rtl::AnsiCodePage::Windows1251));
        if (charset.compare(QLatin1String("windows-1252"), Qt::CaseInsensitive) == 0)
            return QString::fromStdU16String(rtl::fromAnsi(body.toStdString(), rtl::AnsiCodePage::Windows1252));
        QStringDecoder decoder(charset.toLatin1().constData());
        // An unknown charset name yields an invalid decoder and falls through to the UTF-8 test.
        if (decoder.isValid())
            return decoder.decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    // Any invalid UTF-8 sequence sends the whole body to the system's default 8-bit code page
    // below.
    if (!utf8.hasError())
        return text;
    return QString::fromStdU16String(rtl::fromAnsi(body.toStdString()));
}

} // namespace scriptlib
