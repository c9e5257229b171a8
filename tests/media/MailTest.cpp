// TIdPOP3 and TIdMessage against a POP3 server the test runs on loopback.
#include "scriptfuncs/ScriptFixture.h"
#include "script/Pop3Client.h"
#include "scriptlib/LoopbackServer.h"
#include "scriptlib/SelfSignedCertificate.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Multipart mail with an encoded subject and file name, a windows-1251 text
// in quoted-printable, an HTML alternative and a base64 attachment.
const std::string kMultipart =
    "From: \"Ivan\" <ivan@example.org>\r\n"
    "To: shop@example.org\r\n"
    "Subject: =?windows-1251?B?zvL35fI=?= on order\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"outer\"\r\n"
    "\r\n"
    "preamble\r\n"
    "--outer\r\n"
    "Content-Type: multipart/alternative; boundary=inner\r\n"
    "\r\n"
    "--inner\r\n"
    "Content-Type: text/plain; charset=windows-1251\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "=C7=E0=EA=E0=E7 =\r\n"
    "42\r\n"
    "--inner\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "\r\n"
    "<b>42</b>\r\n"
    "--inner--\r\n"
    "--outer\r\n"
    "Content-Type: application/octet-stream; name=\"=?UTF-8?B?0YHRh9C10YIudHh0?=\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: attachment\r\n"
    "\r\n"
    "aW52b2ljZQ==\r\n"
    "--outer--\r\n";

// A plain message in a character set nobody knows, and a multipart one
// whose closing boundary never comes.
const std::string kOddCharset =
    "From: a@example.org\r\nSubject: odd\r\nContent-Type: text/plain; charset=x-unheard-of\r\n\r\nplain text\r\n";
const std::string kBroken =
    "From: b@example.org\r\nSubject: broken\r\nContent-Type: multipart/mixed; boundary=zz\r\n\r\n"
    "--zz\r\nContent-Type: text/plain\r\n\r\ncut short";

// The lines of a TLS session, read and written as Connection does.
class TlsLines {
public:
    explicit TlsLines(SSL* ssl) : ssl_(ssl) {}
    bool readLine(std::string& line)
    {
        for (;;) {
            const size_t end = pending_.find("\r\n");
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 2);
                return true;
            }
            char buffer[512];
            const int n = SSL_read(ssl_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            pending_.append(buffer, size_t(n));
        }
    }
    void write(const std::string& data) { SSL_write(ssl_, data.data(), int(data.size())); }

private:
    SSL* ssl_;
    std::string pending_;
};

class Pop3Server {
public:
    // With a certificate the mailbox speaks TLS from the first byte (pop3s).
    explicit Pop3Server(const SelfSignedCertificate* tls = nullptr)
        : tls_(tls), server_([this](Connection& c) { accept(c); })
    {
    }
    int port() const { return server_.port(); }
    int logins() const { return logins_; }
    std::vector<std::string> deleted()
    {
        std::lock_guard lock(mutex_);
        return deleted_;
    }

private:
    void accept(Connection& c)
    {
        if (!tls_) {
            serve(c);
            return;
        }
        SSL* ssl = SSL_new(tls_->serverContext());
        SSL_set_fd(ssl, c.fd());
        if (SSL_accept(ssl) == 1) {
            TlsLines lines(ssl);
            serve(lines);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
    }

    template <class Lines>
    void serve(Lines& c)
    {
        const std::vector<const std::string*> mails{&kMultipart, &kOddCharset, &kBroken};
        c.write("+OK ready\r\n");
        std::string line;
        std::vector<std::string> marked;
        while (c.readLine(line)) {
            auto number = [&] { return std::stoi(line.substr(line.find(' ') + 1)) - 1; };
            if (line == "CAPA") {
                c.write("+OK\r\nUSER\r\n.\r\n");
            } else if (line.rfind("USER ", 0) == 0 || line == "NOOP") {
                c.write("+OK\r\n");
            } else if (line.rfind("PASS ", 0) == 0) {
                if (line != "PASS secret") {
                    c.write("-ERR [AUTH] invalid user or password\r\n");
                    return;
                }
                ++logins_;
                c.write("+OK logged in\r\n");
            } else if (line == "LIST") {
                std::string list = "+OK\r\n";
                for (size_t i = 0; i < mails.size(); ++i)
                    list += std::to_string(i + 1) + " " + std::to_string(mails[i]->size()) + "\r\n";
                c.write(list + ".\r\n");
            } else if (line.rfind("RETR ", 0) == 0) {
                const std::string& mail = *mails[size_t(number())];
                c.write("+OK\r\n" + mail + (mail.ends_with("\r\n") ? ".\r\n" : "\r\n.\r\n"));
            } else if (line.rfind("TOP ", 0) == 0) {
                const std::string& mail = *mails[size_t(number())];
                c.write("+OK\r\n" + mail.substr(0, mail.find("\r\n\r\n") + 2) + "\r\n.\r\n");
            } else if (line.rfind("DELE ", 0) == 0) {
                marked.push_back(line.substr(5));
                c.write("+OK\r\n");
            } else if (line == "QUIT") {
                std::lock_guard lock(mutex_);
                deleted_.insert(deleted_.end(), marked.begin(), marked.end());
                c.write("+OK bye\r\n");
                return;
            } else {
                c.write("-ERR unknown\r\n");
            }
        }
    }

    const SelfSignedCertificate* tls_;
    std::atomic<int> logins_{0};
    std::mutex mutex_;
    std::vector<std::string> deleted_;
    LoopbackServer server_;
};

class Mail : public scriptfuncs::ScriptFixture {
protected:
    QString connect(const QString& password, const QString& statements)
    {
        return run(QStringLiteral("P := TIdPOP3.Create(nil); M := TIdMessage.Create(nil);\n"
                                  "P.Host := '127.0.0.1'; P.Port := %1; P.Username := 'shop'; P.Password := %2;\n"
                                  "P.Connect;\n%3\nP.Disconnect; M.Free; P.Free;")
                       .arg(server.port())
                       .arg(quoted(password), statements),
                   QStringLiteral("var P: TIdPOP3; M: TIdMessage; I: Integer;"));
    }
    Pop3Server server;
};

TEST_F(Mail, RetrievesHeadersTextsAndAttachmentsInTheirCharsetsAndEncodings)
{
    const QString out = connect(QStringLiteral("secret"), QStringLiteral(
        "Write(IntToStr(P.CheckMessages) + '|' + IntToStr(P.RetrieveMsgSize(2)) + '|');\n"
        "P.Retrieve(1, M);\n"
        "Write(M.Subject + '|' + M.From.Address + '|' + M.From.Name + '|' + IntToStr(M.MessageParts.Count) + '|');\n"
        "for I := 0 to M.MessageParts.Count - 1 do\n"
        "  if M.MessageParts.Items[I] is TIdAttachment then begin\n"
        "    Write(M.MessageParts.Items[I].FileName + '|');\n"
        "    TIdAttachment(M.MessageParts.Items[I]).SaveToFile(%1);\n"
        "  end else\n"
        "    Write(TIdText(M.MessageParts.Items[I]).Body.Text);")
                                                                  .arg(quoted(path(QStringLiteral("saved.bin")))));
    EXPECT_EQ(out, QStringLiteral("3|%1|Отчет on order|ivan@example.org|Ivan|3|Заказ 42\r\n<b>42</b>\r\nсчет.txt|")
                       .arg(kOddCharset.size()));
    EXPECT_EQ(readFile(QStringLiteral("saved.bin")), QByteArray("invoice"));
}

TEST_F(Mail, OddCharsetsBrokenStructuresAndHeaderOnlyReadsKeepWhatCanBeRead)
{
    const QString out = connect(QStringLiteral("secret"), QStringLiteral(
        "P.Retrieve(2, M); Write(M.Body.Text + '|' + IntToStr(M.MessageParts.Count) + '|');\n"
        "P.Retrieve(3, M); Write(M.Subject + '|' + TIdText(M.MessageParts.Items[0]).Body.Text + '|');\n"
        "P.RetrieveHeader(1, M); Write(M.From.Text + '|' + IntToStr(M.MessageParts.Count) + '|');\n"
        "P.Delete(2);"));
    EXPECT_EQ(out, QStringLiteral("plain text\r\n|0|broken|cut short\r\n|\"Ivan\" <ivan@example.org>|0|"));
    EXPECT_EQ(server.deleted(), std::vector<std::string>{"2"});
}

TEST_F(Mail, ARefusedLoginOrAMissingServerIsAScriptError)
{
    EXPECT_FALSE(runProgram(QStringLiteral("var P: TIdPOP3; begin P := TIdPOP3.Create(nil); P.Host := '127.0.0.1'; "
                                           "P.Port := %1; P.Username := 'shop'; P.Password := 'wrong'; P.Connect; end.")
                                .arg(server.port())));
    EXPECT_FALSE(runProgram(QStringLiteral("var P: TIdPOP3; begin P := TIdPOP3.Create(nil); P.Host := '127.0.0.1'; "
                                           "P.Port := %1; P.Connect; end.")
                                .arg(unusedPort())));
    EXPECT_EQ(run(QStringLiteral("try P := TIdPOP3.Create(nil); P.Host := '127.0.0.1'; P.Port := %1; P.Password := 'x';"
                                 " P.Connect; except Write(BoolToStr(P.Connected, True)); end;")
                      .arg(server.port()),
                  QStringLiteral("var P: TIdPOP3;")),
              QStringLiteral("False"));
}

TEST(Pop3Tls, AMailboxIsReadOverTlsOnlyWhenItsCertificateIsTrusted)
{
    const SelfSignedCertificate certificate;
    Pop3Server server(&certificate);
    QTemporaryDir dir;
    const QString trusted = dir.filePath(QStringLiteral("trusted.pem"));
    QFile pem(trusted);
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write(QByteArray::fromStdString(certificate.pem()));
    pem.close();
    const auto client = [&](const QString& caFile) {
        auto c = std::make_unique<zentra::Pop3Client>();
        c->host = QStringLiteral("127.0.0.1");
        c->port = server.port();
        c->username = QStringLiteral("shop");
        c->password = QStringLiteral("secret");
        c->useTls = true;
        c->caFile = caFile;
        return c;
    };

    const auto stranger = client(QString());
    EXPECT_THROW(stranger->connect(), zentra::Pop3Error);
    EXPECT_EQ(server.logins(), 0) << "no password travels to a server nobody vouches for";

    const auto mailbox = client(trusted);
    ASSERT_NO_THROW(mailbox->connect());
    EXPECT_EQ(server.logins(), 1);
    EXPECT_EQ(mailbox->checkMessages(), 3);
    EXPECT_TRUE(mailbox->retrieve(2, false).contains("x-unheard-of"));
    mailbox->disconnect();
}

} // namespace
