// TClickatellCom against an HTTP server the test runs on loopback, found
// through the address setting in settings.ini.
#include "scriptfuncs/ScriptFixture.h"
#include "scriptlib/LoopbackServer.h"

#include <functional>
#include <mutex>
#include <vector>

namespace {

// Answers every POST with the status and body the responder makes from the
// SOAPAction header and the request body, keeping path and body.
class Gateway {
public:
    using Answer = std::pair<std::string, std::string>;
    using Responder = std::function<Answer(const std::string& soapAction, const std::string& body)>;
    Gateway(std::string status, std::string body)
        : Gateway([status, body](const std::string&, const std::string&) { return Answer{status, body}; })
    {
    }
    explicit Gateway(Responder responder) : responder_(std::move(responder)), server_([this](Connection& c) { serve(c); }) {}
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
        std::string soapAction;
        size_t length = 0;
        while (c.readLine(line) && !line.empty()) {
            if (requestLine.empty())
                requestLine = line;
            if (line.rfind("Content-Length:", 0) == 0)
                length = std::stoul(line.substr(15));
            if (line.rfind("SOAPAction:", 0) == 0)
                soapAction = line.substr(12);
        }
        std::string form;
        c.readBytes(length, form);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(requestLine.substr(0, requestLine.find(" HTTP")) + " " + form);
        }
        const auto [status, body] = responder_(soapAction, form);
        c.write("HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }

    Responder responder_;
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
                  QStringLiteral("[SMS]\nClickatellAddress=http://127.0.0.1:%1/\nTurboSmsAddress=http://127.0.0.1:%1/api/soap.html\n"
                                 "TurboSmsNamespace=http://gw.test/api/Turbo\n")
                      .arg(gateway.port())
                      .toUtf8());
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

std::string soapReply(const std::string& operation, const std::string& result)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><" + operation + "Response xmlns=\"http://gw.test/api/Turbo\"><" + operation + "Result>" + result +
           "</" + operation + "Result></" + operation + "Response></soap:Body></soap:Envelope>";
}

TEST_F(Sms, TurboSmsCallsTheSoapOperationsAndJoinsTwoReplyItems)
{
    Gateway gateway([](const std::string& action, const std::string& body) -> Gateway::Answer {
        if (action == "\"http://gw.test/api/Turbo/Auth\"")
            return {"200 OK", soapReply("Auth", body.find("<password>right</password>") != std::string::npos
                                                    ? "Вы успешно авторизировались"
                                                    : "Неверный логин или пароль")};
        if (action == "\"http://gw.test/api/Turbo/SendSMS\"")
            return {"200 OK", soapReply("SendSMS", "<ResultArray>Сообщения успешно отправлены</ResultArray><ResultArray>id-1</ResultArray>")};
        if (action == "\"http://gw.test/api/Turbo/GetCreditBalance\"")
            return {"200 OK", soapReply("GetCreditBalance", "12.5")};
        return {"500 Internal Server Error",
                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                "<faultstring>no such message</faultstring></soap:Fault></soap:Body></soap:Envelope>"};
    });
    pointAt(gateway);
    const QString out = run(QStringLiteral(
        "T := TTurboSmsUa.Create;\n"
        "Write(T.GetBalance + '|' + BoolToStr(T.Connected, True) + '|');\n"
        "Write(T.Auth('shop', 'wrong') + '|' + BoolToStr(T.Connected, True) + '|');\n"
        "Write(T.Auth('shop', 'right') + '|' + BoolToStr(T.Connected, True) + '|');\n"
        "Write(T.SendSMS('Shop', '380501', 'Привет <&>') + '|' + T.GetBalance + '|' + T.GetMessageStatus('x'));\n"
        "T.Free;"), QStringLiteral("var T: TTurboSmsUa;"));
    EXPECT_EQ(out, QStringLiteral("|False|Неверный логин или пароль|False|Вы успешно авторизировались|True|"
                                  "Сообщения успешно отправлены,id-1|12.5|"));
    // A call before Auth and the fault each showed their box.
    ASSERT_EQ(boxes.size(), 2u) << boxText().toStdString();
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Ошибка получения баланса. \"EServiceClient.")));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Ошибка получения статуса сообщения. \"ESoapFault. no such message\"."));
    const std::vector<std::string> requests = gateway.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_NE(requests[2].find("<destination>380501</destination><text>Привет &lt;&amp;&gt;</text><wappush></wappush>"),
              std::string::npos)
        << requests[2];
}

} // namespace
