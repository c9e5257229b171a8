// Types, constants, scopes, instruction emission and declarations.
#include "platform/pascal/CompilerImpl.h"

#include <algorithm>

namespace pascal::detail {

Compiler::Compiler(Program& p, const Engine& e) : P(p), E(e)
{
    if (P.types.empty())
        initTypes();
    else
        rebuildFromProgram();
}

void Compiler::program(ParsedProgram& parsed, std::vector<CompileError>& errorList)
{
    errors = &errorList;
    scopes.emplace_back();
    P.routines.clear();
    P.mainCount = static_cast<int32_t>(parsed.units.size()) + 1;
    for (int i = 0; i < P.mainCount; ++i) {
        RoutineInfo ri;
        ri.name = i + 1 == P.mainCount ? u"$MAIN" : u"$UNIT";
        P.routines.push_back(ri);
    }
    size_t start = P.code.size();
    // the library's names sit in a scope below the program's, which may hide them
    programDeclarations({&parsed.library});
    scopes.emplace_back();
    std::vector<Block*> blocks;
    for (auto& u : parsed.units)
        blocks.push_back(&u);
    blocks.push_back(&parsed.main);
    programDeclarations(blocks);
    for (size_t b = 0; b < blocks.size(); ++b)
        mainBlock(*blocks[b], static_cast<int32_t>(b));
    for (auto& rs : routineSyms)
        if (!rs->defined)
            note(CompileError{"Unsatisfied forward or external declaration: '" + toUtf8(rs->decl->name) + "'",
                              rs->decl->pos});
    fixConstants(start);
}

int Compiler::evaluator(const Expr& e)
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

int32_t Compiler::addType(TypeDesc t)
{
    P.types.push_back(std::move(t));
    return static_cast<int32_t>(P.types.size()) - 1;
}

void Compiler::initTypes()
{
    const std::pair<TypeKind, const char16_t*> base[] = {
        {TypeKind::Variant, u"Variant"}, {TypeKind::Integer, u"Integer"}, {TypeKind::Float, u"Double"},
        {TypeKind::Currency, u"Currency"}, {TypeKind::Boolean, u"Boolean"}, {TypeKind::Char, u"Char"},
        {TypeKind::String, u"String"}, {TypeKind::Date, u"TDateTime"}, {TypeKind::Object, u"TObject"},
        {TypeKind::Proc, u"TProc"}, {TypeKind::Set, u"TSet"}, {TypeKind::Integer, u"Int64"},
        {TypeKind::Integer, u"UInt64"}};
    for (auto& [k, n] : base) {
        TypeDesc t;
        t.kind = k;
        t.name = n;
        addType(t);
    }
    P.types[tInteger].low = INT32_MIN;
    P.types[tInteger].high = INT32_MAX;
    P.types[tInt64].low = INT64_MIN;
    P.types[tInt64].high = INT64_MAX;
    // UInt64 keeps its values' bits in an Int64; its range is told by its index
    P.types[tUInt64].low = INT64_MIN;
    P.types[tUInt64].high = INT64_MAX;
    P.types[tChar].low = 0;
    P.types[tChar].high = 0xFFFF;
    P.types[tBoolean].low = 0;
    P.types[tBoolean].high = 1;
}

void Compiler::rebuildFromProgram()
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

int32_t Compiler::classType(const ClassInfo* cls)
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

const ClassInfo* Compiler::classOfType(int32_t t) const
{
    if (kind(t) != TypeKind::Object || P.types[t].className.empty())
        return nullptr;
    return E.findClass(P.types[t].className);
}

std::optional<int32_t> Compiler::namedType(const std::u16string& key)
{
    for (size_t i = scopes.size(); i-- > 0;) {
        auto it = scopes[i].syms.find(key);
        if (it != scopes[i].syms.end() && it->second.kind == Sym::Type)
            return it->second.type;
    }
    if (auto sized = sizedIntType(key))
        return sized;
    if (key == u"SINGLE")
        return singleType();
    static const std::unordered_map<std::u16string, int32_t> builtinTypes = {
        {u"INTEGER", tInteger}, {u"LONGINT", tInteger}, {u"INT32", tInteger}, {u"FIXEDINT", tInteger},
        {u"INT64", tInt64}, {u"NATIVEINT", tInt64}, {u"THANDLE", tInt64}, {u"UINT64", tUInt64},
        {u"QWORD", tUInt64}, {u"NATIVEUINT", tUInt64}, {u"TCOLOR", tInteger},
        {u"REAL", tFloat}, {u"DOUBLE", tFloat}, {u"EXTENDED", tFloat},
        {u"COMP", tFloat}, {u"CURRENCY", tCurrency}, {u"BOOLEAN", tBoolean}, {u"BYTEBOOL", tBoolean},
        {u"WORDBOOL", tBoolean}, {u"LONGBOOL", tBoolean}, {u"CHAR", tChar}, {u"WIDECHAR", tChar},
        {u"ANSICHAR", tChar}, {u"STRING", tString}, {u"ANSISTRING", tString}, {u"WIDESTRING", tString},
        {u"UNICODESTRING", tString}, {u"SHORTSTRING", tString}, {u"PCHAR", tString},
        {u"TDATETIME", tDate}, {u"TDATE", tDate}, {u"TTIME", tDate}, {u"VARIANT", tVariant},
        {u"OLEVARIANT", tVariant}, {u"POINTER", tVariant}, {u"TOBJECT", tObject}};
    auto b = builtinTypes.find(key);
    if (b != builtinTypes.end())
        return b->second;
    if (key == u"TVARREC")
        return varRecType();
    // the named dynamic arrays of the Types and SysUtils units (SplitString returns one)
    struct NamedArray { const char16_t* name; int32_t elem; };
    static const std::unordered_map<std::u16string, NamedArray> dynArrays = {
        {u"TSTRINGDYNARRAY", {u"TStringDynArray", tString}}, {u"TINTEGERDYNARRAY", {u"TIntegerDynArray", tInteger}},
        {u"TINT64DYNARRAY", {u"TInt64DynArray", tInt64}}, {u"TDOUBLEDYNARRAY", {u"TDoubleDynArray", tFloat}},
        {u"TBOOLEANDYNARRAY", {u"TBooleanDynArray", tBoolean}}, {u"TBYTES", {u"TBytes", -1}}};
    if (auto d = dynArrays.find(key); d != dynArrays.end()) {
        auto it = classTypes.find(u"array:" + key);
        if (it != classTypes.end())
            return it->second;
        TypeDesc t;
        t.kind = TypeKind::DynArray;
        t.name = d->second.name;
        t.elem = d->second.elem >= 0 ? d->second.elem : *sizedIntType(u"BYTE");
        return classTypes[u"array:" + key] = addType(t);
    }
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

std::optional<int32_t> Compiler::sizedIntType(const std::u16string& key)
{
    struct Sized { const char16_t* name; int64_t low, high; };
    static const std::unordered_map<std::u16string, Sized> sized = {
        {u"SHORTINT", {u"ShortInt", INT8_MIN, INT8_MAX}}, {u"INT8", {u"ShortInt", INT8_MIN, INT8_MAX}},
        {u"BYTE", {u"Byte", 0, UINT8_MAX}}, {u"UINT8", {u"Byte", 0, UINT8_MAX}},
        {u"SMALLINT", {u"SmallInt", INT16_MIN, INT16_MAX}}, {u"INT16", {u"SmallInt", INT16_MIN, INT16_MAX}},
        {u"WORD", {u"Word", 0, UINT16_MAX}}, {u"UINT16", {u"Word", 0, UINT16_MAX}},
        {u"CARDINAL", {u"Cardinal", 0, UINT32_MAX}}, {u"LONGWORD", {u"Cardinal", 0, UINT32_MAX}},
        {u"DWORD", {u"Cardinal", 0, UINT32_MAX}}, {u"UINT32", {u"Cardinal", 0, UINT32_MAX}},
        {u"FIXEDUINT", {u"Cardinal", 0, UINT32_MAX}}};
    auto it = sized.find(key);
    if (it == sized.end())
        return std::nullopt;
    const Sized& s = it->second;
    for (size_t i = 0; i < P.types.size(); ++i)
        if (P.types[i].kind == TypeKind::Integer && P.types[i].name == s.name)
            return static_cast<int32_t>(i);
    TypeDesc t;
    t.kind = TypeKind::Integer;
    t.name = s.name;
    t.low = s.low;
    t.high = s.high;
    return addType(t);
}

bool Compiler::wrapWidth(int32_t t, int32_t& imm) const
{
    if (kind(t) != TypeKind::Integer || t == tInt64 || t == tUInt64)
        return false;
    const TypeDesc& d = P.types[static_cast<size_t>(t)];
    for (int bits : {8, 16, 32}) {
        const int64_t span = int64_t(1) << bits;
        if (d.low == -span / 2 && d.high == span / 2 - 1) { imm = bits | kWrapSigned; return true; }
        if (d.low == 0 && d.high == span - 1) { imm = bits; return true; }
    }
    return false;
}

bool Compiler::fitsIn(int32_t from, int32_t to) const
{
    if (from == to)
        return true;
    TypeKind f = kind(from);
    if (f != TypeKind::Integer && f != TypeKind::Enum && f != TypeKind::Char && f != TypeKind::Boolean)
        return false;
    if (from == tInt64 || from == tUInt64)
        return false;
    const TypeDesc& a = P.types[static_cast<size_t>(from)];
    const TypeDesc& b = P.types[static_cast<size_t>(to)];
    return a.low >= b.low && a.high <= b.high;
}

// Single is a Float whose stores round to single precision; arithmetic on it
// runs in double precision like the rest, which rounds the same way.
int32_t Compiler::singleType()
{
    if (singleType_ < 0) {
        TypeDesc t;
        t.kind = TypeKind::Float;
        t.name = u"Single";
        singleType_ = addType(t);
    }
    return singleType_;
}

void Compiler::wrapInto(int32_t slot, int32_t t, int32_t from)
{
    if (isSingle(t)) {
        if (from != t)
            emit(Op::CVT, slot, slot, static_cast<int32_t>(Conv::Single));
        return;
    }
    int32_t imm = 0;
    if (!wrapWidth(t, imm) || fitsIn(from, t))
        return;
    // the 32-bit forms of the arithmetic that just wrote the slot wrap by themselves
    Instr& last = P.code.back();
    if (imm == (32 | kWrapSigned) && last.a == slot) {
        switch (last.op) {
        case Op::ADDI: last.op = Op::ADDI32; return;
        case Op::SUBI: last.op = Op::SUBI32; return;
        case Op::MULI: last.op = Op::MULI32; return;
        case Op::ADDIK: last.op = Op::ADDIK32; return;
        default: break;
        }
    }
    emit(Op::WRAP, slot, slot, imm);
}

Operand Compiler::fitInt(Operand v, int32_t t)
{
    if (kind(t) == TypeKind::String && P.types[static_cast<size_t>(t)].high > 0 && v.type != t) {
        int32_t r = temp();
        emit(Op::MOVE, r, v.reg);
        truncateShort(r, t);
        return Operand{r, t};
    }
    if (isSingle(t) && v.type != t) {
        int32_t r = temp();
        emit(Op::CVT, r, v.reg, static_cast<int32_t>(Conv::Single));
        return Operand{r, t};
    }
    int32_t imm = 0;
    if (!isIntKind(kind(v.type)) || !wrapWidth(t, imm) || fitsIn(v.type, t))
        return v;
    int32_t r = temp();
    emit(Op::WRAP, r, v.reg, imm);
    return Operand{r, t};
}

void Compiler::truncateShort(int32_t reg, int32_t t)
{
    int32_t base = temps(4);
    emit(Op::MOVE, base + 1, reg);
    emit(Op::LOADI, base + 2, 1);
    emit(Op::LOADI, base + 3, static_cast<int32_t>(P.types[static_cast<size_t>(t)].high));
    emit(Op::CALLB, base, builtinRef(u"COPY"), 3);
    emit(Op::MOVE, reg, base);
}

// Index 0 of a string[N] is its length byte, the character whose code is the length.
bool Compiler::isLengthByte(int32_t stringType, Expr& index)
{
    if (kind(stringType) != TypeKind::String || P.types[static_cast<size_t>(stringType)].high <= 0)
        return false;
    auto at = tryConst(index);
    return at && at->type == VT::Int && at->i == 0;
}

int32_t Compiler::resolveType(TypeNode& n, const std::u16string& declName)
{
    switch (n.kind) {
    case TK::Named: {
        if (n.hi && upper(n.name) == u"STRING") {
            // string[N] keeps at most N characters
            int64_t length = constInt(*n.hi);
            if (length < 1 || length > 255)
                fail("String length must be between 1 and 255", n.hi->pos);
            TypeDesc t;
            t.kind = TypeKind::String;
            t.name = declName.empty() ? u"String[" + ascii(std::to_string(length)) + u"]" : declName;
            t.high = length;
            return addType(t);
        }
        auto t = namedType(upper(n.name));
        if (!t && upper(n.name) == u"TCLASS")
            return classRefType(-1);
        // TComponentClass, TPersistentClass: the class references the runtime declares beside its classes
        if (std::u16string key = upper(n.name); !t && key.size() > 5 && key.ends_with(u"CLASS")
                                                  && E.findClass(key.substr(0, key.size() - 5)))
            return classRefType(-1);
        if (!t)
            fail("Unknown type '" + u8(n.name) + "'", n.pos);
        return *t;
    }
    case TK::Pointer: return pointerType(n, declName);
    case TK::ProcType: return procType(n, declName);
    case TK::Class: fail("A class must be declared in a type section", n.pos);
    case TK::ClassRef: {
        auto t = namedType(upper(n.name));
        int32_t ci = t ? scriptClassOf(*t) : -1;
        if ((ci < 0 || kind(*t) != TypeKind::Object) && !E.findClass(upper(n.name)) && upper(n.name) != u"TOBJECT")
            fail("Unknown class '" + u8(n.name) + "'", n.pos);
        return classRefType(ci);
    }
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
        // (A, B = 5, C): a name without a value is one more than the one before
        std::vector<int64_t> ords;
        int64_t next = 0;
        for (size_t i = 0; i < n.names.size(); ++i) {
            if (i < n.values.size() && n.values[i])
                next = toInt(constValue(*n.values[i]));
            ords.push_back(next++);
        }
        t.low = ords.empty() ? 0 : *std::min_element(ords.begin(), ords.end());
        t.high = ords.empty() ? -1 : *std::max_element(ords.begin(), ords.end());
        // names are found by ordinal; values far apart are written as numbers
        if (t.low >= 0 && t.high < 4096) {
            t.enumNames.resize(static_cast<size_t>(t.high + 1));
            for (size_t i = 0; i < ords.size(); ++i)
                t.enumNames[static_cast<size_t>(ords[i])] = n.names[i];
        }
        int32_t idx = addType(t);
        for (size_t i = 0; i < n.names.size(); ++i) {
            Sym s;
            s.kind = Sym::Const;
            s.type = idx;
            s.value = Value::integer(ords[i]);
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
        for (const auto& [bound, at] : {std::pair{&lo, n.lo.get()}, std::pair{&hi, n.hi.get()}})
            if (bound->type != VT::Int && bound->type != VT::Char && bound->type != VT::Bool)
                fail("The bounds of a subrange must be ordinal constants", at->pos);
        TypeDesc t;
        t.kind = lo.type == VT::Char ? TypeKind::Char : TypeKind::Integer;
        // an enum subrange keeps the enum's kind and names
        if (n.lo->kind == EK::Name) {
            if (const Sym* s = lookup(n.lo->key); s && s->kind == Sym::Const && kind(s->type) == TypeKind::Enum)
                t = P.types[static_cast<size_t>(s->type)];
        }
        t.name = declName;
        t.low = toInt(lo);
        t.high = toInt(hi);
        return addType(t);
    }
    }
    return tVariant;
}

std::optional<Value> Compiler::tryConst(Expr& e)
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
        if (auto vt = varRecKind(e.key)) return Value::integer(*vt);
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
        // UInt64 arithmetic above the Int64 range is left to the run-time instructions
        if (constExprType(*e.kids[0], *a) == tUInt64 || constExprType(*e.kids[1], *b) == tUInt64) return std::nullopt;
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
        if (auto v = constIntrinsic(callee.key, *e.kids[1])) return v;
        auto a = tryConst(*e.kids[1]);
        if (!a) return std::nullopt;
        try {
            if (callee.key == u"ORD") return Value::integer(a->type == VT::Bool ? (a->i ? 1 : 0) : toInt(*a));
            if (callee.key == u"CHR") return Value::chr(static_cast<char16_t>(toInt(*a)));
            if ((callee.key == u"SUCC" || callee.key == u"PRED") && (a->type == VT::Int || a->type == VT::Char)) {
                int32_t t = constExprType(*e.kids[1], *a);
                int64_t n = static_cast<int64_t>(static_cast<uint64_t>(a->i) + (callee.key == u"SUCC" ? 1u : ~uint64_t(0)));
                if (kind(t) == TypeKind::Enum && (n < P.types[static_cast<size_t>(t)].low || n > P.types[static_cast<size_t>(t)].high))
                    fail("Constant expression violates subrange bounds", e.pos);
                return a->type == VT::Char ? Value::chr(static_cast<char16_t>(n)) : Value::integer(n);
            }
        } catch (const ScriptError& err) {
            fail(err.what(), e.pos);
        }
        if (callee.key == u"LENGTH" && (a->type == VT::String || a->type == VT::Char || a->type == VT::Empty))
            return Value::integer(static_cast<int64_t>(toStr(*a).size()));
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<Value> Compiler::constIntrinsic(const std::u16string& key, Expr& arg)
{
    if (key == u"HIGH" || key == u"LOW" || key == u"SIZEOF") {
        if (arg.kind != EK::Name) return std::nullopt;
        const Sym* s = lookup(arg.key);
        auto t = s ? (s->kind == Sym::Type || s->kind == Sym::Var ? std::optional<int32_t>(s->type) : std::nullopt)
                   : namedType(arg.key);
        if (!t) return std::nullopt;
        if (key == u"SIZEOF") return Value::integer(sizeOfType(*t));
        if (kind(*t) == TypeKind::Array && s && s->kind == Sym::Var) return Value::integer(key == u"HIGH" ? P.types[*t].high : P.types[*t].low);
        if (kind(*t) == TypeKind::Array) return std::nullopt;
        return boundValue(*t, key == u"HIGH");
    }
    auto a = tryConst(arg);
    if (!a) return std::nullopt;
    const bool isInt = a->type == VT::Int, isReal = a->type == VT::Double;
    if (key == u"ABS" && isInt) return Value::integer(a->i < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(a->i)) : a->i);
    if (key == u"ABS" && isReal) return Value::real(std::fabs(a->d));
    if (key == u"SQR" && isInt) return Value::integer(static_cast<int64_t>(static_cast<uint64_t>(a->i) * static_cast<uint64_t>(a->i)));
    if (key == u"SQR" && isReal) return Value::real(a->d * a->d);
    if (key == u"ODD" && isInt) return Value::boolean((a->i & 1) != 0);
    if ((key == u"TRUNC" || key == u"ROUND") && (isInt || isReal)) {
        double d = isInt ? static_cast<double>(a->i) : a->d;
        // Round goes half to even, as the run-time Round does
        double r = key == u"TRUNC" ? std::trunc(d) : std::nearbyint(d);
        if (!(std::fabs(r) < 9.2e18)) return std::nullopt;
        return Value::integer(static_cast<int64_t>(r));
    }
    return std::nullopt;
}

int32_t Compiler::constExprType(Expr& e, const Value& v)
{
    if (e.kind == EK::Int && e.unsigned64)
        return tUInt64;
    if (e.kind == EK::Name)
        if (const Sym* s = lookup(e.key); s && s->kind == Sym::Const)
            return s->type;
    if (e.kind == EK::Call && e.kids.size() == 2 && e.kids[0]->kind == EK::Name) {
        const std::u16string& key = e.kids[0]->key;
        Expr& arg = *e.kids[1];
        if (key == u"SUCC" || key == u"PRED")
            return constExprType(arg, v);
        if ((key == u"HIGH" || key == u"LOW") && arg.kind == EK::Name) {
            const Sym* s = lookup(arg.key);
            auto t = s ? (s->kind == Sym::Type ? std::optional<int32_t>(s->type) : std::nullopt) : namedType(arg.key);
            if (t && (kind(*t) == TypeKind::Enum || *t == tUInt64))
                return *t;
        }
    }
    return v.type == VT::Bool ? tBoolean : constType(v);
}

Value Compiler::constValue(Expr& e)
{
    auto v = tryConst(e);
    if (!v)
        fail("Constant expression expected", e.pos);
    return *v;
}

int64_t Compiler::constInt(Expr& e)
{
    Value v = constValue(e);
    if (v.type != VT::Int && v.type != VT::Char && v.type != VT::Bool)
        fail("Ordinal constant expected", e.pos);
    return v.i;
}

int32_t Compiler::constType(const Value& v) const
{
    switch (v.type) {
    case VT::Int: return v.i >= INT32_MIN && v.i <= INT32_MAX ? tInteger : tInt64;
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

int32_t Compiler::constReg(const Value& v)
{
    for (size_t i = 0; i < newConsts.size(); ++i) {
        const Value& c = newConsts[i];
        if (c.type == v.type && (v.isHeap() ? (v.type == VT::String && c.strRef() == v.strRef()) : c.i == v.i))
            return ~(kConstBase + static_cast<int32_t>(i));
    }
    newConsts.push_back(v);
    return ~(kConstBase + static_cast<int32_t>(newConsts.size()) - 1);
}

void Compiler::fixConstants(size_t start)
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

void Compiler::declare(const std::u16string& key, const Sym& s, SourcePos pos)
{
    auto& syms = scopes.back().syms;
    if (syms.count(key))
        fail("Duplicate identifier '" + u8(key) + "'", pos);
    syms[key] = s;
}

const Sym* Compiler::lookup(const std::u16string& key) const
{
    for (size_t i = scopes.size(); i-- > 0;) {
        auto it = scopes[i].syms.find(key);
        if (it != scopes[i].syms.end())
            return &it->second;
    }
    return nullptr;
}

int32_t Compiler::emit(Op op, int32_t a, int32_t b, int32_t c)
{
    P.code.push_back(Instr{op, a, b, c});
    P.positions.push_back(curPos);
    return static_cast<int32_t>(P.code.size()) - 1;
}

void Compiler::patch(int32_t at, int32_t target)
{
    Instr& in = P.code[static_cast<size_t>(at)];
    const OpInfo& info = opInfo(in.op);
    if (info.a == OK::Jump) in.a = target;
    else if (info.b == OK::Jump) in.b = target;
    else in.c = target;
}

int32_t Compiler::temp()
{
    int32_t r = F->top++;
    if (F->top > F->maxTop)
        F->maxTop = F->top;
    return r;
}

int32_t Compiler::temps(int n)
{
    int32_t r = F->top;
    F->top += n;
    if (F->top > F->maxTop)
        F->maxTop = F->top;
    return r;
}

int32_t Compiler::nameIndex(const std::u16string& n)
{
    for (size_t i = 0; i < P.names.size(); ++i)
        if (P.names[i] == n)
            return static_cast<int32_t>(i);
    P.names.push_back(n);
    return static_cast<int32_t>(P.names.size()) - 1;
}

int32_t Compiler::hostIndex(const std::u16string& key)
{
    for (size_t i = 0; i < P.hostFuncs.size(); ++i)
        if (P.hostFuncs[i] == key)
            return static_cast<int32_t>(i);
    P.hostFuncs.push_back(key);
    return static_cast<int32_t>(P.hostFuncs.size()) - 1;
}

int32_t Compiler::builtinRef(const std::u16string& key)
{
    for (size_t i = 0; i < P.builtins.size(); ++i)
        if (P.builtins[i] == key)
            return static_cast<int32_t>(i);
    P.builtins.push_back(key);
    return static_cast<int32_t>(P.builtins.size()) - 1;
}

// The program and its units are one whole: the constants, types and
// variables of every file are declared first, in an order that lets each
// use what another file declares (a declaration naming something not yet
// declared waits for a later round), then every routine heading, then every
// routine body, so that any file sees everything of any other.
void Compiler::programDeclarations(const std::vector<Block*>& blocks)
{
    FuncState fs;
    F = &fs;
    struct Pending { Decl* decl; int32_t block; CompileError error; };
    std::vector<Pending> pending;
    for (size_t b = 0; b < blocks.size(); ++b)
        for (auto& d : blocks[b]->decls)
            if (d.kind != Decl::Routine)
                pending.push_back({&d, static_cast<int32_t>(b), {}});
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        std::vector<Pending> waiting;
        for (auto& p : pending) {
            initBlock = p.block;
            try {
                declaration(*p.decl, 0);
                progress = true;
            } catch (const CompileError& e) {
                waiting.push_back({p.decl, p.block, p.error.message.empty() ? e : p.error});
            }
        }
        pending = std::move(waiting);
    }
    for (auto& p : pending)
        note(p.error);
    for (Block* b : blocks)
        for (auto& d : b->decls)
            if (d.kind == Decl::Routine) {
                try {
                    routineHeading(*d.r, 0);
                } catch (const CompileError& e) {
                    note(e);
                }
            }
    for (Block* b : blocks)
        for (auto& d : b->decls)
            if (d.kind == Decl::Routine && !d.r->forward)
                routineBody(*d.r, 0);
    F = nullptr;
}

void Compiler::mainBlock(Block& b, int32_t routineIndex)
{
    FuncState fs;
    fs.routine = routineIndex;
    fs.depth = 0;
    F = &fs;
    fs.top = 1;
    P.routines[routineIndex].entry = here();
    declareLabels(b);
    for (auto& in : globalInitList)
        if (in.block == routineIndex)
            initialise(in);
    if (b.body)
        statement(*b.body);
    finishLabels();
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

void Compiler::declaration(Decl& d, int32_t level)
{
    switch (d.kind) {
    case Decl::Const: constDecl(*d.c, level); break;
    case Decl::Type: {
        curPos = d.t->pos;
        if (d.t->type->kind == TK::Class || (d.t->type->kind == TK::Record && d.t->type->cls)) {
            declareClass(*d.t->type, d.t->name);
            break;
        }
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

void Compiler::declarations(Block& b, int32_t level)
{
    for (auto& d : b.decls) {
        try {
            declaration(d, level);
        } catch (const CompileError& e) {
            note(e);
        }
    }
    for (auto& d : b.decls)
        if (d.kind == Decl::Routine && !d.r->forward)
            routineBody(*d.r, level);
}

void Compiler::constDecl(ConstDecl& c, int32_t level)
{
    curPos = c.pos;
    if (!c.value)
        return;  // a typed constant already handed to its variable, in a pass that failed
    if (c.type) {
        // A typed constant is an initialised variable; its type is resolved
        // first so that a declaration that must wait keeps its parts.
        resolveType(*c.type);
        if (scopes.back().syms.count(upper(c.name)))
            fail("Duplicate identifier '" + u8(upper(c.name)) + "'", c.pos);
        auto v = std::make_unique<VarDecl>();
        v->names.push_back(c.name);
        v->pos = c.pos;
        v->type = std::move(c.type);
        v->init = std::move(c.value);
        pendingInits.push_back(std::move(v));
        // in a routine it keeps its value from one call to the next: it lives
        // with the globals, under a name no identifier can take
        varDecl(*pendingInits.back(), level, level > 0 && F->sym && F->sym->decl ? F->sym->decl->name : u"");
        return;
    }
    if (c.value->kind == EK::SetLit) {
        // a set constant is kept like a typed one, of a set of its first member's type
        c.type = std::make_unique<TypeNode>();
        c.type->kind = TK::Set;
        c.type->pos = c.pos;
        c.type->elem = std::make_unique<TypeNode>();
        c.type->elem->kind = TK::Named;
        c.type->elem->name = u"Integer";
        if (!c.value->kids.empty()) {
            Expr& first = c.value->kids[0]->kind == EK::Range ? *c.value->kids[0]->kids[0] : *c.value->kids[0];
            if (auto v = tryConst(first); v && v->type == VT::Char)
                c.type->elem->name = u"Char";
            else if (const Sym* es = first.kind == EK::Name ? lookup(first.key) : nullptr;
                     es && kind(es->type) == TypeKind::Enum && !P.types[static_cast<size_t>(es->type)].name.empty())
                c.type->elem->name = P.types[static_cast<size_t>(es->type)].name;
        }
        constDecl(c, level);
        return;
    }
    Sym s;
    s.kind = Sym::Const;
    s.value = constValue(*c.value);
    s.type = constExprType(*c.value, s.value);
    declare(upper(c.name), s, c.pos);
}

void Compiler::varDecl(VarDecl& v, int32_t level, const std::u16string& staticIn)
{
    curPos = v.pos;
    int32_t t = resolveType(*v.type);
    if (!staticIn.empty())
        level = 0;
    for (auto& n : v.names) {
        Sym s;
        s.kind = Sym::Var;
        s.type = t;
        s.level = level;
        if (level == 0) {
            s.slot = ~P.globalCount;
            P.globalCount++;
            P.globalNames.push_back(upper(staticIn.empty() ? n : staticIn + u"." + n));
            P.globalTypes.push_back(t);
            if (v.init && !staticIn.empty())
                staticInits.push_back({s.slot, t, v.init.get(), &v});
            else if (v.init)
                globalInitList.push_back({s.slot, t, v.init.get(), &v, initBlock});
        } else {
            s.slot = F->top;
            temp();
            localInits.push_back({s.slot, t, v.init.get(), &v});
        }
        declare(upper(n), s, v.pos);
    }
}

void Compiler::initialise(const Init& in)
{
    curPos = in.decl->pos;
    int32_t mark = F->top;
    constantInto(in.slot, in.type, *in.init);
    F->top = mark;
}

void Compiler::constantInto(int32_t slot, int32_t type, Expr& value)
{
    if (value.kind == EK::ArrayLit)
        arrayInit(slot, type, value);
    else if (value.kind == EK::RecordLit)
        recordInit(slot, type, value);
    else
        storeReg(slot, type, expr(value));
}

void Compiler::recordInit(int32_t recReg, int32_t type, Expr& lit)
{
    if (kind(type) != TypeKind::Record)
        fail("Record constant needs a record type", lit.pos);
    for (size_t i = 0; i < lit.kids.size(); ++i) {
        int32_t f = fieldIndex(type, upper(lit.fieldNames[i]));
        if (f < 0)
            fail("Undeclared identifier: '" + u8(lit.fieldNames[i]) + "'", lit.kids[i]->pos);
        int32_t ft = P.types[static_cast<size_t>(type)].fieldTypes[static_cast<size_t>(f)];
        int32_t mark = F->top;
        int32_t v = temp();
        TypeKind fk = kind(ft);
        if (fk == TypeKind::Record || fk == TypeKind::Array)
            emit(Op::GETFLD, v, recReg, f);
        else
            initLocal(v, ft);
        constantInto(v, ft, *lit.kids[i]);
        emit(Op::SETFLD, recReg, f, v);
        F->top = mark;
    }
}

void Compiler::arrayInit(int32_t arrReg, int32_t type, Expr& lit)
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
        if (lit.kids[i]->kind == EK::ArrayLit || lit.kids[i]->kind == EK::RecordLit) {
            int32_t sub = temp();
            emit(Op::GETIDX, sub, arrReg, idx);
            constantInto(sub, elem, *lit.kids[i]);
        } else {
            Operand v = fitInt(coerce(expr(*lit.kids[i]), elem), elem);
            emit(Op::SETIDX, arrReg, idx, v.reg);
        }
        F->top = mark;
    }
}

void Compiler::routineHeading(RoutineDecl& r, int32_t level)
{
    curPos = r.pos;
    if (!r.owner.empty() && methodBodyHeading(r, level))
        return;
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
        if (addOverload(existing->second, r, level))
            return;
        fail("Duplicate identifier '" + u8(r.name) + "'", r.pos);
    }
    auto rs = makeRoutineSym(r, level, -1);
    Sym s;
    s.kind = Sym::Routine;
    s.routine = static_cast<int32_t>(routineSyms.size());
    if (r.isOverload)
        s.overloads.push_back(s.routine);  // may sit beside the runtime's routine of that name
    routineSyms.push_back(std::move(rs));
    scopes.back().syms[key] = s;
}

std::unique_ptr<RoutineSym> Compiler::makeRoutineSym(RoutineDecl& r, int32_t level, int32_t selfType)
{
    auto rs = std::make_unique<RoutineSym>();
    rs->decl = &r;
    rs->depth = level + 1;
    rs->isFunction = r.isFunction;
    rs->resultType = r.result ? resolveType(*r.result) : tVariant;
    if (selfType >= 0) {
        ParamInfo self;
        self.key = u"SELF";
        self.type = r.isClassMethod ? tInteger : selfType;
        // a record method shares the record value it is called on, so its changes stay
        rs->params.push_back(self);
        if (r.kind == RoutineDecl::Constructor && kind(selfType) != TypeKind::Record) {
            // a constructor hands back its new object
            rs->isFunction = true;
            rs->resultType = selfType;
        }
    }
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
                if (pd.defaultValue->kind == EK::SetLit)
                    pi.defaultSet = pd.defaultValue.get();
                else
                    pi.def = constValue(*pd.defaultValue);
            }
            rs->params.push_back(pi);
        }
    }
    RoutineInfo ri;
    ri.name = r.name;
    ri.nparams = static_cast<int32_t>(rs->params.size());
    ri.isFunction = rs->isFunction;
    ri.depth = rs->depth;
    ri.resultType = rs->resultType;
    for (auto& pi : rs->params) {
        ri.varParams.push_back(pi.byRef ? 1 : 0);
        ri.paramTypes.push_back(pi.type);
    }
    P.routines.push_back(ri);
    rs->index = static_cast<int32_t>(P.routines.size()) - 1;
    return rs;
}

void Compiler::routineBody(RoutineDecl& r, int32_t level)
{
    if (!r.owner.empty()) {
        methodBody(r, level);
        return;
    }
    const Sym* s = lookup(upper(r.name));
    if (!s || s->kind != Sym::Routine)
        return;  // its heading failed and was listed
    RoutineSym* rs = routineSyms[static_cast<size_t>(s->routine)].get();
    for (int32_t o : s->overloads)
        if (routineSyms[static_cast<size_t>(o)]->decl == &r)
            rs = routineSyms[static_cast<size_t>(o)].get();
    compileBody(*rs, level, -1);
}

void Compiler::compileBody(RoutineSym& rs, int32_t level, int32_t selfType)
{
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
    fs.outer = outer;
    auto outerLocalInits = std::move(localInits);
    auto outerStaticInits = std::move(staticInits);
    localInits.clear();
    staticInits.clear();
    F = &fs;
    scopes.emplace_back();
    declareLabels(body.block);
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
    if (selfType >= 0)
        fs.withs.push_back(WithEntry{1, selfType, true});
    curPos = body.pos;
    P.routines[rs.index].entry = here();
    if (rs.isFunction && body.kind == RoutineDecl::Constructor && selfType >= 0)
        emit(Op::MOVE, 0, 1);
    else if (rs.isFunction)
        initLocal(0, rs.resultType);
    for (auto& in : localInits)
        initLocal(in.slot, in.type);
    for (auto& in : localInits)
        if (in.init)
            initialise(in);
    localInits.clear();
    if (!staticInits.empty()) {
        // the routine's typed constants get their values on its first call,
        // where its own constants are in scope
        int32_t once = ~P.globalCount;
        P.globalCount++;
        P.globalNames.push_back(upper(body.name) + u".$SET");
        P.globalTypes.push_back(tInteger);
        int32_t skip = emit(Op::JT, once, 0);
        for (auto& in : staticInits)
            initialise(in);
        int32_t one = temp();
        emit(Op::LOADI, one, 1);
        emit(Op::MOVE, once, one);
        F->top = one;
        patch(skip, here());
        staticInits.clear();
    }
    if (body.block.body)
        statement(*body.block.body);
    finishLabels();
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
    staticInits = std::move(outerStaticInits);
}

void Compiler::initLocal(int32_t slot, int32_t type)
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


} // namespace pascal::detail

namespace pascal {

void compileProgram(ParsedProgram& parsed, const Engine& engine, Program& out, std::vector<CompileError>& errors)
{
    detail::Compiler(out, engine).program(parsed, errors);
}

int compileEvaluator(const Expr& expr, const Engine& engine, Program& program)
{
    return detail::Compiler(program, engine).evaluator(expr);
}

} // namespace pascal
