// TSearchObj for scripts: a folder walked entry by entry with FindFirst,
// FindNext and FindClose, the current entry read from its properties.
#include "script/functions/FunctionFamilies.h"

#include "util/FileSearch.h"

#include <memory>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

class ScriptSearchObj : public rtl::TObject, public util::TSearchObj {};

ScriptSearchObj& self(void* instance)
{
    return functions::self<ScriptSearchObj>(instance);
}

} // namespace

void registerSearchObjClass(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TSearchObj", u"TObject");
    cls.addConstructor(u"constructor Create",
                       [](CallContext& c) { return newScriptObject(c, std::make_shared<ScriptSearchObj>()); });
    cls.addMethod(u"function FindFirst(const Path: string; Attr: Integer): Integer", [](CallContext& c) {
        return Value::integer(self(c.instance).FindFirst(pascal::toStr(c.args[0]), int(integer(c, 1))));
    });
    cls.addMethod(u"function FindNext: Integer",
                  [](CallContext& c) { return Value::integer(self(c.instance).FindNext()); });
    cls.addMethod(u"procedure FindClose", [](CallContext& c) {
        self(c.instance).FindClose();
        return Value();
    });
    // The properties accept an assignment, which changes nothing.
    const auto ignore = [](void*, const pascal::ClassInfo*, const std::u16string&, const Value&) {};
    const struct {
        const char16_t* name;
        const char16_t* type;
        Value (*get)(const ScriptSearchObj&);
    } properties[] = {
        {u"Name", u"String", [](const ScriptSearchObj& s) { return Value::str(s.Name()); }},
        {u"Size", u"Int64", [](const ScriptSearchObj& s) { return Value::integer(s.Size()); }},
        {u"Attr", u"Integer", [](const ScriptSearchObj& s) { return Value::integer(s.Attr()); }},
        {u"Time", u"Integer", [](const ScriptSearchObj& s) { return Value::integer(s.Time()); }},
        {u"DateTime", u"TDateTime", [](const ScriptSearchObj& s) { return Value::date(s.DateTime()); }},
    };
    for (const auto& p : properties)
        cls.addProperty(
            p.name, p.type,
            [get = p.get](void* i, const pascal::ClassInfo*, const std::u16string&) { return get(self(i)); }, ignore);
}

} // namespace zentra::functions
