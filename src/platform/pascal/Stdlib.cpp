#include "platform/pascal/Stdlib.h"

#include "platform/pascal/Builtins.h"

#include "platform/pascal/Engine.h"
#include "platform/pascal/HostVariables.h"
#include "platform/pascal/RtlClasses.h"
#include "platform/pascal/VM.h"

#include <limits>

namespace pascal {

namespace {

ExceptionObj* exceptionOf(void* instance) { return static_cast<ExceptionObj*>(instance); }

void registerExceptions(Engine& e)
{
    ClassInfo& ex = e.addClass(u"Exception", u"TObject");
    auto create = [](CallContext& c) -> Value {
        auto obj = std::make_shared<ExceptionObj>();
        obj->message = c.argc > 0 ? toStr(c.args[0]) : std::u16string();
        void* inst = obj.get();
        return Value::object(c.engine.handles().add(inst, c.cls, std::static_pointer_cast<void>(obj)));
    };
    ex.addConstructor(u"constructor Create(const Msg: String)", create);
    ex.addConstructor(u"constructor CreateFmt(const Msg: String; const Args: array of const)", [](CallContext& c) -> Value {
        auto obj = std::make_shared<ExceptionObj>();
        obj->message = formatValues(toStr(c.args[0]), c.args[1]);
        void* inst = obj.get();
        return Value::object(c.engine.handles().add(inst, c.cls, std::static_pointer_cast<void>(obj)));
    });
    ex.addProperty(u"Message", u"String",
                   [](void* inst, const ClassInfo*, const std::u16string&) { return Value::str(exceptionOf(inst)->message); },
                   [](void* inst, const ClassInfo*, const std::u16string&, const Value& v) { exceptionOf(inst)->message = toStr(v); });
    const char16_t* kinds[][2] = {
        {u"EAbort", u"Exception"}, {u"EConvertError", u"Exception"}, {u"EMathError", u"Exception"},
        {u"EZeroDivide", u"EMathError"}, {u"EInvalidOp", u"EMathError"}, {u"EOverflow", u"EMathError"},
        {u"EIntError", u"Exception"}, {u"EDivByZero", u"EIntError"}, {u"ERangeError", u"EIntError"},
        {u"EIntOverflow", u"EIntError"}, {u"EVariantError", u"Exception"},
        {u"EVariantTypeCastError", u"EVariantError"}, {u"EVariantInvalidOpError", u"EVariantError"},
        {u"EAccessViolation", u"Exception"}, {u"EInvalidCast", u"Exception"}, {u"EStackOverflow", u"Exception"},
        {u"EOutOfMemory", u"Exception"}, {u"EListError", u"Exception"}, {u"EStringListError", u"Exception"},
        {u"EStreamError", u"Exception"}, {u"EFOpenError", u"EStreamError"}, {u"EFCreateError", u"EStreamError"},
        {u"EReadError", u"EStreamError"}, {u"EWriteError", u"EStreamError"}, {u"EIniFileException", u"Exception"},
        {u"EInOutError", u"Exception"}, {u"EAbstractError", u"Exception"}, {u"EInvalidPointer", u"Exception"},
        {u"EInOutError", u"Exception"}, {u"EAssertionFailed", u"Exception"}, {u"EInvalidArgument", u"EMathError"},
        {u"EVariantBadIndexError", u"EVariantError"}, {u"EArgumentException", u"Exception"},
        {u"EArgumentOutOfRangeException", u"EArgumentException"},
        {u"EVariantInvalidArgError", u"EVariantError"}, {u"EVariantArrayCreateError", u"EVariantError"},
        {u"EVariantBadVarTypeError", u"EVariantError"},
    };
    for (auto& k : kinds)
        e.addClass(k[0], k[1]);
}

} // namespace

void registerStandardClasses(Engine& e)
{
    e.addClass(u"TObject", u"");
    registerExceptions(e);
    e.addEnum(u"TReplaceFlag", u"rfReplaceAll, rfIgnoreCase");
    e.addEnumSet(u"TReplaceFlags", u"TReplaceFlag");
    e.addEnum(u"TVariantRelationship", u"vrEqual, vrLessThan, vrGreaterThan, vrNotEqual");
    e.addEnum(u"TFloatFormat", u"ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency");
    // the variant type codes of VarType and VarAsType
    const std::pair<const char16_t*, int> varTypes[] = {
        {u"varEmpty", 0}, {u"varNull", 1}, {u"varSmallint", 2}, {u"varInteger", 3}, {u"varSingle", 4},
        {u"varDouble", 5}, {u"varCurrency", 6}, {u"varDate", 7}, {u"varOleStr", 8}, {u"varDispatch", 9},
        {u"varError", 10}, {u"varBoolean", 11}, {u"varVariant", 12}, {u"varUnknown", 13}, {u"varShortInt", 16},
        {u"varByte", 17}, {u"varWord", 18}, {u"varLongWord", 19}, {u"varInt64", 20}, {u"varUInt64", 21},
        {u"varString", 256}, {u"varUString", 258}, {u"varArray", 0x2000}};
    for (auto& [name, code] : varTypes)
        e.addConst(name, u"Integer", Value::integer(code));
    // the line break of the Windows projects scripts come from, as TStrings.LineBreak
    e.addConst(u"sLineBreak", u"String", Value::str(u"\r\n"));
    const std::pair<const char16_t*, double> floats[] = {
        {u"NaN", std::numeric_limits<double>::quiet_NaN()}, {u"Infinity", std::numeric_limits<double>::infinity()},
        {u"NegInfinity", -std::numeric_limits<double>::infinity()}, {u"MaxDouble", std::numeric_limits<double>::max()},
        {u"MinDouble", std::numeric_limits<double>::denorm_min()}, {u"MaxSingle", std::numeric_limits<float>::max()},
        {u"MinSingle", std::numeric_limits<float>::denorm_min()}, {u"MaxExtended", std::numeric_limits<double>::max()}};
    for (auto& [name, value] : floats)
        e.addConst(name, u"Double", Value::real(value));
    registerRtlClasses(e);
    registerHostVariables(e);
}

Engine& standardEngine()
{
    // Set before registering: registration looks classes up through it.
    static Engine* engine = nullptr;
    if (!engine) {
        engine = new Engine;
        registerStandardClasses(*engine);
    }
    return *engine;
}

} // namespace pascal
