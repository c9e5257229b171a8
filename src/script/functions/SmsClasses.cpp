// The SMS gateways for scripts: TTurboSmsUa speaks its gateway's SOAP
// service, TClickatellCom posts forms to its gateway's HTTP interface. The
// addresses are settings (section [SMS] of settings.ini: TurboSmsAddress,
// TurboSmsNamespace, ClickatellAddress), so tests and users can point them
// elsewhere.
#include "script/functions/FunctionFamilies.h"

#include "app/state/AppState.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "script/lib/HttpClient.h"

#include <QXmlStreamReader>

#include <QUrl>

#include <memory>
#include <utility>
#include <vector>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

struct ScriptClickatell : rtl::TObject {};

QString smsSetting(const char16_t* name, const char16_t* fallback)
{
    const QString file = appState().settingsFolder + QStringLiteral("settings.ini");
    rtl::TIniFile ini(file.toStdU16String());
    QString address = QString::fromStdU16String(ini.ReadString(u"SMS", name, fallback));
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString clickatellAddress()
{
    return smsSetting(u"ClickatellAddress", u"http://api.clickatell.com");
}

// A failed service call: the class name shown with the message.
struct ServiceFailure {
    QString className;
    QString message;
};

const QString kAuthorised = QString::fromUtf8("Вы успешно авторизировались");

class TurboSmsClient {
public:
    TurboSmsClient()
        : endpoint_(smsSetting(u"TurboSmsAddress", u"http://turbosms.in.ua/api/soap.html")),
          namespace_(smsSetting(u"TurboSmsNamespace", u"http://turbosms.in.ua/api/Turbo"))
    {
    }

    // Calls the operation with its parameters in order; the texts of its
    // result (one for a text, the items of an ArrayOfString).
    QStringList call(const QString& operation, const std::vector<std::pair<QString, QString>>& parameters) const
    {
        QByteArray body;
        QXmlStreamWriter xml(&body);
        xml.writeStartDocument();
        xml.writeNamespace(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("soap"));
        xml.writeStartElement(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Envelope"));
        xml.writeStartElement(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("Body"));
        xml.writeDefaultNamespace(namespace_);
        xml.writeStartElement(namespace_, operation);
        for (const auto& [name, value] : parameters)
            xml.writeTextElement(namespace_, name, value);
        xml.writeEndDocument();
        const scriptlib::HttpResponse response = scriptlib::httpPost(
            endpoint_, body,
            {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"" + (namespace_ + QLatin1Char('/') + operation).toUtf8() + '"'});
        QStringList items;
        QString text;
        bool found = false;
        QString fault;
        QXmlStreamReader reader(response.body);
        const QString resultName = operation + QStringLiteral("Result");
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("faultstring")) {
                fault = reader.readElementText();
            } else if (reader.name() == resultName) {
                found = true;
                while (!reader.atEnd() && !(reader.isEndElement() && reader.name() == resultName)) {
                    reader.readNext();
                    if (reader.isCharacters())
                        text += reader.text();
                    else if (reader.isStartElement())
                        items << reader.readElementText(QXmlStreamReader::IncludeChildElements);
                }
            }
        }
        const QStringList result = items.isEmpty() ? QStringList{text.trimmed()} : items;
        if (!fault.isEmpty())
            throw ServiceFailure{QStringLiteral("ESoapFault"), fault};
        if (!response.ok)
            throw ServiceFailure{QStringLiteral("EHttpError"), response.error};
        if (!found)
            throw ServiceFailure{QStringLiteral("ESoapFault"),
                                 QStringLiteral("The gateway's answer is not a service reply: %1").arg(reader.errorString())};
        return result;
    }

private:
    QString endpoint_;
    QString namespace_;
};

// Posts the fields in order as an HTML form; the answer is the body as sent.
Value post(const char* path, const std::vector<std::pair<const char*, QString>>& fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        form += QByteArray(name) + '=' + QUrl::toPercentEncoding(value).replace("%20", "+");
    }
    const scriptlib::HttpResponse response = scriptlib::httpPostForm(clickatellAddress() + QLatin1String(path), form);
    if (!response.ok)
        throw pascal::ScriptError(response.error.toStdString());
    return textValue(scriptlib::decodeBody(response.body, response.contentType));
}

struct ScriptTurboSms : rtl::TObject {
    std::unique_ptr<TurboSmsClient> service;
    bool connected = false;

    // Runs a service call; a failure is shown in a box made from the format
    // and answers an empty text.
    template <class F>
    QString guarded(const char* format, F&& call)
    {
        try {
            if (!service)
                throw ServiceFailure{QStringLiteral("EServiceClient"), QStringLiteral("There is no service client: call Auth first.")};
            return call(*service);
        } catch (const ServiceFailure& failure) {
            vcl::showMessage(QString::fromUtf8(format).arg(failure.className + QStringLiteral(". ") + failure.message));
            return {};
        }
    }
};

void registerTurboSms(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TTurboSmsUa", u"TObject");
    cls.addConstructor(u"constructor Create",
                       [](CallContext& c) { return newScriptObject(c, std::make_shared<ScriptTurboSms>()); });
    const auto self = [](void* instance) -> ScriptTurboSms& { return functions::self<ScriptTurboSms>(instance); };
    cls.addMethod(u"function Auth(Login, Password: string): string", [self](CallContext& c) {
        ScriptTurboSms& gateway = self(c.instance);
        gateway.service = std::make_unique<TurboSmsClient>();
        const QString reply = gateway.guarded("Ошибка авторизации: \"%1\".", [&](const TurboSmsClient& s) {
            return s.call(QStringLiteral("Auth"), {{QStringLiteral("login"), text(c, 0)}, {QStringLiteral("password"), text(c, 1)}})
                .value(0);
        });
        if (reply == kAuthorised)
            gateway.connected = true;
        return textValue(reply);
    });
    cls.addMethod(u"function SendSMS(Sender, PhoneNumber, TextMessage: string): string", [self](CallContext& c) {
        return textValue(self(c.instance).guarded("Ошибка отправки SMS. \"%1\".", [&](const TurboSmsClient& s) {
            const QStringList reply = s.call(QStringLiteral("SendSMS"), {{QStringLiteral("sender"), text(c, 0)},
                                                                         {QStringLiteral("destination"), text(c, 1)},
                                                                         {QStringLiteral("text"), text(c, 2)},
                                                                         {QStringLiteral("wappush"), QString()}});
            return reply.size() == 1 || reply.size() == 2 ? reply.join(QLatin1Char(',')) : QString();
        }));
    });
    cls.addMethod(u"function GetBalance: string", [self](CallContext& c) {
        return textValue(self(c.instance).guarded("Ошибка получения баланса. \"%1\".", [](const TurboSmsClient& s) {
            return s.call(QStringLiteral("GetCreditBalance"), {}).value(0);
        }));
    });
    cls.addMethod(u"function GetMessageStatus(MessageId: string): string", [self](CallContext& c) {
        return textValue(self(c.instance).guarded("Ошибка получения статуса сообщения. \"%1\".", [&](const TurboSmsClient& s) {
            return s.call(QStringLiteral("GetMessageStatus"), {{QStringLiteral("MessageId"), text(c, 0)}}).value(0);
        }));
    });
    cls.addProperty(u"Connected", u"Boolean", [self](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::boolean(self(i).connected);
    });
}

} // namespace

void registerSmsClasses(pascal::Engine& engine)
{
    registerTurboSms(engine);
    pascal::ClassInfo& cls = engine.addClass(u"TClickatellCom", u"TObject");
    cls.addConstructor(u"constructor Create",
                       [](CallContext& c) { return newScriptObject(c, std::make_shared<ScriptClickatell>()); });
    cls.addMethod(u"function SendSMS(Login, Password, Api_ID, PhoneNumber, TextMessage: string; Sender: string = ''): string",
                  [](CallContext& c) {
                      std::vector<std::pair<const char*, QString>> fields{
                          {"user", text(c, 0)}, {"password", text(c, 1)}, {"api_id", text(c, 2)},
                          {"to", text(c, 3)},   {"text", text(c, 4)}};
                      if (c.argc > 5 && !text(c, 5).isEmpty())
                          fields.emplace_back("from", text(c, 5));
                      return post("/http/sendmsg", fields);
                  });
    cls.addMethod(u"function GetBalance(Login, Password, Api_ID: string): string", [](CallContext& c) {
        return post("/http/getbalance", {{"user", text(c, 0)}, {"password", text(c, 1)}, {"api_id", text(c, 2)}});
    });
    cls.addMethod(u"function GetMessageStatus(Login, Password, Api_ID, MessageId: string): string", [](CallContext& c) {
        return post("/http/querymsg",
                    {{"user", text(c, 0)}, {"password", text(c, 1)}, {"api_id", text(c, 2)}, {"apimsgid", text(c, 3)}});
    });
}

} // namespace zentra::functions
