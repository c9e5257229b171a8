#include "script/WebBrowserClass.h"

#include "platform/pascal/Engine.h"
#include "platform/web/WebBrowser.h"
#include "script/functions/FunctionFamilies.h"

#include <QDebug>

#include <memory>

namespace zentra {

namespace {

using pascal::CallContext;
using pascal::ClassInfo;
using pascal::Value;
using functions::text;
using functions::textValue;

struct ScriptBrowser {
    web::WebBrowser browser;
    std::u16string onDownloadBegin, onStatusTextChange, onProgressChange;
};

ScriptBrowser& self(void* instance) { return *static_cast<ScriptBrowser*>(instance); }

// Calls the script's event procedure with the browser as Sender. An error in
// the handler cannot travel back through the browser's signal: it is logged.
void fire(pascal::Engine& engine, ScriptBrowser& b, const std::u16string& proc, std::vector<Value> args)
{
    if (proc.empty())
        return;
    args.insert(args.begin(), Value::object(engine.handles().find(&b)));
    try {
        engine.callFunction1(proc, args);
    } catch (const std::exception& e) {
        qWarning().noquote() << "Web browser event" << QString::fromStdU16String(proc) << "failed:" << e.what();
    }
}

} // namespace

void registerWebBrowserClass(pascal::Engine& engine)
{
    ClassInfo& cls = engine.addClass(u"TWebBrowser", u"TObject");
    cls.destroy = [](void*) {}; // the handle owns the browser
    cls.addConstructor(u"constructor Create(AOwner:TComponent)", [](CallContext& c) {
        auto b = std::make_shared<ScriptBrowser>();
        pascal::Engine& engine = c.engine;
        ScriptBrowser* raw = b.get();
        raw->browser.onDownloadBegin = [&engine, raw] { fire(engine, *raw, raw->onDownloadBegin, {}); };
        raw->browser.onStatusTextChange = [&engine, raw](const QString& t) {
            fire(engine, *raw, raw->onStatusTextChange, {textValue(t)});
        };
        raw->browser.onProgressChange = [&engine, raw](int progress, int max) {
            fire(engine, *raw, raw->onProgressChange, {Value::integer(progress), Value::integer(max)});
        };
        return Value::object(c.engine.handles().add(raw, c.cls, std::shared_ptr<void>(b, raw)));
    });
    cls.addMethod(u"procedure Navigate(const URL: string)", [](CallContext& c) {
        self(c.instance).browser.navigate(text(c, 0));
        return Value();
    });
    const struct {
        const char16_t* decl;
        void (web::WebBrowser::*call)();
    } commands[] = {{u"procedure Refresh", &web::WebBrowser::refresh},
                    {u"procedure Refresh2", &web::WebBrowser::refresh},
                    {u"procedure Stop", &web::WebBrowser::stop},
                    {u"procedure GoBack", &web::WebBrowser::goBack},
                    {u"procedure GoForward", &web::WebBrowser::goForward}};
    for (const auto& command : commands)
        cls.addMethod(command.decl, [call = command.call](CallContext& c) {
            (self(c.instance).browser.*call)();
            return Value();
        });
    cls.addMethod(u"function GetHTMLBody: string",
                  [](CallContext& c) { return textValue(self(c.instance).browser.htmlBody()); });
    cls.addMethod(u"function ClickElement(TagName, innerText: string): boolean", [](CallContext& c) {
        return Value::boolean(self(c.instance).browser.clickElement(text(c, 0), text(c, 1)));
    });
    cls.addMethod(u"function GetAllInnerText(TagName: string): string",
                  [](CallContext& c) { return textValue(self(c.instance).browser.allInnerText(text(c, 0))); });
    cls.addMethod(u"function GetElementById(id: string; Attribute: string): string", [](CallContext& c) {
        return textValue(self(c.instance).browser.elementAttribute(text(c, 0), text(c, 1)));
    });
    cls.addMethod(u"function FillElementByID(ID: string; Value: string): boolean", [](CallContext& c) {
        return Value::boolean(self(c.instance).browser.fillById(text(c, 0), text(c, 1)));
    });
    cls.addMethod(u"function FillElementByName(Name: string; Value: string): boolean", [](CallContext& c) {
        return Value::boolean(self(c.instance).browser.fillByName(text(c, 0), text(c, 1)));
    });
    cls.addProperty(u"LocationName", u"String", [](void* i, const ClassInfo*, const std::u16string&) {
        return textValue(self(i).browser.locationName());
    });
    cls.addProperty(u"LocationURL", u"String", [](void* i, const ClassInfo*, const std::u16string&) {
        return textValue(self(i).browser.locationUrl());
    });
    cls.addProperty(u"ReadyState", u"integer", [](void* i, const ClassInfo*, const std::u16string&) {
        return Value::integer(self(i).browser.readyState());
    });
    const struct {
        const char16_t* name;
        std::u16string ScriptBrowser::*proc;
    } events[] = {{u"OnDownloadBegin", &ScriptBrowser::onDownloadBegin},
                  {u"OnStatusTextChange", &ScriptBrowser::onStatusTextChange},
                  {u"OnProgressChange", &ScriptBrowser::onProgressChange}};
    for (const auto& e : events)
        cls.addEvent(e.name, [proc = e.proc](void* i, const std::u16string&, const std::u16string& name) {
            self(i).*proc = name;
        });
}

} // namespace zentra
