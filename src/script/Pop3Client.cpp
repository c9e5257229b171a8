#include "script/Pop3Client.h"

#include <curl/curl.h>

#include <QList>

namespace zentra {

namespace {

constexpr long kConnectTimeoutMs = 15000;
constexpr long kReadTimeoutSeconds = 30;

size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

Pop3Client::~Pop3Client()
{
    disconnect();
}

QByteArray Pop3Client::perform(const QByteArray& path, const QByteArray& command, bool noBody)
{
    if (!handle_)
        throw Pop3Error("Not connected.");
    const QByteArray url = (useTls ? "pop3s://" : "pop3://") + host.toUtf8() + ':' + QByteArray::number(port) + '/' + path;
    QByteArray answer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* h = handle_;
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, command.isEmpty() ? nullptr : command.constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, noBody ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(h);
    if (result != CURLE_OK) {
        const QString detail = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        if (result == CURLE_LOGIN_DENIED)
            throw Pop3Error(QStringLiteral("The mail server refused the login: %1").arg(detail).toStdString());
        throw Pop3Error(QStringLiteral("Mail server %1: %2").arg(host, detail).toStdString());
    }
    return answer;
}

void Pop3Client::connect()
{
    if (handle_)
        return;
    if (host.isEmpty())
        throw Pop3Error("No mail server host is set.");
    handle_ = curl_easy_init();
    if (!handle_)
        throw Pop3Error("The mail client cannot start.");
    CURL* h = handle_;
    const QByteArray user = username.toUtf8();
    const QByteArray pass = password.toUtf8();
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "pop3,pop3s");
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(useTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) {
        const QByteArray ca = caFile.toUtf8();
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    }
    curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    try {
        perform({}, "NOOP", true);
    } catch (...) {
        curl_easy_cleanup(handle_);
        handle_ = nullptr;
        throw;
    }
}

void Pop3Client::disconnect()
{
    if (!handle_)
        return;
    // Cleaning up sends QUIT, which makes the deletions of the session final.
    curl_easy_cleanup(handle_);
    handle_ = nullptr;
}

int Pop3Client::checkMessages()
{
    const QByteArray list = perform({}, {}, false);
    int count = 0;
    for (const QByteArray& line : list.split('\n'))
        if (!line.trimmed().isEmpty())
            ++count;
    return count;
}

QByteArray Pop3Client::retrieve(int number, bool headersOnly)
{
    if (headersOnly)
        return perform({}, "TOP " + QByteArray::number(number) + " 0", false);
    return perform(QByteArray::number(number), {}, false);
}

void Pop3Client::remove(int number)
{
    perform(QByteArray::number(number), "DELE", true);
}

int Pop3Client::messageSize(int number)
{
    for (const QByteArray& line : perform({}, {}, false).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 2 && fields[0].toInt() == number)
            return fields[1].toInt();
    }
    return -1;
}

} // namespace zentra
