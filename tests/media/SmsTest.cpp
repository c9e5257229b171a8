// TClickatellCom against an HTTP server the test runs on loopback, found
// through the address setting in settings.ini.
#include "scriptfuncs/ScriptFixture.h"
#include "scriptlib/LoopbackServer.h"

#include <mutex>
#include <vector>

namespace {

// Answers every POST with the status and body given, keeping path and form.
class Gateway {
public:
    Gateway(std::string status, std::string body)
        : status_(std::move(status)), body_(std::move(body)), server_([this](Connection& c) { serve(c); })
    {
    }
    int port() const { return server_.port(); }
    std::vector<std::string> requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve(Connection& c)
    {
        std::string line;
        std::string requestLine;
        size_t length = 0;
        while (c.readLine(line) && !line.empty()) {
            if (requestLine.empty())
                requestLine = line;
            if (line.rfind("Content-Length:", 0) == 0)
                length = std::stoul(line.substr(15));
        }
        std::string form;
        c.readBytes(length, form);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(requestLine.substr(0, requestLine.find(" HTTP")) + " " + form);
        }
        c.write("HTTP/1.1 " + status_ + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_);
    }

    std::string status_;
    std::string body_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    LoopbackServer server_;
};

class Sms : public scriptfuncs::ScriptFixture {
protected:
    void pointAt(const Gateway& gateway)
    {
        zentra::appState().settingsFolder = folder.path() + QLatin1Char('/');
        writeFile(QStringLiteral("settings.ini"),
                  QStringLiteral("[SMS]\nClickatellAddress=http://127.0.0.1:%1/\n").arg(gateway.port()).toUtf8());
    }
};

TEST_F(Sms, ClickatellPostsTheFormsInOrderAndAnswersTheBody)
{
    Gateway gateway("200 OK", "ID: 5a6b");
    pointAt(gateway);
    const QString out = run(QStringLiteral(
        "G := TClickatellCom.Create;\n"
        "Write(G.SendSMS('me', 'p&w', '7', '380501', 'Hi there') + '|');\n"
        "Write(G.SendSMS('me', 'pw', '7', '380501', 'Привет', 'Shop') + '|');\n"
        "Write(G.GetBalance('me', 'pw', '7') + '|' + G.GetMessageStatus('me', 'pw', '7', '5a6b'));\n"
        "G.Free;"), QStringLiteral("var G: TClickatellCom;"));
    EXPECT_EQ(out, QStringLiteral("ID: 5a6b|ID: 5a6b|ID: 5a6b|ID: 5a6b"));
    const std::vector<std::string> expected{
        "POST /http/sendmsg user=me&password=p%26w&api_id=7&to=380501&text=Hi+there",
        "POST /http/sendmsg user=me&password=pw&api_id=7&to=380501&text=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82&from=Shop",
        "POST /http/getbalance user=me&password=pw&api_id=7",
        "POST /http/querymsg user=me&password=pw&api_id=7&apimsgid=5a6b",
    };
    EXPECT_EQ(gateway.requests(), expected);
}

TEST_F(Sms, AGatewayErrorOrSilenceReachesTheScriptAsAnError)
{
    Gateway failing("500 Internal Server Error", "down");
    pointAt(failing);
    EXPECT_EQ(run(QStringLiteral("G := TClickatellCom.Create;\n"
                                 "try G.GetBalance('me', 'pw', '7'); Write('no error'); except Write('error'); end;"),
                  QStringLiteral("var G: TClickatellCom;")),
              QStringLiteral("error"));
    zentra::appState().settingsFolder = folder.path() + QLatin1Char('/');
    writeFile(QStringLiteral("settings.ini"), QStringLiteral("[SMS]\nClickatellAddress=http://127.0.0.1:%1\n").arg(unusedPort()).toUtf8());
    EXPECT_FALSE(runProgram(QStringLiteral("var G: TClickatellCom; begin G := TClickatellCom.Create; G.GetBalance('a', 'b', 'c'); end.")));
}

} // namespace
