// Network and mail functions as scripts call them, against servers the test
// starts on 127.0.0.1.
#include "ScriptFixture.h"
#include "scriptlib/LoopbackServer.h"

#include <mutex>

namespace {

// Answers every request with its method and body; records the bodies.
class EchoSite {
public:
    EchoSite() : server_([this](Connection& c) { serve(c); }) {}
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.port()).arg(QLatin1String(path));
    }
    std::string lastBody()
    {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }

private:
    void serve(Connection& c)
    {
        std::string head;
        while (c.readUntil("\r\n\r\n", head)) {
            std::string body;
            const size_t length = head.find("Content-Length: ");
            if (length != std::string::npos)
                c.readBytes(std::stoul(head.substr(length + 16)), body);
            {
                std::lock_guard lock(mutex_);
                lastBody_ = body;
            }
            const std::string answer = head.substr(0, head.find(' ')) + ":" + body;
            c.write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
                    + std::to_string(answer.size()) + "\r\n\r\n" + answer);
        }
    }

    std::mutex mutex_;
    std::string lastBody_;
    LoopbackServer server_;
};

// Accepts every message and keeps its envelope recipients.
class SmtpSink {
public:
    SmtpSink() : server_([this](Connection& c) { serve(c); }) {}
    int port() const { return server_.port(); }
    std::vector<std::string> recipients()
    {
        std::lock_guard lock(mutex_);
        return recipients_;
    }

private:
    void serve(Connection& c)
    {
        std::string line;
        c.write("220 sink ESMTP\r\n");
        while (c.readLine(line)) {
            if (line.rfind("EHLO", 0) == 0) {
                c.write("250-sink\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
            } else if (line.rfind("AUTH PLAIN", 0) == 0) {
                if (line.size() <= 11) {
                    c.write("334 \r\n");
                    c.readLine(line);
                }
                c.write("235 ok\r\n");
            } else if (line.rfind("RCPT TO:", 0) == 0) {
                std::lock_guard lock(mutex_);
                recipients_.push_back(line.substr(8));
                c.write("250 ok\r\n");
            } else if (line.rfind("DATA", 0) == 0) {
                std::string data;
                c.write("354 go on\r\n");
                c.readUntil("\r\n.\r\n", data);
                c.write("250 queued\r\n");
            } else if (line.rfind("QUIT", 0) == 0) {
                c.write("221 bye\r\n");
                return;
            } else {
                c.write("250 ok\r\n");
            }
        }
    }

    std::mutex mutex_;
    std::vector<std::string> recipients_;
    LoopbackServer server_;
};

using NetworkFunctions = scriptfuncs::ScriptFixture;

TEST_F(NetworkFunctions, HttpRequestsReachTheServer)
{
    EchoSite site;
    EXPECT_EQ(run(QStringLiteral("Write(HTTPGet(%1));").arg(quoted(site.url("/a")))), QStringLiteral("GET:"));
    EXPECT_EQ(run(QStringLiteral("Write(HTTPGetFile(%1, %2));").arg(quoted(site.url("/f")), quoted(path(QStringLiteral("got.txt"))))),
              QStringLiteral("TRUE"));
    EXPECT_EQ(readFile(QStringLiteral("got.txt")), QByteArray("GET:"));
    EXPECT_EQ(run(QStringLiteral("l := TStringList.Create; l.Add('a=1'); l.Add('b=x y');"
                                 "Write(HTTPPost(%1, l)); l.Free;")
                      .arg(quoted(site.url("/p"))),
                  QStringLiteral("var l: TStringList;")),
              QStringLiteral("POST:a=1&b=x+y"));
    EXPECT_EQ(site.lastBody(), "a=1&b=x+y");
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
}

TEST_F(NetworkFunctions, UnreachableHostsShowABoxOrRaise)
{
    const QString url = quoted(QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort()));
    EXPECT_EQ(run(QStringLiteral("Write('[', HTTPGet(%1), ']');").arg(url)), QStringLiteral("[]"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);

    EXPECT_EQ(run(QStringLiteral("try HTTPGet(%1, True); except Write('caught'); end;").arg(url)), QStringLiteral("caught"));
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
    EXPECT_EQ(run(QStringLiteral("try HTTPGetFile(%1, %2, True); except Write('caught'); end;")
                      .arg(url, quoted(path(QStringLiteral("none.txt"))))),
              QStringLiteral("caught"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("none.txt"))));

    // A failed POST answers empty text without a box.
    EXPECT_EQ(run(QStringLiteral("l := TStringList.Create; Write('[', HTTPPost(%1, l), ']');").arg(url),
                  QStringLiteral("var l: TStringList;")),
              QStringLiteral("[]"));
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
}

TEST_F(NetworkFunctions, SendMailKeepsTheRecipientsWithAnAtSign)
{
    SmtpSink sink;
    EXPECT_EQ(run(QStringLiteral("Write(SendMail('127.0.0.1', 'user', 'secret', %1, ' me@here ', "
                                 "'a@x.org; nobody ;c@y.org', 'Hi', 'Body'));")
                      .arg(sink.port())),
              QStringLiteral("TRUE"));
    EXPECT_EQ(sink.recipients(), (std::vector<std::string>{"<a@x.org>", "<c@y.org>"}));
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();

    EXPECT_EQ(run(QStringLiteral("Write(SendMail('127.0.0.1', '', '', %1, 'me@here', 'x@y', 'Hi', 'Body'));")
                      .arg(unusedPort())),
              QStringLiteral("FALSE"));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(NetworkFunctions, MachineFacts)
{
    EXPECT_EQ(run(QStringLiteral("a := 7.5; Write(PingEx('127.0.0.1', 0, a), ' ', a:0:1);"), QStringLiteral("var a: Double;")),
              QStringLiteral("TRUE 7.5"));
    EXPECT_FALSE(run(QStringLiteral("Write(GetIPAddress);")).isEmpty());
    const QString lists = QStringLiteral("var m, n, d, t: TStringList;");
    EXPECT_EQ(run(QStringLiteral("m := TStringList.Create; n := TStringList.Create; d := TStringList.Create;"
                                 "t := TStringList.Create; m.Add('x');"
                                 "Write(GetAdaptersInfo(m, n, d, t), ' ', n.Count = d.Count, ' ', n.Count = t.Count, ' ',"
                                 "m.Count <= n.Count + 1, ' ', m[0], ' ', (m.Count = 1) or (m[1] = GetFirstMacAddress));"),
                  lists),
              QStringLiteral("TRUE TRUE TRUE TRUE x TRUE"));
}

} // namespace
