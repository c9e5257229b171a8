// TRegExp for scripts: a pattern searched in InputString, the matches read
// one at a time from Match.
#include "script/functions/FunctionFamilies.h"

#include "util/regexp.h"

#include <memory>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

class ScriptRegExp : public util::TRegExp, public std::enable_shared_from_this<ScriptRegExp> {
public:
    using util::TRegExp::TRegExp;
};

ScriptRegExp& self(void* instance)
{
    auto* regExp = dynamic_cast<ScriptRegExp*>(static_cast<rtl::TObject*>(instance));
    if (!regExp)
        throw pascal::ScriptError("Invalid class typecast", "EInvalidCast");
    return *regExp;
}

// The Match list shares the ownership of its object, so a script that keeps
// the list after freeing the object still reads a living list.
Value matchList(pascal::Engine& engine, ScriptRegExp& regExp)
{
    rtl::TObject* list = &regExp.Match();
    pascal::HandleTable& handles = engine.handles();
    if (const uint32_t handle = handles.find(list))
        return Value::object(handle);
    return Value::object(
        handles.add(list, engine.findClass(u"TSTRINGLIST"), std::shared_ptr<void>(regExp.shared_from_this(), list)));
}

} // namespace

void registerRegExpClass(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TRegExp", u"TObject");
    cls.addConstructor(u"constructor Create(const RegExp: string)", [](CallContext& c) {
        auto regExp = std::make_shared<ScriptRegExp>(pascal::toStr(c.args[0]));
        void* instance = static_cast<rtl::TObject*>(regExp.get());
        return Value::object(c.engine.handles().add(instance, c.cls, std::shared_ptr<void>(regExp, instance)));
    });
    cls.addMethod(u"function Exec: boolean", [](CallContext& c) { return Value::boolean(self(c.instance).Exec()); });
    cls.addMethod(u"function ExecNext: boolean",
                  [](CallContext& c) { return Value::boolean(self(c.instance).ExecNext()); });
    cls.addProperty(
        u"InputString", u"String",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::str(self(i).InputString()); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            self(i).SetInputString(pascal::toStr(v));
        });
    cls.addProperty(u"Match", u"TStringList", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return matchList(engine, self(i));
    });
}

} // namespace zentra::functions
