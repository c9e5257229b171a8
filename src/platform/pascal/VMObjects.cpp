// Objects of the classes a script declares: creation, field storage, virtual
// dispatch and the registry form that hosts and Variant code see.
#include "platform/pascal/VM.h"

#include "platform/pascal/Engine.h"

#include <algorithm>
#include <utility>

namespace pascal {

namespace {

ScriptObject* fromInstance(void* inst)
{
    return static_cast<ScriptObject*>(static_cast<ExceptionObj*>(inst));
}

const ClassInfo* hostAncestor(const ClassInfo* c)
{
    while (c && c->scriptClass >= 0)
        c = c->ancestor;
    return c;
}

// Frees a host object that nothing else keeps alive, as its class frees it.
void releaseHost(void* host, const ClassInfo* cls, const std::shared_ptr<void>& owned)
{
    if (!host || owned)
        return;
    for (const ClassInfo* c = cls; c; c = c->ancestor)
        if (c->destroy) {
            c->destroy(host);
            return;
        }
}

} // namespace

ScriptObject::~ScriptObject() { releaseHost(host, hostClass, hostOwned); }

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
        const ClassInfo* host = hostAncestor(info->ancestor);
        hostParts_.push_back(host && host->keepsState());
        int32_t cls = static_cast<int32_t>(i);
        // fields and methods by name, for code that only knows the object at run time
        for (size_t f = 0; f < d.fieldNames.size(); ++f) {
            PropertyInfo prop;
            prop.name = d.fieldNames[f];
            prop.getter = [this, cls, f](void* inst, const ClassInfo*, const std::u16string&) { return scriptPart(inst, cls)->fields[f]; };
            prop.setter = [this, cls, f](void* inst, const ClassInfo*, const std::u16string&, const Value& v) {
                scriptPart(inst, cls)->fields[f] = v;
            };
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
    const ClassInfo* info = classInfos_[static_cast<size_t>(cls)].get();
    uint32_t h = engine_.handles().add(inst, info, std::shared_ptr<void>(obj, inst));
    if (hostParts_[static_cast<size_t>(cls)]) {
        // the host object comes first, made by its parameterless constructor
        obj->hostClass = hostAncestor(info);
        try {
            buildHostPart(h, *obj, u"CREATE", nullptr, 0);
        } catch (...) {
            engine_.handles().remove(h);
            throw;
        }
    }
    return h;
}

void VM::buildHostPart(uint32_t handle, ScriptObject& obj, const std::u16string& ctorName, Value* args, int argc)
{
    const ClassInfo* host = obj.hostClass;
    const MethodInfo* ctor = host->findConstructor(ctorName);
    if (!ctor)
        throw ScriptError("Unknown constructor '" + toUtf8(ctorName) + "' of class '" + toUtf8(host->name) + "'");
    const auto& params = ctor->sig.params;
    if (static_cast<size_t>(argc) > params.size())
        throw ScriptError("Too many actual parameters for '" + toUtf8(ctor->sig.name) + "'");
    // the compiler checked the count; the first host object gets nil for an owner
    std::vector<Value> full(args, args + argc);
    for (size_t i = full.size(); i < params.size(); ++i)
        full.push_back(params[i].defaultValue);
    CallContext ctx{engine_, nullptr, host, ctorName, full.data(), static_cast<int>(full.size())};
    Value made = ctor->handler(ctx);
    uint32_t h = made.type == VT::Object ? static_cast<uint32_t>(made.i) : 0;
    void* inst = engine_.handles().instance(h);
    if (!inst)
        throw ScriptError("Cannot create an object of class '" + toUtf8(host->name) + "'");
    // the new host object leaves its own handle for this one; the old one goes
    std::shared_ptr<void> owned = engine_.handles().adopt(h, host, nullptr);
    engine_.handles().remove(h);
    engine_.handles().rebind(handle, inst);
    void* old = std::exchange(obj.host, inst);
    std::shared_ptr<void> oldOwned = std::exchange(obj.hostOwned, std::move(owned));
    releaseHost(old, host, oldOwned);
}

int64_t VM::classRef(const ClassInfo* cls)
{
    if (!cls)
        cls = engine_.findClass(u"TOBJECT");
    if (!cls)
        return 0;
    if (cls->scriptOwner == this)
        return cls->scriptClass + 1;
    auto it = std::find(hostRefs_.begin(), hostRefs_.end(), cls);
    if (it == hostRefs_.end())
        it = hostRefs_.insert(it, cls);
    return -static_cast<int64_t>(it - hostRefs_.begin()) - 1;
}

const ClassInfo* VM::refClass(const Value& ref)
{
    int64_t r = ref.type == VT::Int ? ref.i : 0;
    if (r > 0 && static_cast<size_t>(r) <= classInfos_.size())
        return classInfos_[static_cast<size_t>(r - 1)].get();
    if (r < 0 && static_cast<size_t>(-r) <= hostRefs_.size())
        return hostRefs_[static_cast<size_t>(-r - 1)];
    throw ScriptError("Class reference is nil", "EAccessViolation");
}

std::optional<Value> VM::newScriptInstance(const Value& classRef)
{
    const ClassInfo* cls = refClass(classRef);
    if (cls->scriptOwner != this)
        return std::nullopt;
    return Value::object(newObject(cls->scriptClass));
}

// `C.Create` through a class reference: a script class's object with its
// fields, or a host class's through the host's parameterless constructor.
Value VM::newFromRef(const Value& ref)
{
    const ClassInfo* cls = refClass(ref);
    if (cls->scriptOwner == this)
        return Value::object(newObject(cls->scriptClass));
    const MethodInfo* ctor = cls->findConstructor(u"CREATE");
    if (!ctor || ctor->sig.minArgs() > 0)
        throw ScriptError("Class '" + toUtf8(cls->name) + "' cannot be created through a class reference without arguments");
    std::vector<Value> args;
    for (const ParamSig& p : ctor->sig.params)
        args.push_back(p.defaultValue);
    std::u16string name = u"CREATE";
    CallContext ctx{engine_, nullptr, cls, name, args.data(), static_cast<int>(args.size())};
    return ctor->handler(ctx);
}

// The message the host exception class's constructor `name` makes of `args`
// (Create, CreateFmt), for an exception class of the script deriving from it.
std::u16string VM::hostExceptionMessage(const ClassInfo* host, const std::u16string& name, Value* args, int argc)
{
    const MethodInfo* ctor = host ? host->findConstructor(name) : nullptr;
    if (!ctor)
        throw ScriptError("Unknown constructor '" + toUtf8(name) + "' of class '" + toUtf8(host ? host->name : u"Exception") + "'");
    CallContext ctx{engine_, nullptr, host, name, args, argc};
    Value made = callDeclared(*ctor, ctx);
    uint32_t h = made.type == VT::Object ? static_cast<uint32_t>(made.i) : 0;
    const ExceptionObj* e = exceptionObject(h);
    std::u16string message = e ? e->message : std::u16string();
    releaseException(h);
    return message;
}

int32_t VM::constructFromRef(Value* block, const std::u16string& name, int argc)
{
    const ClassInfo* cls = refClass(block[0]);
    if (cls->scriptOwner != this) {
        const MethodInfo* ctor = cls->findConstructor(name);
        if (!ctor)
            throw ScriptError("Unknown constructor '" + toUtf8(name) + "' of class '" + toUtf8(cls->name) + "'");
        CallContext ctx{engine_, nullptr, cls, name, block + 2, argc};
        block[1] = callDeclared(*ctor, ctx);
        return -1;
    }
    uint32_t h = newObject(cls->scriptClass);
    block[1] = Value::object(h);
    // a virtual constructor of the script with that name and arity, the nearest one up
    // the chain; a static one is not reached through a reference to its ancestor
    for (int32_t c = cls->scriptClass; c >= 0; c = P.classes[static_cast<size_t>(c)].parent) {
        const ClassDesc& d = P.classes[static_cast<size_t>(c)];
        for (const auto& [method, routine] : d.methods)
            if (method == name && P.routines[static_cast<size_t>(routine)].nparams == argc + 1
                && std::find(d.vtable.begin(), d.vtable.end(), routine) != d.vtable.end())
                return routine;
    }
    ScriptObject* obj = scriptObject(block[1]);
    if (obj->hostClass)
        buildHostPart(h, *obj, name, block + 2, argc);
    else if (cls->inheritsFrom(u"EXCEPTION"))
        obj->message = hostExceptionMessage(hostAncestor(cls), name, block + 2, argc);
    else if (argc > 0)
        throw ScriptError("Class '" + toUtf8(cls->name) + "' has no constructor '" + toUtf8(name) + "' with "
                          + std::to_string(argc) + " parameters");
    return -1;
}

ScriptObject* VM::scriptPart(void* inst, int32_t cls)
{
    if (!hostParts_[static_cast<size_t>(cls)])
        return fromInstance(inst);
    return fromInstance(engine_.handles().owner(engine_.handles().find(inst)));
}

ScriptObject* VM::scriptObject(const Value& v)
{
    auto [inst, cls] = resolve(v);
    if (!cls || cls->scriptOwner != this)
        throw ScriptError("Invalid class typecast", "EInvalidCast");
    if (!hostParts_[static_cast<size_t>(cls->scriptClass)])
        return fromInstance(inst);
    const Value& o = v.type == VT::Ref ? *v.ref()->target : v;
    return fromInstance(engine_.handles().owner(static_cast<uint32_t>(o.i)));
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
