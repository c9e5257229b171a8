// Objects of the classes a script declares: creation, field storage, virtual
// dispatch and the registry form that hosts and Variant code see.
#include "platform/pascal/VM.h"

#include "platform/pascal/Engine.h"

namespace pascal {

namespace {

ScriptObject* fromInstance(void* inst)
{
    return static_cast<ScriptObject*>(static_cast<ExceptionObj*>(inst));
}

} // namespace

void VM::linkClasses()
{
    if (!classInfos_.empty())
        return;
    for (size_t i = 0; i < P.classes.size(); ++i) {
        const ClassDesc& d = P.classes[i];
        auto info = std::make_unique<ClassInfo>();
        info->name = d.name;
        info->key = upper(d.name);
        info->scriptClass = static_cast<int32_t>(i);
        info->scriptOwner = this;
        info->ancestor = d.parent >= 0 ? classInfos_[static_cast<size_t>(d.parent)].get() : engine_.findClass(d.hostBase);
        // fields and methods by name, for code that only knows the object at run time
        for (size_t f = 0; f < d.fieldNames.size(); ++f) {
            PropertyInfo prop;
            prop.name = d.fieldNames[f];
            prop.getter = [f](void* inst, const ClassInfo*, const std::u16string&) { return fromInstance(inst)->fields[f]; };
            prop.setter = [f](void* inst, const ClassInfo*, const std::u16string&, const Value& v) { fromInstance(inst)->fields[f] = v; };
            info->properties[d.fieldNames[f]] = std::move(prop);
        }
        for (auto& [name, routine] : d.methods) {
            const RoutineInfo& ri = P.routines[static_cast<size_t>(routine)];
            MethodInfo m;
            m.sig.name = ri.name;
            m.sig.isFunction = ri.isFunction;
            for (int32_t p = 1; p < ri.nparams; ++p) {
                ParamSig ps;
                ps.byRef = ri.varParams[static_cast<size_t>(p)] != 0;
                m.sig.params.push_back(ps);
            }
            int32_t r = routine;
            m.handler = [this, r](CallContext& ctx) {
                std::vector<Value> args;
                args.reserve(static_cast<size_t>(ctx.argc) + 1);
                args.push_back(Value::object(engine_.handles().find(ctx.instance)));
                args.insert(args.end(), ctx.args, ctx.args + ctx.argc);
                Value res = call(r, args);
                std::move(args.begin() + 1, args.end(), ctx.args);
                return res;
            };
            info->methods[name] = std::move(m);
        }
        classInfos_.push_back(std::move(info));
    }
}

uint32_t VM::newObject(int32_t cls)
{
    if (cls < 0 || static_cast<size_t>(cls) >= P.classes.size())
        throw ScriptError("Unknown class");
    auto obj = std::make_shared<ScriptObject>();
    obj->cls = cls;
    const ClassDesc& d = P.classes[static_cast<size_t>(cls)];
    obj->fields.reserve(d.fieldTypes.size());
    for (int32_t t : d.fieldTypes)
        obj->fields.push_back(makeValue(t));
    void* inst = static_cast<ExceptionObj*>(obj.get());
    return engine_.handles().add(inst, classInfos_[static_cast<size_t>(cls)].get(), std::static_pointer_cast<void>(obj));
}

ScriptObject* VM::scriptObject(const Value& v)
{
    auto [inst, cls] = resolve(v);
    if (!cls || cls->scriptOwner != this)
        throw ScriptError("Invalid class typecast", "EInvalidCast");
    return fromInstance(inst);
}

int32_t VM::virtualTarget(const Value& self, int32_t slot)
{
    const ClassDesc& d = P.classes[static_cast<size_t>(scriptObject(self)->cls)];
    if (slot < 0 || static_cast<size_t>(slot) >= d.vtable.size())
        throw ScriptError("Invalid virtual method");
    int32_t r = d.vtable[static_cast<size_t>(slot)];
    if (r < 0)
        throw ScriptError("Abstract method '" + toUtf8(d.name) + "." + toUtf8(d.vnames[static_cast<size_t>(slot)])
                          + "' called", "EAbstractError");
    return r;
}

namespace {

constexpr std::u16string_view kBoundPrefix = u"$BOUND";

} // namespace

std::u16string VM::eventName(const Value& routine)
{
    if (routine.type == VT::Int && routine.i >= P.mainCount && static_cast<size_t>(routine.i) < P.routines.size())
        return P.routines[static_cast<size_t>(routine.i)].name;
    if (routine.type == VT::Array) {
        for (size_t i = 0; i < bound_.size(); ++i)
            if (bound_[i].arr()->items[0].i == routine.arr()->items[0].i
                && bound_[i].arr()->items[1].i == routine.arr()->items[1].i)
                return std::u16string(kBoundPrefix) + ascii(std::to_string(i));
        bound_.push_back(routine);
        return std::u16string(kBoundPrefix) + ascii(std::to_string(bound_.size() - 1));
    }
    return toStr(routine);
}

const Value* VM::boundMethod(const std::u16string& name) const
{
    if (name.rfind(kBoundPrefix, 0) != 0)
        return nullptr;
    size_t i = 0;
    for (char16_t c : name.substr(kBoundPrefix.size())) {
        if (c < u'0' || c > u'9')
            return nullptr;
        i = i * 10 + static_cast<size_t>(c - u'0');
    }
    return i < bound_.size() ? &bound_[i] : nullptr;
}

} // namespace pascal
