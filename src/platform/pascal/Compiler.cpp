#include "platform/pascal/Compiler.h"

#include "platform/pascal/Builtins.h"
#include "platform/pascal/Engine.h"
#include "platform/pascal/Serialize.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace pascal {

namespace {

// Fixed type indices every program starts with.
enum : int32_t { tVariant, tInteger, tFloat, tCurrency, tBoolean, tChar, tString, tDate, tObject, tProc, tSet, tFirstFree };

// Constant registers are numbered here until the global count is final.
constexpr int32_t kConstBase = 1 << 28;
// "No preferred destination": every other value is a register (globals are negative).
constexpr int32_t kNoWant = INT32_MIN;

struct Operand {
    int32_t reg = 0;
    int32_t type = tVariant;
};

struct ParamInfo {
    std::u16string key;
    int32_t type = tVariant;
    bool byRef = false;
    bool hasDefault = false;
    Value def;
};

struct RoutineSym {
    int32_t index = -1;
    int32_t depth = 1;
    bool isFunction = false;
    int32_t resultType = tVariant;
    std::vector<ParamInfo> params;
    RoutineDecl* decl = nullptr;
    bool defined = false;
};

struct Sym {
    enum Kind : uint8_t { Var, Const, Type, Routine } kind = Var;
    int32_t type = tVariant;
    int32_t slot = 0;
    int32_t level = 0;      // 0: global; else the depth of the routine owning the slot
    bool byRef = false;
    Value value;            // Const
    int32_t routine = -1;   // Routine: index into routineSyms
};

struct Scope {
    std::unordered_map<std::u16string, Sym> syms;
};

struct Cleanup {
    enum Kind : uint8_t { Try, Finally, Handler } kind;
    const std::vector<StmtP>* finallyBody = nullptr;
};

struct Loop {
    std::vector<int32_t> breaks, continues;
    size_t cleanupDepth;
};

struct WithEntry {
    int32_t reg;
    int32_t type;
};

struct FuncState {
    int32_t routine = 0;
    int32_t depth = 0;
    int32_t top = 1;
    int32_t maxTop = 1;
    RoutineSym* sym = nullptr;
    std::vector<Loop> loops;
    std::vector<Cleanup> cleanups;
    std::vector<WithEntry> withs;
    std::vector<int32_t> exits;
};

bool isIntKind(TypeKind k) { return k == TypeKind::Integer || k == TypeKind::Enum; }

class Compiler {
public:
    Compiler(Program& p, const Engine& e) : P(p), E(e)
    {
        if (P.types.empty())
            initTypes();
        else
            rebuildFromProgram();
    }

    void program(ParsedProgram& parsed)
    {
        scopes.emplace_back();
        P.routines.clear();
        P.mainCount = static_cast<int32_t>(parsed.units.size()) + 1;
        for (int i = 0; i < P.mainCount; ++i) {
            RoutineInfo ri;
            ri.name = i + 1 == P.mainCount ? u"$MAIN" : u"$UNIT";
            P.routines.push_back(ri);
        }
        size_t start = P.code.size();
        for (size_t u = 0; u < parsed.units.size(); ++u)
            mainBlock(parsed.units[u], static_cast<int32_t>(u));
        mainBlock(parsed.main, P.mainCount - 1);
        for (auto& rs : routineSyms)
            if (!rs->defined)
                throw CompileError{"Unsatisfied forward or external declaration: '" + toUtf8(rs->decl->name) + "'",
                                   rs->decl->pos};
        fixConstants(start);
    }

    int evaluator(const Expr& e)
    {
        size_t start = P.code.size();
        RoutineInfo ri;
        ri.name = u"$EVAL";
        ri.isFunction = true;
        ri.entry = static_cast<int32_t>(P.code.size());
        P.routines.push_back(ri);
        int idx = static_cast<int32_t>(P.routines.size()) - 1;
        FuncState fs;
        fs.routine = idx;
        fs.depth = 1;
        F = &fs;
        curPos = e.pos;
        Operand v = expr(const_cast<Expr&>(e));
        emit(Op::MOVE, 0, v.reg);
        emit(Op::RET);
        P.routines[idx].frameSize = fs.maxTop;
        P.routines[idx].end = static_cast<int32_t>(P.code.size());
        fixConstants(start);
        return idx;
    }

private:
    Program& P;
    const Engine& E;
    std::vector<Scope> scopes;
    std::vector<std::unique_ptr<RoutineSym>> routineSyms;
    std::unordered_map<std::u16string, int32_t> classTypes;
    std::vector<Value> newConsts;
    FuncState* F = nullptr;
    SourcePos curPos;

    [[noreturn]] void fail(const std::string& m, SourcePos pos) { throw CompileError{m, pos}; }
    static std::string u8(const std::u16string& s) { return toUtf8(s); }

    // ---- types ------------------------------------------------------------

    int32_t addType(TypeDesc t)
    {
        P.types.push_back(std::move(t));
        return static_cast<int32_t>(P.types.size()) - 1;
    }

    void initTypes()
    {
        const std::pair<TypeKind, const char16_t*> base[] = {
            {TypeKind::Variant, u"Variant"}, {TypeKind::Integer, u"Integer"}, {TypeKind::Float, u"Double"},
            {TypeKind::Currency, u"Currency"}, {TypeKind::Boolean, u"Boolean"}, {TypeKind::Char, u"Char"},
            {TypeKind::String, u"String"}, {TypeKind::Date, u"TDateTime"}, {TypeKind::Object, u"TObject"},
            {TypeKind::Proc, u"TProc"}, {TypeKind::Set, u"TSet"}};
        for (auto& [k, n] : base) {
            TypeDesc t;
            t.kind = k;
            t.name = n;
            addType(t);
        }
        P.types[tInteger].low = INT32_MIN;
        P.types[tInteger].high = INT32_MAX;
        P.types[tChar].low = 0;
        P.types[tChar].high = 0xFFFF;
        P.types[tBoolean].low = 0;
        P.types[tBoolean].high = 1;
    }

    // Evaluate mode: the program's globals and routines become symbols again.
    void rebuildFromProgram()
    {
        scopes.emplace_back();
        for (size_t g = 0; g < P.globalNames.size(); ++g) {
            Sym s;
            s.kind = Sym::Var;
            s.slot = ~static_cast<int32_t>(g);
            s.type = g < P.globalTypes.size() ? P.globalTypes[g] : tVariant;
            scopes[0].syms[P.globalNames[g]] = s;
        }
        for (size_t r = static_cast<size_t>(P.mainCount); r < P.routines.size(); ++r) {
            const RoutineInfo& ri = P.routines[r];
            if (ri.depth != 1)
                continue;
            auto rs = std::make_unique<RoutineSym>();
            rs->index = static_cast<int32_t>(r);
            rs->isFunction = ri.isFunction;
            rs->resultType = ri.resultType < 0 ? tVariant : ri.resultType;
            rs->defined = true;
            for (int i = 0; i < ri.nparams; ++i) {
                ParamInfo pi;
                pi.byRef = i < static_cast<int>(ri.varParams.size()) && ri.varParams[i];
                pi.type = i < static_cast<int>(ri.paramTypes.size()) ? ri.paramTypes[i] : tVariant;
                rs->params.push_back(pi);
            }
            Sym s;
            s.kind = Sym::Routine;
            s.routine = static_cast<int32_t>(routineSyms.size());
            routineSyms.push_back(std::move(rs));
            scopes[0].syms[upper(ri.name)] = s;
        }
    }

    TypeKind kind(int32_t t) const { return t >= 0 && t < static_cast<int32_t>(P.types.size()) ? P.types[t].kind : TypeKind::Variant; }

    bool isNumeric(int32_t t) const
    {
        TypeKind k = kind(t);
        return isIntKind(k) || k == TypeKind::Float || k == TypeKind::Date;
    }

    int32_t classType(const ClassInfo* cls)
    {
        auto it = classTypes.find(cls->key);
        if (it != classTypes.end())
            return it->second;
        TypeDesc t;
        t.kind = TypeKind::Object;
        t.name = cls->name;
        t.className = cls->key;
        int32_t idx = addType(t);
        classTypes[cls->key] = idx;
        return idx;
    }

    const ClassInfo* classOfType(int32_t t) const
    {
        if (kind(t) != TypeKind::Object || P.types[t].className.empty())
            return nullptr;
        return E.findClass(P.types[t].className);
    }

    // A type known by name: script types, built-in names, host classes and enums.
    std::optional<int32_t> namedType(const std::u16string& key)
    {
        for (size_t i = scopes.size(); i-- > 0;) {
            auto it = scopes[i].syms.find(key);
            if (it != scopes[i].syms.end() && it->second.kind == Sym::Type)
                return it->second.type;
        }
        static const std::unordered_map<std::u16string, int32_t> builtinTypes = {
            {u"INTEGER", tInteger}, {u"CARDINAL", tInteger}, {u"BYTE", tInteger}, {u"WORD", tInteger},
            {u"SHORTINT", tInteger}, {u"SMALLINT", tInteger}, {u"LONGINT", tInteger}, {u"LONGWORD", tInteger},
            {u"INT64", tInteger}, {u"UINT64", tInteger}, {u"NATIVEINT", tInteger}, {u"DWORD", tInteger},
            {u"THANDLE", tInteger}, {u"TCOLOR", tInteger}, {u"QWORD", tInteger},
            {u"REAL", tFloat}, {u"DOUBLE", tFloat}, {u"EXTENDED", tFloat}, {u"SINGLE", tFloat},
            {u"COMP", tFloat}, {u"CURRENCY", tCurrency}, {u"BOOLEAN", tBoolean}, {u"BYTEBOOL", tBoolean},
            {u"WORDBOOL", tBoolean}, {u"LONGBOOL", tBoolean}, {u"CHAR", tChar}, {u"WIDECHAR", tChar},
            {u"ANSICHAR", tChar}, {u"STRING", tString}, {u"ANSISTRING", tString}, {u"WIDESTRING", tString},
            {u"UNICODESTRING", tString}, {u"SHORTSTRING", tString}, {u"PCHAR", tString},
            {u"TDATETIME", tDate}, {u"TDATE", tDate}, {u"TTIME", tDate}, {u"VARIANT", tVariant},
            {u"OLEVARIANT", tVariant}, {u"POINTER", tVariant}, {u"TVARREC", tVariant}, {u"TOBJECT", tObject}};
        auto b = builtinTypes.find(key);
        if (b != builtinTypes.end())
            return b->second;
        if (const ClassInfo* c = E.findClass(key))
            return classType(c);
        if (const EnumInfo* en = E.findEnum(key)) {
            auto it = classTypes.find(u"enum:" + key);
            if (it != classTypes.end())
                return it->second;
            TypeDesc t;
            t.name = en->name;
            if (en->isSet) {
                t.kind = TypeKind::Set;
            } else {
                t.kind = TypeKind::Enum;
                t.enumNames = en->values;
                t.low = 0;
                t.high = static_cast<int64_t>(en->values.size()) - 1;
            }
            int32_t idx = addType(t);
            classTypes[u"enum:" + key] = idx;
            return idx;
        }
        return std::nullopt;
    }

    int32_t resolveType(TypeNode& n, const std::u16string& declName = {})
    {
        switch (n.kind) {
        case TK::Named: {
            auto t = namedType(upper(n.name));
            if (!t)
                fail("Unknown type '" + u8(n.name) + "'", n.pos);
            return *t;
        }
        case TK::Pointer: return tVariant;
        case TK::ProcType: return tProc;
        case TK::DynArray: {
            TypeDesc t;
            t.kind = TypeKind::DynArray;
            t.name = declName;
            t.elem = resolveType(*n.elem);
            t.low = 0;
            return addType(t);
        }
        case TK::Array: {
            int32_t elem = resolveType(*n.elem);
            // array[a..b, c..d] is array[a..b] of array[c..d]
            for (size_t i = n.ranges.size(); i-- > 0;) {
                auto& [loE, hiE] = n.ranges[i];
                int64_t lo, hi;
                if (!loE) {
                    // array[10] means 0..9; array[TEnum] / array[Char] take the type's range
                    if (hiE->kind == EK::Name) {
                        if (auto et = namedType(hiE->key)) {
                            lo = P.types[*et].low;
                            hi = P.types[*et].high;
                            if (hi - lo > 1 << 24)
                                fail("Array type too large", hiE->pos);
                            goto haveRange;
                        }
                    }
                    lo = 0;
                    hi = constInt(*hiE) - 1;
                } else {
                    lo = constInt(*loE);
                    hi = constInt(*hiE);
                }
            haveRange:
                if (hi < lo - 1 || hi - lo >= (1 << 26))
                    fail("Invalid array range", n.pos);
                TypeDesc t;
                t.kind = TypeKind::Array;
                t.name = i == 0 ? declName : std::u16string();
                t.low = lo;
                t.high = hi;
                t.elem = elem;
                elem = addType(t);
                if (staticCells(P.types, elem) > kMaxStaticCells)
                    fail("Array type too large", n.pos);
            }
            return elem;
        }
        case TK::Record: {
            TypeDesc t;
            t.kind = TypeKind::Record;
            t.name = declName;
            for (auto& f : n.fields) {
                int32_t ft = resolveType(*f.type);
                for (auto& nm : f.names) {
                    for (auto& existing : t.fieldNames)
                        if (upper(existing) == upper(nm))
                            fail("Duplicate identifier '" + u8(nm) + "'", f.type->pos);
                    t.fieldNames.push_back(nm);
                    t.fieldTypes.push_back(ft);
                }
            }
            int32_t idx = addType(t);
            if (staticCells(P.types, idx) > kMaxStaticCells)
                fail("Record type too large", n.pos);
            return idx;
        }
        case TK::Enum: {
            TypeDesc t;
            t.kind = TypeKind::Enum;
            t.name = declName;
            t.enumNames = n.names;
            t.low = 0;
            t.high = static_cast<int64_t>(n.names.size()) - 1;
            int32_t idx = addType(t);
            for (size_t i = 0; i < n.names.size(); ++i) {
                Sym s;
                s.kind = Sym::Const;
                s.type = idx;
                s.value = Value::integer(static_cast<int64_t>(i));
                declare(upper(n.names[i]), s, n.pos);
            }
            return idx;
        }
        case TK::Set: {
            int32_t elem = resolveType(*n.elem);
            TypeDesc t;
            t.kind = TypeKind::Set;
            t.name = declName;
            t.elem = elem;
            return addType(t);
        }
        case TK::Subrange: {
            Value lo = constValue(*n.lo), hi = constValue(*n.hi);
            if (lo.type == VT::Char) return tChar;
            TypeDesc t;
            t.kind = TypeKind::Integer;
            t.name = declName;
            t.low = toInt(lo);
            t.high = toInt(hi);
            // an enum subrange keeps the enum's kind
            if (n.lo->kind == EK::Name) {
                if (const Sym* s = lookup(n.lo->key); s && s->kind == Sym::Const && kind(s->type) == TypeKind::Enum)
                    return s->type;
            }
            return addType(t);
        }
        }
        return tVariant;
    }

    // The value a fresh variable of type t holds, for globals and new elements.
    // (The VM builds records and static arrays itself; see initLocal.)

    // ---- constants ----------------------------------------------------------

    std::optional<Value> tryConst(Expr& e)
    {
        switch (e.kind) {
        case EK::Int: return Value::integer(e.ival);
        case EK::Real: return Value::real(e.fval);
        case EK::Str:
            if (e.text.size() == 1) return Value::chr(e.text[0]);
            return Value::str(e.text);
        case EK::Name: {
            if (const Sym* s = lookup(e.key)) {
                if (s->kind == Sym::Const) return s->value;
                return std::nullopt;
            }
            if (const HostConst* c = E.findConst(e.key)) return c->value;
            if (auto* ev = E.findEnumValue(e.key)) return Value::integer(ev->second);
            if (e.key == u"TRUE") return Value::boolean(true);
            if (e.key == u"FALSE") return Value::boolean(false);
            if (e.key == u"MAXINT") return Value::integer(INT32_MAX);
            if (e.key == u"PI") return Value::real(M_PI);
            return std::nullopt;
        }
        case EK::Unary: {
            auto a = tryConst(*e.kids[0]);
            if (!a) return std::nullopt;
            try {
                return e.op == Tok::Minus ? variantNeg(*a) : variantNot(*a);
            } catch (const ScriptError& err) {
                fail(err.what(), e.pos);
            }
        }
        case EK::Binary: {
            auto a = tryConst(*e.kids[0]);
            if (!a) return std::nullopt;
            auto b = tryConst(*e.kids[1]);
            if (!b) return std::nullopt;
            auto op = binOp(e.op);
            if (!op) return std::nullopt;
            try {
                if (*op == BinOp::Add && (a->type == VT::Char || a->type == VT::String) && (b->type == VT::Char || b->type == VT::String))
                    return Value::str(toStr(*a) + toStr(*b));
                if ((*op == BinOp::And || *op == BinOp::Or || *op == BinOp::Xor) && a->type == VT::Int && b->type == VT::Int)
                    return variantOp(*op, *a, *b);
                return variantOp(*op, *a, *b);
            } catch (const ScriptError& err) {
                fail(err.what(), e.pos);
            }
        }
        case EK::Call: {
            Expr& callee = *e.kids[0];
            if (callee.kind != EK::Name || e.kids.size() != 2) return std::nullopt;
            if (lookup(callee.key)) return std::nullopt;
            auto a = tryConst(*e.kids[1]);
            if (!a) return std::nullopt;
            if (callee.key == u"ORD") return Value::integer(a->type == VT::Bool ? (a->i ? 1 : 0) : toInt(*a));
            if (callee.key == u"CHR") return Value::chr(static_cast<char16_t>(toInt(*a)));
            if (callee.key == u"LENGTH" && (a->type == VT::String || a->type == VT::Char || a->type == VT::Empty))
                return Value::integer(static_cast<int64_t>(toStr(*a).size()));
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }

    Value constValue(Expr& e)
    {
        auto v = tryConst(e);
        if (!v)
            fail("Constant expression expected", e.pos);
        return *v;
    }

    int64_t constInt(Expr& e)
    {
        Value v = constValue(e);
        if (v.type != VT::Int && v.type != VT::Char && v.type != VT::Bool)
            fail("Ordinal constant expected", e.pos);
        return v.i;
    }

    int32_t constType(const Value& v) const
    {
        switch (v.type) {
        case VT::Int: return tInteger;
        case VT::Double: return tFloat;
        case VT::Bool: return tBoolean;
        case VT::Char: return tChar;
        case VT::String: case VT::Empty: return tString;
        case VT::Currency: return tCurrency;
        case VT::Date: return tDate;
        case VT::Set: return tSet;
        default: return tVariant;
        }
    }

    int32_t constReg(const Value& v)
    {
        for (size_t i = 0; i < newConsts.size(); ++i) {
            const Value& c = newConsts[i];
            if (c.type == v.type && (v.isHeap() ? (v.type == VT::String && c.strRef() == v.strRef()) : c.i == v.i))
                return ~(kConstBase + static_cast<int32_t>(i));
        }
        newConsts.push_back(v);
        return ~(kConstBase + static_cast<int32_t>(newConsts.size()) - 1);
    }

    void fixConstants(size_t start)
    {
        int32_t base = P.globalCount + static_cast<int32_t>(P.constants.size());
        for (size_t i = start; i < P.code.size(); ++i) {
            Instr& in = P.code[i];
            const OpInfo& info = opInfo(in.op);
            auto fix = [&](OK k, int32_t& x) {
                if (k == OK::Reg && x < 0 && ~x >= kConstBase)
                    x = ~(base + (~x - kConstBase));
            };
            fix(info.a, in.a);
            fix(info.b, in.b);
            fix(info.c, in.c);
        }
        for (auto& c : newConsts)
            P.constants.push_back(c);
        newConsts.clear();
    }

    // ---- scopes -------------------------------------------------------------

    void declare(const std::u16string& key, const Sym& s, SourcePos pos)
    {
        auto& syms = scopes.back().syms;
        if (syms.count(key))
            fail("Duplicate identifier '" + u8(key) + "'", pos);
        syms[key] = s;
    }

    const Sym* lookup(const std::u16string& key) const
    {
        for (size_t i = scopes.size(); i-- > 0;) {
            auto it = scopes[i].syms.find(key);
            if (it != scopes[i].syms.end())
                return &it->second;
        }
        return nullptr;
    }

    // ---- emission -----------------------------------------------------------

    int32_t emit(Op op, int32_t a = 0, int32_t b = 0, int32_t c = 0)
    {
        P.code.push_back(Instr{op, a, b, c});
        P.positions.push_back(curPos);
        return static_cast<int32_t>(P.code.size()) - 1;
    }
    int32_t here() const { return static_cast<int32_t>(P.code.size()); }
    void patch(int32_t at, int32_t target)
    {
        Instr& in = P.code[static_cast<size_t>(at)];
        const OpInfo& info = opInfo(in.op);
        if (info.a == OK::Jump) in.a = target;
        else if (info.b == OK::Jump) in.b = target;
        else in.c = target;
    }

    int32_t temp()
    {
        int32_t r = F->top++;
        if (F->top > F->maxTop)
            F->maxTop = F->top;
        return r;
    }
    int32_t temps(int n)
    {
        int32_t r = F->top;
        F->top += n;
        if (F->top > F->maxTop)
            F->maxTop = F->top;
        return r;
    }

    int32_t nameIndex(const std::u16string& n)
    {
        for (size_t i = 0; i < P.names.size(); ++i)
            if (P.names[i] == n)
                return static_cast<int32_t>(i);
        P.names.push_back(n);
        return static_cast<int32_t>(P.names.size()) - 1;
    }

    int32_t hostIndex(const std::u16string& key)
    {
        for (size_t i = 0; i < P.hostFuncs.size(); ++i)
            if (P.hostFuncs[i] == key)
                return static_cast<int32_t>(i);
        P.hostFuncs.push_back(key);
        return static_cast<int32_t>(P.hostFuncs.size()) - 1;
    }

    int32_t builtinRef(const std::u16string& key)
    {
        for (size_t i = 0; i < P.builtins.size(); ++i)
            if (P.builtins[i] == key)
                return static_cast<int32_t>(i);
        P.builtins.push_back(key);
        return static_cast<int32_t>(P.builtins.size()) - 1;
    }

    // ---- declarations -------------------------------------------------------

    void mainBlock(Block& b, int32_t routineIndex)
    {
        FuncState fs;
        fs.routine = routineIndex;
        fs.depth = 0;
        F = &fs;
        P.routines[routineIndex].entry = here();
        declarations(b, 0);
        F = &fs;
        fs.top = 1;
        P.routines[routineIndex].entry = here();
        globalInits(b);
        if (b.body)
            statement(*b.body);
        for (int32_t x : fs.exits)
            patch(x, here());
        emit(Op::RET);
        if (fs.maxTop > (1 << 16))
            fail("Main block too large", curPos);
        P.routines[routineIndex].frameSize = fs.maxTop;
        P.routines[routineIndex].end = here();
        // routine bodies were emitted before this main block; the main block's
        // code starts at its recorded entry
    }

    // Declarations of one block: constants, types and variables in order, then
    // all routine headings (so routines may call each other in any order),
    // then routine bodies.
    void declarations(Block& b, int32_t level)
    {
        for (auto& d : b.decls) {
            switch (d.kind) {
            case Decl::Const: constDecl(*d.c, level); break;
            case Decl::Type: {
                curPos = d.t->pos;
                Sym s;
                s.kind = Sym::Type;
                s.type = resolveType(*d.t->type, d.t->name);
                if (P.types[s.type].name.empty())
                    P.types[s.type].name = d.t->name;
                declare(upper(d.t->name), s, d.t->pos);
                break;
            }
            case Decl::Var: varDecl(*d.v, level); break;
            case Decl::Routine: routineHeading(*d.r, level); break;
            }
        }
        for (auto& d : b.decls)
            if (d.kind == Decl::Routine && !d.r->forward)
                routineBody(*d.r, level);
    }

    void constDecl(ConstDecl& c, int32_t level)
    {
        curPos = c.pos;
        if (c.type) {
            // A typed constant is an initialised variable.
            auto v = std::make_unique<VarDecl>();
            v->names.push_back(c.name);
            v->pos = c.pos;
            v->type = std::move(c.type);
            v->init = std::move(c.value);
            pendingInits.push_back(std::move(v));
            varDecl(*pendingInits.back(), level);
            return;
        }
        Sym s;
        s.kind = Sym::Const;
        s.value = constValue(*c.value);
        s.type = constType(s.value);
        declare(upper(c.name), s, c.pos);
    }
    std::vector<std::unique_ptr<VarDecl>> pendingInits;

    void varDecl(VarDecl& v, int32_t level)
    {
        curPos = v.pos;
        int32_t t = resolveType(*v.type);
        for (auto& n : v.names) {
            Sym s;
            s.kind = Sym::Var;
            s.type = t;
            s.level = level;
            if (level == 0) {
                s.slot = ~P.globalCount;
                P.globalCount++;
                P.globalNames.push_back(upper(n));
                P.globalTypes.push_back(t);
                if (v.init)
                    globalInitList.push_back({s.slot, t, v.init.get(), &v});
            } else {
                s.slot = F->top;
                temp();
                localInits.push_back({s.slot, t, v.init.get(), &v});
            }
            declare(upper(n), s, v.pos);
        }
    }

    struct Init { int32_t slot; int32_t type; Expr* init; VarDecl* decl; };
    std::vector<Init> globalInitList, localInits;

    void globalInits(Block&)
    {
        for (auto& in : globalInitList)
            initialise(in);
        globalInitList.clear();
    }

    void initialise(const Init& in)
    {
        curPos = in.decl->pos;
        int32_t mark = F->top;
        if (in.init->kind == EK::ArrayLit) {
            arrayInit(in.slot, in.type, *in.init);
        } else {
            Operand v = expr(*in.init);
            storeReg(in.slot, in.type, v);
        }
        F->top = mark;
    }

    // (1, 2, 3) into an existing static array (or record of arrays).
    void arrayInit(int32_t arrReg, int32_t type, Expr& lit)
    {
        TypeKind k = kind(type);
        if (k != TypeKind::Array)
            fail("Array constant needs an array type", lit.pos);
        int64_t count = P.types[type].high - P.types[type].low + 1;
        if (static_cast<int64_t>(lit.kids.size()) != count)
            fail("Number of elements differs from declaration", lit.pos);
        int32_t elem = P.types[type].elem;
        for (size_t i = 0; i < lit.kids.size(); ++i) {
            int32_t mark = F->top;
            int32_t idx = temp();
            emit(Op::LOADI, idx, static_cast<int32_t>(P.types[type].low + static_cast<int64_t>(i)));
            if (lit.kids[i]->kind == EK::ArrayLit) {
                int32_t sub = temp();
                emit(Op::GETIDX, sub, arrReg, idx);
                arrayInit(sub, elem, *lit.kids[i]);
            } else {
                Operand v = coerce(expr(*lit.kids[i]), elem);
                emit(Op::SETIDX, arrReg, idx, v.reg);
            }
            F->top = mark;
        }
    }

    void routineHeading(RoutineDecl& r, int32_t level)
    {
        curPos = r.pos;
        std::u16string key = upper(r.name);
        auto existing = scopes.back().syms.find(key);
        if (existing != scopes.back().syms.end() && existing->second.kind == Sym::Routine) {
            RoutineSym& prev = *routineSyms[static_cast<size_t>(existing->second.routine)];
            if (prev.decl->forward && !r.forward && !prev.defined) {
                // the body of a forward declaration; parameters may be omitted
                if (r.params.empty() && !prev.decl->params.empty()) {
                    r.params = std::move(prev.decl->params);
                    if (!r.result) r.result = std::move(prev.decl->result);
                    r.isFunction = prev.decl->isFunction;
                }
                prev.decl = &r;
                return;
            }
            fail("Duplicate identifier '" + u8(r.name) + "'", r.pos);
        }
        auto rs = std::make_unique<RoutineSym>();
        rs->decl = &r;
        rs->depth = level + 1;
        rs->isFunction = r.isFunction;
        rs->resultType = r.result ? resolveType(*r.result) : tVariant;
        for (auto& pd : r.params) {
            int32_t t = tVariant;
            if (pd.type) {
                t = resolveType(*pd.type);
                if (pd.openArray) {
                    TypeDesc d;
                    d.kind = TypeKind::DynArray;
                    d.elem = t;
                    t = addType(d);
                }
            }
            for (auto& n : pd.names) {
                ParamInfo pi;
                pi.key = upper(n);
                pi.type = t;
                pi.byRef = pd.mode == ParamMode::Var || pd.mode == ParamMode::Out;
                if (pd.defaultValue) {
                    pi.hasDefault = true;
                    pi.def = constValue(*pd.defaultValue);
                }
                rs->params.push_back(pi);
            }
        }
        RoutineInfo ri;
        ri.name = r.name;
        ri.nparams = static_cast<int32_t>(rs->params.size());
        ri.isFunction = r.isFunction;
        ri.depth = rs->depth;
        ri.resultType = rs->resultType;
        for (auto& pi : rs->params) {
            ri.varParams.push_back(pi.byRef ? 1 : 0);
            ri.paramTypes.push_back(pi.type);
        }
        P.routines.push_back(ri);
        rs->index = static_cast<int32_t>(P.routines.size()) - 1;
        Sym s;
        s.kind = Sym::Routine;
        s.routine = static_cast<int32_t>(routineSyms.size());
        routineSyms.push_back(std::move(rs));
        scopes.back().syms[key] = s;
    }

    void routineBody(RoutineDecl& r, int32_t level)
    {
        const Sym* s = lookup(upper(r.name));
        RoutineSym& rs = *routineSyms[static_cast<size_t>(s->routine)];
        if (rs.defined)
            return;
        RoutineDecl& body = *rs.decl;
        if (body.forward)
            return;
        rs.defined = true;
        FuncState fs;
        fs.routine = rs.index;
        fs.depth = level + 1;
        fs.sym = &rs;
        FuncState* outer = F;
        auto outerLocalInits = std::move(localInits);
        localInits.clear();
        F = &fs;
        scopes.emplace_back();
        fs.top = 1 + static_cast<int32_t>(rs.params.size());
        fs.maxTop = fs.top;
        for (size_t i = 0; i < rs.params.size(); ++i) {
            Sym p;
            p.kind = Sym::Var;
            p.type = rs.params[i].type;
            p.slot = 1 + static_cast<int32_t>(i);
            p.level = fs.depth;
            p.byRef = rs.params[i].byRef;
            declare(rs.params[i].key, p, body.pos);
        }
        if (rs.isFunction) {
            Sym res;
            res.kind = Sym::Var;
            res.type = rs.resultType;
            res.slot = 0;
            res.level = fs.depth;
            scopes.back().syms[u"RESULT"] = res;
        }
        // nested routines are compiled first; their code precedes this body
        declarations(body.block, fs.depth);
        F = &fs;
        curPos = body.pos;
        P.routines[rs.index].entry = here();
        if (rs.isFunction)
            initLocal(0, rs.resultType);
        for (auto& in : localInits)
            initLocal(in.slot, in.type);
        for (auto& in : localInits)
            if (in.init)
                initialise(in);
        localInits.clear();
        if (body.block.body)
            statement(*body.block.body);
        for (int32_t x : fs.exits)
            patch(x, here());
        emit(Op::RET);
        if (fs.maxTop > (1 << 16))
            fail("Routine too large", body.pos);
        P.routines[rs.index].frameSize = fs.maxTop;
        P.routines[rs.index].end = here();
        scopes.pop_back();
        F = outer;
        localInits = std::move(outerLocalInits);
    }

    // Every local starts with its type's empty value; the VM does not clear
    // frames on entry, so this is what makes strings start as ''.
    void initLocal(int32_t slot, int32_t type)
    {
        switch (kind(type)) {
        case TypeKind::Record: emit(Op::NEWREC, slot, type); break;
        case TypeKind::Array: emit(Op::NEWARR, slot, type); break;
        case TypeKind::Integer: case TypeKind::Enum: emit(Op::LOADI, slot, 0); break;
        case TypeKind::Object: emit(Op::LOADNIL, slot); break;
        case TypeKind::Float: emit(Op::MOVE, slot, constReg(Value::real(0))); break;
        case TypeKind::Date: emit(Op::MOVE, slot, constReg(Value::date(0))); break;
        case TypeKind::Boolean: emit(Op::MOVE, slot, constReg(Value::boolean(false))); break;
        case TypeKind::Char: emit(Op::MOVE, slot, constReg(Value::chr(0))); break;
        case TypeKind::Currency: emit(Op::MOVE, slot, constReg(Value::currency(0))); break;
        default: emit(Op::MOVE, slot, constReg(Value())); break;
        }
    }

    // ---- statements -----------------------------------------------------------

    void statement(Stmt& s)
    {
        curPos = s.pos;
        int32_t mark = F->top;
        switch (s.kind) {
        case SK::Compound:
            for (auto& x : s.body)
                statement(*x);
            break;
        case SK::Empty: break;
        case SK::Assign: assign(*s.target, *s.value); break;
        case SK::Call: callStatement(*s.value); break;
        case SK::If: ifStmt(s); break;
        case SK::While: whileStmt(s); break;
        case SK::Repeat: repeatStmt(s); break;
        case SK::For: forStmt(s); break;
        case SK::ForIn: forInStmt(s); break;
        case SK::Case: caseStmt(s); break;
        case SK::With: withStmt(s); break;
        case SK::TryExcept: tryExcept(s); break;
        case SK::TryFinally: tryFinally(s); break;
        case SK::Raise: raiseStmt(s); break;
        case SK::Break: case SK::Continue: jumpOut(s); break;
        case SK::Exit: exitStmt(s); break;
        }
        F->top = mark;
    }

    int32_t condition(Expr& e)
    {
        Operand c = expr(e);
        if (kind(c.type) != TypeKind::Boolean)
            c = coerce(c, tBoolean);
        return c.reg;
    }

    // Jumps (to be patched) when the condition's value equals `when`, and
    // falls through otherwise; typed comparisons become one instruction.
    std::vector<int32_t> condJump(Expr& e, bool when)
    {
        curPos = e.pos;
        int32_t mark = F->top;
        std::vector<int32_t> out;
        if (e.kind == EK::Unary && e.op == Tok::Not && isBoolExpr(*e.kids[0]))
            return condJump(*e.kids[0], !when);
        if (e.kind == EK::Binary && (e.op == Tok::And || e.op == Tok::Or) && isBoolExpr(*e.kids[0])
            && isBoolExpr(*e.kids[1])) {
            bool shortcut = e.op == Tok::Or;   // the value that decides without the right side
            if (when == shortcut) {
                out = condJump(*e.kids[0], when);
                auto r = condJump(*e.kids[1], when);
                out.insert(out.end(), r.begin(), r.end());
            } else {
                auto skip = condJump(*e.kids[0], shortcut);
                out = condJump(*e.kids[1], when);
                for (int32_t x : skip) patch(x, here());
            }
            return out;
        }
        if (e.kind == EK::Binary && cmpIndex(e.op) >= 0) {
            TypeKind ka = kind(staticType(*e.kids[0])), kb = kind(staticType(*e.kids[1]));
            bool ints = (isIntKind(ka) || ka == TypeKind::Char) && (isIntKind(kb) || kb == TypeKind::Char)
                        && (ka == kb || (isIntKind(ka) && isIntKind(kb)));
            bool fa = ka == TypeKind::Float || ka == TypeKind::Date, fb = kb == TypeKind::Float || kb == TypeKind::Date;
            bool floats = (fa || isIntKind(ka)) && (fb || isIntKind(kb)) && (fa || fb);
            if (ints || floats) {
                Operand a = expr(*e.kids[0]);
                Operand b = expr(*e.kids[1]);
                if (floats) {
                    a = coerce(a, tFloat);
                    b = coerce(b, tFloat);
                }
                // the comparison that triggers the jump
                Tok t = e.op;
                if (!when) {
                    t = t == Tok::Eq ? Tok::Ne : t == Tok::Ne ? Tok::Eq : t == Tok::Lt ? Tok::Ge
                      : t == Tok::Ge ? Tok::Lt : t == Tok::Le ? Tok::Gt : Tok::Le;
                }
                static const Op intOps[] = {Op::JEQI, Op::JNEI, Op::JLTI, Op::JLEI, Op::JGTI, Op::JGEI};
                static const Op floatOps[] = {Op::JEQF, Op::JNEF, Op::JLTF, Op::JLEF, Op::JGTF, Op::JGEF};
                curPos = e.pos;
                out.push_back(emit((ints ? intOps : floatOps)[cmpIndex(t)], a.reg, b.reg, 0));
                F->top = mark;
                return out;
            }
        }
        int32_t reg = condition(e);
        out.push_back(emit(when ? Op::JT : Op::JF, reg, 0));
        F->top = mark;
        return out;
    }

    bool isBoolExpr(Expr& e)
    {
        if (e.kind == EK::Binary) {
            if (cmpIndex(e.op) >= 0 || e.op == Tok::In || e.op == Tok::Is) return true;
            if (e.op == Tok::And || e.op == Tok::Or || e.op == Tok::Xor)
                return isBoolExpr(*e.kids[0]) && isBoolExpr(*e.kids[1]);
            return false;
        }
        if (e.kind == EK::Unary && e.op == Tok::Not) return isBoolExpr(*e.kids[0]);
        if (e.kind == EK::Name || e.kind == EK::Call || e.kind == EK::Field || e.kind == EK::Index)
            return kind(staticType(e)) == TypeKind::Boolean;
        return false;
    }

    void ifStmt(Stmt& s)
    {
        auto jf = condJump(*s.value, false);
        if (s.then_) statement(*s.then_);
        if (s.else_ && s.else_->kind != SK::Empty) {
            int32_t j = emit(Op::JMP, 0);
            for (int32_t x : jf) patch(x, here());
            statement(*s.else_);
            patch(j, here());
        } else {
            for (int32_t x : jf) patch(x, here());
        }
    }

    void whileStmt(Stmt& s)
    {
        int32_t top = here();
        auto jf = condJump(*s.value, false);
        F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
        statement(*s.then_);
        emit(Op::JMP, top);
        for (int32_t x : jf) patch(x, here());
        endLoop(top);
    }

    void repeatStmt(Stmt& s)
    {
        int32_t top = here();
        F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
        for (auto& x : s.body)
            statement(*x);
        int32_t cont = here();
        for (int32_t c : F->loops.back().continues)
            patch(c, cont);
        F->loops.back().continues.clear();
        for (int32_t x : condJump(*s.value, false))
            patch(x, top);
        endLoop(cont);
    }

    void endLoop(int32_t continueTarget)
    {
        for (int32_t b : F->loops.back().breaks)
            patch(b, here());
        for (int32_t c : F->loops.back().continues)
            patch(c, continueTarget);
        F->loops.pop_back();
    }

    // The loop variable must be a plain variable of this routine or a global.
    const Sym& loopVar(Expr& v)
    {
        const Sym* s = lookup(v.key);
        if (!s || s->kind != Sym::Var || s->byRef || (s->level != 0 && s->level != F->depth))
            fail("Illegal counter variable", v.pos);
        return *s;
    }

    void forStmt(Stmt& s)
    {
        const Sym& v = loopVar(*s.target);
        TypeKind vk = kind(v.type);
        if (!(isIntKind(vk) || vk == TypeKind::Char || vk == TypeKind::Boolean || vk == TypeKind::Variant))
            fail("Ordinal type required", s.target->pos);
        int32_t conv = vk == TypeKind::Char ? tChar : vk == TypeKind::Boolean ? tBoolean : tInteger;
        int32_t mark = F->top;
        Operand start = coerce(expr(*s.value), conv);
        int32_t startReg = temp();
        emit(Op::MOVE, startReg, start.reg);
        F->top = startReg + 1;
        int32_t limit = temp();
        Operand lim = coerce(expr(*s.extra), conv);
        emit(Op::MOVE, limit, lim.reg);
        F->top = limit + 1;
        (void)mark;
        emit(Op::MOVE, v.slot, startReg);
        int32_t skip = s.downto ? emit(Op::JLTI, v.slot, limit, 0) : emit(Op::JLTI, limit, v.slot, 0);
        int32_t top = here();
        F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
        statement(*s.then_);
        int32_t cont = here();
        emit(s.downto ? Op::FORDI : Op::FORI, v.slot, limit, top);
        patch(skip, here());
        endLoop(cont);
    }

    void forInStmt(Stmt& s)
    {
        const Sym& v = loopVar(*s.target);
        Operand coll = expr(*s.value);
        int32_t c = temp();
        emit(Op::MOVE, c, coll.reg);
        TypeKind ck = kind(coll.type);
        int32_t idx = temp(), n = temp();
        int32_t elemType = tVariant;
        int64_t low = 0;
        if (ck == TypeKind::String || ck == TypeKind::Char) {
            elemType = tChar;
            low = 1;
        } else if (ck == TypeKind::Array || ck == TypeKind::DynArray) {
            elemType = P.types[coll.type].elem;
            low = ck == TypeKind::Array ? P.types[coll.type].low : 0;
        } else if (ck != TypeKind::Variant) {
            fail("Cannot iterate over this type", s.value->pos);
        }
        emit(Op::LEN, n, c);
        if (low != 0) emit(Op::ADDIK, n, n, static_cast<int32_t>(low));
        emit(Op::LOADI, idx, static_cast<int32_t>(low));
        int32_t top = here();
        int32_t exit = emit(Op::JGEI, idx, n, 0);
        int32_t e = temp();
        emit(ck == TypeKind::String || ck == TypeKind::Char ? Op::GETCH : Op::GETIDX, e, c, idx);
        storeReg(v.slot, v.type, Operand{e, elemType});
        F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
        statement(*s.then_);
        int32_t cont = here();
        emit(Op::ADDIK, idx, idx, 1);
        emit(Op::JMP, top);
        patch(exit, here());
        endLoop(cont);
    }

    void caseStmt(Stmt& s)
    {
        Operand sel = expr(*s.value);
        int32_t selReg = temp();
        emit(Op::MOVE, selReg, sel.reg);
        std::vector<int32_t> ends;
        for (auto& b : s.branches) {
            std::vector<int32_t> hits;
            for (auto& lab : b.labels) {
                int32_t mark = F->top;
                curPos = lab->pos;
                if (lab->kind == EK::Range) {
                    Operand lo = expr(*lab->kids[0]);
                    int32_t t1 = temp();
                    compareInto(t1, Tok::Ge, Operand{selReg, sel.type}, lo);
                    int32_t skip = emit(Op::JF, t1, 0);
                    Operand hi = expr(*lab->kids[1]);
                    compareInto(t1, Tok::Le, Operand{selReg, sel.type}, hi);
                    hits.push_back(emit(Op::JT, t1, 0));
                    patch(skip, here());
                } else {
                    Operand v = expr(*lab);
                    int32_t t1 = temp();
                    compareInto(t1, Tok::Eq, Operand{selReg, sel.type}, v);
                    hits.push_back(emit(Op::JT, t1, 0));
                }
                F->top = mark;
            }
            int32_t skipBody = emit(Op::JMP, 0);
            for (int32_t h : hits)
                patch(h, here());
            statement(*b.body);
            ends.push_back(emit(Op::JMP, 0));
            patch(skipBody, here());
        }
        for (auto& x : s.alt)
            statement(*x);
        for (int32_t e : ends)
            patch(e, here());
    }

    void withStmt(Stmt& s)
    {
        size_t n = F->withs.size();
        for (auto& w : s.withs) {
            Operand o = expr(*w);
            TypeKind k = kind(o.type);
            if (k != TypeKind::Record && k != TypeKind::Object)
                fail("Record or object expected", w->pos);
            int32_t r = temp();
            emit(Op::MOVE, r, o.reg);
            F->withs.push_back(WithEntry{r, o.type});
        }
        statement(*s.then_);
        F->withs.resize(n);
    }

    void tryExcept(Stmt& s)
    {
        int32_t t = emit(Op::TRY, 0);
        F->cleanups.push_back(Cleanup{Cleanup::Try});
        for (auto& x : s.body)
            statement(*x);
        F->cleanups.pop_back();
        emit(Op::POPTRY);
        int32_t skip = emit(Op::JMP, 0);
        patch(t, here());
        std::vector<int32_t> ends;
        F->cleanups.push_back(Cleanup{Cleanup::Handler});
        if (!s.branches.empty()) {
            for (auto& b : s.branches) {
                curPos = b.pos;
                int32_t mark = F->top;
                int32_t exc = temp(), test = temp();
                emit(Op::GETEXC, exc);
                emit(Op::ISCLASS, test, exc, nameIndex(upper(b.onClass)));
                int32_t next = emit(Op::JF, test, 0);
                scopes.emplace_back();
                if (!b.onName.empty()) {
                    Sym e;
                    e.kind = Sym::Var;
                    e.slot = exc;
                    e.level = F->depth;
                    e.type = tObject;
                    if (auto ct = namedType(upper(b.onClass)))
                        e.type = *ct;
                    scopes.back().syms[upper(b.onName)] = e;
                }
                statement(*b.body);
                scopes.pop_back();
                emit(Op::ENDEXC);
                ends.push_back(emit(Op::JMP, 0));
                patch(next, here());
                F->top = mark;
            }
            if (!s.alt.empty()) {
                for (auto& x : s.alt)
                    statement(*x);
                emit(Op::ENDEXC);
            } else {
                emit(Op::RERAISE);
            }
        } else {
            for (auto& x : s.alt)
                statement(*x);
            emit(Op::ENDEXC);
        }
        F->cleanups.pop_back();
        for (int32_t e : ends)
            patch(e, here());
        patch(skip, here());
    }

    void tryFinally(Stmt& s)
    {
        int32_t t = emit(Op::TRYF, 0);
        F->cleanups.push_back(Cleanup{Cleanup::Finally, &s.alt});
        for (auto& x : s.body)
            statement(*x);
        F->cleanups.pop_back();
        emit(Op::POPTRY);
        for (auto& x : s.alt)
            statement(*x);
        int32_t skip = emit(Op::JMP, 0);
        patch(t, here());
        F->cleanups.push_back(Cleanup{Cleanup::Handler});
        for (auto& x : s.alt)
            statement(*x);
        F->cleanups.pop_back();
        emit(Op::ENDFIN);
        patch(skip, here());
    }

    // Leaving try blocks and handlers early runs what they owe on the way out.
    void unwindTo(size_t depth)
    {
        auto saved = F->cleanups;
        for (size_t i = F->cleanups.size(); i-- > depth;) {
            Cleanup c = saved[i];
            F->cleanups.resize(i);
            if (c.kind == Cleanup::Handler) {
                emit(Op::ENDEXC);
            } else {
                emit(Op::POPTRY);
                if (c.kind == Cleanup::Finally)
                    for (auto& x : *c.finallyBody)
                        statement(*x);
            }
        }
        F->cleanups = saved;
    }

    void jumpOut(Stmt& s)
    {
        if (F->loops.empty())
            fail(s.kind == SK::Break ? "BREAK outside a loop" : "CONTINUE outside a loop", s.pos);
        unwindTo(F->loops.back().cleanupDepth);
        int32_t j = emit(Op::JMP, 0);
        if (s.kind == SK::Break)
            F->loops.back().breaks.push_back(j);
        else
            F->loops.back().continues.push_back(j);
    }

    void exitStmt(Stmt& s)
    {
        if (s.value) {
            if (!F->sym || !F->sym->isFunction)
                fail("Exit with a value outside a function", s.pos);
            Operand v = expr(*s.value);
            storeReg(0, F->sym->resultType, v);
        }
        unwindTo(0);
        F->exits.push_back(emit(Op::JMP, 0));
    }

    void raiseStmt(Stmt& s)
    {
        if (!s.value) {
            emit(Op::RERAISE);
            return;
        }
        Operand v = expr(*s.value);
        curPos = s.pos;
        emit(Op::RAISE, v.reg);
    }

    // ---- assignment -----------------------------------------------------------

    void assign(Expr& target, Expr& value)
    {
        // s := s + x (+ y ...) appends in place.
        if (target.kind == EK::Name && value.kind == EK::Binary && value.op == Tok::Plus) {
            const Sym* s = lookup(target.key);
            if (s && s->kind == Sym::Var && kind(s->type) == TypeKind::String && withFree(target.key)
                && (s->level == 0 || s->level == F->depth)) {
                std::vector<Expr*> parts;
                Expr* e = &value;
                while (e->kind == EK::Binary && e->op == Tok::Plus) {
                    parts.push_back(e->kids[1].get());
                    e = e->kids[0].get();
                }
                if (e->kind == EK::Name && e->key == target.key) {
                    bool allText = true;
                    for (Expr* part : parts) {
                        TypeKind k = kind(staticType(*part));
                        allText = allText && (k == TypeKind::String || k == TypeKind::Char);
                    }
                    if (allText) {
                        for (size_t i = parts.size(); i-- > 0;) {
                            int32_t mark = F->top;
                            Operand o = expr(*parts[i]);
                            emit(s->byRef ? Op::APPENDREF : Op::APPEND, s->slot, o.reg);
                            F->top = mark;
                        }
                        return;
                    }
                }
            }
        }
        if (target.kind == EK::Name) {
            const Sym* s = lookup(target.key);
            if (s && s->kind == Sym::Var && !s->byRef && (s->level == 0 || s->level == F->depth)
                && withFree(target.key) && isScalar(s->type)) {
                Operand v = expr(value, s->slot, s->type);
                curPos = target.pos;
                storeReg(s->slot, s->type, v);
                return;
            }
        }
        Operand v = expr(value);
        curPos = target.pos;
        store(target, v);
    }

    bool isScalar(int32_t t) const
    {
        TypeKind k = kind(t);
        return k != TypeKind::Record && k != TypeKind::Array;
    }

    // No `with` scope hides this name.
    bool withFree(const std::u16string& key)
    {
        for (auto& w : F->withs)
            if (withMember(w, key))
                return false;
        return true;
    }

    bool withMember(const WithEntry& w, const std::u16string& key)
    {
        if (kind(w.type) == TypeKind::Record) {
            for (auto& n : P.types[w.type].fieldNames)
                if (upper(n) == key)
                    return true;
            return false;
        }
        const ClassInfo* c = classOfType(w.type);
        return c && c->hasMember(key);
    }

    // Copies `v` into a slot of static type `t`, converting as the types need.
    void storeReg(int32_t slot, int32_t t, Operand v)
    {
        TypeKind k = kind(t);
        if (k == TypeKind::Record || k == TypeKind::Array) {
            emit(Op::COPY, slot, v.reg);
            return;
        }
        auto conv = conversion(v.type, t);
        if (conv)
            emit(Op::CVT, slot, v.reg, static_cast<int32_t>(*conv));
        else if (kind(v.type) == TypeKind::Record || kind(v.type) == TypeKind::Array)
            emit(Op::COPY, slot, v.reg);
        else if (slot != v.reg)
            emit(Op::MOVE, slot, v.reg);
    }

    std::optional<Conv> conversion(int32_t from, int32_t to) const
    {
        TypeKind f = kind(from), t = kind(to);
        if (f == t && t != TypeKind::Variant)
            return std::nullopt;
        switch (t) {
        case TypeKind::Variant: case TypeKind::Record: case TypeKind::Array: case TypeKind::DynArray:
        case TypeKind::Set:
            return std::nullopt;
        case TypeKind::Integer: case TypeKind::Enum:
            if (isIntKind(f)) return std::nullopt;
            return Conv::Int;
        case TypeKind::Float: return f == TypeKind::Date ? std::nullopt : std::optional<Conv>(Conv::Float);
        case TypeKind::Date: return f == TypeKind::Float ? std::nullopt : std::optional<Conv>(Conv::Date);
        case TypeKind::Currency: return Conv::Currency;
        case TypeKind::Boolean: return Conv::Bool;
        case TypeKind::Char: return Conv::Char;
        case TypeKind::String: return Conv::Str;
        case TypeKind::Proc: return f == TypeKind::String ? std::nullopt : std::optional<Conv>(Conv::Variant);
        case TypeKind::Object: return f == TypeKind::Object ? std::nullopt : std::optional<Conv>(Conv::Object);
        }
        return std::nullopt;
    }

    Operand coerce(Operand v, int32_t t, int32_t want = kNoWant)
    {
        auto conv = conversion(v.type, t);
        // constants are converted now rather than on every run
        if (conv && want == kNoWant && v.reg < 0 && ~v.reg >= kConstBase) {
            const Value& c = newConsts[static_cast<size_t>(~v.reg - kConstBase)];
            if (*conv == Conv::Float && c.type == VT::Int)
                return Operand{constReg(Value::real(static_cast<double>(c.i))), t};
            if (*conv == Conv::Str && (c.type == VT::Char || c.type == VT::String || c.type == VT::Empty))
                return Operand{constReg(Value::str(toStr(c))), t};
        }
        if (!conv) {
            if (want != kNoWant && want != v.reg) {
                emit(Op::MOVE, want, v.reg);
                return Operand{want, v.type};
            }
            return v;
        }
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::CVT, r, v.reg, static_cast<int32_t>(*conv));
        return Operand{r, t};
    }

    // Stores a value into any assignable expression.
    void store(Expr& target, Operand v)
    {
        curPos = target.pos;
        switch (target.kind) {
        case EK::Name: {
            if (auto w = withLookup(target.key)) {
                storeMember(*w, target.key, target.text, v);
                return;
            }
            const Sym* s = lookup(target.key);
            if (!s) {
                if (E.findObject(target.key) || E.findConst(target.key))
                    fail("Left side cannot be assigned to", target.pos);
                fail("Undeclared identifier: '" + u8(target.text) + "'", target.pos);
            }
            if (s->kind == Sym::Routine) {
                // assignment to the function's own name sets its result
                RoutineSym& rs = *routineSyms[static_cast<size_t>(s->routine)];
                if (F->sym == &rs && rs.isFunction) {
                    storeReg(0, rs.resultType, v);
                    return;
                }
                fail("Left side cannot be assigned to", target.pos);
            }
            if (s->kind != Sym::Var)
                fail("Left side cannot be assigned to", target.pos);
            if (s->level != 0 && s->level != F->depth) {
                Operand c = coerce(v, s->type);
                if (kind(s->type) == TypeKind::Record || kind(s->type) == TypeKind::Array) {
                    int32_t t = temp();
                    emit(Op::COPY, t, c.reg);
                    c.reg = t;
                }
                if (s->byRef) {
                    int32_t ref = temp();
                    emit(Op::GETOUT, ref, F->depth - s->level, s->slot);
                    emit(Op::STOREREF, ref, c.reg);
                } else {
                    emit(Op::SETOUT, F->depth - s->level, s->slot, c.reg);
                }
                return;
            }
            if (s->byRef) {
                Operand c = coerce(v, s->type);
                if (kind(s->type) == TypeKind::Record || kind(s->type) == TypeKind::Array) {
                    int32_t t = temp();
                    emit(Op::COPY, t, c.reg);
                    c.reg = t;
                }
                emit(Op::STOREREF, s->slot, c.reg);
                return;
            }
            storeReg(s->slot, s->type, v);
            return;
        }
        case EK::Index: {
            Expr& baseE = *target.kids[0];
            size_t n = target.kids.size();
            // obj.Prop[i, j] := v
            if (baseE.kind == EK::Field) {
                Operand obj = expr(*baseE.kids[0]);
                TypeKind k = kind(obj.type);
                if (k == TypeKind::Object || k == TypeKind::Variant) {
                    const ClassInfo* c = classOfType(obj.type);
                    const std::u16string& key = baseE.key;
                    bool isIndexProp = !c || c->findIndexProperty(key);
                    if (isIndexProp) {
                        int32_t base = temps(static_cast<int>(n) + 2);
                        emit(Op::MOVE, base + 1, obj.reg);
                        for (size_t i = 1; i < n; ++i)
                            exprTo(*target.kids[i], base + 1 + static_cast<int32_t>(i));
                        emit(Op::MOVE, base + 1 + static_cast<int32_t>(n), v.reg);
                        emit(Op::CALLM, base, nameIndex(key + u".SET"), static_cast<int32_t>(n));
                        return;
                    }
                }
            }
            Operand b = expr(baseE);
            TypeKind k = kind(b.type);
            if (k == TypeKind::String) {
                if (n != 2) fail("Too many indexes", target.pos);
                Operand idx = coerce(expr(*target.kids[1]), tInteger);
                curPos = target.pos;
                Operand c = coerce(v, tChar);
                // strings are values: change the variable itself
                if (baseE.kind == EK::Name) {
                    const Sym* s = lookup(baseE.key);
                    if (s && s->kind == Sym::Var && !s->byRef && (s->level == 0 || s->level == F->depth) && withFree(baseE.key)) {
                        emit(Op::SETCH, s->slot, idx.reg, c.reg);
                        return;
                    }
                }
                int32_t t = temp();
                emit(Op::MOVE, t, b.reg);
                emit(Op::SETCH, t, idx.reg, c.reg);
                store(baseE, Operand{t, tString});
                return;
            }
            if (k == TypeKind::Object) {
                int32_t base = temps(static_cast<int>(n) + 2);
                emit(Op::MOVE, base + 1, b.reg);
                for (size_t i = 1; i < n; ++i)
                    exprTo(*target.kids[i], base + 1 + static_cast<int32_t>(i));
                emit(Op::MOVE, base + 1 + static_cast<int32_t>(n), v.reg);
                emit(Op::CALLM, base, nameIndex(u"[].SET"), static_cast<int32_t>(n));
                return;
            }
            int32_t arr = b.reg;
            int32_t type = b.type;
            for (size_t i = 1; i < n; ++i) {
                Operand idx = expr(*target.kids[i]);
                int32_t elem = elemType(type);
                if (i + 1 == n) {
                    curPos = target.pos;
                    Operand c = coerce(v, elem);
                    if (kind(elem) == TypeKind::Record || kind(elem) == TypeKind::Array) {
                        int32_t t = temp();
                        emit(Op::COPY, t, c.reg);
                        c.reg = t;
                    }
                    emit(Op::SETIDX, arr, idx.reg, c.reg);
                } else {
                    int32_t t = temp();
                    emit(Op::GETIDX, t, arr, idx.reg);
                    arr = t;
                    type = elem;
                }
            }
            return;
        }
        case EK::Field: {
            Expr& baseE = *target.kids[0];
            Operand b = expr(baseE);
            storeMember(WithEntry{b.reg, b.type}, target.key, target.text, v);
            return;
        }
        default: fail("Left side cannot be assigned to", target.pos);
        }
    }

    int32_t elemType(int32_t t) const
    {
        TypeKind k = kind(t);
        if (k == TypeKind::Array || k == TypeKind::DynArray)
            return P.types[t].elem;
        if (k == TypeKind::String)
            return tChar;
        return tVariant;
    }

    void storeMember(const WithEntry& w, const std::u16string& key, const std::u16string& text, Operand v)
    {
        TypeKind k = kind(w.type);
        if (k == TypeKind::Record) {
            int32_t f = fieldIndex(w.type, key);
            if (f < 0)
                fail("Undeclared identifier: '" + u8(text) + "'", curPos);
            int32_t ft = P.types[w.type].fieldTypes[static_cast<size_t>(f)];
            Operand c = coerce(v, ft);
            if (kind(ft) == TypeKind::Record || kind(ft) == TypeKind::Array) {
                int32_t t = temp();
                emit(Op::COPY, t, c.reg);
                c.reg = t;
            }
            emit(Op::SETFLD, w.reg, f, c.reg);
            return;
        }
        if (k == TypeKind::Object || k == TypeKind::Variant) {
            if (const ClassInfo* c = classOfType(w.type); c && !c->hasMember(key))
                fail("Undeclared identifier: '" + u8(text) + "'", curPos);
            emit(Op::SETPROP, w.reg, nameIndex(key), v.reg);
            return;
        }
        fail("Record, object or class type required", curPos);
    }

    int32_t fieldIndex(int32_t recType, const std::u16string& key) const
    {
        const auto& names = P.types[recType].fieldNames;
        for (size_t i = 0; i < names.size(); ++i)
            if (upper(names[i]) == key)
                return static_cast<int32_t>(i);
        return -1;
    }

    std::optional<WithEntry> withLookup(const std::u16string& key)
    {
        for (size_t i = F->withs.size(); i-- > 0;)
            if (withMember(F->withs[i], key))
                return F->withs[i];
        return std::nullopt;
    }

    // ---- expressions ----------------------------------------------------------

    void exprTo(Expr& e, int32_t dst, int32_t type = tVariant)
    {
        Operand v = expr(e, dst, type);
        if (type != tVariant)
            v = coerce(v, type, dst);
        if (v.reg != dst)
            emit(Op::MOVE, dst, v.reg);
    }

    static std::optional<BinOp> binOp(Tok t)
    {
        switch (t) {
        case Tok::Plus: return BinOp::Add;
        case Tok::Minus: return BinOp::Sub;
        case Tok::Star: return BinOp::Mul;
        case Tok::Slash: return BinOp::Div;
        case Tok::Div: return BinOp::IntDiv;
        case Tok::Mod: return BinOp::Mod;
        case Tok::And: return BinOp::And;
        case Tok::Or: return BinOp::Or;
        case Tok::Xor: return BinOp::Xor;
        case Tok::Shl: return BinOp::Shl;
        case Tok::Shr: return BinOp::Shr;
        case Tok::Eq: return BinOp::Eq;
        case Tok::Ne: return BinOp::Ne;
        case Tok::Lt: return BinOp::Lt;
        case Tok::Le: return BinOp::Le;
        case Tok::Gt: return BinOp::Gt;
        case Tok::Ge: return BinOp::Ge;
        case Tok::In: return BinOp::In;
        default: return std::nullopt;
        }
    }

    // `want` is a slot the caller would like the result in (of static type wantType).
    Operand expr(Expr& e, int32_t want = kNoWant, int32_t wantType = tVariant)
    {
        curPos = e.pos;
        if (auto c = tryConst(e)) {
            if (e.kind != EK::Name || !lookup(e.key) || lookup(e.key)->kind == Sym::Const) {
                Value v = *c;
                int32_t t = constType(v);
                if (e.kind == EK::Name)
                    if (const Sym* s = lookup(e.key))
                        t = s->type;
                if (kind(wantType) == TypeKind::Float && v.type == VT::Int)
                    return Operand{constReg(Value::real(static_cast<double>(v.i))), tFloat};
                if (kind(wantType) == TypeKind::String && v.type == VT::Char)
                    return Operand{constReg(Value::str(std::u16string(1, static_cast<char16_t>(v.i)))), tString};
                if (v.type == VT::Bool) t = tBoolean;
                return Operand{constReg(v), t};
            }
        }
        switch (e.kind) {
        case EK::Nil: {
            int32_t r = want != kNoWant ? want : temp();
            emit(Op::LOADNIL, r);
            return Operand{r, tObject};
        }
        case EK::Name: return nameExpr(e, want);
        case EK::Binary: return binary(e, want);
        case EK::Unary: return unaryExpr(e, want);
        case EK::Call: return callExpr(e, want, true);
        case EK::Index: return indexExpr(e, want);
        case EK::Field: return fieldExpr(e, want);
        case EK::SetLit: return setLit(e, want);
        case EK::AddrOf: return addrOf(e);
        case EK::Deref: return expr(*e.kids[0], want, wantType);
        case EK::ArrayLit: fail("Unexpected array constant", e.pos);
        case EK::Range: fail("Unexpected range", e.pos);
        default: break;
        }
        fail("Expression expected", e.pos);
    }

    Operand addrOf(Expr& e)
    {
        Expr& target = *e.kids[0];
        if (target.kind == EK::Name) {
            const Sym* s = lookup(target.key);
            if (s && s->kind == Sym::Routine) {
                const RoutineSym& rs = *routineSyms[static_cast<size_t>(s->routine)];
                return Operand{constReg(Value::str(P.routines[static_cast<size_t>(rs.index)].name)), tString};
            }
        }
        return expr(target);
    }

    Operand nameExpr(Expr& e, int32_t want)
    {
        if (auto w = withLookup(e.key))
            return memberGet(*w, e, want);
        const Sym* s = lookup(e.key);
        if (s) {
            switch (s->kind) {
            case Sym::Var: {
                if (s->level != 0 && s->level != F->depth) {
                    int32_t r = want != kNoWant ? want : temp();
                    emit(Op::GETOUT, r, F->depth - s->level, s->slot);
                    if (s->byRef)
                        emit(Op::LOADREF, r, r);
                    return Operand{r, s->type};
                }
                if (s->byRef) {
                    int32_t r = want != kNoWant ? want : temp();
                    emit(Op::LOADREF, r, s->slot);
                    return Operand{r, s->type};
                }
                return Operand{s->slot, s->type};
            }
            case Sym::Routine: return callExpr(e, want, true);
            case Sym::Type: fail("Expression expected but type found", e.pos);
            case Sym::Const: break;
            }
        }
        if (const uint32_t* h = E.findObject(e.key)) {
            int32_t r = want != kNoWant ? want : temp();
            emit(Op::GETOBJ, r, nameIndex(e.key));
            const ClassInfo* c = E.handles().classOf(*h);
            return Operand{r, c ? classType(c) : tObject};
        }
        if (E.findFunction(e.key) || findBuiltin(e.key) || isIntrinsic(e.key))
            return callExpr(e, want, true);
        if (e.key == u"SELF")
            fail("Undeclared identifier: 'Self'", e.pos);
        fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
    }

    Operand memberGet(const WithEntry& w, Expr& e, int32_t want)
    {
        TypeKind k = kind(w.type);
        if (k == TypeKind::Record) {
            int32_t f = fieldIndex(w.type, e.key);
            if (f < 0)
                fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
            int32_t r = want != kNoWant ? want : temp();
            emit(Op::GETFLD, r, w.reg, f);
            return Operand{r, P.types[w.type].fieldTypes[static_cast<size_t>(f)]};
        }
        if (k == TypeKind::Object || k == TypeKind::Variant) {
            const ClassInfo* c = classOfType(w.type);
            if (c && !c->hasMember(e.key))
                fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
            int32_t r = want != kNoWant ? want : temp();
            emit(Op::GETPROP, r, w.reg, nameIndex(e.key));
            return Operand{r, memberType(c, e.key)};
        }
        fail("Record, object or class type required", e.pos);
    }

    int32_t typeByName(const std::u16string& name)
    {
        if (name.empty()) return tVariant;
        auto t = namedType(upper(name));
        return t ? *t : tVariant;
    }

    // Results of host members are variants unless they name a class, so that
    // member access on them can be checked.
    int32_t memberType(const ClassInfo* c, const std::u16string& key)
    {
        if (!c) return tVariant;
        int32_t t = tVariant;
        if (const PropertyInfo* p = c->findProperty(key)) t = typeByName(p->typeName);
        else if (const MethodInfo* m = c->findMethod(key)) t = typeByName(m->sig.resultType);
        return kind(t) == TypeKind::Object ? t : tVariant;
    }

    Operand fieldExpr(Expr& e, int32_t want)
    {
        Expr& baseE = *e.kids[0];
        // Class.Create, Class.Method
        if (baseE.kind == EK::Name && !lookup(baseE.key) && !withLookup(baseE.key)) {
            if (const ClassInfo* c = E.findClass(baseE.key))
                return constructorCall(c, e, {}, want);
        }
        Operand b = expr(baseE);
        return memberGet(WithEntry{b.reg, b.type}, e, want);
    }

    Operand constructorCall(const ClassInfo* c, Expr& field, const std::vector<Expr*>& args, int32_t want)
    {
        if (!c->findConstructor(field.key) && !c->findMethod(field.key))
            fail("Undeclared identifier: '" + u8(field.text) + "'", field.pos);
        int32_t base = temps(static_cast<int>(args.size()) + 1);
        for (size_t i = 0; i < args.size(); ++i)
            exprTo(*args[i], base + 1 + static_cast<int32_t>(i));
        curPos = field.pos;
        emit(Op::CTOR, base, nameIndex(c->key + u"." + field.key), static_cast<int32_t>(args.size()));
        Operand r{base, classType(c)};
        if (want != kNoWant) {
            emit(Op::MOVE, want, base);
            r.reg = want;
        }
        return r;
    }

    Operand indexExpr(Expr& e, int32_t want)
    {
        Expr& baseE = *e.kids[0];
        size_t n = e.kids.size();
        if (baseE.kind == EK::Field) {
            // obj.Prop[i]: an index property, read with PROP.GET
            Expr& objE = *baseE.kids[0];
            bool isClassRef = objE.kind == EK::Name && !lookup(objE.key) && E.findClass(objE.key);
            if (!isClassRef) {
                Operand obj = expr(objE);
                TypeKind k = kind(obj.type);
                if (k == TypeKind::Object || k == TypeKind::Variant) {
                    const ClassInfo* c = classOfType(obj.type);
                    if (!c || c->findIndexProperty(baseE.key)) {
                        int32_t base = temps(static_cast<int>(n) + 1);
                        emit(Op::MOVE, base + 1, obj.reg);
                        for (size_t i = 1; i < n; ++i)
                            exprTo(*e.kids[i], base + 1 + static_cast<int32_t>(i));
                        curPos = e.pos;
                        emit(Op::CALLM, base, nameIndex(baseE.key + u".GET"), static_cast<int32_t>(n - 1));
                        return result(base, tVariant, want);
                    }
                }
                Operand b = memberGet(WithEntry{obj.reg, obj.type}, baseE, kNoWant);
                return indexChain(b, e, want);
            }
        }
        Operand b = expr(baseE);
        return indexChain(b, e, want);
    }

    Operand result(int32_t reg, int32_t type, int32_t want)
    {
        if (want != kNoWant && want != reg) {
            emit(Op::MOVE, want, reg);
            return Operand{want, type};
        }
        return Operand{reg, type};
    }

    Operand indexChain(Operand b, Expr& e, int32_t want)
    {
        size_t n = e.kids.size();
        if (kind(b.type) == TypeKind::Object) {
            int32_t base = temps(static_cast<int>(n) + 1);
            emit(Op::MOVE, base + 1, b.reg);
            for (size_t i = 1; i < n; ++i)
                exprTo(*e.kids[i], base + 1 + static_cast<int32_t>(i));
            curPos = e.pos;
            emit(Op::CALLM, base, nameIndex(u"[].GET"), static_cast<int32_t>(n - 1));
            return result(base, tVariant, want);
        }
        Operand cur = b;
        for (size_t i = 1; i < n; ++i) {
            Operand idx = expr(*e.kids[i]);
            TypeKind k = kind(cur.type);
            int32_t r = (i + 1 == n && want != kNoWant) ? want : temp();
            curPos = e.pos;
            if (k == TypeKind::String || k == TypeKind::Char) {
                emit(Op::GETCH, r, cur.reg, idx.reg);
                cur = Operand{r, tChar};
            } else if (k == TypeKind::Array || k == TypeKind::DynArray || k == TypeKind::Variant) {
                emit(Op::GETIDX, r, cur.reg, idx.reg);
                cur = Operand{r, elemType(cur.type)};
            } else {
                fail("Array type required", e.pos);
            }
        }
        return cur;
    }

    Operand setLit(Expr& e, int32_t want)
    {
        int32_t r = want != kNoWant ? want : temp();
        int32_t s = temp();
        emit(Op::NEWSET, s);
        for (auto& k : e.kids) {
            int32_t mark = F->top;
            if (k->kind == EK::Range) {
                Operand lo = expr(*k->kids[0]);
                Operand hi = expr(*k->kids[1]);
                emit(Op::SETRNG, s, lo.reg, hi.reg);
            } else {
                Operand v = expr(*k);
                emit(Op::SETINC, s, v.reg);
            }
            F->top = mark;
        }
        emit(Op::MOVE, r, s);
        return Operand{r, tSet};
    }

    Operand unaryExpr(Expr& e, int32_t want)
    {
        Operand a = expr(*e.kids[0]);
        int32_t r = want != kNoWant ? want : temp();
        TypeKind k = kind(a.type);
        if (e.op == Tok::Minus) {
            if (isIntKind(k)) { emit(Op::NEGI, r, a.reg); return Operand{r, tInteger}; }
            if (k == TypeKind::Float || k == TypeKind::Date) { emit(Op::NEGF, r, a.reg); return Operand{r, tFloat}; }
            emit(Op::VNEG, r, a.reg);
            return Operand{r, k == TypeKind::Currency ? tCurrency : tVariant};
        }
        if (k == TypeKind::Boolean) { emit(Op::NOTB, r, a.reg); return Operand{r, tBoolean}; }
        if (isIntKind(k)) { emit(Op::NOTI, r, a.reg); return Operand{r, tInteger}; }
        emit(Op::VNOT, r, a.reg);
        return Operand{r, tVariant};
    }

    void compareInto(int32_t dst, Tok op, Operand a, Operand b)
    {
        TypeKind ka = kind(a.type), kb = kind(b.type);
        auto pick = [&](Op base) { return static_cast<Op>(static_cast<int>(base) + cmpIndex(op)); };
        if ((isIntKind(ka) || ka == TypeKind::Char || ka == TypeKind::Boolean)
            && (isIntKind(kb) || kb == TypeKind::Char || kb == TypeKind::Boolean) && (ka == kb || (isIntKind(ka) && isIntKind(kb)))) {
            emit(pick(Op::EQI), dst, a.reg, b.reg);
            return;
        }
        bool fa = ka == TypeKind::Float || ka == TypeKind::Date, fb = kb == TypeKind::Float || kb == TypeKind::Date;
        if ((fa || isIntKind(ka)) && (fb || isIntKind(kb)) && (fa || fb)) {
            Operand x = coerce(a, tFloat), y = coerce(b, tFloat);
            emit(pick(Op::EQF), dst, x.reg, y.reg);
            return;
        }
        if ((ka == TypeKind::String || ka == TypeKind::Char) && (kb == TypeKind::String || kb == TypeKind::Char)) {
            Operand x = coerce(a, tString), y = coerce(b, tString);
            emit(pick(Op::EQS), dst, x.reg, y.reg);
            return;
        }
        emit(pick(Op::VEQ), dst, a.reg, b.reg);
    }

    // Position of a comparison in the EQ, NE, LT, LE, GT, GE instruction runs; -1 otherwise.
    static int cmpIndex(Tok op)
    {
        switch (op) {
        case Tok::Eq: return 0;
        case Tok::Ne: return 1;
        case Tok::Lt: return 2;
        case Tok::Le: return 3;
        case Tok::Gt: return 4;
        case Tok::Ge: return 5;
        default: return -1;
        }
    }

    Operand binary(Expr& e, int32_t want)
    {
        Tok op = e.op;
        if (op == Tok::And || op == Tok::Or) {
            // short-circuit for booleans
            Operand a = expr(*e.kids[0]);
            if (kind(a.type) == TypeKind::Boolean) {
                // a fresh temporary: the right operand may read the destination
                int32_t r = temp();
                emit(Op::MOVE, r, a.reg);
                int32_t j = emit(op == Tok::And ? Op::JF : Op::JT, r, 0);
                int32_t mark = F->top;
                Operand b = coerce(expr(*e.kids[1]), tBoolean);
                emit(Op::MOVE, r, b.reg);
                F->top = mark;
                patch(j, here());
                return Operand{r, tBoolean};
            }
            Operand b = expr(*e.kids[1]);
            int32_t r = want != kNoWant ? want : temp();
            if (isIntKind(kind(a.type)) && isIntKind(kind(b.type))) {
                emit(op == Tok::And ? Op::ANDI : Op::ORI, r, a.reg, b.reg);
                return Operand{r, tInteger};
            }
            emit(op == Tok::And ? Op::VAND : Op::VOR, r, a.reg, b.reg);
            return Operand{r, tVariant};
        }
        if (op == Tok::Is || op == Tok::As) {
            Operand a = expr(*e.kids[0]);
            Expr& cls = *e.kids[1];
            if (cls.kind != EK::Name)
                fail("Class type expected", cls.pos);
            int32_t r = want != kNoWant ? want : temp();
            emit(op == Tok::Is ? Op::ISCLASS : Op::ASCLASS, r, a.reg, nameIndex(cls.key));
            if (op == Tok::Is) return Operand{r, tBoolean};
            auto t = namedType(cls.key);
            return Operand{r, t ? *t : tObject};
        }
        if (op == Tok::Plus || op == Tok::Minus) {
            // x + 1 and x - 1 with an immediate
            auto k = tryConst(*e.kids[1]);
            if (k && k->type == VT::Int && k->i > INT32_MIN && k->i < INT32_MAX) {
                Operand a = expr(*e.kids[0]);
                if (isIntKind(kind(a.type))) {
                    int32_t r = want != kNoWant ? want : temp();
                    curPos = e.pos;
                    emit(Op::ADDIK, r, a.reg, static_cast<int32_t>(op == Tok::Plus ? k->i : -k->i));
                    return Operand{r, tInteger};
                }
                Operand b = expr(*e.kids[1]);
                return binaryOps(e, op, a, b, want);
            }
        }
        Operand a = expr(*e.kids[0]);
        Operand b = expr(*e.kids[1]);
        return binaryOps(e, op, a, b, want);
    }

    Operand binaryOps(Expr& e, Tok op, Operand a, Operand b, int32_t want)
    {
        TypeKind ka = kind(a.type), kb = kind(b.type);
        int32_t r = want != kNoWant ? want : temp();
        auto done = [&](Op o, int32_t t) { curPos = e.pos; emit(o, r, a.reg, b.reg); return Operand{r, t}; };
        bool ia = isIntKind(ka), ib = isIntKind(kb);
        bool fa = ka == TypeKind::Float || ka == TypeKind::Date, fb = kb == TypeKind::Float || kb == TypeKind::Date;
        switch (op) {
        case Tok::Eq: case Tok::Ne: case Tok::Lt: case Tok::Le: case Tok::Gt: case Tok::Ge:
            curPos = e.pos;
            compareInto(r, op, a, b);
            return Operand{r, tBoolean};
        case Tok::In:
            return done(Op::VIN, tBoolean);
        case Tok::Plus:
            if (ia && ib) return done(Op::ADDI, tInteger);
            if ((ka == TypeKind::String || ka == TypeKind::Char) && (kb == TypeKind::String || kb == TypeKind::Char))
                return done(Op::CONCAT, tString);
            break;
        case Tok::Minus:
            if (ia && ib) return done(Op::SUBI, tInteger);
            break;
        case Tok::Star:
            if (ia && ib) return done(Op::MULI, tInteger);
            break;
        case Tok::Div: if (ia && ib) return done(Op::DIVI, tInteger); return done(Op::VIDIV, tVariant);
        case Tok::Mod: if (ia && ib) return done(Op::MODI, tInteger); return done(Op::VMOD, tVariant);
        case Tok::Xor:
            if (ia && ib) return done(Op::XORI, tInteger);
            if (ka == TypeKind::Boolean && kb == TypeKind::Boolean) return done(Op::NEI, tBoolean);
            return done(Op::VXOR, tVariant);
        case Tok::Shl: if (ia && ib) return done(Op::SHLI, tInteger); return done(Op::VSHL, tVariant);
        case Tok::Shr: if (ia && ib) return done(Op::SHRI, tInteger); return done(Op::VSHR, tVariant);
        default: break;
        }
        bool numA = ia || fa, numB = ib || fb;
        if (numA && numB && (op == Tok::Plus || op == Tok::Minus || op == Tok::Star || op == Tok::Slash)) {
            Operand x = coerce(a, tFloat), y = coerce(b, tFloat);
            a = x;
            b = y;
            Op o = op == Tok::Plus ? Op::ADDF : op == Tok::Minus ? Op::SUBF : op == Tok::Star ? Op::MULF : Op::DIVF;
            bool dateResult = (ka == TypeKind::Date) != (kb == TypeKind::Date) && (op == Tok::Plus || op == Tok::Minus);
            return done(o, dateResult ? tDate : tFloat);
        }
        Op vo = op == Tok::Plus ? Op::VADD : op == Tok::Minus ? Op::VSUB : op == Tok::Star ? Op::VMUL : Op::VDIV;
        int32_t t = tVariant;
        if (op == Tok::Plus && (ka == TypeKind::Set || kb == TypeKind::Set)) t = a.type;
        else if ((op == Tok::Minus || op == Tok::Star) && (ka == TypeKind::Set)) t = a.type;
        else if (ka == TypeKind::Currency || kb == TypeKind::Currency) t = (fa || fb || op == Tok::Slash) ? tVariant : tCurrency;
        return done(vo, t);
    }

    // ---- calls ----------------------------------------------------------------

    void callStatement(Expr& e)
    {
        curPos = e.pos;
        if (e.kind == EK::Name || e.kind == EK::Call) {
            callExpr(e, kNoWant, false);
            return;
        }
        if (e.kind == EK::Field) {
            Expr& baseE = *e.kids[0];
            if (baseE.kind == EK::Name && !lookup(baseE.key) && !withLookup(baseE.key)) {
                if (const ClassInfo* c = E.findClass(baseE.key)) {
                    constructorCall(c, e, {}, kNoWant);
                    return;
                }
            }
            Operand obj = expr(baseE);
            methodCall(obj, e, {}, kNoWant);
            return;
        }
        // a bare expression: evaluate for its effects
        expr(e);
    }

    static bool isIntrinsic(const std::u16string& key)
    {
        return key == u"INC" || key == u"DEC" || key == u"WRITE" || key == u"WRITELN" || key == u"LENGTH"
            || key == u"HIGH" || key == u"LOW" || key == u"SETLENGTH" || key == u"ORD" || key == u"ASSIGNED"
            || key == u"INCLUDE" || key == u"EXCLUDE" || key == u"SIZEOF";
    }

    Operand callExpr(Expr& e, int32_t want, bool needValue)
    {
        Expr* callee = e.kind == EK::Call ? e.kids[0].get() : &e;
        std::vector<Expr*> args;
        if (e.kind == EK::Call)
            for (size_t i = 1; i < e.kids.size(); ++i)
                args.push_back(e.kids[i].get());
        if (callee->kind == EK::Field) {
            Expr& baseE = *callee->kids[0];
            if (baseE.kind == EK::Name && !lookup(baseE.key) && !withLookup(baseE.key))
                if (const ClassInfo* c = E.findClass(baseE.key))
                    return constructorCall(c, *callee, args, want);
            Operand obj = expr(baseE);
            return methodCall(obj, *callee, args, want);
        }
        if (callee->kind != EK::Name)
            fail("Not a procedure or function", callee->pos);
        const std::u16string& key = callee->key;
        if (auto w = withLookup(key)) {
            if (kind(w->type) == TypeKind::Object)
                return methodCall(Operand{w->reg, w->type}, *callee, args, want);
        }
        const Sym* s = lookup(key);
        if (s && s->kind == Sym::Routine)
            return scriptCall(*routineSyms[static_cast<size_t>(s->routine)], *callee, args, want, needValue);
        if (s && s->kind == Sym::Type) {
            // a type cast: Integer(x), TStringList(obj)
            if (args.size() != 1)
                fail("Type cast needs one argument", callee->pos);
            Operand v = expr(*args[0]);
            if (s->type == tBoolean || kind(s->type) == TypeKind::Enum || kind(s->type) == TypeKind::Integer) {
                int32_t r = want != kNoWant ? want : temp();
                emit(Op::CVT, r, v.reg, static_cast<int32_t>(kind(s->type) == TypeKind::Boolean ? Conv::Bool : Conv::Int));
                return Operand{r, s->type};
            }
            return coerce(v, s->type, want);
        }
        if (s && s->kind == Sym::Var) {
            if (args.empty() && e.kind != EK::Call)
                return nameExpr(*callee, want);
            fail("Not a procedure or function: '" + u8(callee->text) + "'", callee->pos);
        }
        if (!s) {
            if (auto t = namedType(key); t && !E.findFunction(key) && !findBuiltin(key)) {
                if (args.size() != 1)
                    fail("Type cast needs one argument", callee->pos);
                Operand v = expr(*args[0]);
                if (*t == tBoolean || isIntKind(kind(*t))) {
                    int32_t r = want != kNoWant ? want : temp();
                    emit(Op::CVT, r, v.reg, static_cast<int32_t>(*t == tBoolean ? Conv::Bool : Conv::Int));
                    return Operand{r, *t};
                }
                return coerce(v, *t, want);
            }
            if (const HostFunction* hf = E.findFunction(key))
                return hostCall(*hf, *callee, args, want);
            if (isIntrinsic(key))
                return intrinsic(key, e, *callee, args, want);
            if (const BuiltinInfo* b = findBuiltin(key))
                return builtinCall(*b, *callee, args, want);
            if (E.findObject(key) && args.empty())
                return nameExpr(*callee, want);
        }
        fail("Undeclared identifier: '" + u8(callee->text) + "'", callee->pos);
    }

    void argCount(size_t given, size_t minArgs, size_t maxArgs, SourcePos pos)
    {
        if (given < minArgs)
            fail("Not enough actual parameters", pos);
        if (given > maxArgs)
            fail("Too many actual parameters", pos);
    }

    // A `var` argument: a reference to the variable, array element or field.
    void refArg(Expr& a, int32_t dst)
    {
        curPos = a.pos;
        if (a.kind == EK::Name && !withLookup(a.key)) {
            const Sym* s = lookup(a.key);
            if (s && s->kind == Sym::Var) {
                if (s->level != 0 && s->level != F->depth) {
                    if (s->byRef) emit(Op::GETOUT, dst, F->depth - s->level, s->slot);
                    else emit(Op::MKREFOUT, dst, F->depth - s->level, s->slot);
                    return;
                }
                if (s->byRef) emit(Op::MOVE, dst, s->slot);
                else emit(Op::MKREF, dst, s->slot);
                return;
            }
        }
        if (a.kind == EK::Index) {
            Operand b = expr(*a.kids[0]);
            TypeKind k = kind(b.type);
            if ((k == TypeKind::Array || k == TypeKind::DynArray) && a.kids.size() == 2) {
                Operand idx = expr(*a.kids[1]);
                emit(Op::MKREFIDX, dst, b.reg, idx.reg);
                return;
            }
        }
        if (a.kind == EK::Field) {
            Operand b = expr(*a.kids[0]);
            if (kind(b.type) == TypeKind::Record) {
                int32_t f = fieldIndex(b.type, a.key);
                if (f < 0) fail("Undeclared identifier: '" + u8(a.text) + "'", a.pos);
                emit(Op::MKREFFLD, dst, b.reg, f);
                return;
            }
        }
        // anything else is passed through a temporary
        int32_t t = temp();
        exprTo(a, t);
        emit(Op::MKREF, dst, t);
    }

    Operand scriptCall(RoutineSym& rs, Expr& callee, const std::vector<Expr*>& args, int32_t want, bool needValue)
    {
        size_t minArgs = 0;
        for (auto& p : rs.params)
            if (!p.hasDefault) ++minArgs;
        argCount(args.size(), minArgs, rs.params.size(), callee.pos);
        int32_t base = temps(static_cast<int>(rs.params.size()) + 1);
        for (size_t i = 0; i < rs.params.size(); ++i) {
            int32_t dst = base + 1 + static_cast<int32_t>(i);
            const ParamInfo& p = rs.params[i];
            int32_t mark = F->top;
            if (i >= args.size()) {
                emit(Op::MOVE, dst, constReg(p.def));
            } else if (p.byRef) {
                refArg(*args[i], dst);
            } else if (args[i]->kind == EK::SetLit && kind(p.type) == TypeKind::DynArray) {
                arrayLiteral(*args[i], dst, P.types[p.type].elem);
            } else {
                Operand v = expr(*args[i], dst, p.type);
                TypeKind pk = kind(p.type);
                if (pk == TypeKind::Record || pk == TypeKind::Array)
                    emit(Op::COPY, dst, v.reg);
                else
                    coerce(v, p.type, dst);
            }
            F->top = mark;
        }
        curPos = callee.pos;
        emit(Op::CALL, base, rs.index);
        if (needValue && !rs.isFunction)
            fail("Procedure has no result", callee.pos);
        F->top = base + 1;
        return result(base, rs.isFunction ? rs.resultType : tVariant, want);
    }

    // [a, b, c] passed to an open array parameter.
    void arrayLiteral(Expr& lit, int32_t dst, int32_t elem)
    {
        TypeDesc d;
        d.kind = TypeKind::DynArray;
        d.elem = elem;
        int32_t t = addType(d);
        int32_t base = temps(3);
        emit(Op::LOADI, base + 1, static_cast<int32_t>(lit.kids.size()));
        emit(Op::LOADI, base + 2, t);
        emit(Op::CALLB, base, builtinRef(u"$NEWARRAY"), 2);
        emit(Op::MOVE, dst, base);
        for (size_t i = 0; i < lit.kids.size(); ++i) {
            if (lit.kids[i]->kind == EK::Range)
                fail("Range in an array argument", lit.kids[i]->pos);
            int32_t mark = F->top;
            int32_t idx = temp();
            emit(Op::LOADI, idx, static_cast<int32_t>(i));
            Operand v = coerce(expr(*lit.kids[i]), elem);
            emit(Op::SETIDX, dst, idx, v.reg);
            F->top = mark;
        }
    }

    // Arguments of host functions and builtins are values; `var` ones are
    // stored back into their variables after the call.
    void valueArgs(int32_t base, const std::vector<Expr*>& args, const std::vector<bool>& byRef,
                   const std::vector<int32_t>& types)
    {
        for (size_t i = 0; i < args.size(); ++i) {
            int32_t dst = base + 1 + static_cast<int32_t>(i);
            int32_t mark = F->top;
            int32_t t = i < types.size() ? types[i] : tVariant;
            if (args[i]->kind == EK::SetLit && kind(t) == TypeKind::DynArray)
                arrayLiteral(*args[i], dst, P.types[t].elem);
            else
                exprTo(*args[i], dst, (i < byRef.size() && byRef[i]) ? tVariant : t);
            F->top = mark;
        }
    }

    void writeBack(int32_t base, const std::vector<Expr*>& args, const std::vector<bool>& byRef)
    {
        for (size_t i = 0; i < args.size() && i < byRef.size(); ++i) {
            if (!byRef[i]) continue;
            int32_t mark = F->top;
            store(*args[i], Operand{base + 1 + static_cast<int32_t>(i), tVariant});
            F->top = mark;
        }
    }

    Operand hostCall(const HostFunction& hf, Expr& callee, const std::vector<Expr*>& args, int32_t want)
    {
        const Signature& sig = hf.sig;
        argCount(args.size(), static_cast<size_t>(sig.minArgs()), sig.params.size(), callee.pos);
        std::vector<bool> byRef;
        std::vector<int32_t> types;
        for (auto& p : sig.params) {
            byRef.push_back(p.byRef);
            types.push_back(openArrayType(p.typeName));
        }
        int32_t n = static_cast<int32_t>(sig.params.size());
        int32_t base = temps(n + 1);
        valueArgs(base, args, byRef, types);
        for (size_t i = args.size(); i < sig.params.size(); ++i)
            emit(Op::MOVE, base + 1 + static_cast<int32_t>(i), constReg(sig.params[i].defaultValue));
        curPos = callee.pos;
        emit(Op::CALLH, base, hostIndex(upper(sig.name)), n);
        writeBack(base, args, byRef);
        F->top = base + 1;
        int32_t rt = typeByName(sig.resultType);
        return result(base, kind(rt) == TypeKind::Object ? rt : tVariant, want);
    }

    // "array of X" in a host declaration accepts [a, b] literals.
    int32_t openArrayType(const std::u16string& typeName)
    {
        if (upper(typeName).rfind(u"ARRAY OF", 0) == 0) {
            TypeDesc d;
            d.kind = TypeKind::DynArray;
            d.elem = tVariant;
            return addType(d);
        }
        return tVariant;
    }

    Operand methodCall(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want)
    {
        TypeKind k = kind(obj.type);
        if (k == TypeKind::Record) {
            if (!args.empty())
                fail("Not a procedure or function: '" + u8(member.text) + "'", member.pos);
            return memberGet(WithEntry{obj.reg, obj.type}, member, want);
        }
        if (k != TypeKind::Object && k != TypeKind::Variant)
            fail("Record, object or class type required", member.pos);
        const ClassInfo* c = classOfType(obj.type);
        std::vector<bool> byRef;
        const MethodInfo* m = c ? c->findMethod(member.key) : nullptr;
        if (c && !m && !c->hasMember(member.key) && member.key != u"FREE")
            fail("Undeclared identifier: '" + u8(member.text) + "'", member.pos);
        if (m) {
            argCount(args.size(), static_cast<size_t>(m->sig.minArgs()), m->sig.params.size(), member.pos);
            for (auto& p : m->sig.params)
                byRef.push_back(p.byRef);
        }
        size_t n = m ? m->sig.params.size() : args.size();
        int32_t base = temps(static_cast<int>(n) + 2);
        emit(Op::MOVE, base + 1, obj.reg);
        std::vector<int32_t> types;
        if (m)
            for (auto& p : m->sig.params)
                types.push_back(openArrayType(p.typeName));
        // arguments follow the object, one slot further
        for (size_t i = 0; i < args.size(); ++i) {
            int32_t mark = F->top;
            int32_t dst = base + 2 + static_cast<int32_t>(i);
            int32_t t = i < types.size() ? types[i] : tVariant;
            if (args[i]->kind == EK::SetLit && kind(t) == TypeKind::DynArray)
                arrayLiteral(*args[i], dst, P.types[t].elem);
            else
                exprTo(*args[i], dst);
            F->top = mark;
        }
        if (m)
            for (size_t i = args.size(); i < n; ++i)
                emit(Op::MOVE, base + 2 + static_cast<int32_t>(i), constReg(m->sig.params[i].defaultValue));
        curPos = member.pos;
        emit(Op::CALLM, base, nameIndex(member.key), static_cast<int32_t>(n));
        for (size_t i = 0; i < args.size() && i < byRef.size(); ++i) {
            if (!byRef[i]) continue;
            int32_t mark = F->top;
            store(*args[i], Operand{base + 2 + static_cast<int32_t>(i), tVariant});
            F->top = mark;
        }
        F->top = base + 1;
        int32_t rt = m ? typeByName(m->sig.resultType) : tVariant;
        if (!m && c) rt = memberType(c, member.key);
        return result(base, kind(rt) == TypeKind::Object ? rt : tVariant, want);
    }

    Operand builtinCall(const BuiltinInfo& b, Expr& callee, const std::vector<Expr*>& args, int32_t want)
    {
        size_t maxArgs = b.maxArgs < 0 ? 1000 : static_cast<size_t>(b.maxArgs);
        argCount(args.size(), static_cast<size_t>(b.minArgs), maxArgs, callee.pos);
        std::vector<bool> byRef;
        for (size_t i = 0; i < args.size(); ++i)
            byRef.push_back(i < 32 && ((b.refMask >> i) & 1));
        int32_t base = temps(static_cast<int>(args.size()) + 1);
        std::vector<int32_t> types(args.size(), tVariant);
        if (b.openArrayArg > 0 && static_cast<size_t>(b.openArrayArg) <= args.size())
            types[static_cast<size_t>(b.openArrayArg - 1)] = openArrayType(u"array of const");
        valueArgs(base, args, byRef, types);
        curPos = callee.pos;
        emit(Op::CALLB, base, builtinRef(b.name), static_cast<int32_t>(args.size()));
        writeBack(base, args, byRef);
        F->top = base + 1;
        int32_t rt = tVariant;
        switch (b.result) {
        case TypeKind::Integer: rt = tInteger; break;
        case TypeKind::Float: rt = tFloat; break;
        case TypeKind::String: rt = tString; break;
        case TypeKind::Boolean: rt = tBoolean; break;
        case TypeKind::Char: rt = tChar; break;
        case TypeKind::Date: rt = tDate; break;
        case TypeKind::Currency: rt = tCurrency; break;
        case TypeKind::Object: rt = tObject; break;
        default: break;
        }
        // numeric functions keep the kind of their argument: Abs(-2) is an Integer
        std::u16string key = b.name;
        if ((key == u"ABS" || key == u"SQR" || key == u"SUCC" || key == u"PRED" || key == u"MAX" || key == u"MIN")
            && !args.empty()) {
            int32_t at = staticType(*args[0]);
            if (args.size() > 1 && kind(staticType(*args[1])) == TypeKind::Float) at = tFloat;
            TypeKind ak = kind(at);
            rt = isIntKind(ak) || ak == TypeKind::Char ? (ak == TypeKind::Enum || ak == TypeKind::Char ? at : tInteger)
                : ak == TypeKind::Float ? tFloat : tVariant;
            if (rt == at && ak == TypeKind::Enum && key != u"SUCC" && key != u"PRED") rt = tInteger;
        }
        return result(base, rt, want);
    }

    // The static type of an expression, from a throwaway compilation.
    int32_t staticType(Expr& e)
    {
        size_t codeSize = P.code.size();
        size_t constCount = newConsts.size();
        int32_t mark = F->top, maxTop = F->maxTop;
        Operand o = expr(e);
        P.code.resize(codeSize);
        P.positions.resize(codeSize);
        newConsts.resize(constCount);
        F->top = mark;
        F->maxTop = maxTop;
        return o.type;
    }

    Operand intrinsic(const std::u16string& key, Expr& call, Expr& callee, const std::vector<Expr*>& args, int32_t want)
    {
        if (key == u"INC" || key == u"DEC") {
            argCount(args.size(), 1, 2, callee.pos);
            Expr& target = *args[0];
            bool inc = key == u"INC";
            if (target.kind == EK::Name && !withLookup(target.key)) {
                const Sym* s = lookup(target.key);
                if (s && s->kind == Sym::Var && !s->byRef && (s->level == 0 || s->level == F->depth)
                    && (isIntKind(kind(s->type)))) {
                    if (args.size() == 1) {
                        emit(Op::ADDIK, s->slot, s->slot, inc ? 1 : -1);
                    } else {
                        Operand n = coerce(expr(*args[1]), tInteger);
                        emit(inc ? Op::ADDI : Op::SUBI, s->slot, s->slot, n.reg);
                    }
                    return Operand{0, tVariant};
                }
            }
            Operand v = expr(target);
            Operand step = args.size() > 1 ? expr(*args[1]) : Operand{constReg(Value::integer(1)), tInteger};
            int32_t r = temp();
            if (kind(v.type) == TypeKind::Char) {
                int32_t t = temp();
                emit(Op::CVT, t, v.reg, static_cast<int32_t>(Conv::Int));
                emit(inc ? Op::VADD : Op::VSUB, t, t, step.reg);
                emit(Op::CVT, r, t, static_cast<int32_t>(Conv::Char));
            } else {
                emit(inc ? Op::VADD : Op::VSUB, r, v.reg, step.reg);
            }
            store(target, Operand{r, v.type == tChar ? tChar : tVariant});
            return Operand{0, tVariant};
        }
        if (key == u"WRITE" || key == u"WRITELN") {
            // formatted arguments (x:w:d) become text first
            int32_t base = temps(static_cast<int>(args.size()) + 1);
            for (size_t i = 0; i < args.size(); ++i) {
                int32_t mark = F->top;
                int32_t dst = base + 1 + static_cast<int32_t>(i);
                Expr* w = i * 2 < call.fmt.size() ? call.fmt[i * 2].get() : nullptr;
                Expr* p = i * 2 + 1 < call.fmt.size() ? call.fmt[i * 2 + 1].get() : nullptr;
                if (w) {
                    int32_t fb = temps(4);
                    Operand v = expr(*args[i]);
                    emit(Op::MOVE, fb + 1, v.reg);
                    exprTo(*w, fb + 2, tInteger);
                    if (p) exprTo(*p, fb + 3, tInteger);
                    else emit(Op::LOADI, fb + 3, -1);
                    emit(Op::CALLB, fb, builtinRef(u"$WRITEFMT"), 3);
                    emit(Op::MOVE, dst, fb);
                } else {
                    exprTo(*args[i], dst);
                }
                F->top = mark;
            }
            curPos = callee.pos;
            emit(Op::CALLB, base, builtinRef(key == u"WRITE" ? u"$WRITE" : u"$WRITELN"), static_cast<int32_t>(args.size()));
            return Operand{base, tVariant};
        }
        if (key == u"LENGTH") {
            argCount(args.size(), 1, 1, callee.pos);
            Operand v = expr(*args[0]);
            if (kind(v.type) == TypeKind::Array)
                return Operand{constReg(Value::integer(P.types[v.type].high - P.types[v.type].low + 1)), tInteger};
            int32_t r = want != kNoWant ? want : temp();
            emit(Op::LEN, r, v.reg);
            return Operand{r, tInteger};
        }
        if (key == u"HIGH" || key == u"LOW") {
            argCount(args.size(), 1, 1, callee.pos);
            bool high = key == u"HIGH";
            if (args[0]->kind == EK::Name) {
                if (auto t = namedType(args[0]->key); t && !lookup(args[0]->key)) {
                    return typeBound(*t, high, args[0]->pos);
                }
                if (const Sym* s = lookup(args[0]->key); s && s->kind == Sym::Type)
                    return typeBound(s->type, high, args[0]->pos);
            }
            Operand v = expr(*args[0]);
            TypeKind k = kind(v.type);
            if (k == TypeKind::Array)
                return Operand{constReg(Value::integer(high ? P.types[v.type].high : P.types[v.type].low)), tInteger};
            if (!high && (k == TypeKind::DynArray))
                return Operand{constReg(Value::integer(0)), tInteger};
            if (!high && (k == TypeKind::String))
                return Operand{constReg(Value::integer(1)), tInteger};
            if (k == TypeKind::Integer || k == TypeKind::Enum || k == TypeKind::Boolean || k == TypeKind::Char)
                return typeBound(v.type, high, args[0]->pos);
            int32_t r = want != kNoWant ? want : temp();
            emit(Op::LEN, r, v.reg);
            if (high && k != TypeKind::String)
                emit(Op::ADDIK, r, r, -1);
            if (!high) emit(Op::LOADI, r, 0);
            return Operand{r, tInteger};
        }
        if (key == u"SETLENGTH") {
            argCount(args.size(), 2, 3, callee.pos);
            int32_t base = temps(static_cast<int>(args.size()) + 2);
            Operand v = expr(*args[0]);
            emit(Op::MOVE, base + 1, v.reg);
            for (size_t i = 1; i < args.size(); ++i)
                exprTo(*args[i], base + 1 + static_cast<int32_t>(i), tInteger);
            emit(Op::LOADI, base + 1 + static_cast<int32_t>(args.size()), v.type);
            curPos = callee.pos;
            emit(Op::CALLB, base, builtinRef(u"$SETLENGTH"), static_cast<int32_t>(args.size()) + 1);
            store(*args[0], Operand{base + 1, v.type});
            return Operand{base, tVariant};
        }
        if (key == u"ORD") {
            argCount(args.size(), 1, 1, callee.pos);
            Operand v = expr(*args[0]);
            TypeKind k = kind(v.type);
            int32_t r = want != kNoWant ? want : temp();
            if (isIntKind(k))
                return coerce(v, tInteger, want);
            if (k == TypeKind::Char || k == TypeKind::Boolean) {
                emit(Op::CVT, r, v.reg, static_cast<int32_t>(Conv::Int));
                if (k == TypeKind::Boolean) emit(Op::NEGI, r, r);
                return Operand{r, tInteger};
            }
            int32_t base = temps(2);
            emit(Op::MOVE, base + 1, v.reg);
            emit(Op::CALLB, base, builtinRef(u"$ORD"), 1);
            return result(base, tInteger, want);
        }
        if (key == u"ASSIGNED") {
            argCount(args.size(), 1, 1, callee.pos);
            int32_t base = temps(2);
            exprTo(*args[0], base + 1);
            emit(Op::CALLB, base, builtinRef(u"$ASSIGNED"), 1);
            return result(base, tBoolean, want);
        }
        if (key == u"INCLUDE" || key == u"EXCLUDE") {
            argCount(args.size(), 2, 2, callee.pos);
            Operand s = expr(*args[0]);
            Operand el = expr(*args[1]);
            int32_t lit = temp();
            emit(Op::NEWSET, lit);
            emit(Op::SETINC, lit, el.reg);
            int32_t r = temp();
            emit(key == u"INCLUDE" ? Op::VADD : Op::VSUB, r, s.reg, lit);
            store(*args[0], Operand{r, s.type});
            return Operand{0, tVariant};
        }
        if (key == u"SIZEOF") {
            argCount(args.size(), 1, 1, callee.pos);
            int32_t t = args[0]->kind == EK::Name && namedType(args[0]->key) ? *namedType(args[0]->key) : staticType(*args[0]);
            static const int sizes[] = {16, 4, 8, 8, 1, 2, 8, 8, 8, 8, 32, 0, 8, 0, 8, 8};
            return Operand{constReg(Value::integer(sizes[static_cast<int>(kind(t))])), tInteger};
        }
        fail("Undeclared identifier: '" + u8(callee.text) + "'", callee.pos);
    }

    Operand typeBound(int32_t t, bool high, SourcePos pos)
    {
        TypeKind k = kind(t);
        if (k == TypeKind::Integer || k == TypeKind::Enum || k == TypeKind::Char || k == TypeKind::Boolean
            || k == TypeKind::Array) {
            int64_t v = high ? P.types[t].high : P.types[t].low;
            if (k == TypeKind::Char) return Operand{constReg(Value::chr(static_cast<char16_t>(v))), tChar};
            if (k == TypeKind::Boolean) return Operand{constReg(Value::boolean(v != 0)), tBoolean};
            return Operand{constReg(Value::integer(v)), k == TypeKind::Enum ? t : tInteger};
        }
        fail("Ordinal type required", pos);
    }
};

} // namespace

void compileProgram(ParsedProgram& parsed, const Engine& engine, Program& out)
{
    Compiler(out, engine).program(parsed);
}

int compileEvaluator(const Expr& expr, const Engine& engine, Program& program)
{
    return Compiler(program, engine).evaluator(expr);
}

} // namespace pascal
