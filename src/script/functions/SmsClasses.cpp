// TClickatellCom for scripts: text messages sent through the gateway's HTTP
// interface. The gateway's address is a setting ([SMS] ClickatellAddress in
// settings.ini), so tests and users can point it elsewhere.
#include "script/functions/FunctionFamilies.h"

#include "app/state/AppState.h"
#include "platform/rtl/IniFiles.h"
#include "script/lib/HttpClient.h"

#include <QUrl>

#include <memory>
#include <utility>
#include <vector>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

constexpr const char16_t* kDefaultClickatellAddress = u"http://api.clickatell.com";

struct ScriptClickatell : rtl::TObject {};

QString clickatellAddress()
{
    const QString file = appState().settingsFolder + QStringLiteral("settings.ini");
    rtl::TIniFile ini(file.toStdU16String());
    QString address = QString::fromStdU16String(ini.ReadString(u"SMS", u"ClickatellAddress", kDefaultClickatellAddress));
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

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

} // namespace

void registerSmsClasses(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TClickatellCom", u"TObject");
    cls.addConstructor(u"constructor Create", [](CallContext& c) {
        auto gateway = std::make_shared<ScriptClickatell>();
        void* instance = static_cast<rtl::TObject*>(gateway.get());
        return Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(gateway, instance)));
    });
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
