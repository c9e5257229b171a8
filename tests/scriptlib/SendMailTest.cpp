#include "BoxRecorder.h"
#include "LoopbackServer.h"

#include "platform/vcl/Dialogs.h"
#include "script/lib/MailMessage.h"
#include "script/lib/SendMail.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// What one SMTP session delivered.
struct Delivery {
    std::string authPlain; // the decoded "\0user\0password" of AUTH PLAIN, or "user:password" of AUTH LOGIN
    std::string from;
    std::vector<std::string> recipients;
    std::string data;
};

std::string decode64(const std::string& text)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

// An SMTP server that accepts every message and keeps it. STARTTLS is on
// offer only when asked for; the sink then records the command and hangs up.
class SmtpSink {
public:
    explicit SmtpSink(bool offerStartTls = false)
        : offerStartTls_(offerStartTls), server_([this](Connection& c) { serve(c); })
    {
    }
    int port() const { return server_.port(); }
    std::vector<std::string> commands()
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    std::vector<Delivery> deliveries()
    {
        std::lock_guard lock(mutex_);
        return deliveries_;
    }

private:
    void serve(Connection& c)
    {
        Delivery d;
        std::string line;
        c.write("220 sink ESMTP\r\n");
        while (c.readLine(line)) {
            const std::string verb = line.substr(0, 4);
            {
                std::lock_guard lock(mutex_);
                commands_.push_back(line);
            }
            if (verb == "EHLO") {
                c.write(std::string("250-sink\r\n") + (offerStartTls_ ? "250-STARTTLS\r\n" : "")
                        + "250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
            } else if (line == "STARTTLS") {
                c.write("220 ready to start TLS\r\n");
                return;
            } else if (line.rfind("AUTH PLAIN", 0) == 0) {
                std::string credentials = line.size() > 11 ? line.substr(11) : "";
                if (credentials.empty()) {
                    c.write("334 \r\n");
                    c.readLine(credentials);
                }
                d.authPlain = decode64(credentials);
                c.write("235 ok\r\n");
            } else if (line.rfind("AUTH LOGIN", 0) == 0) {
                std::string user, password;
                if (line.size() > 11)
                    user = line.substr(11);
                else {
                    c.write("334 VXNlcm5hbWU6\r\n");
                    c.readLine(user);
                }
                c.write("334 UGFzc3dvcmQ6\r\n");
                c.readLine(password);
                d.authPlain = decode64(user) + ":" + decode64(password);
                c.write("235 ok\r\n");
            } else if (line.rfind("MAIL FROM:", 0) == 0) {
                d.from = line.substr(10);
                c.write("250 ok\r\n");
            } else if (line.rfind("RCPT TO:", 0) == 0) {
                d.recipients.push_back(line.substr(8));
                c.write("250 ok\r\n");
            } else if (verb == "DATA") {
                c.write("354 go on\r\n");
                c.readUntil("\r\n.\r\n", d.data);
                d.data.resize(d.data.size() - 3);
                c.write("250 queued\r\n");
                std::lock_guard lock(mutex_);
                deliveries_.push_back(d);
            } else if (verb == "QUIT") {
                c.write("221 bye\r\n");
                return;
            } else {
                c.write("250 ok\r\n");
            }
        }
    }

    bool offerStartTls_;
    std::mutex mutex_;
    std::vector<Delivery> deliveries_;
    std::vector<std::string> commands_;
    LoopbackServer server_;
};

// The body of the MIME part whose headers contain `marker`, up to the next boundary.
QByteArray partBody(const QByteArray& mail, const QByteArray& marker)
{
    const qsizetype at = mail.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = mail.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = mail.indexOf("\r\n--", start);
    return mail.mid(start, end - start);
}

} // namespace

TEST(MailRecipients, SplitsAtSemicolonsKeepingAddresses)
{
    struct Case { QString in; QStringList out; };
    for (const Case& c : {Case{QStringLiteral("a@x.org; nobody ;c@y.org"), {QStringLiteral("a@x.org"), QStringLiteral("c@y.org")}},
                          Case{QStringLiteral("  plainname  "), {QStringLiteral("plainname")}},
                          Case{QStringLiteral("a@x.org;"), {QStringLiteral("a@x.org")}},
                          Case{QStringLiteral(";;"), {}}}) {
        EXPECT_EQ(scriptlib::mailRecipients(c.in), c.out) << c.in.toStdString();
    }
}

TEST(SendMail, DeliversTheMessageWithItsAttachments)
{
    SmtpSink sink;
    QTemporaryDir dir;
    QByteArray content;
    for (int i = 0; i < 3000; ++i)
        content += char(i * 7);
    const QString attached = dir.filePath(QStringLiteral("отчёт.bin"));
    QFile file(attached);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString fileNames = attached + QStringLiteral("\r\n") + dir.filePath(QStringLiteral("absent.txt"));

    BoxRecorder boxes;
    ASSERT_TRUE(scriptlib::SendMail(QStringLiteral(" 127.0.0.1 "), QStringLiteral("user"), QStringLiteral("secret"),
                                    sink.port(), QStringLiteral(" me@here.org "),
                                    QStringLiteral("a@x.org; broken ;c@y.org"), QStringLiteral("  Счёт за май "),
                                    QStringLiteral("Строка 1\n.точка в начале\nend"), fileNames));
    EXPECT_TRUE(boxes.boxes.empty());

    const auto deliveries = sink.deliveries();
    ASSERT_EQ(deliveries.size(), 1u);
    const Delivery& d = deliveries[0];
    EXPECT_TRUE(d.authPlain == std::string("\0user\0secret", 12) || d.authPlain == "user:secret") << d.authPlain;
    EXPECT_EQ(d.from.substr(0, 13), "<me@here.org>");
    ASSERT_EQ(d.recipients.size(), 2u);
    EXPECT_EQ(d.recipients[0], "<a@x.org>");
    EXPECT_EQ(d.recipients[1], "<c@y.org>");

    // The sink sees the dot-stuffed data; a line starting with "." arrives as "..".
    QByteArray mail = QByteArray::fromStdString(d.data);
    EXPECT_TRUE(mail.contains("\r\n..точка в начале\r\n"));
    mail.replace("\r\n..", "\r\n.");
    EXPECT_TRUE(mail.contains("Subject: =?utf-8?B?" + QStringLiteral("Счёт за май").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(mail.contains("To: a@x.org, c@y.org\r\n"));
    EXPECT_EQ(partBody(mail, "Content-Transfer-Encoding: 8bit"),
              QStringLiteral("Строка 1\r\n.точка в начале\r\nend").toUtf8());
    EXPECT_EQ(mail.count("Content-Disposition: attachment"), 1) << "the missing file is skipped";
    const QByteArray encoded = partBody(mail, "Content-Disposition: attachment");
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 77);
    EXPECT_EQ(QByteArray::fromBase64(encoded), content);
}

TEST(SendMail, FailuresShowTheErrorBox)
{
    struct Case { const char* what; int port; QString recipient; QString from; };
    SmtpSink sink;
    for (const Case& c : {Case{"unreachable server", unusedPort(), QStringLiteral("a@x.org"), QStringLiteral("me@here.org")},
                          Case{"no recipient", sink.port(), QStringLiteral("one;two"), QStringLiteral("me@here.org")},
                          Case{"command in an address", sink.port(), QStringLiteral("a@x.org>\r\nRCPT TO:<b@y.org"),
                               QStringLiteral("me@here.org")}}) {
        BoxRecorder boxes;
        EXPECT_FALSE(scriptlib::SendMail(QStringLiteral("127.0.0.1"), QString(), QString(), c.port, c.from, c.recipient,
                                         QStringLiteral("s"), QStringLiteral("m")))
            << c.what;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(boxes.boxes[0].icon, vcl::MsgIcon::Error);
    }
    EXPECT_TRUE(sink.deliveries().empty());
}

TEST(SendMail, TakesStartTlsBeforeLoggingIn)
{
    SmtpSink sink(true);
    BoxRecorder boxes;
    EXPECT_FALSE(scriptlib::SendMail(QStringLiteral("127.0.0.1"), QStringLiteral("user"), QStringLiteral("secret"),
                                     sink.port(), QStringLiteral("me@here.org"), QStringLiteral("a@x.org"),
                                     QStringLiteral("s"), QStringLiteral("m")));
    EXPECT_EQ(boxes.boxes.size(), 1u) << "the failed TLS handshake is reported";
    const auto commands = sink.commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "STARTTLS");
    for (const std::string& command : commands)
        EXPECT_EQ(command.find("AUTH"), std::string::npos) << "no password before TLS";
}

TEST(ComposeMail, HeaderTextCannotAddHeaders)
{
    scriptlib::MailMessage m;
    m.from = QStringLiteral("me@here.org");
    m.recipients = {QStringLiteral("a@x.org")};
    m.subject = QStringLiteral("hi\r\nBcc: victim@x.org");
    m.body = QStringLiteral("text");
    const QByteArray mail = scriptlib::composeMail(m, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone(3600)), nullptr);
    EXPECT_FALSE(mail.contains("\r\nBcc:"));
    EXPECT_TRUE(mail.contains("Date: Mon, 06 May 2024 07:08:09 +0100\r\n"));
    EXPECT_TRUE(mail.contains("Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n"));
}
