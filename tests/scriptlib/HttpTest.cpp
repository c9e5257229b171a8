#include "BoxRecorder.h"
#include "LoopbackServer.h"
#include "SelfSignedCertificate.h"
#include "ScriptLibTestApp.h"

#include "platform/vcl/Dialogs.h"
#include "script/lib/HttpFunctions.h"
#include "script/lib/ScriptError.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <map>
#include <mutex>

namespace {

struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

std::string response(const std::string& status, const std::string& extraHeaders, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders
           + "\r\n" + body;
}

// A small web site: each request is recorded and answered by its path.
class WebSite {
public:
    WebSite() : server_([this](Connection& c) { serve(c); }) {}
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.port()).arg(QLatin1String(path));
    }
    Request last()
    {
        std::lock_guard lock(mutex_);
        return requests_.back();
    }
    std::vector<std::string> paths()
    {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const Request& r : requests_)
            out.push_back(r.path);
        return out;
    }

private:
    void serve(Connection& c)
    {
        std::string head;
        while (c.readUntil("\r\n\r\n", head)) {
            Request r;
            const size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
            r.method = head.substr(0, sp1);
            r.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
            size_t at = head.find("\r\n") + 2;
            while (at < head.size() - 2) {
                const size_t end = head.find("\r\n", at);
                const std::string line = head.substr(at, end - at);
                const size_t colon = line.find(':');
                std::string name = line.substr(0, colon);
                for (char& ch : name)
                    ch = char(tolower(ch));
                r.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
                at = end + 2;
            }
            if (r.headers.count("content-length"))
                c.readBytes(std::stoul(r.headers["content-length"]), r.body);
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(r);
            }
            c.write(answer(r));
        }
    }

    static std::string answer(const Request& r)
    {
        if (r.path == "/hello")
            return response("200 OK", "Content-Type: text/plain; charset=utf-8\r\n", "Привет, мир");
        if (r.path == "/cp1251")
            return response("200 OK", "Content-Type: text/html; charset=windows-1251\r\n", "\xcf\xf0\xe8");
        if (r.path == "/undeclared")
            return response("200 OK", "Content-Type: text/plain\r\n", "caf\xe9");
        if (r.path == "/binary") {
            std::string bytes;
            for (int i = 0; i < 256; ++i)
                bytes += char(i);
            return response("200 OK", "Content-Type: application/octet-stream\r\n", bytes);
        }
        if (r.path == "/redirect")
            return response("302 Found", "Location: /hello\r\n", "");
        if (r.path == "/setcookie")
            return response("200 OK", "Set-Cookie: session=abc123; Path=/\r\n", "set");
        if (r.path == "/cookie") {
            const auto it = r.headers.find("cookie");
            return response("200 OK", "", it == r.headers.end() ? "" : it->second);
        }
        if (r.path == "/echo" && r.method == "POST")
            return response("200 OK", "Content-Type: text/plain; charset=utf-8\r\n", r.body);
        if (r.path == "/fail")
            return response("500 Internal Server Error", "", "boom");
        return response("404 Not Found", "", "no such page");
    }

    std::mutex mutex_;
    std::vector<Request> requests_;
    LoopbackServer server_;
};

// A TLS server whose certificate nobody vouches for: it signed it itself.
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer() : server_([this](Connection& c) { handshake(c); }) {}
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/hello").arg(server_.port()); }
    bool anyHandshakeDone() const { return handshakes_ > 0; }

private:
    void handshake(Connection& c)
    {
        SSL* ssl = SSL_new(certificate_.serverContext());
        SSL_set_fd(ssl, c.fd());
        if (SSL_accept(ssl) == 1) {
            ++handshakes_;
            const std::string reply = response("200 OK", "", "trusted?");
            SSL_write(ssl, reply.data(), int(reply.size()));
        }
        SSL_free(ssl);
    }

    SelfSignedCertificate certificate_;
    std::atomic<int> handshakes_{0};
    LoopbackServer server_;
};

} // namespace

TEST(HTTPGet, ReturnsTheBodyDecodedByItsCharset)
{
    WebSite site;
    BoxRecorder boxes;
    struct Case { const char* path; QString body; };
    for (const Case& c : {Case{"/hello", QStringLiteral("Привет, мир")}, Case{"/cp1251", QStringLiteral("При")},
                          Case{"/undeclared", QStringLiteral("café")}, Case{"/redirect", QStringLiteral("Привет, мир")}}) {
        EXPECT_EQ(scriptlib::HTTPGet(site.url(c.path)), c.body) << c.path;
    }
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(site.paths().back(), "/hello") << "the redirect is followed";
}

TEST(HTTPGet, SendsTheFixedHeadersAndKeepsCookies)
{
    WebSite site;
    scriptlib::HTTPGet(site.url("/setcookie"));
    EXPECT_EQ(scriptlib::HTTPGet(site.url("/cookie")), QStringLiteral("session=abc123"));
    const Request r = site.last();
    EXPECT_EQ(r.headers.at("user-agent"), "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0; MAAU)");
    EXPECT_EQ(r.headers.at("accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(r.headers.at("accept-charset"), "UTF-8");
}

TEST(HTTPGet, ErrorsShowABoxOrReachTheScript)
{
    WebSite site;
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort());
    struct Case { QString url; QString error; };
    for (const Case& c : {Case{site.url("/missing"), QStringLiteral("HTTP/1.1 404 Not Found")},
                          Case{site.url("/fail"), QStringLiteral("HTTP/1.1 500 Internal Server Error")},
                          Case{unreachable, QString()}}) {
        {
            BoxRecorder boxes;
            EXPECT_EQ(scriptlib::HTTPGet(c.url), QString());
            ASSERT_EQ(boxes.boxes.size(), 1u) << c.url.toStdString();
            EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Error"));
            EXPECT_EQ(boxes.boxes[0].icon, vcl::MsgIcon::Error);
            if (!c.error.isEmpty())
                EXPECT_EQ(boxes.boxes[0].text, c.error);
            else
                EXPECT_FALSE(boxes.boxes[0].text.isEmpty());
        }
        BoxRecorder boxes;
        try {
            scriptlib::HTTPGet(c.url, true);
            ADD_FAILURE() << "no error raised for " << c.url.toStdString();
        } catch (const scriptlib::ScriptError& e) {
            if (!c.error.isEmpty())
                EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_TRUE(boxes.boxes.empty()) << "a raised error shows no box";
    }
}

TEST(HTTPGet, OtherSchemesThanHttpAreRefused)
{
    QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("local file");
    secret.close();
    BoxRecorder boxes;
    EXPECT_EQ(scriptlib::HTTPGet(QStringLiteral("file://") + secret.fileName()), QString());
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST(HTTPGet, RefusesAServerWhoseCertificateIsNotTrusted)
{
    SelfSignedTlsServer server;
    {
        BoxRecorder boxes;
        EXPECT_EQ(scriptlib::HTTPGet(server.url()), QString());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
            << boxes.boxes[0].text.toStdString();
    }
    EXPECT_THROW(scriptlib::HTTPGet(server.url(), true), scriptlib::ScriptError);
    EXPECT_FALSE(server.anyHandshakeDone());
}

TEST(HTTPGetFile, WritesTheBodyOrReportsTheError)
{
    WebSite site;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("download.bin"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(1000, 'x'));
    old.close();

    BoxRecorder boxes;
    EXPECT_TRUE(scriptlib::HTTPGetFile(site.url("/binary"), target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 256) << "the old content is replaced";
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(uchar(bytes[i]), i);

    const QString missingTarget = dir.filePath(QStringLiteral("missing.bin"));
    EXPECT_FALSE(scriptlib::HTTPGetFile(site.url("/missing"), missingTarget));
    EXPECT_FALSE(QFile::exists(missingTarget));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_THROW(scriptlib::HTTPGetFile(site.url("/missing"), missingTarget, true), scriptlib::ScriptError);
    EXPECT_FALSE(scriptlib::HTTPGetFile(site.url("/binary"), dir.filePath(QStringLiteral("no/such/folder/x.bin"))));
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST(HTTPPost, SendsTheLinesAsFormFields)
{
    WebSite site;
    BoxRecorder boxes;
    const QString echoed = scriptlib::HTTPPost(site.url("/echo"), {QStringLiteral("name=Иван Петров"),
                                                                    QStringLiteral("q=a&b=c"), QStringLiteral("empty=")});
    EXPECT_EQ(echoed, QStringLiteral("name=%D0%98%D0%B2%D0%B0%D0%BD+%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2&q=a%26b%3Dc&empty="));
    EXPECT_EQ(site.last().headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(scriptlib::HTTPPost(site.url("/missing"), {QStringLiteral("a=1")}), QString());
    EXPECT_EQ(scriptlib::HTTPPost(QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort()), {}), QString());
    EXPECT_TRUE(boxes.boxes.empty()) << "HTTPPost swallows its errors";
}

TEST(HTTPEncode, KeepsTheListedCharactersAndEncodesTheRest)
{
    struct Case { QString in; QString out; };
    for (const Case& c : {Case{QStringLiteral("a b&c"), QStringLiteral("a+b%26c")},
                          Case{QStringLiteral("AZaz09!$'()*-.@_"), QStringLiteral("AZaz09!$'()*-.@_")},
                          Case{QStringLiteral("/?=#~%+"), QStringLiteral("%2f%3f%3d%23%7e%25%2b")},
                          Case{QStringLiteral("é"), QStringLiteral("%e9")},
                          Case{QStringLiteral("\n"), QStringLiteral("%0a")},
                          Case{QString(), QString()}}) {
        EXPECT_EQ(scriptlib::HTTPEncode(c.in), c.out) << c.in.toStdString();
    }
}

TEST(HttpErrors, MissingTlsOffersTheDownloadPage)
{
    ensureApplication();
    UrlCatcher catcher;
    {
        BoxRecorder boxes(vcl::MsgResult::Yes);
        scriptlib::offerTlsDownload(QStringLiteral("could not load ssl library."));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Could not load SSL library."));
        EXPECT_EQ(boxes.boxes[0].buttons, vcl::MsgButtons::YesNo);
        EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral("\r\rDo you want to open a web page to download SSL library?")));
    }
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(), QString::fromLatin1(scriptlib::kTlsDownloadPage));

    BoxRecorder boxes(vcl::MsgResult::Yes);
    scriptlib::offerTlsDownload(QStringLiteral("HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(OpenURL, HandsTheAddressToTheDesktop)
{
    ensureApplication();
    UrlCatcher catcher;
    EXPECT_TRUE(scriptlib::OpenURL(QStringLiteral(" https://example.org/a?b=1 ")));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("https://example.org/a?b=1")));

    vcl::setHeadless(true);
    EXPECT_FALSE(scriptlib::OpenURL(QStringLiteral("https://example.org/")));
    vcl::setHeadless(false);
    EXPECT_EQ(catcher.urls.size(), 1) << "headless runs open nothing";
}
