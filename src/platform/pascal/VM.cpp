#include "platform/pascal/VM.h"
#include "platform/pascal/HostRecords.h"

#include "platform/pascal/Engine.h"
#include "platform/pascal/PointerRecords.h"
#include "platform/pascal/ScriptPulse.h"

#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace pascal {

namespace {

constexpr size_t kStackSlots = 1 << 18;
constexpr size_t kMaxFrames = 200000;
constexpr size_t kMaxFrameCells = size_t(1) << 24;
constexpr size_t kEvaluatorConstants = 4096;
// Calls from the host into a script that come back into a script through the
// host (an event procedure whose work raises its own event) nest C++ frames
// the frame limit above does not see; this many ends them long before the
// thread's stack does.
constexpr int kMaxHostCallDepth = 64;
// Host calls into scripts now running (scripts run on one thread; the count is
// atomic because a stop request reads it from a signal handler or a watchdog).
std::atomic<int> scriptDepth{0};
// What the running script must attend to at its next loop turn or routine
// call: a stop (requestInterrupt) and/or a pulse (requestPulse). Set from
// outside while a script runs; cleared when the outermost call ends.
constexpr uint8_t kStopWanted = 1;
constexpr uint8_t kPulseWanted = 2;
std::atomic<uint8_t> attention{0};
std::function<void()> pulseHandler;

// Runs the pulse handler if a pulse was asked for; then tells whether a stop was.
bool attendAndStop()
{
    if (attention.fetch_and(static_cast<uint8_t>(~kPulseWanted), std::memory_order_relaxed) & kPulseWanted
        && pulseHandler)
        pulseHandler();
    return attention.load(std::memory_order_relaxed) & kStopWanted;
}
// Number of the outermost call now running; 0 when none.
std::atomic<uint32_t> runNumber{0};
std::atomic<uint32_t> lastRunNumber{0};

struct ScriptCall {
    ScriptCall()
    {
        if (scriptDepth.load(std::memory_order_relaxed) >= kMaxHostCallDepth)
            throw ScriptError("Stack overflow", "EStackOverflow");
        if (scriptDepth.fetch_add(1, std::memory_order_relaxed) == 0)
            runNumber.store(lastRunNumber.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    ~ScriptCall()
    {
        if (scriptDepth.fetch_sub(1, std::memory_order_relaxed) == 1) {
            runNumber.store(0, std::memory_order_relaxed);
            attention.store(0, std::memory_order_relaxed);
        }
    }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;
};

static_assert(std::atomic<uint8_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free
                  && std::atomic<uint32_t>::is_always_lock_free,
              "used from signal handlers");

[[noreturn]] void rangeError(int64_t idx)
{
    throw ScriptError("Index out of bounds (" + std::to_string(idx) + ")", "ERangeError");
}

int64_t ordinal(const Value& v)
{
    if (v.type == VT::Int || v.type == VT::Char || v.type == VT::Bool)
        return v.i;
    return toInt(v);
}

std::u16string_view text(const Value& v, std::u16string& tmp)
{
    if (v.type == VT::String)
        return v.strObj()->s;
    if (v.type == VT::Empty)
        return {};
    tmp = toStr(v);
    return tmp;
}

} // namespace

void requestInterrupt()
{
    if (scriptDepth.load(std::memory_order_relaxed) > 0)
        attention.fetch_or(kStopWanted, std::memory_order_relaxed);
}

void requestPulse()
{
    if (scriptDepth.load(std::memory_order_relaxed) > 0)
        attention.fetch_or(kPulseWanted, std::memory_order_relaxed);
}

void setPulseHandler(std::function<void()> handler)
{
    pulseHandler = std::move(handler);
}

uint32_t currentScriptRun()
{
    return runNumber.load(std::memory_order_relaxed);
}

VM::VM(Engine& engine, const Program& program)
    : engine_(engine), P(program)
{
    random.seed(5489u);
    // Evaluate adds constants later; the room is made now because references
    // to globals must never move.
    globals_.reserve(static_cast<size_t>(P.globalCount) + P.constants.size() + kEvaluatorConstants);
    globals_.resize(static_cast<size_t>(P.globalCount) + P.constants.size());
    for (int32_t g = 0; g < P.globalCount; ++g)
        globals_[static_cast<size_t>(g)] = makeValue(g < static_cast<int32_t>(P.globalTypes.size()) ? P.globalTypes[static_cast<size_t>(g)] : 0);
    for (size_t c = 0; c < P.constants.size(); ++c)
        globals_[static_cast<size_t>(P.globalCount) + c] = P.constants[c];
    frames_.reserve(1024);
}

VM::~VM()
{
    for (uint32_t h : excStack_)
        releaseException(h);
    // objects of the script's classes cannot outlive the classes
    std::vector<const ClassInfo*> classes;
    for (auto& c : classInfos_)
        classes.push_back(c.get());
    if (!classes.empty())
        engine_.handles().removeClasses(classes);
}

Value VM::makeValue(int32_t type) const
{
    if (type < 0 || type >= static_cast<int32_t>(P.types.size()))
        return Value();
    const TypeDesc& t = P.types[static_cast<size_t>(type)];
    switch (t.kind) {
    case TypeKind::Integer: case TypeKind::Enum: return Value::integer(0);
    case TypeKind::Float: return Value::real(0);
    case TypeKind::Date: return Value::date(0);
    case TypeKind::Currency: return Value::currency(0);
    case TypeKind::Boolean: return Value::boolean(false);
    case TypeKind::Char: return Value::chr(0);
    case TypeKind::Object: case TypeKind::Pointer: return Value::object(0);
    case TypeKind::Record: {
        auto* o = new RecObj;
        o->type = type;
        o->fields.reserve(t.fieldTypes.size());
        for (int32_t ft : t.fieldTypes)
            o->fields.push_back(makeValue(ft));
        Value r;
        r.h = o;
        r.type = VT::Record;
        return r;
    }
    case TypeKind::Array: {
        Value r = Value::array(t.low, static_cast<size_t>(t.high - t.low + 1));
        r.arr()->fixed = true;
        TypeKind ek = t.elem >= 0 && t.elem < static_cast<int32_t>(P.types.size()) ? P.types[static_cast<size_t>(t.elem)].kind : TypeKind::Variant;
        if (ek != TypeKind::String && ek != TypeKind::Variant && ek != TypeKind::DynArray)
            for (Value& item : r.arr()->items)
                item = makeValue(t.elem);
        return r;
    }
    default: return Value();
    }
}

void VM::syncConstants()
{
    if (static_cast<size_t>(P.globalCount) + P.constants.size() > globals_.capacity())
        throw ScriptError("Expression has too many constants");
    globals_.resize(static_cast<size_t>(P.globalCount) + P.constants.size());
    for (size_t c = 0; c < P.constants.size(); ++c)
        globals_[static_cast<size_t>(P.globalCount) + c] = P.constants[c];
}

void VM::link()
{
    builtins_.clear();
    for (auto& name : P.builtins) {
        int idx = builtinIndex(name);
        if (idx < 0)
            throw ScriptError("Unknown standard function '" + toUtf8(name) + "'");
        builtins_.push_back(builtinAt(idx).fn);
    }
    hostFns_.clear();
    for (auto& name : P.hostFuncs) {
        const HostFunction* f = engine_.findFunction(name);
        if (!f)
            throw ScriptError("Unknown function '" + toUtf8(name) + "'");
        hostFns_.push_back(f);
    }
    objects_.assign(P.names.size(), 0);
    routineCells_.assign(P.routines.size(), 0);
    for (size_t r = 0; r < P.routines.size(); ++r) {
        const RoutineInfo& ri = P.routines[r];
        for (int32_t i = std::max(0, ri.entry); i < ri.end && static_cast<size_t>(i) < P.code.size(); ++i) {
            const Instr& in = P.code[static_cast<size_t>(i)];
            if (in.op == Op::NEWARR || in.op == Op::NEWREC)
                routineCells_[r] = std::min(kMaxFrameCells + 1, routineCells_[r] + typeCells(in.b));
        }
    }
    linkClasses();
}

// How many values a fixed array or record of `type` holds, counted to just
// past the frame limit.
size_t VM::typeCells(int32_t type, int depth) const
{
    if (type < 0 || type >= static_cast<int32_t>(P.types.size()) || depth > 64)
        return 1;
    const TypeDesc& t = P.types[static_cast<size_t>(type)];
    if (t.kind == TypeKind::Array) {
        const size_t count = t.high >= t.low ? static_cast<size_t>(std::min<int64_t>(t.high - t.low + 1, INT64_MAX / 2)) : 0;
        const size_t each = typeCells(t.elem, depth + 1);
        return count > (kMaxFrameCells + 1) / std::max<size_t>(each, 1) ? kMaxFrameCells + 1 : count * each;
    }
    if (t.kind == TypeKind::Record) {
        size_t sum = 1;
        for (int32_t f : t.fieldTypes)
            sum = std::min(kMaxFrameCells + 1, sum + typeCells(f, depth + 1));
        return sum;
    }
    return 1;
}

uint32_t VM::objectHandle(int32_t nameIndex)
{
    uint32_t& h = objects_[static_cast<size_t>(nameIndex)];
    if (!h) {
        const uint32_t* found = engine_.findObject(P.names[static_cast<size_t>(nameIndex)]);
        if (!found)
            throw ScriptError("Unknown object '" + toUtf8(P.names[static_cast<size_t>(nameIndex)]) + "'");
        h = *found;
    }
    return h;
}

Value* VM::stackTop()
{
    // made on first use: a loaded or compiled program may never run
    if (!stack_) {
        stack_.reset(new Value[kStackSlots]);
        stackSize_ = kStackSlots;
    }
    if (frames_.empty())
        return stack_.get();
    const Frame& f = frames_.back();
    return f.base + P.routines[static_cast<size_t>(f.routine)].frameSize;
}

void VM::pushFrame(int32_t routine, Value* base)
{
    const RoutineInfo& ri = P.routines[static_cast<size_t>(routine)];
    const size_t cells = routineCells_[static_cast<size_t>(routine)];
    if (base + ri.frameSize > stack_.get() + stackSize_ || frames_.size() >= kMaxFrames
        || frameCells_ + cells > kMaxFrameCells)
        throw ScriptError("Stack overflow", "EStackOverflow");
    frameCells_ += cells;
    int32_t link = -1;
    if (ri.depth > 1 && !frames_.empty()) {
        int32_t f = static_cast<int32_t>(frames_.size()) - 1;
        int32_t d = P.routines[static_cast<size_t>(frames_[static_cast<size_t>(f)].routine)].depth;
        while (f >= 0 && d >= ri.depth) {
            f = frames_[static_cast<size_t>(f)].staticLink;
            --d;
        }
        link = f;
    }
    // locals are given their first values by the routine's own code
    frames_.push_back(Frame{P.code.data() + ri.entry, base, routine, link});
}

void VM::popFrame()
{
    const Frame& f = frames_.back();
    frameCells_ -= routineCells_[static_cast<size_t>(f.routine)];
    int32_t size = P.routines[static_cast<size_t>(f.routine)].frameSize;
    for (int32_t i = 1; i < size; ++i)
        if (f.base[i].isHeap())
            f.base[i].release();
    frames_.pop_back();
    // try blocks never outlive their frame
    while (!handlers_.empty() && handlers_.back().frame >= frames_.size())
        handlers_.pop_back();
}

void VM::runMain()
{
    ScriptCall nested;
    for (int32_t r = 0; r < P.mainCount; ++r) {
        size_t stop = frames_.size();
        pushFrame(r, stackTop());
        run(stop);
    }
}

Value VM::call(int32_t index, std::vector<Value>& args)
{
    ScriptCall nested;
    const RoutineInfo& ri = P.routines[static_cast<size_t>(index)];
    Value* base = stackTop();
    if (base + ri.frameSize + 1 > stack_.get() + stackSize_)
        throw ScriptError("Stack overflow", "EStackOverflow");
    // var parameters refer to the caller's array, so the values come back there
    // typed parameters get values of their type, whatever the host passed
    auto convert = [&](Value& v, int32_t i) {
        if (static_cast<size_t>(i) >= ri.paramTypes.size())
            return;
        TypeKind k = P.types[static_cast<size_t>(ri.paramTypes[static_cast<size_t>(i)])].kind;
        if (k == TypeKind::Integer || k == TypeKind::Enum) v = Value::integer(toInt(v));
        else if (k == TypeKind::Float) v = Value::real(toFloat(v));
        else if (k == TypeKind::String) v = Value::str(toStr(v));
        else if (k == TypeKind::Boolean) v = Value::boolean(toBool(v));
    };
    // var parameters refer into an array the VM owns, so no reference the
    // script keeps can outlive what it points to; values go back to args after
    Value held = Value::array(0, static_cast<size_t>(ri.nparams));
    for (int32_t i = 0; i < ri.nparams; ++i) {
        Value& slot = base[1 + i];
        bool byRef = static_cast<size_t>(i) < ri.varParams.size() && ri.varParams[static_cast<size_t>(i)];
        if (byRef) {
            if (static_cast<size_t>(i) >= args.size())
                args.resize(static_cast<size_t>(i) + 1);
            Value& cell = held.arr()->items[static_cast<size_t>(i)];
            cell = args[static_cast<size_t>(i)];
            convert(cell, i);
            auto* ref = new RefObj;
            ref->target = &cell;
            ref->owner = held.h;
            held.h->rc++;
            slot.clear();
            slot.h = ref;
            slot.type = VT::Ref;
        } else {
            slot = static_cast<size_t>(i) < args.size() ? args[static_cast<size_t>(i)] : Value();
            convert(slot, i);
        }
    }
    size_t stop = frames_.size();
    pushFrame(index, base);
    run(stop);
    for (int32_t i = 0; i < ri.nparams; ++i)
        if (static_cast<size_t>(i) < ri.varParams.size() && ri.varParams[static_cast<size_t>(i)])
            args[static_cast<size_t>(i)] = held.arr()->items[static_cast<size_t>(i)];
    Value result = std::move(base[0]);
    for (int32_t i = 0; i <= ri.nparams; ++i)
        base[i].clear();
    return ri.isFunction ? result : Value::null();
}

SourcePos VM::currentPos() const
{
    if (!lastPc_)
        return {};
    size_t i = static_cast<size_t>(lastPc_ - P.code.data());
    SourcePos pos = i < P.positions.size() ? P.positions[i] : SourcePos{};
    // a failure inside the library's own routines (s.ToInteger, Rect) is
    // shown where the script called them: each caller's frame keeps the
    // instruction after its call
    auto inLibrary = [&](const SourcePos& at) {
        return at.file > 0 && static_cast<size_t>(at.file) < P.files.size()
               && isLibraryFile(P.files[static_cast<size_t>(at.file)]);
    };
    for (size_t f = frames_.empty() ? 0 : frames_.size() - 1; f-- > 0 && inLibrary(pos);) {
        const size_t call = static_cast<size_t>(frames_[f].pc - P.code.data()) - 1;
        if (call < P.positions.size())
            pos = P.positions[call];
    }
    return pos;
}

uint32_t VM::newException(const std::u16string& message, const std::string& className, SourcePos pos)
{
    auto obj = std::make_shared<ExceptionObj>();
    obj->message = message;
    obj->pos = pos;
    const ClassInfo* cls = engine_.findClass(upper(ascii(className)));
    if (!cls || !cls->inheritsFrom(u"EXCEPTION"))
        cls = engine_.findClass(u"EXCEPTION");
    void* inst = obj.get();
    return engine_.handles().add(inst, cls, std::static_pointer_cast<void>(obj));
}

const ExceptionObj* VM::exceptionObject(uint32_t handle) const
{
    const ClassInfo* cls = engine_.handles().classOf(handle);
    if (!cls || !cls->inheritsFrom(u"EXCEPTION"))
        return nullptr;
    return static_cast<const ExceptionObj*>(engine_.handles().instance(handle));
}

void VM::releaseException(uint32_t handle)
{
    if (engine_.handles().instance(handle))
        engine_.handles().remove(handle);
}

// The error of a field reached in something that is not a record: through a
// nil pointer, an access violation as in compiled programs.
// Sets the first `left` elements of an array, nested arrays element by element.
static void fillLeaves(Value& v, const Value& with, int64_t& left)
{
    if (v.type != VT::Array)
        return;
    for (Value& item : v.arr()->items) {
        if (left <= 0)
            return;
        if (item.type == VT::Array && item.arr()->fixed) {
            fillLeaves(item, with, left);
        } else {
            item = with;
            --left;
        }
    }
}

static ScriptError notRecord(const Value& v)
{
    if (v.isNullish() || (v.type == VT::Object && v.i == 0))
        return ScriptError("Access violation: a nil pointer was dereferenced", "EAccessViolation");
    return ScriptError("Record expected");
}

Value callDeclared(const MethodInfo& m, CallContext& ctx)
{
    size_t declared = m.sig.params.size();
    size_t given = static_cast<size_t>(ctx.argc);
    if (given == declared)
        return m.handler(ctx);
    if (given > declared)
        throw ScriptError("Too many actual parameters for '" + toUtf8(m.sig.name) + "'");
    if (ctx.argc < m.sig.minArgs())
        throw ScriptError("Not enough actual parameters for '" + toUtf8(m.sig.name) + "'");
    std::vector<Value> full(ctx.args, ctx.args + given);
    for (size_t i = given; i < declared; ++i)
        full.push_back(m.sig.params[i].defaultValue);
    CallContext inner{ctx.engine, ctx.instance, ctx.cls, ctx.name, full.data(), static_cast<int>(declared)};
    Value r = m.handler(inner);
    std::copy(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(given), ctx.args);
    return r;
}

namespace {

} // namespace

bool VM::dispatch(uint32_t exc, size_t stopFrames, const Instr*& pc, Value*& base)
{
    if (handlers_.empty() || handlers_.back().frame < stopFrames) {
        while (frames_.size() > stopFrames)
            popFrame();
        return false;
    }
    Handler h = handlers_.back();
    handlers_.pop_back();
    while (frames_.size() > h.frame + 1)
        popFrame();
    while (excStack_.size() > h.excDepth) {
        if (excStack_.back() != exc)
            releaseException(excStack_.back());
        excStack_.pop_back();
    }
    excStack_.push_back(exc);
    base = frames_.back().base;
    pc = P.code.data() + h.target;
    return true;
}

std::pair<void*, const ClassInfo*> VM::resolve(const Value& obj)
{
    const Value& o = obj.type == VT::Ref ? *obj.ref()->target : obj;
    if (o.type != VT::Object) {
        if (o.isNullish())
            throw ScriptError("Object reference is nil", "EAccessViolation");
        throw ScriptError(std::string("Object expected, found ") + typeName(o.type), "EInvalidCast");
    }
    uint32_t h = static_cast<uint32_t>(o.i);
    if (h == 0)
        throw ScriptError("Object reference is nil", "EAccessViolation");
    void* inst = engine_.handles().instance(h);
    if (!inst)
        throw ScriptError("Object has been freed", "EAccessViolation");
    return {inst, engine_.handles().classOf(h)};
}

Value VM::getProperty(const Value& obj, const std::u16string& name)
{
    auto [inst, cls] = resolve(obj);
    if (cls) {
        if (const PropertyInfo* p = cls->findProperty(name))
            return p->getter(inst, cls, name);
        if (const MethodInfo* m = cls->findMethod(name)) {
            CallContext ctx{engine_, inst, cls, name, nullptr, 0};
            return callDeclared(*m, ctx);
        }
    }
    if (name == u"CLASSNAME")
        return Value::str(cls ? cls->name : u"TObject");
    if (name == u"FREE" || name == u"DESTROY") {
        invoke(obj, name, nullptr, 0);
        return Value();
    }
    throw ScriptError("Unknown member '" + toUtf8(name) + "' of class '" + toUtf8(cls ? cls->name : u"TObject") + "'");
}

void VM::setProperty(const Value& obj, const std::u16string& name, const Value& v)
{
    auto [inst, cls] = resolve(obj);
    if (cls) {
        if (const PropertyInfo* p = cls->findProperty(name)) {
            if (!p->setter)
                throw ScriptError("Property '" + toUtf8(p->name) + "' is read-only");
            p->setter(inst, cls, name, v);
            return;
        }
        if (const EventBinder* ev = cls->findEvent(name)) {
            // nil, '' and '0' clear the handler; otherwise the value names a routine
            std::u16string proc;
            if (v.type == VT::String || v.type == VT::Char)
                proc = toStr(v);
            else if (v.type == VT::Array || (v.type == VT::Int && v.i != 0))
                proc = eventName(v);
            if (proc == u"0")
                proc.clear();
            (*ev)(inst, name, proc);
            return;
        }
    }
    throw ScriptError("Unknown member '" + toUtf8(name) + "' of class '" + toUtf8(cls ? cls->name : u"TObject") + "'");
}

Value VM::invokeHost(const Value& obj, const std::u16string& name, Value* args, int argc)
{
    auto [inst, cls] = resolve(obj);
    while (cls && cls->scriptClass >= 0)
        cls = cls->ancestor;
    if (const MethodInfo* m = cls ? cls->findMethod(name) : nullptr) {
        CallContext ctx{engine_, inst, cls, name, args, argc};
        return callDeclared(*m, ctx);
    }
    // `inherited Create(...)`: the host object is made again with these arguments
    ScriptObject* o = scriptObject(obj);
    if (o->hostClass && o->hostClass->findConstructor(name)) {
        const Value& v = obj.type == VT::Ref ? *obj.ref()->target : obj;
        buildHostPart(static_cast<uint32_t>(v.i), *o, name, args, argc);
        return Value();
    }
    if (name == u"CREATE")
        return Value();
    throw ScriptError("Unknown member '" + toUtf8(name) + "' of class '" + toUtf8(cls ? cls->name : u"TObject") + "'");
}

Value VM::invoke(const Value& obj, const std::u16string& name, Value* args, int argc)
{
    if (name.starts_with(kHostMemberPrefix))
        return invokeHost(obj, name.substr(kHostMemberPrefix.size()), args, argc);
    auto [inst, cls] = resolve(obj);
    if (name == u"FREE" || name == u"DESTROY") {
        if (cls) {
            if (const MethodInfo* m = cls->findMethod(name)) {
                CallContext ctx{engine_, inst, cls, name, args, argc};
                return callDeclared(*m, ctx);
            }
            // Free of a script object known only at run time (a TObject
            // variable, a list's item) runs its destructor first, as a virtual Destroy does
            static const std::u16string destroy = u"DESTROY";
            if (const MethodInfo* m = cls->scriptOwner == this ? cls->findMethod(destroy) : nullptr) {
                CallContext ctx{engine_, inst, cls, destroy, nullptr, 0};
                callDeclared(*m, ctx);
            }
        }
        uint32_t h = static_cast<uint32_t>((obj.type == VT::Ref ? *obj.ref()->target : obj).i);
        // a script object frees its host object itself when its handle goes
        const ClassInfo* owner = cls && cls->scriptOwner == this ? nullptr : cls;
        while (owner && !owner->destroy)
            owner = owner->ancestor;
        if (owner)
            owner->destroy(inst);
        engine_.handles().remove(h);
        return Value();
    }
    if (cls) {
        if (const MethodInfo* m = cls->findMethod(name)) {
            CallContext ctx{engine_, inst, cls, name, args, argc};
            return callDeclared(*m, ctx);
        }
        size_t dot = name.rfind(u'.');
        if (dot != std::u16string::npos) {
            std::u16string prop = name.substr(0, dot);
            const IndexPropertyInfo* ip = prop == u"[]" ? cls->findDefaultProperty() : cls->findIndexProperty(prop);
            if (ip) {
                size_t wanted = ip->indexTypes.size() + (name.substr(dot) == u".SET" ? 1 : 0);
                if (static_cast<size_t>(argc) != wanted)
                    throw ScriptError("Wrong number of indexes for '" + toUtf8(ip->name) + "'");
                std::u16string full = upper(ip->name) + name.substr(dot);
                CallContext ctx{engine_, inst, cls, full, args, argc};
                return ip->handler(ctx);
            }
            // Obj.Items[i] on a plain property holding an array or object
            if (prop != u"[]" && name.substr(dot) == u".GET" && argc >= 1) {
                Value v = getProperty(obj, prop);
                for (int i = 0; i < argc; ++i) {
                    if (v.type == VT::Array) {
                        int64_t k = ordinal(args[i]) - v.arr()->low;
                        if (k < 0 || k >= static_cast<int64_t>(v.arr()->items.size()))
                            rangeError(ordinal(args[i]));
                        Value next = v.arr()->items[static_cast<size_t>(k)];
                        v = next;
                    } else if (v.type == VT::Object) {
                        v = invoke(v, u"[].GET", &args[i], 1);
                    } else {
                        throw ScriptError("Array type required");
                    }
                }
                return v;
            }
        }
        if (argc == 0 && cls->findProperty(name))
            return getProperty(obj, name);
    }
    if (name == u"CLASSNAME")
        return Value::str(cls ? cls->name : u"TObject");
    if (name.rfind(u"[].", 0) == 0)
        throw ScriptError("Class '" + toUtf8(cls ? cls->name : u"TObject") + "' has no default property");
    throw ScriptError("Unknown method '" + toUtf8(name) + "' of class '" + toUtf8(cls ? cls->name : u"TObject") + "'");
}

// ---- the interpreter loop ---------------------------------------------------

void VM::run(size_t stopFrames)
{
    const Instr* code = P.code.data();
    const Instr* pc = frames_.back().pc;
    Value* base = frames_.back().base;
    Value* G = globals_.data();
    std::u16string tmp1, tmp2;
    const Instr* ip = nullptr;
    // one label per instruction, in the order of the opcode list
#define PASCAL_LABEL(name, a, b, c) &&L_##name,
    static const void* const kLabels[] = {PASCAL_OPCODES(PASCAL_LABEL) &&L_Count_};
#undef PASCAL_LABEL

#define R(x) ((x) >= 0 ? base[(x)] : G[~(x)])
// Threaded dispatch: each instruction jumps straight to the next one's code.
#define DISPATCH() do { ip = pc++; goto *kLabels[static_cast<size_t>(ip->op)]; } while (0)
// Every loop turn passes a backward jump, so a stop or pulse request is seen there.
#define JUMP(target)                                                                  \
    do {                                                                              \
        pc = code + (target);                                                         \
        if (pc <= ip && attention.load(std::memory_order_relaxed) && attendAndStop()) {\
            lastPc_ = ip;                                                             \
            throw Interrupted{};                                                      \
        }                                                                             \
    } while (0)

    for (;;) {
        try {
            DISPATCH();
        // a plain goto leaves blocks with their locals destroyed; a computed one would not
        next:
            DISPATCH();
            L_MOVE: R(ip->a) = R(ip->b); DISPATCH();
            L_COPY: R(ip->a) = deepCopy(R(ip->b)); DISPATCH();
            L_LOADI: R(ip->a).setInt(ip->b); DISPATCH();
            L_LOADNIL: { Value& d = R(ip->a); d.clear(); d.type = VT::Object; d.i = 0; DISPATCH(); }
            L_ADDI: R(ip->a).setInt(static_cast<int64_t>(static_cast<uint64_t>(R(ip->b).i) + static_cast<uint64_t>(R(ip->c).i))); DISPATCH();
            L_SUBI: R(ip->a).setInt(static_cast<int64_t>(static_cast<uint64_t>(R(ip->b).i) - static_cast<uint64_t>(R(ip->c).i))); DISPATCH();
            L_MULI: R(ip->a).setInt(static_cast<int64_t>(static_cast<uint64_t>(R(ip->b).i) * static_cast<uint64_t>(R(ip->c).i))); DISPATCH();
            L_DIVI: L_MODI: {
                int64_t x = R(ip->b).i, y = R(ip->c).i;
                if (y == 0)
                    throw ScriptError("Division by zero", "EDivByZero");
                int64_t r = y == -1 ? (ip->op == Op::DIVI ? static_cast<int64_t>(0 - static_cast<uint64_t>(x)) : 0)
                                    : (ip->op == Op::DIVI ? x / y : x % y);
                R(ip->a).setInt(r);
                DISPATCH();
            }
            L_ANDI: R(ip->a).setInt(R(ip->b).i & R(ip->c).i); DISPATCH();
            L_ORI: R(ip->a).setInt(R(ip->b).i | R(ip->c).i); DISPATCH();
            L_XORI: R(ip->a).setInt(R(ip->b).i ^ R(ip->c).i); DISPATCH();
            L_SHLI: { int64_t s = R(ip->c).i; R(ip->a).setInt(s < 0 || s >= 64 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(R(ip->b).i) << s)); DISPATCH(); }
            L_SHRI: { int64_t s = R(ip->c).i; R(ip->a).setInt(s < 0 || s >= 64 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(R(ip->b).i) >> s)); DISPATCH(); }
            L_ADDIK: {
                Value& d = R(ip->a);
                const Value& s = R(ip->b);
                if (&d == &s && (d.type == VT::Int || d.type == VT::Char)) d.i = static_cast<int64_t>(static_cast<uint64_t>(d.i) + static_cast<uint64_t>(static_cast<int64_t>(ip->c)));
                else d.setInt(static_cast<int64_t>(static_cast<uint64_t>(s.i) + static_cast<uint64_t>(static_cast<int64_t>(ip->c))));
                DISPATCH();
            }
            L_NEGI: R(ip->a).setInt(static_cast<int64_t>(0 - static_cast<uint64_t>(R(ip->b).i))); DISPATCH();
            L_NOTI: R(ip->a).setInt(~R(ip->b).i); DISPATCH();
            L_NOTB: R(ip->a).setBool(R(ip->b).i == 0); DISPATCH();
            L_ADDF: R(ip->a).setDouble(R(ip->b).d + R(ip->c).d); DISPATCH();
            L_SUBF: R(ip->a).setDouble(R(ip->b).d - R(ip->c).d); DISPATCH();
            L_MULF: R(ip->a).setDouble(R(ip->b).d * R(ip->c).d); DISPATCH();
            L_DIVF: {
                double y = R(ip->c).d;
                if (y == 0)
                    throw ScriptError("Floating point division by zero", "EZeroDivide");
                R(ip->a).setDouble(R(ip->b).d / y);
                DISPATCH();
            }
            L_NEGF: R(ip->a).setDouble(-R(ip->b).d); DISPATCH();
            L_EQI: R(ip->a).setBool(R(ip->b).i == R(ip->c).i); DISPATCH();
            L_NEI: R(ip->a).setBool(R(ip->b).i != R(ip->c).i); DISPATCH();
            L_LTI: R(ip->a).setBool(R(ip->b).i < R(ip->c).i); DISPATCH();
            L_LEI: R(ip->a).setBool(R(ip->b).i <= R(ip->c).i); DISPATCH();
            L_GTI: R(ip->a).setBool(R(ip->b).i > R(ip->c).i); DISPATCH();
            L_GEI: R(ip->a).setBool(R(ip->b).i >= R(ip->c).i); DISPATCH();
            L_EQF: R(ip->a).setBool(R(ip->b).d == R(ip->c).d); DISPATCH();
            L_NEF: R(ip->a).setBool(R(ip->b).d != R(ip->c).d); DISPATCH();
            L_LTF: R(ip->a).setBool(R(ip->b).d < R(ip->c).d); DISPATCH();
            L_LEF: R(ip->a).setBool(R(ip->b).d <= R(ip->c).d); DISPATCH();
            L_GTF: R(ip->a).setBool(R(ip->b).d > R(ip->c).d); DISPATCH();
            L_GEF: R(ip->a).setBool(R(ip->b).d >= R(ip->c).d); DISPATCH();
            L_EQS: L_NES: L_LTS: L_LES: L_GTS: L_GES: {
                int c = text(R(ip->b), tmp1).compare(text(R(ip->c), tmp2));
                bool r = false;
                switch (ip->op) {
                case Op::EQS: r = c == 0; break;
                case Op::NES: r = c != 0; break;
                case Op::LTS: r = c < 0; break;
                case Op::LES: r = c <= 0; break;
                case Op::GTS: r = c > 0; break;
                default: r = c >= 0; break;
                }
                R(ip->a).setBool(r);
                DISPATCH();
            }
            L_CONCAT: {
                std::u16string_view x = text(R(ip->b), tmp1), y = text(R(ip->c), tmp2);
                std::u16string s;
                s.reserve(x.size() + y.size());
                s.append(x);
                s.append(y);
                R(ip->a) = Value::str(std::move(s));
                goto next;
            }
            L_APPEND: L_APPENDREF: {
                Value& slot = R(ip->a);
                Value& d = ip->op == Op::APPENDREF && slot.type == VT::Ref ? *slot.ref()->target : slot;
                const Value& s = R(ip->b);
                if (s.type == VT::Char) {
                    mutableStr(d).push_back(static_cast<char16_t>(s.i));
                } else {
                    std::u16string_view v = text(s, tmp1);
                    if (!v.empty())
                        mutableStr(d).append(v);
                }
                DISPATCH();
            }
            L_VADD: R(ip->a) = variantOp(BinOp::Add, R(ip->b), R(ip->c)); DISPATCH();
            L_VSUB: R(ip->a) = variantOp(BinOp::Sub, R(ip->b), R(ip->c)); DISPATCH();
            L_VMUL: R(ip->a) = variantOp(BinOp::Mul, R(ip->b), R(ip->c)); DISPATCH();
            L_VDIV: R(ip->a) = variantOp(BinOp::Div, R(ip->b), R(ip->c)); DISPATCH();
            L_VIDIV: R(ip->a) = variantOp(BinOp::IntDiv, R(ip->b), R(ip->c)); DISPATCH();
            L_VMOD: R(ip->a) = variantOp(BinOp::Mod, R(ip->b), R(ip->c)); DISPATCH();
            L_VAND: R(ip->a) = variantOp(BinOp::And, R(ip->b), R(ip->c)); DISPATCH();
            L_VOR: R(ip->a) = variantOp(BinOp::Or, R(ip->b), R(ip->c)); DISPATCH();
            L_VXOR: R(ip->a) = variantOp(BinOp::Xor, R(ip->b), R(ip->c)); DISPATCH();
            L_VSHL: R(ip->a) = variantOp(BinOp::Shl, R(ip->b), R(ip->c)); DISPATCH();
            L_VSHR: R(ip->a) = variantOp(BinOp::Shr, R(ip->b), R(ip->c)); DISPATCH();
            L_VEQ: R(ip->a) = variantOp(BinOp::Eq, R(ip->b), R(ip->c)); DISPATCH();
            L_VNE: R(ip->a) = variantOp(BinOp::Ne, R(ip->b), R(ip->c)); DISPATCH();
            L_VLT: R(ip->a) = variantOp(BinOp::Lt, R(ip->b), R(ip->c)); DISPATCH();
            L_VLE: R(ip->a) = variantOp(BinOp::Le, R(ip->b), R(ip->c)); DISPATCH();
            L_VGT: R(ip->a) = variantOp(BinOp::Gt, R(ip->b), R(ip->c)); DISPATCH();
            L_VGE: R(ip->a) = variantOp(BinOp::Ge, R(ip->b), R(ip->c)); DISPATCH();
            L_VIN: R(ip->a) = variantOp(BinOp::In, R(ip->b), R(ip->c)); DISPATCH();
            L_VNEG: R(ip->a) = variantNeg(R(ip->b)); DISPATCH();
            L_VNOT: R(ip->a) = variantNot(R(ip->b)); DISPATCH();
            L_CVT: {
                const Value& s = R(ip->b);
                Value v;
                switch (static_cast<Conv>(ip->c)) {
                case Conv::Int: v = Value::integer(s.type == VT::Bool ? (s.i ? 1 : 0) : toInt(s)); break;
                case Conv::Float: v = Value::real(toFloat(s)); break;
                case Conv::Single: v = Value::real(static_cast<float>(toFloat(s))); break;
                case Conv::Date: v = Value::date(toFloat(s)); break;
                case Conv::Str: v = Value::str(toStr(s)); break;
                case Conv::Bool: v = Value::boolean(toBool(s)); break;
                case Conv::Char: v = Value::chr(toChar(s)); break;
                case Conv::Currency: v = Value::currency(toCurrency(s)); break;
                case Conv::Object:
                    if (s.type == VT::Object) v = s;
                    else if (s.isNullish()) v = Value::object(0);
                    else if (s.type == VT::Int && s.i >= 0 && s.i <= UINT32_MAX) v = Value::object(static_cast<uint32_t>(s.i));
                    else throw ScriptError(std::string("Object expected, found ") + typeName(s.type), "EInvalidCast");
                    break;
                default: v = s; break;
                }
                R(ip->a) = std::move(v);
                goto next;
            }
            L_JMP: JUMP(ip->a); DISPATCH();
            L_JT: if (R(ip->a).i != 0 && R(ip->a).type != VT::Empty) JUMP(ip->b); DISPATCH();
            L_JF: {
                const Value& c = R(ip->a);
                bool t = c.type == VT::Bool || c.type == VT::Int ? c.i != 0 : toBool(c);
                if (!t) JUMP(ip->b);
                DISPATCH();
            }
            L_JLTI: if (R(ip->a).i < R(ip->b).i) JUMP(ip->c); DISPATCH();
            L_JGEI: if (R(ip->a).i >= R(ip->b).i) JUMP(ip->c); DISPATCH();
            L_JEQI: if (R(ip->a).i == R(ip->b).i) JUMP(ip->c); DISPATCH();
            L_JNEI: if (R(ip->a).i != R(ip->b).i) JUMP(ip->c); DISPATCH();
            L_JLEI: if (R(ip->a).i <= R(ip->b).i) JUMP(ip->c); DISPATCH();
            L_JGTI: if (R(ip->a).i > R(ip->b).i) JUMP(ip->c); DISPATCH();
            L_JLTF: if (R(ip->a).d < R(ip->b).d) JUMP(ip->c); DISPATCH();
            L_JGEF: if (R(ip->a).d >= R(ip->b).d) JUMP(ip->c); DISPATCH();
            L_JEQF: if (R(ip->a).d == R(ip->b).d) JUMP(ip->c); DISPATCH();
            L_JNEF: if (R(ip->a).d != R(ip->b).d) JUMP(ip->c); DISPATCH();
            L_JLEF: if (R(ip->a).d <= R(ip->b).d) JUMP(ip->c); DISPATCH();
            L_JGTF: if (R(ip->a).d > R(ip->b).d) JUMP(ip->c); DISPATCH();
            L_FORI: { Value& v = R(ip->a); if (v.i < R(ip->b).i) { ++v.i; JUMP(ip->c); } DISPATCH(); }
            L_FORDI: { Value& v = R(ip->a); if (v.i > R(ip->b).i) { --v.i; JUMP(ip->c); } DISPATCH(); }
            L_NEWARR: L_NEWREC: R(ip->a) = makeValue(ip->b); DISPATCH();
            L_NEWPTR:
                R(ip->a) = makeValue(ip->b);
                if (R(ip->a).type == VT::Record)
                    markPointerRecord(*R(ip->a).rec());
                DISPATCH();
            L_NEWSET: R(ip->a) = Value::emptySet(); DISPATCH();
            L_SETINC: {
                Value& s = R(ip->a);
                int64_t e = ordinal(R(ip->b));
                if (s.type == VT::Set && e >= 0 && e < 256) s.set()->bits.set(static_cast<size_t>(e));
                DISPATCH();
            }
            L_SETRNG: {
                Value& s = R(ip->a);
                int64_t lo = std::max<int64_t>(0, ordinal(R(ip->b))), hi = std::min<int64_t>(255, ordinal(R(ip->c)));
                if (s.type == VT::Set)
                    for (int64_t e = lo; e <= hi; ++e) s.set()->bits.set(static_cast<size_t>(e));
                DISPATCH();
            }
            L_GETIDX: {
                const Value& a = R(ip->b);
                int64_t idx = ordinal(R(ip->c));
                if (a.type == VT::Array) {
                    int64_t k = idx - a.arr()->low;
                    if (k < 0 || k >= static_cast<int64_t>(a.arr()->items.size())) rangeError(idx);
                    R(ip->a) = a.arr()->items[static_cast<size_t>(k)];
                } else if (a.type == VT::String || a.type == VT::Char) {
                    std::u16string_view s = text(a, tmp1);
                    if (idx < 1 || idx > static_cast<int64_t>(s.size())) rangeError(idx);
                    R(ip->a) = Value::chr(s[static_cast<size_t>(idx - 1)]);
                } else if (a.type == VT::Object) {
                    Value arg = R(ip->c);
                    R(ip->a) = invoke(a, u"[].GET", &arg, 1);
                } else if (a.isNullish()) {
                    rangeError(idx);
                } else {
                    throw ScriptError("Array type required");
                }
                goto next;
            }
            L_SETIDX: {
                Value& a = R(ip->a);
                int64_t idx = ordinal(R(ip->b));
                if (a.type == VT::Array) {
                    int64_t k = idx - a.arr()->low;
                    if (k < 0 || k >= static_cast<int64_t>(a.arr()->items.size())) rangeError(idx);
                    a.arr()->items[static_cast<size_t>(k)] = R(ip->c);
                } else if (a.type == VT::Object) {
                    Value args[2] = {R(ip->b), R(ip->c)};
                    invoke(a, u"[].SET", args, 2);
                } else if (a.isNullish()) {
                    rangeError(idx);
                } else {
                    throw ScriptError("Array type required");
                }
                goto next;
            }
            L_GETCH: {
                std::u16string_view s = text(R(ip->b), tmp1);
                int64_t idx = ordinal(R(ip->c));
                if (idx < 1 || idx > static_cast<int64_t>(s.size())) rangeError(idx);
                R(ip->a) = Value::chr(s[static_cast<size_t>(idx - 1)]);
                DISPATCH();
            }
            L_SETCH: {
                Value& sv = R(ip->a);
                int64_t idx = ordinal(R(ip->b));
                char16_t c = toChar(R(ip->c));
                int64_t len = sv.type == VT::String ? static_cast<int64_t>(sv.strObj()->s.size()) : static_cast<int64_t>(toStr(sv).size());
                if (idx < 1 || idx > len) rangeError(idx);
                mutableStr(sv)[static_cast<size_t>(idx - 1)] = c;
                DISPATCH();
            }
            L_GETFLD: {
                const Value& r = R(ip->b);
                if (r.type != VT::Record || ip->c < 0 || static_cast<size_t>(ip->c) >= r.rec()->fields.size())
                    throw notRecord(r);
                R(ip->a) = r.rec()->fields[static_cast<size_t>(ip->c)];
                DISPATCH();
            }
            L_SETFLD: {
                Value& r = R(ip->a);
                if (r.type != VT::Record || ip->b < 0 || static_cast<size_t>(ip->b) >= r.rec()->fields.size())
                    throw notRecord(r);
                r.rec()->fields[static_cast<size_t>(ip->b)] = R(ip->c);
                DISPATCH();
            }
            L_MKREF: L_MKREFIDX: L_MKREFFLD: {
                auto* ref = new RefObj;
                Value holder;
                holder.h = ref;
                holder.type = VT::Ref;
                if (ip->op == Op::MKREF) {
                    Value& t = R(ip->b);
                    if (t.type == VT::Ref) { R(ip->a) = t; goto next; }
                    ref->target = &t;
                } else if (ip->op == Op::MKREFIDX) {
                    Value& a = R(ip->b);
                    int64_t idx = ordinal(R(ip->c));
                    if (a.type != VT::Array) {
                        if (a.isNullish()) rangeError(idx);
                        throw ScriptError("Array type required");
                    }
                    int64_t k = idx - a.arr()->low;
                    if (k < 0 || k >= static_cast<int64_t>(a.arr()->items.size())) rangeError(idx);
                    ref->target = &a.arr()->items[static_cast<size_t>(k)];
                    ref->owner = a.h;
                    a.h->rc++;
                } else {
                    Value& r = R(ip->b);
                    if (r.type != VT::Record || ip->c < 0 || static_cast<size_t>(ip->c) >= r.rec()->fields.size())
                        throw ScriptError("Record expected");
                    ref->target = &r.rec()->fields[static_cast<size_t>(ip->c)];
                    ref->owner = r.h;
                    r.h->rc++;
                }
                R(ip->a) = std::move(holder);
                goto next;
            }
            L_LOADREF: {
                const Value& r = R(ip->b);
                if (r.type == VT::Ref) { Value v = *r.ref()->target; R(ip->a) = std::move(v); }
                else R(ip->a) = r;
                goto next;
            }
            L_STOREREF: {
                Value& r = R(ip->a);
                if (r.type == VT::Ref) *r.ref()->target = R(ip->b);
                else r = R(ip->b);
                DISPATCH();
            }
            L_GETOUT: L_SETOUT: L_MKREFOUT: {
                int32_t levels = ip->op == Op::SETOUT ? ip->a : ip->b;
                int32_t slot = ip->op == Op::SETOUT ? ip->b : ip->c;
                int32_t f = static_cast<int32_t>(frames_.size()) - 1;
                for (int32_t i = 0; i < levels && f >= 0; ++i)
                    f = frames_[static_cast<size_t>(f)].staticLink;
                if (f < 0 || slot < 0 || slot >= P.routines[static_cast<size_t>(frames_[static_cast<size_t>(f)].routine)].frameSize)
                    throw ScriptError("Invalid access to an enclosing routine's variable");
                Value& target = frames_[static_cast<size_t>(f)].base[slot];
                if (ip->op == Op::GETOUT) {
                    R(ip->a) = target;
                } else if (ip->op == Op::SETOUT) {
                    target = R(ip->c);
                } else if (target.type == VT::Ref) {
                    R(ip->a) = target;
                } else {
                    auto* ref = new RefObj;
                    ref->target = &target;
                    Value holder;
                    holder.h = ref;
                    holder.type = VT::Ref;
                    R(ip->a) = std::move(holder);
                }
                goto next;
            }
            L_CALL: {
                frames_.back().pc = pc;
                lastPc_ = pc - 1;
                if (attention.load(std::memory_order_relaxed) && attendAndStop()) {
                    lastPc_ = pc - 1;
                    throw Interrupted{};
                }
                pushFrame(ip->b, base + ip->a);
                base = frames_.back().base;
                pc = frames_.back().pc;
                DISPATCH();
            }
            L_CALLB: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                builtins_[static_cast<size_t>(ip->b)](*this, &base[ip->a], ip->c);
                DISPATCH();
            }
            L_CALLH: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                const HostFunction* f = hostFns_[static_cast<size_t>(ip->b)];
                CallContext ctx{engine_, nullptr, nullptr, P.hostFuncs[static_cast<size_t>(ip->b)], &base[ip->a + 1], ip->c};
                Value r = ip->c == static_cast<int32_t>(f->sig.params.size()) ? f->handler(ctx)
                                                                             : callDeclared(MethodInfo{f->sig, f->handler}, ctx);
                base[ip->a] = std::move(r);
                goto next;
            }
            L_CALLM: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                Value obj = base[ip->a + 1];
                Value r = invoke(obj, P.names[static_cast<size_t>(ip->b)], &base[ip->a + 2], ip->c);
                base[ip->a] = std::move(r);
                goto next;
            }
            L_GETPROP: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                Value obj = R(ip->b);
                Value r = getProperty(obj, P.names[static_cast<size_t>(ip->c)]);
                R(ip->a) = std::move(r);
                goto next;
            }
            L_SETPROP: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                Value obj = R(ip->a);
                setProperty(obj, P.names[static_cast<size_t>(ip->b)], R(ip->c));
                goto next;
            }
            L_CTOR: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                const std::u16string& full = P.names[static_cast<size_t>(ip->b)];
                size_t dot = full.find(u'.');
                std::u16string clsName = full.substr(0, dot), ctorName = dot == std::u16string::npos ? u"CREATE" : full.substr(dot + 1);
                const ClassInfo* cls = engine_.findClass(clsName);
                if (!cls)
                    throw ScriptError("Unknown class '" + toUtf8(clsName) + "'");
                const MethodInfo* m = cls->findConstructor(ctorName);
                if (!m) m = cls->findMethod(ctorName);
                if (!m)
                    throw ScriptError("Unknown constructor '" + toUtf8(ctorName) + "' of class '" + toUtf8(cls->name) + "'");
                CallContext ctx{engine_, nullptr, cls, ctorName, &base[ip->a + 1], ip->c};
                Value r = callDeclared(*m, ctx);
                base[ip->a] = std::move(r);
                goto next;
            }
            L_GETOBJ: R(ip->a) = Value::object(objectHandle(ip->b)); DISPATCH();
            L_RET: {
                popFrame();
                if (frames_.size() <= stopFrames)
                    return;
                base = frames_.back().base;
                pc = frames_.back().pc;
                DISPATCH();
            }
            L_TRY: L_TRYF:
                handlers_.push_back(Handler{frames_.size() - 1, ip->a, excStack_.size()});
                DISPATCH();
            L_POPTRY:
                if (!handlers_.empty()) handlers_.pop_back();
                DISPATCH();
            L_RAISE: {
                lastPc_ = pc - 1;
                const Value& v = R(ip->a);
                if (v.type == VT::Object && v.i != 0) {
                    uint32_t h = static_cast<uint32_t>(v.i);
                    if (const ExceptionObj* e = exceptionObject(h)) {
                        const_cast<ExceptionObj*>(e)->pos = currentPos();
                        throw Thrown{h};
                    }
                    throw ScriptError("Raised object is not an exception", "EInvalidCast");
                }
                throw ScriptError(toUtf8(toStr(v)));
            }
            L_RERAISE:
                lastPc_ = pc - 1;
                if (excStack_.empty())
                    throw ScriptError("Re-raising an exception only works in an exception handler");
                throw Thrown{excStack_.back()};
            L_ENDFIN: {
                if (excStack_.empty())
                    throw ScriptError("No exception to re-raise");
                uint32_t h = excStack_.back();
                excStack_.pop_back();
                throw Thrown{h};
            }
            L_ENDEXC:
                if (!excStack_.empty()) {
                    releaseException(excStack_.back());
                    excStack_.pop_back();
                }
                DISPATCH();
            L_GETEXC: R(ip->a) = Value::object(excStack_.empty() ? 0 : excStack_.back()); DISPATCH();
            L_ISCLASS: L_ASCLASS: {
                const Value& v = R(ip->b);
                const std::u16string& cls = P.names[static_cast<size_t>(ip->c)];
                bool is = false;
                if (v.type == VT::Object && v.i != 0) {
                    const ClassInfo* c = engine_.handles().classOf(static_cast<uint32_t>(v.i));
                    is = c ? c->inheritsFrom(cls) : cls == u"TOBJECT";
                }
                if (ip->op == Op::ISCLASS) {
                    R(ip->a).setBool(is);
                } else {
                    if (!is && !(v.type == VT::Object && v.i == 0) && !v.isNullish())
                        throw ScriptError("Invalid class typecast", "EInvalidCast");
                    R(ip->a) = v;
                }
                DISPATCH();
            }
            L_LEN: {
                const Value& v = R(ip->b);
                int64_t n = 0;
                if (v.type == VT::String) n = static_cast<int64_t>(v.strObj()->s.size());
                else if (v.type == VT::Array) n = static_cast<int64_t>(v.arr()->items.size());
                else if (v.type == VT::Char) n = 1;
                else if (v.type == VT::Object && v.i == 0) n = 0;
                else if (!v.isNullish()) n = static_cast<int64_t>(toStr(v).size());
                R(ip->a).setInt(n);
                DISPATCH();
            }
            L_NEWOBJ: lastPc_ = pc - 1; R(ip->a) = Value::object(newObject(ip->b)); DISPATCH();
            L_GETOF: {
                lastPc_ = pc - 1;
                ScriptObject* o = scriptObject(R(ip->b));
                if (static_cast<size_t>(ip->c) >= o->fields.size())
                    throw ScriptError("Invalid class typecast", "EInvalidCast");
                R(ip->a) = o->fields[static_cast<size_t>(ip->c)];
                DISPATCH();
            }
            L_SETOF: {
                lastPc_ = pc - 1;
                ScriptObject* o = scriptObject(R(ip->a));
                if (static_cast<size_t>(ip->b) >= o->fields.size())
                    throw ScriptError("Invalid class typecast", "EInvalidCast");
                o->fields[static_cast<size_t>(ip->b)] = R(ip->c);
                DISPATCH();
            }
            L_CALLV: {
                frames_.back().pc = pc;
                lastPc_ = pc - 1;
                int32_t routine = virtualTarget(base[ip->a + 1], ip->b);
                pushFrame(routine, base + ip->a);
                base = frames_.back().base;
                pc = frames_.back().pc;
                DISPATCH();
            }
            L_JNIL: {
                const Value& v = R(ip->a);
                if (v.isNullish() || (v.type == VT::Object && v.i == 0))
                    pc = code + ip->b;
                DISPATCH();
            }
            L_RELOBJ: {
                lastPc_ = pc - 1;
                const Value& v = R(ip->a);
                if (v.type == VT::Object && v.i != 0) {
                    uint32_t h = static_cast<uint32_t>(v.i);
                    if (!engine_.handles().instance(h))
                        throw ScriptError("Object has been freed", "EInvalidPointer");
                    // a host part with a Free of its own (a list that owns its
                    // objects) goes through it, which lets the object go too
                    const ScriptObject* o = scriptObject(v);
                    static const std::u16string free = u"FREE";
                    if (const MethodInfo* m = o->hostClass && o->host ? o->hostClass->findMethod(free) : nullptr) {
                        CallContext ctx{engine_, o->host, o->hostClass, free, nullptr, 0};
                        callDeclared(*m, ctx);
                    }
                    if (engine_.handles().instance(h))
                        engine_.handles().remove(h);
                }
                DISPATCH();
            }
            L_MKMETH: {
                lastPc_ = pc - 1;
                int32_t routine = ip->c >= 0 ? ip->c : virtualTarget(R(ip->b), ~ip->c);
                {
                    // scoped: no local with a destructor may be live at the dispatch jump
                    Value m = Value::array(0, 2);
                    m.arr()->items[0] = Value::integer(routine);
                    m.arr()->items[1] = R(ip->b);
                    R(ip->a) = std::move(m);
                }
                DISPATCH();
            }
            L_CALLP: {
                // arguments start at a+2; a method pointer puts its object in a+1
                frames_.back().pc = pc;
                lastPc_ = pc - 1;
                const Value& fn = R(ip->b);
                int32_t routine = -1;
                if (fn.type == VT::Array && fn.arr()->items.size() == 2) {
                    routine = static_cast<int32_t>(fn.arr()->items[0].i);
                    base[ip->a + 1] = fn.arr()->items[1];
                } else if (fn.type == VT::Int && fn.i >= P.mainCount && static_cast<size_t>(fn.i) < P.routines.size()) {
                    routine = static_cast<int32_t>(fn.i);
                    for (int32_t i = 0; i < ip->c; ++i)
                        base[ip->a + 1 + i] = std::move(base[ip->a + 2 + i]);
                    base[ip->a + 1 + ip->c].clear();
                } else {
                    throw ScriptError("Call of an unassigned procedure variable", "EAccessViolation");
                }
                if (P.routines[static_cast<size_t>(routine)].nparams != ip->c + (fn.type == VT::Array ? 1 : 0))
                    throw ScriptError("Procedure variable holds a routine with other parameters", "EInvalidCast");
                pushFrame(routine, base + ip->a);
                base = frames_.back().base;
                pc = frames_.back().pc;
                DISPATCH();
            }
            // class references hold their class's index plus one; 0 is nil
            L_NEWOBJR: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                R(ip->a) = newFromRef(R(ip->b));
                DISPATCH();
            }
            L_CLSNAME: lastPc_ = pc - 1; R(ip->a) = Value::str(refClass(R(ip->b))->name); DISPATCH();
            L_CLSOF: lastPc_ = pc - 1; R(ip->a).setInt(classRef(resolve(R(ip->b)).second)); DISPATCH();
            L_LOADCLS: {
                lastPc_ = pc - 1;
                const ClassInfo* c = engine_.findClass(P.names[static_cast<size_t>(ip->b)]);
                if (!c)
                    throw ScriptError("Unknown class '" + toUtf8(P.names[static_cast<size_t>(ip->b)]) + "'");
                R(ip->a).setInt(classRef(c));
                DISPATCH();
            }
            L_CLSPARENT: {
                lastPc_ = pc - 1;
                const ClassInfo* c = refClass(R(ip->b))->ancestor;
                R(ip->a).setInt(c ? classRef(c) : 0);
                DISPATCH();
            }
            L_CLSINH: {
                lastPc_ = pc - 1;
                const ClassInfo* c = refClass(R(ip->b));
                const ClassInfo* of = R(ip->c).type == VT::Int && R(ip->c).i == 0 ? nullptr : refClass(R(ip->c));
                R(ip->a).setBool(of && c->inheritsFrom(of->key));
                DISPATCH();
            }
            L_CTORREF: {
                lastPc_ = pc - 1;
                frames_.back().pc = pc;
                Value* block = base + ip->a;
                int32_t routine = constructFromRef(block, P.names[static_cast<size_t>(ip->b)], ip->c);
                if (routine < 0)
                    DISPATCH();
                // the constructor's Self is block[1], where the compiled code finds the object after it
                pushFrame(routine, block);
                base = frames_.back().base;
                pc = frames_.back().pc;
                DISPATCH();
            }
            L_FILL: {
                int64_t left = ip->c;
                fillLeaves(R(ip->a), R(ip->b), left);
                DISPATCH();
            }
            L_CHKPTR:
                if (R(ip->a).type != VT::Record)
                    throw notRecord(R(ip->a));
                DISPATCH();
            L_ISREF: L_ASREF: {
                lastPc_ = pc - 1;
                const Value& v = R(ip->b);
                bool nil = v.isNullish() || (v.type == VT::Object && v.i == 0);
                const ClassInfo* of = refClass(R(ip->c));
                bool is = !nil && v.type == VT::Object && resolve(v).second && resolve(v).second->inheritsFrom(of->key);
                if (ip->op == Op::ISREF) {
                    R(ip->a).setBool(is);
                } else {
                    if (!is && !nil)
                        throw ScriptError("Invalid class typecast", "EInvalidCast");
                    R(ip->a) = v;
                }
                DISPATCH();
            }
            // Integer arithmetic stored into an Integer: one instruction for the common case
            L_ADDI32: R(ip->a).setInt(static_cast<int32_t>(static_cast<uint32_t>(R(ip->b).i) + static_cast<uint32_t>(R(ip->c).i))); DISPATCH();
            L_SUBI32: R(ip->a).setInt(static_cast<int32_t>(static_cast<uint32_t>(R(ip->b).i) - static_cast<uint32_t>(R(ip->c).i))); DISPATCH();
            L_MULI32: R(ip->a).setInt(static_cast<int32_t>(static_cast<uint32_t>(R(ip->b).i) * static_cast<uint32_t>(R(ip->c).i))); DISPATCH();
            L_ADDIK32: R(ip->a).setInt(static_cast<int32_t>(static_cast<uint32_t>(R(ip->b).i) + static_cast<uint32_t>(ip->c))); DISPATCH();
            L_WRAP: {
                const int bits = ip->c & 0xFF;
                const uint64_t mask = (uint64_t(1) << bits) - 1;
                uint64_t u = static_cast<uint64_t>(R(ip->b).i) & mask;
                if ((ip->c & kWrapSigned) && (u >> (bits - 1)))
                    u |= ~mask;
                R(ip->a).setInt(static_cast<int64_t>(u));
                DISPATCH();
            }
            L_Count_: throw ScriptError("Invalid instruction");
            

        } catch (ScriptError& e) {
            lastPc_ = pc - 1;
            uint32_t h = newException(fromUtf8(e.what()), e.className, currentPos());
            if (!dispatch(h, stopFrames, pc, base))
                throw Thrown{h};
        } catch (rtl::Exception& e) {
            lastPc_ = pc - 1;
            uint32_t h = newException(e.message(), e.className(), currentPos());
            if (!dispatch(h, stopFrames, pc, base))
                throw Thrown{h};
        } catch (Thrown& t) {
            lastPc_ = pc - 1;
            if (!dispatch(t.handle, stopFrames, pc, base))
                throw;
        } catch (RuntimeError& e) {
            // a script error that crossed the host (a callback from a host function)
            lastPc_ = pc - 1;
            uint32_t h = newException(fromUtf8(e.what()), e.className, e.pos);
            if (!dispatch(h, stopFrames, pc, base))
                throw Thrown{h};
        } catch (HaltRequest&) {
            while (frames_.size() > stopFrames)
                popFrame();
            throw;
        } catch (Interrupted&) {
            while (frames_.size() > stopFrames)
                popFrame();
            throw;
        } catch (std::exception& e) {
            // whatever else a host function throws becomes a script exception
            lastPc_ = pc - 1;
            uint32_t h = newException(fromUtf8(e.what()), "Exception", currentPos());
            if (!dispatch(h, stopFrames, pc, base))
                throw Thrown{h};
        }
    }
#undef DISPATCH
#undef JUMP
#undef R
}

} // namespace pascal
