#include "platform/pascal/Serialize.h"

#include "platform/pascal/Builtins.h"

#include <cstring>

namespace pascal {

namespace {

constexpr char kMagic[4] = {'Z', 'P', 'S', 'C'};
constexpr int32_t kMaxFrame = 1 << 16;

class Writer {
public:
    std::string out;
    void u8(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void u32(uint32_t v) { for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v) { for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i))); }
    void str(const std::u16string& s)
    {
        u32(static_cast<uint32_t>(s.size()));
        for (char16_t c : s) {
            u8(static_cast<uint8_t>(c));
            u8(static_cast<uint8_t>(c >> 8));
        }
    }
    void strs(const std::vector<std::u16string>& v)
    {
        u32(static_cast<uint32_t>(v.size()));
        for (auto& s : v) str(s);
    }
    void ints(const std::vector<int32_t>& v)
    {
        u32(static_cast<uint32_t>(v.size()));
        for (int32_t x : v) i32(x);
    }
    void value(const Value& v)
    {
        u8(static_cast<uint8_t>(v.type));
        if (v.type == VT::String) str(v.strRef());
        else if (v.type != VT::Empty && v.type != VT::Null) i64(v.i);
    }
};

class Reader {
public:
    explicit Reader(std::string_view b) : bytes(b) {}
    std::string_view bytes;
    size_t p = 0;

    [[noreturn]] static void damaged(const std::string& what) { throw LoadError("Compiled script is damaged: " + what); }
    void need(size_t n) { if (bytes.size() - p < n) damaged("unexpected end of data"); }
    uint8_t u8() { need(1); return static_cast<uint8_t>(bytes[p++]); }
    uint32_t u32() { uint32_t v = 0; need(4); for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[p++])) << (8 * i); return v; }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64() { uint64_t v = 0; need(8); for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[p++])) << (8 * i); return static_cast<int64_t>(v); }
    // A count of items of at least `minSize` bytes each that must fit in what is left.
    size_t count(size_t minSize)
    {
        uint32_t n = u32();
        if (n > (bytes.size() - p) / (minSize ? minSize : 1))
            damaged("count larger than the data");
        return n;
    }
    std::u16string str()
    {
        size_t n = count(2);
        std::u16string s(n, u'\0');
        for (size_t i = 0; i < n; ++i) {
            uint8_t lo = u8(), hi = u8();
            s[i] = static_cast<char16_t>(lo | (hi << 8));
        }
        return s;
    }
    std::vector<std::u16string> strs()
    {
        std::vector<std::u16string> v(count(4));
        for (auto& s : v) s = str();
        return v;
    }
    std::vector<int32_t> ints()
    {
        std::vector<int32_t> v(count(4));
        for (auto& x : v) x = i32();
        return v;
    }
    Value value()
    {
        uint8_t t = u8();
        switch (static_cast<VT>(t)) {
        case VT::Empty: return Value();
        case VT::Null: return Value::null();
        case VT::String: return Value::str(str());
        case VT::Bool: case VT::Int: case VT::Double: case VT::Currency: case VT::Date: case VT::Char: {
            Value v;
            v.i = i64();
            v.type = static_cast<VT>(t);
            if (v.type == VT::Bool) v.i = v.i != 0;
            if (v.type == VT::Char) v.i &= 0xFFFF;
            return v;
        }
        default: damaged("invalid constant");
        }
    }
};

void check(bool ok, const char* what)
{
    if (!ok)
        Reader::damaged(what);
}

void validateTypes(const Program& P)
{
    for (size_t i = 0; i < P.types.size(); ++i) {
        const TypeDesc& t = P.types[i];
        int32_t self = static_cast<int32_t>(i);
        check(static_cast<uint8_t>(t.kind) <= static_cast<uint8_t>(TypeKind::Pointer), "invalid type kind");
        // components always come before the types built from them, so there are no cycles;
        // a pointer may name a later type (PNode = ^TNode), and nothing follows it
        if (t.kind == TypeKind::Pointer)
            check(t.elem >= -1 && t.elem < static_cast<int32_t>(P.types.size()), "invalid element type");
        else
            check(t.elem >= -1 && t.elem < self, "invalid element type");
        check(t.fieldNames.size() == t.fieldTypes.size(), "record fields do not match");
        for (int32_t f : t.fieldTypes)
            check(f >= 0 && f < self, "invalid field type");
        if (t.kind == TypeKind::Array) {
            check(t.elem >= 0 && t.low >= INT32_MIN && t.high <= INT32_MAX && t.high >= t.low - 1
                      && t.high - t.low < kMaxStaticCells, "invalid array bounds");
            check(staticCells(P.types, self) <= kMaxStaticCells, "array type too large");
        }
        if (t.kind == TypeKind::Record)
            check(staticCells(P.types, self) <= kMaxStaticCells, "record type too large");
    }
}

void validateRoutine(const Program& P, const RoutineInfo& r, int32_t regLimitGlobal)
{
    check(r.entry >= 0 && r.entry < r.end && static_cast<size_t>(r.end) <= P.code.size(), "invalid routine bounds");
    check(r.nparams >= 0 && r.frameSize >= r.nparams + 1 && r.frameSize <= kMaxFrame, "invalid frame size");
    check(r.depth >= 0 && r.depth < 1000, "invalid nesting depth");
    check(r.varParams.size() == static_cast<size_t>(r.nparams) && r.paramTypes.size() == static_cast<size_t>(r.nparams),
          "invalid parameter list");
    for (int32_t t : r.paramTypes)
        check(t >= 0 && static_cast<size_t>(t) < P.types.size(), "invalid parameter type");
    check(r.resultType >= -1 && r.resultType < static_cast<int32_t>(P.types.size()), "invalid result type");
    check(P.code[static_cast<size_t>(r.end - 1)].op == Op::RET, "routine does not end with a return");
    for (int32_t pc = r.entry; pc < r.end; ++pc) {
        const Instr& in = P.code[static_cast<size_t>(pc)];
        check(in.op < Op::Count_, "invalid instruction");
        const OpInfo& info = opInfo(in.op);
        auto operand = [&](OK k, int32_t x) {
            switch (k) {
            case OK::Reg: check(x >= 0 ? x < r.frameSize : ~x < regLimitGlobal, "register out of range"); break;
            case OK::Jump: check(x >= r.entry && x < r.end, "jump out of its routine"); break;
            case OK::Type: check(x >= 0 && static_cast<size_t>(x) < P.types.size(), "invalid type index"); break;
            case OK::Routine: check(x >= static_cast<int32_t>(P.mainCount) && static_cast<size_t>(x) < P.routines.size(), "invalid routine index"); break;
            case OK::Builtin: check(x >= 0 && static_cast<size_t>(x) < P.builtins.size(), "invalid standard function index"); break;
            case OK::Host: check(x >= 0 && static_cast<size_t>(x) < P.hostFuncs.size(), "invalid function index"); break;
            case OK::Name: check(x >= 0 && static_cast<size_t>(x) < P.names.size(), "invalid name index"); break;
            case OK::Imm: case OK::None: break;
            }
        };
        operand(info.a, in.a);
        operand(info.b, in.b);
        operand(info.c, in.c);
        // calls address their argument block directly in the frame
        auto block = [&](int32_t first, int32_t n) {
            check(in.a >= 0 && n >= 0 && n < kMaxFrame && in.a + first + n <= r.frameSize, "call arguments outside the frame");
        };
        switch (in.op) {
        case Op::CALL: check(in.a >= 0, "call outside the frame"); break;
        case Op::CALLB: {
            block(1, in.c);
            int idx = builtinIndex(P.builtins[static_cast<size_t>(in.b)]);
            check(idx >= 0, "unknown standard function");
            const BuiltinInfo& b = builtinAt(idx);
            check(in.c >= b.minArgs && (b.maxArgs < 0 || in.c <= b.maxArgs), "wrong argument count");
            break;
        }
        case Op::CALLH: case Op::CTOR: block(1, in.c); break;
        case Op::CALLM: case Op::CTORREF: block(2, in.c); break;
        case Op::CALLV: check(in.a >= 0 && in.a + 2 <= r.frameSize, "call outside the frame"); break;
        case Op::CALLP: block(2, in.c); break;
        case Op::NEWOBJ: check(in.b >= 0 && static_cast<size_t>(in.b) < P.classes.size(), "invalid class"); break;
        case Op::CVT: check(in.c >= 0 && in.c <= static_cast<int32_t>(Conv::Single), "invalid conversion"); break;
        case Op::WRAP: check((in.c & ~kWrapSigned) >= 1 && (in.c & ~kWrapSigned) <= 63, "invalid width"); break;
        default: break;
        }
    }
}

} // namespace

int64_t staticCells(const std::vector<TypeDesc>& types, int32_t type)
{
    if (type < 0 || static_cast<size_t>(type) >= types.size())
        return 1;
    const TypeDesc& t = types[static_cast<size_t>(type)];
    if (t.kind == TypeKind::Array) {
        int64_t n = t.high - t.low + 1;
        int64_t e = t.elem < type ? staticCells(types, t.elem) : 1;
        if (n <= 0) return 1;
        return e > kMaxStaticCells / n ? kMaxStaticCells + 1 : n * e;
    }
    if (t.kind == TypeKind::Record) {
        int64_t sum = 1;
        for (int32_t f : t.fieldTypes) {
            sum += f < type ? staticCells(types, f) : 1;
            if (sum > kMaxStaticCells) return kMaxStaticCells + 1;
        }
        return sum;
    }
    return 1;
}

std::string saveProgram(const Program& P)
{
    Writer w;
    w.out.append(kMagic, 4);
    w.u32(kCompiledVersion);
    w.u32(static_cast<uint32_t>(P.code.size()));
    for (size_t i = 0; i < P.code.size(); ++i) {
        const Instr& in = P.code[i];
        w.u32(static_cast<uint32_t>(in.op));
        w.i32(in.a);
        w.i32(in.b);
        w.i32(in.c);
        const SourcePos& pos = P.positions[i];
        w.i32(pos.line);
        w.i32(pos.col);
        w.i32(pos.file);
    }
    w.u32(static_cast<uint32_t>(P.routines.size()));
    for (auto& r : P.routines) {
        w.str(r.name);
        w.i32(r.entry);
        w.i32(r.end);
        w.i32(r.nparams);
        w.i32(r.frameSize);
        w.i32(r.depth);
        w.u8(r.isFunction);
        w.u32(static_cast<uint32_t>(r.varParams.size()));
        for (uint8_t v : r.varParams) w.u8(v);
        w.ints(r.paramTypes);
        w.i32(r.resultType);
    }
    w.i32(P.mainCount);
    w.i32(P.globalCount);
    w.u32(static_cast<uint32_t>(P.constants.size()));
    for (auto& c : P.constants) w.value(c);
    w.strs(P.globalNames);
    w.ints(P.globalTypes);
    w.u32(static_cast<uint32_t>(P.types.size()));
    for (auto& t : P.types) {
        w.u8(static_cast<uint8_t>(t.kind));
        w.str(t.name);
        w.i64(t.low);
        w.i64(t.high);
        w.i32(t.elem);
        w.strs(t.fieldNames);
        w.ints(t.fieldTypes);
        w.strs(t.enumNames);
        w.str(t.className);
    }
    w.strs(P.names);
    w.strs(P.builtins);
    w.strs(P.hostFuncs);
    w.strs(P.files);
    w.u32(static_cast<uint32_t>(P.classes.size()));
    for (auto& c : P.classes) {
        w.str(c.name);
        w.i32(c.parent);
        w.str(c.hostBase);
        w.strs(c.fieldNames);
        w.ints(c.fieldTypes);
        w.ints(c.vtable);
        w.strs(c.vnames);
        w.u32(static_cast<uint32_t>(c.methods.size()));
        for (auto& [name, routine] : c.methods) {
            w.str(name);
            w.i32(routine);
        }
    }
    return w.out;
}

std::unique_ptr<Program> loadProgram(std::string_view bytes)
{
    Reader r(bytes);
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        throw LoadError("Not a compiled script");
    r.p = 4;
    uint32_t version = r.u32();
    if (version != kCompiledVersion)
        throw LoadError("Compiled script has version " + std::to_string(version) + "; this interpreter reads version "
                        + std::to_string(kCompiledVersion));
    auto P = std::make_unique<Program>();
    size_t n = r.count(28);
    P->code.resize(n);
    P->positions.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t op = r.u32();
        check(op < static_cast<uint32_t>(Op::Count_), "invalid instruction");
        P->code[i].op = static_cast<Op>(op);
        P->code[i].a = r.i32();
        P->code[i].b = r.i32();
        P->code[i].c = r.i32();
        P->positions[i].line = r.i32();
        P->positions[i].col = r.i32();
        P->positions[i].file = r.i32();
    }
    P->routines.resize(r.count(33));
    for (auto& rt : P->routines) {
        rt.name = r.str();
        rt.entry = r.i32();
        rt.end = r.i32();
        rt.nparams = r.i32();
        rt.frameSize = r.i32();
        rt.depth = r.i32();
        rt.isFunction = r.u8() != 0;
        rt.varParams.resize(r.count(1));
        for (auto& v : rt.varParams) v = r.u8() != 0;
        rt.paramTypes = r.ints();
        rt.resultType = r.i32();
    }
    P->mainCount = r.i32();
    P->globalCount = r.i32();
    P->constants.resize(r.count(1));
    for (auto& c : P->constants) c = r.value();
    P->globalNames = r.strs();
    P->globalTypes = r.ints();
    P->types.resize(r.count(45));
    for (auto& t : P->types) {
        uint8_t k = r.u8();
        check(k <= static_cast<uint8_t>(TypeKind::Pointer), "invalid type kind");
        t.kind = static_cast<TypeKind>(k);
        t.name = r.str();
        t.low = r.i64();
        t.high = r.i64();
        t.elem = r.i32();
        t.fieldNames = r.strs();
        t.fieldTypes = r.ints();
        t.enumNames = r.strs();
        t.className = r.str();
    }
    P->names = r.strs();
    P->builtins = r.strs();
    P->hostFuncs = r.strs();
    P->files = r.strs();
    P->classes.resize(r.count(24));
    for (size_t i = 0; i < P->classes.size(); ++i) {
        ClassDesc& c = P->classes[i];
        c.name = r.str();
        c.parent = r.i32();
        c.hostBase = r.str();
        c.fieldNames = r.strs();
        c.fieldTypes = r.ints();
        c.vtable = r.ints();
        c.vnames = r.strs();
        c.methods.resize(r.count(8));
        for (auto& [name, routine] : c.methods) {
            name = r.str();
            routine = r.i32();
        }
        check(c.parent >= -1 && c.parent < static_cast<int32_t>(i), "invalid class ancestor");
        check(c.fieldNames.size() == c.fieldTypes.size() && c.vtable.size() == c.vnames.size(), "class members do not match");
    }
    check(r.p == bytes.size(), "trailing data");

    validateTypes(*P);
    check(P->mainCount >= 1 && static_cast<size_t>(P->mainCount) <= P->routines.size(), "invalid main block count");
    check(P->globalCount >= 0 && P->globalCount < (1 << 24), "invalid global count");
    check(P->globalNames.size() == static_cast<size_t>(P->globalCount)
              && P->globalTypes.size() == static_cast<size_t>(P->globalCount), "globals do not match");
    for (int32_t t : P->globalTypes)
        check(t >= 0 && static_cast<size_t>(t) < P->types.size(), "invalid global type");
    check(P->constants.size() < (1u << 24), "too many constants");
    int32_t globalSlots = P->globalCount + static_cast<int32_t>(P->constants.size());
    for (auto& rt : P->routines)
        validateRoutine(*P, rt, globalSlots);
    for (int32_t i = 0; i < P->mainCount; ++i)
        check(P->routines[static_cast<size_t>(i)].nparams == 0, "main block with parameters");
    check(!P->files.empty(), "missing file list");
    auto validRoutine = [&](int32_t x) { return x >= P->mainCount && static_cast<size_t>(x) < P->routines.size(); };
    for (auto& c : P->classes) {
        for (int32_t t : c.fieldTypes)
            check(t >= 0 && static_cast<size_t>(t) < P->types.size(), "invalid field type");
        for (int32_t v : c.vtable)
            check(v == -1 || validRoutine(v), "invalid virtual method");
        for (auto& m : c.methods)
            check(validRoutine(m.second), "invalid method");
    }
    return P;
}

} // namespace pascal
