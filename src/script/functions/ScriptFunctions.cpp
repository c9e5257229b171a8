#include "script/functions/ScriptFunctions.h"

#include "script/functions/FunctionFamilies.h"
#include "script/functions/LibraryClasses.h"

#include "platform/rtl/PathLookup.h"

namespace zentra {

namespace functions {

QString text(const pascal::CallContext& c, int i)
{
    return QString::fromStdU16String(pascal::toStr(c.args[i]));
}

qint64 integer(const pascal::CallContext& c, int i)
{
    return pascal::toInt(c.args[i]);
}

double real(const pascal::CallContext& c, int i)
{
    return pascal::toFloat(c.args[i]);
}

bool flag(const pascal::CallContext& c, int i)
{
    return pascal::toBool(c.args[i]);
}

QString filePath(const pascal::CallContext& c, int i)
{
    return QString::fromStdString(rtl::findPathIgnoringCase(pascal::toStr(c.args[i])));
}

pascal::Value textValue(const QString& s)
{
    return pascal::Value::str(s.toStdU16String());
}

void* objectArgument(const pascal::CallContext& c, int i, const char16_t* upperClass)
{
    const pascal::Value& v = c.args[i];
    const uint32_t handle = v.type == pascal::VT::Object ? static_cast<uint32_t>(v.i) : 0;
    void* instance = c.engine.handles().instance(handle);
    if (!instance)
        throw pascal::ScriptError("Object reference is nil", "EAccessViolation");
    const pascal::ClassInfo* cls = c.engine.handles().classOf(handle);
    if (!cls || !cls->inheritsFrom(upperClass))
        throw pascal::ScriptError("Invalid class typecast", "EInvalidCast");
    return instance;
}

pascal::Value heldObject(pascal::Engine& engine, const std::shared_ptr<rtl::TObject>& object, const char16_t* upperClass)
{
    void* instance = object.get();
    pascal::HandleTable& handles = engine.handles();
    if (const uint32_t handle = handles.find(instance))
        return pascal::Value::object(handle);
    return pascal::Value::object(
        handles.add(instance, engine.findClass(upperClass), std::shared_ptr<void>(object, instance)));
}

} // namespace functions

FunctionTable scriptFunctions(ScriptBridge& bridge)
{
    FunctionTable all;
    for (FunctionTable family : {functions::databaseFunctions(bridge), functions::fileFunctions(),
                                 functions::pictureFunctions(), functions::networkFunctions(),
                                 functions::textFunctions(), functions::systemFunctions(bridge)})
        for (ScriptFunction& f : family)
            all.push_back(std::move(f));
    return all;
}

void registerScriptFunctions(pascal::Engine& engine, ScriptBridge& bridge)
{
    functions::registerDataSetClasses(engine);
    functions::registerRegExpClass(engine);
    functions::registerRegistryClass(engine);
    functions::registerConnectionClasses(engine);
    functions::registerReportClasses(engine);
    functions::registerSearchObjClass(engine);
    functions::registerWordClass(engine);
    functions::registerGifImageClass(engine);
    functions::registerMailClasses(engine);
    functions::registerSmsClasses(engine);
    functions::registerCollectionClasses(engine);
    for (ScriptFunction& f : scriptFunctions(bridge))
        engine.addMethod(f.declaration, std::move(f.handler));
}

} // namespace zentra
