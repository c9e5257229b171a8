// Expressions, calls and the standard routines the compiler expands itself.
#include "platform/pascal/CompilerImpl.h"

namespace pascal::detail {

void Compiler::exprTo(Expr& e, int32_t dst, int32_t type)
{
    Operand v = expr(e, dst, type);
    if (type != tVariant)
        v = coerce(v, type, dst);
    if (v.reg != dst)
        emit(Op::MOVE, dst, v.reg);
}

std::optional<BinOp> Compiler::binOp(Tok t)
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

Operand Compiler::expr(Expr& e, int32_t want, int32_t wantType)
{
    curPos = e.pos;
    if (auto c = tryConst(e)) {
        if (e.kind != EK::Name || !lookup(e.key) || lookup(e.key)->kind == Sym::Const) {
            Value v = *c;
            int32_t t = constExprType(e, v);
            if (kind(wantType) == TypeKind::Float && v.type == VT::Int && t != tUInt64)
                return Operand{constReg(Value::real(static_cast<double>(v.i))), tFloat};
            if (kind(wantType) == TypeKind::String && v.type == VT::Char)
                return Operand{constReg(Value::str(std::u16string(1, static_cast<char16_t>(v.i)))), tString};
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
    case EK::Binary: return binary(e, want, wantType);
    case EK::Unary: return unaryExpr(e, want);
    case EK::Call: return callExpr(e, want, true);
    case EK::Index: return indexExpr(e, want);
    case EK::Field: return fieldExpr(e, want);
    case EK::SetLit: return setLit(e, want);
    case EK::AddrOf: return addrOf(e);
    case EK::Deref: return derefExpr(e, want);
    case EK::ArrayLit: fail("Unexpected array constant", e.pos);
    case EK::Range: fail("Unexpected range", e.pos);
    default: break;
    }
    fail("Expression expected", e.pos);
}

Operand Compiler::addrOf(Expr& e)
{
    Expr& target = *e.kids[0];
    if (target.kind == EK::Name) {
        const Sym* s = lookup(target.key);
        if (s && s->kind == Sym::Routine) {
            const RoutineSym& rs = *routineSyms[static_cast<size_t>(s->routine)];
            return Operand{constReg(Value::str(P.routines[static_cast<size_t>(rs.index)].name)), tString};
        }
    }
    TypeKind k = kind(staticType(target));
    if (k != TypeKind::Object && k != TypeKind::Variant && k != TypeKind::Proc)
        fail("The address of a variable cannot be taken ('@'); make the value with New and keep the pointer", e.pos);
    return expr(target);
}

Operand Compiler::nameExpr(Expr& e, int32_t want)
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
        case Sym::Type:
            if (int32_t ci = scriptClassOf(s->type); ci >= 0 && kind(s->type) == TypeKind::Object) {
                // a class as a value: its class reference
                int32_t r = want != kNoWant ? want : temp();
                emit(Op::LOADI, r, classSyms[static_cast<size_t>(ci)].desc + 1);
                return Operand{r, classRefType(ci)};
            }
            if (const ClassInfo* c = classOfType(s->type))
                return hostClassRef(c, want);
            fail("Expression expected but type found", e.pos);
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
    if (const ClassInfo* c = E.findClass(e.key))
        return hostClassRef(c, want);
    if (e.key == u"SELF")
        fail("Undeclared identifier: 'Self'", e.pos);
    fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
}

Operand Compiler::memberGet(const WithEntry& w, Expr& e, int32_t want)
{
    if (isVarRec(w.type))
        return varRecMember(w.reg, e, want);
    if (scriptClassOf(w.type) >= 0)
        return scriptMemberGet(w, e, want);
    if (classRefs.count(w.type))
        return classRefMember(Operand{w.reg, w.type}, e, {}, want);
    const int32_t type = recordBehind(w.type);
    TypeKind k = kind(type);
    if (k == TypeKind::Record) {
        int32_t f = fieldIndex(type, e.key);
        if (f < 0)
            fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::GETFLD, r, w.reg, f);
        return Operand{r, P.types[type].fieldTypes[static_cast<size_t>(f)]};
    }
    if (k == TypeKind::Object || k == TypeKind::Variant) {
        const ClassInfo* c = classOfType(w.type);
        if (k == TypeKind::Object && !(c && c->hasMember(e.key)))
            if (auto r = objectClassMember(Operand{w.reg, w.type}, e, {}, want))
                return *r;
        if (c && !c->hasMember(e.key))
            fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::GETPROP, r, w.reg, nameIndex(e.key));
        return Operand{r, memberType(c, e.key)};
    }
    if (auto r = helperCall(Operand{w.reg, w.type}, e, {}, want))
        return *r;
    noMember(w.type, e);
}

void Compiler::noMember(int32_t type, Expr& member)
{
    if (helperPrefix(type))
        fail("Undeclared identifier: '" + u8(member.text) + "'", member.pos);
    fail("Record, object or class type required", member.pos);
}

const char16_t* Compiler::helperPrefix(int32_t type) const
{
    switch (kind(type)) {
    case TypeKind::String: return u"STRINGHELPER_";
    case TypeKind::Integer: return u"INTEGERHELPER_";
    case TypeKind::Float: return u"DOUBLEHELPER_";
    case TypeKind::Boolean: return u"BOOLEANHELPER_";
    default: return nullptr;
    }
}

const RoutineSym* Compiler::helperRoutine(int32_t type, const std::u16string& member) const
{
    const char16_t* prefix = helperPrefix(type);
    if (!prefix)
        return nullptr;
    // the library's scope: a script routine of the same name does not stand in for a helper
    auto it = scopes[0].syms.find(prefix + member);
    if (it == scopes[0].syms.end() || it->second.kind != Sym::Routine)
        return nullptr;
    return routineSyms[static_cast<size_t>(it->second.routine)].get();
}

std::optional<Operand> Compiler::helperCall(Operand value, Expr& member, const std::vector<Expr*>& args, int32_t want)
{
    const RoutineSym* rs = helperRoutine(value.type, member.key);
    if (!rs)
        return std::nullopt;
    int32_t self = value.reg;
    if (kind(value.type) == TypeKind::Integer || kind(value.type) == TypeKind::Float) {
        // the helper takes the widest type of its kind
        self = temp();
        coerce(value, rs->params[0].type, self);
    }
    return scriptCall(const_cast<RoutineSym&>(*rs), member, args, want, true, self);
}

std::optional<Operand> Compiler::staticHelperCall(Expr& typeName, Expr& member, const std::vector<Expr*>& args,
                                                  int32_t want)
{
    if (typeName.kind != EK::Name || lookup(typeName.key) || withLookup(typeName.key))
        return std::nullopt;
    auto type = namedType(typeName.key);
    const RoutineSym* rs = type ? helperRoutine(*type, member.key) : nullptr;
    if (!rs)
        return std::nullopt;
    return scriptCall(const_cast<RoutineSym&>(*rs), member, args, want, true);
}

int32_t Compiler::typeByName(const std::u16string& name)
{
    if (name.empty()) return tVariant;
    auto t = namedType(upper(name));
    return t ? *t : tVariant;
}

int32_t Compiler::hostTyped(int32_t t) const
{
    return kind(t) == TypeKind::Object || kind(t) == TypeKind::Record ? t : tVariant;
}

int32_t Compiler::memberType(const ClassInfo* c, const std::u16string& key)
{
    if (!c) return tVariant;
    int32_t t = tVariant;
    if (const PropertyInfo* p = c->findProperty(key)) t = typeByName(p->typeName);
    else if (const MethodInfo* m = c->findMethod(key)) t = typeByName(m->sig.resultType);
    return hostTyped(t);
}

Operand Compiler::fieldExpr(Expr& e, int32_t want)
{
    Expr& baseE = *e.kids[0];
    if (auto r = classCall(e, {}, want))
        return *r;
    // Class.Create, Class.Method
    if (baseE.kind == EK::Name && !lookup(baseE.key) && !withLookup(baseE.key)) {
        if (const ClassInfo* c = E.findClass(baseE.key))
            return constructorCall(c, e, {}, want);
    }
    Operand b = expr(baseE);
    return memberGet(WithEntry{b.reg, b.type}, e, want);
}

Operand Compiler::constructorCall(const ClassInfo* c, Expr& field, const std::vector<Expr*>& args, int32_t want)
{
    bool classMember = field.key == u"CLASSNAME" || field.key == u"CLASSPARENT" || field.key == u"INHERITSFROM";
    if (classMember && !c->findConstructor(field.key) && !c->findMethod(field.key))
        return classRefMember(hostClassRef(c, kNoWant), field, args, want);
    if (!c->findConstructor(field.key) && !c->findMethod(field.key))
        fail("Undeclared identifier: '" + u8(field.text) + "'", field.pos);
    int32_t base = temps(static_cast<int>(args.size()) + 1);
    const MethodInfo* ctor = c->findConstructor(field.key);
    for (size_t i = 0; i < args.size(); ++i) {
        int32_t mark = F->top;
        int32_t dst = base + 1 + static_cast<int32_t>(i);
        // CreateFmt('%d', [n]): a bracket list for an open array parameter is an array, not a set
        int32_t t = ctor && i < ctor->sig.params.size() ? openArrayType(ctor->sig.params[i].typeName) : tVariant;
        if (args[i]->kind == EK::SetLit && kind(t) == TypeKind::DynArray)
            arrayLiteral(*args[i], dst, P.types[t].elem);
        else
            exprTo(*args[i], dst);
        F->top = mark;
    }
    curPos = field.pos;
    emit(Op::CTOR, base, nameIndex(c->key + u"." + field.key), static_cast<int32_t>(args.size()));
    Operand r{base, classType(c)};
    if (want != kNoWant) {
        emit(Op::MOVE, want, base);
        r.reg = want;
    }
    return r;
}

bool Compiler::hostIndexed(int32_t type, const std::u16string& key)
{
    int32_t ci = scriptClassOf(type);
    const ClassInfo* host = ci >= 0 ? classSyms[static_cast<size_t>(ci)].host : nullptr;
    return host && host->findIndexProperty(key) && findMember(ci, key).kind == Member::Host;
}

Operand Compiler::hostIndexGet(int32_t objReg, const std::u16string& key, Expr& e, int32_t want)
{
    size_t n = e.kids.size();
    int32_t base = temps(static_cast<int>(n) + 1);
    emit(Op::MOVE, base + 1, objReg);
    for (size_t i = 1; i < n; ++i)
        exprTo(*e.kids[i], base + 1 + static_cast<int32_t>(i));
    curPos = e.pos;
    emit(Op::CALLM, base, nameIndex(key + u".GET"), static_cast<int32_t>(n - 1));
    return result(base, tVariant, want);
}

Operand Compiler::indexExpr(Expr& e, int32_t want)
{
    Expr& baseE = *e.kids[0];
    // s.Chars[i]
    if (baseE.kind == EK::Field && baseE.key == u"CHARS" && e.kids.size() == 2
        && kind(staticType(*baseE.kids[0])) == TypeKind::String)
        return *helperCall(expr(*baseE.kids[0]), baseE, {e.kids[1].get()}, want);
    if (baseE.kind == EK::Name) {
        // Items[i] inside a method
        if (auto w = withLookup(baseE.key)) {
            if (auto r = scriptIndexGet(Operand{w->reg, w->type}, baseE.key, e, want))
                return *r;
            if (hostIndexed(w->type, baseE.key))
                return hostIndexGet(w->reg, baseE.key, e, want);
        }
    }
    if (baseE.kind == EK::Field) {
        // obj.Prop[i]: an index property, read with PROP.GET
        Expr& objE = *baseE.kids[0];
        bool isClassRef = objE.kind == EK::Name && !lookup(objE.key) && E.findClass(objE.key);
        // TScript.ClassVar[i]: the class variable, then its item
        const Sym* named = objE.kind == EK::Name && !withLookup(objE.key) ? lookup(objE.key) : nullptr;
        if (named && named->kind == Sym::Type)
            return indexChain(expr(baseE), e, want);
        if (!isClassRef) {
            Operand obj = expr(objE);
            if (scriptClassOf(obj.type) >= 0) {
                if (auto r = scriptIndexGet(obj, baseE.key, e, want))
                    return *r;
                if (hostIndexed(obj.type, baseE.key))
                    return hostIndexGet(obj.reg, baseE.key, e, want);
                return indexChain(memberGet(WithEntry{obj.reg, obj.type}, baseE, kNoWant), e, want);
            }
            TypeKind k = kind(obj.type);
            if (k == TypeKind::Object || k == TypeKind::Variant) {
                const ClassInfo* c = classOfType(obj.type);
                if (!c || c->findIndexProperty(baseE.key))
                    return hostIndexGet(obj.reg, baseE.key, e, want);
            }
            Operand b = memberGet(WithEntry{obj.reg, obj.type}, baseE, kNoWant);
            return indexChain(b, e, want);
        }
    }
    Operand b = expr(baseE);
    return indexChain(b, e, want);
}

Operand Compiler::result(int32_t reg, int32_t type, int32_t want)
{
    if (want != kNoWant && want != reg) {
        emit(Op::MOVE, want, reg);
        return Operand{want, type};
    }
    return Operand{reg, type};
}

Operand Compiler::indexChain(Operand b, Expr& e, int32_t want)
{
    size_t n = e.kids.size();
    if (scriptClassOf(b.type) >= 0)
        if (auto r = scriptIndexGet(b, u"", e, want))
            return *r;
    if (kind(b.type) == TypeKind::Object) {
        int32_t base = temps(static_cast<int>(n) + 1);
        emit(Op::MOVE, base + 1, b.reg);
        for (size_t i = 1; i < n; ++i)
            exprTo(*e.kids[i], base + 1 + static_cast<int32_t>(i));
        curPos = e.pos;
        emit(Op::CALLM, base, nameIndex(u"[].GET"), static_cast<int32_t>(n - 1));
        return result(base, tVariant, want);
    }
    if (n == 2 && isLengthByte(b.type, *e.kids[1])) {
        // s[0] of a string[N] is its length byte
        int32_t base = temps(2);
        curPos = e.pos;
        emit(Op::LEN, base + 1, b.reg);
        emit(Op::CALLB, base, builtinRef(u"CHR"), 1);
        return result(base, tChar, want);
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

Operand Compiler::setLit(Expr& e, int32_t want)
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

Operand Compiler::unaryExpr(Expr& e, int32_t want)
{
    Operand a = expr(*e.kids[0]);
    int32_t r = want != kNoWant ? want : temp();
    TypeKind k = kind(a.type);
    if (e.op == Tok::Minus) {
        if (isIntKind(k)) { emit(Op::NEGI, r, a.reg); return Operand{r, tInt64}; }
        if (k == TypeKind::Float || k == TypeKind::Date) { emit(Op::NEGF, r, a.reg); return Operand{r, tFloat}; }
        emit(Op::VNEG, r, a.reg);
        return Operand{r, k == TypeKind::Currency ? tCurrency : tVariant};
    }
    if (k == TypeKind::Boolean) { emit(Op::NOTB, r, a.reg); return Operand{r, tBoolean}; }
    if (isIntKind(k)) {
        emit(Op::NOTI, r, a.reg);
        // the complement keeps the width of its operand: not of a Byte 200 is 55
        int32_t imm = 0;
        if (a.type == tUInt64) return Operand{r, tUInt64};
        if (!wrapWidth(a.type, imm)) return Operand{r, tInt64};
        emit(Op::WRAP, r, r, imm);
        return Operand{r, a.type};
    }
    emit(Op::VNOT, r, a.reg);
    return Operand{r, tVariant};
}

Operand Compiler::unsignedOp(int32_t dst, int code, Operand a, Operand b, int32_t resultType)
{
    int32_t base = temps(4);
    emit(Op::MOVE, base + 1, a.reg);
    emit(Op::MOVE, base + 2, b.reg);
    emit(Op::LOADI, base + 3, code);
    emit(Op::CALLB, base, builtinRef(u"$UINT64OP"), 3);
    emit(Op::MOVE, dst, base);
    return Operand{dst, resultType};
}

bool Compiler::isUnsignedPair(Operand a, Operand b) const
{
    return (a.type == tUInt64 || b.type == tUInt64) && isIntKind(kind(a.type)) && isIntKind(kind(b.type));
}

void Compiler::compareInto(int32_t dst, Tok op, Operand a, Operand b)
{
    TypeKind ka = kind(a.type), kb = kind(b.type);
    auto pick = [&](Op base) { return static_cast<Op>(static_cast<int>(base) + cmpIndex(op)); };
    if (isUnsignedPair(a, b)) {
        unsignedOp(dst, cmpIndex(op), a, b, tBoolean);
        return;
    }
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

int Compiler::cmpIndex(Tok op)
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

Operand Compiler::binary(Expr& e, int32_t want, int32_t wantType)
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
        const Sym* named = cls.kind == EK::Name ? lookup(cls.key) : nullptr;
        if (cls.kind != EK::Name || (named && named->kind != Sym::Type) || withLookup(cls.key)) {
            // a class known at run time: a class-reference value
            Operand ref = expr(cls);
            if (!classRefs.count(ref.type))
                fail("Class type expected", cls.pos);
            int32_t r = want != kNoWant ? want : temp();
            curPos = e.pos;
            emit(op == Tok::Is ? Op::ISREF : Op::ASREF, r, a.reg, ref.reg);
            return Operand{r, op == Tok::Is ? tBoolean : tObject};
        }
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
                return Operand{r, a.type == tUInt64 ? tUInt64 : tInt64};
            }
            Operand b = expr(*e.kids[1]);
            return binaryOps(e, op, a, b, want, wantType);
        }
    }
    Operand a = expr(*e.kids[0]);
    Operand b = expr(*e.kids[1]);
    return binaryOps(e, op, a, b, want, wantType);
}

Operand Compiler::binaryOps(Expr& e, Tok op, Operand a, Operand b, int32_t want, int32_t wantType)
{
    TypeKind ka = kind(a.type), kb = kind(b.type);
    int32_t r = want != kNoWant ? want : temp();
    auto done = [&](Op o, int32_t t) { curPos = e.pos; emit(o, r, a.reg, b.reg); return Operand{r, t}; };
    bool ia = isIntKind(ka), ib = isIntKind(kb);
    bool fa = ka == TypeKind::Float || ka == TypeKind::Date, fb = kb == TypeKind::Float || kb == TypeKind::Date;
    if (isUnsignedPair(a, b)) {
        // the same bits as Int64 arithmetic, but unsigned division and an unsigned result
        curPos = e.pos;
        switch (op) {
        case Tok::Div: return unsignedOp(r, 6, a, b, tUInt64);
        case Tok::Mod: return unsignedOp(r, 7, a, b, tUInt64);
        case Tok::Plus: return done(Op::ADDI, tUInt64);
        case Tok::Minus: return done(Op::SUBI, tUInt64);
        case Tok::Star: return done(Op::MULI, tUInt64);
        case Tok::Xor: return done(Op::XORI, tUInt64);
        case Tok::Shl: return done(Op::SHLI, tUInt64);
        case Tok::Shr: return done(Op::SHRI, tUInt64);
        default: break;
        }
    }
    switch (op) {
    case Tok::Eq: case Tok::Ne: case Tok::Lt: case Tok::Le: case Tok::Gt: case Tok::Ge:
        curPos = e.pos;
        compareInto(r, op, a, b);
        return Operand{r, tBoolean};
    case Tok::In:
        return done(Op::VIN, tBoolean);
    // integer arithmetic is done in 64 bits; a narrower variable keeps its own bits of the result
    case Tok::Plus:
        if (ia && ib) return done(Op::ADDI, tInt64);
        if ((ka == TypeKind::String || ka == TypeKind::Char) && (kb == TypeKind::String || kb == TypeKind::Char))
            return done(Op::CONCAT, tString);
        break;
    case Tok::Minus:
        if (ia && ib) return done(Op::SUBI, tInt64);
        break;
    case Tok::Star:
        if (ia && ib) return done(Op::MULI, tInt64);
        break;
    case Tok::Div: if (ia && ib) return done(Op::DIVI, tInteger); return done(Op::VIDIV, tVariant);
    case Tok::Mod: if (ia && ib) return done(Op::MODI, tInteger); return done(Op::VMOD, tVariant);
    case Tok::Xor:
        if (ia && ib) return done(Op::XORI, tInteger);
        if (ka == TypeKind::Boolean && kb == TypeKind::Boolean) return done(Op::NEI, tBoolean);
        return done(Op::VXOR, tVariant);
    case Tok::Shl: case Tok::Shr:
        if (ia && ib) return shift(e, op, a, b, r);
        return done(op == Tok::Shl ? Op::VSHL : Op::VSHR, tVariant);
    default: break;
    }
    bool numA = ia || fa, numB = ib || fb;
    // A Currency worked out for a Double keeps every digit, as the FPU does;
    // otherwise the result is a Currency (below).
    auto amount = [](TypeKind k) { return isIntKind(k) || k == TypeKind::Float || k == TypeKind::Currency; };
    const bool currency = (ka == TypeKind::Currency || kb == TypeKind::Currency) && amount(ka) && amount(kb);
    if (currency && kind(wantType) == TypeKind::Float)
        numA = numB = true;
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
    else if (currency) t = tCurrency;
    return done(vo, t);
}

Operand Compiler::shift(Expr& e, Tok op, Operand a, Operand b, int32_t r)
{
    curPos = e.pos;
    Op o = op == Tok::Shl ? Op::SHLI : Op::SHRI;
    int32_t imm = 0;
    if (tryConst(*e.kids[0]) || !wrapWidth(a.type, imm)) {
        emit(o, r, a.reg, b.reg);
        return Operand{r, op == Tok::Shl ? tInt64 : tInteger};
    }
    // a variable narrower than 64 bits shifts as a 32-bit Integer, or as a
    // Cardinal: -17 shr 28 is 15 and 1 shl 31 is negative
    bool cardinal = imm == 32;
    int32_t x = a.reg;
    if (op == Tok::Shr && (imm & kWrapSigned)) {
        x = temp();
        emit(Op::WRAP, x, a.reg, 32);
    }
    emit(o, r, x, b.reg);
    emit(Op::WRAP, r, r, cardinal ? 32 : 32 | kWrapSigned);
    return Operand{r, cardinal ? a.type : tInteger};
}

void Compiler::callStatement(Expr& e)
{
    curPos = e.pos;
    if (e.kind == EK::Name || e.kind == EK::Call) {
        callExpr(e, kNoWant, false);
        return;
    }
    if (e.kind == EK::Field) {
        Expr& baseE = *e.kids[0];
        if (classCall(e, {}, kNoWant))
            return;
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

bool Compiler::isIntrinsic(const std::u16string& key)
{
    return key == u"INC" || key == u"DEC" || key == u"WRITE" || key == u"WRITELN" || key == u"LENGTH"
        || key == u"HIGH" || key == u"LOW" || key == u"SETLENGTH" || key == u"ORD" || key == u"ASSIGNED"
        || key == u"INCLUDE" || key == u"EXCLUDE" || key == u"SIZEOF" || key == u"SUCC" || key == u"PRED"
        || key == u"STR" || key == u"DEFAULT" || key == u"NEW" || key == u"DISPOSE"
        || key == u"FILLCHAR" || key == u"GETMEM" || key == u"FREEMEM" || key == u"REALLOCMEM";
}

Operand Compiler::callExpr(Expr& e, int32_t want, bool needValue)
{
    Expr* callee = e.kind == EK::Call ? e.kids[0].get() : &e;
    std::vector<Expr*> args;
    if (e.kind == EK::Call)
        for (size_t i = 1; i < e.kids.size(); ++i)
            args.push_back(e.kids[i].get());
    if (auto r = classCall(*callee, args, want))
        return *r;
    if (callee->kind == EK::Name && callee->key == u"FREEANDNIL" && args.size() == 1 && !lookup(callee->key)) {
        Operand obj = expr(*args[0]);
        int32_t keep = temp();
        emit(Op::MOVE, keep, obj.reg);
        int32_t nil = temp();
        emit(Op::LOADNIL, nil);
        store(*args[0], Operand{nil, tObject});
        freeObject(Operand{keep, obj.type}, callee->pos);
        return Operand{nil, tVariant};
    }
    if (callee->kind == EK::Field) {
        Expr& baseE = *callee->kids[0];
        if (baseE.kind == EK::Name && !lookup(baseE.key) && !withLookup(baseE.key))
            if (const ClassInfo* c = E.findClass(baseE.key))
                return constructorCall(c, *callee, args, want);
        if (auto r = staticHelperCall(baseE, *callee, args, want))
            return *r;
        Operand obj = expr(baseE);
        if (kind(obj.type) == TypeKind::Record) {
            int32_t f = fieldIndex(obj.type, callee->key);
            if (f >= 0 && procSigs.count(P.types[obj.type].fieldTypes[static_cast<size_t>(f)]))
                return procCall(memberGet(WithEntry{obj.reg, obj.type}, *callee, kNoWant), *callee, args, want, needValue);
        }
        return methodCall(obj, *callee, args, want);
    }
    if (callee->kind == EK::Index) {
        Operand fn = expr(*callee);
        if (procSigs.count(fn.type))
            return procCall(fn, *callee, args, want, needValue);
    }
    if (callee->kind != EK::Name)
        fail("Not a procedure or function", callee->pos);
    const std::u16string& key = callee->key;
    if (auto w = withLookup(key)) {
        if (kind(w->type) == TypeKind::Object)
            return methodCall(Operand{w->reg, w->type}, *callee, args, want);
    }
    const Sym* s = lookup(key);
    if (s && s->kind == Sym::Routine) {
        if (s->overloads.empty())
            return scriptCall(*routineSyms[static_cast<size_t>(s->routine)], *callee, args, want, needValue);
        if (RoutineSym* rs = chooseOverload(*s, *callee, args))
            return scriptCall(*rs, *callee, args, want, needValue);
        s = nullptr;  // none fits: the runtime's routine of that name
    }
    if (s && s->kind == Sym::Type) {
        // a type cast: Integer(x), TStringList(obj)
        if (args.size() != 1)
            fail("Type cast needs one argument", callee->pos);
        return castOperand(expr(*args[0]), s->type, want);
    }
    if (s && s->kind == Sym::Var) {
        if (procSigs.count(s->type) && (e.kind == EK::Call || !needValue))
            return procCall(nameExpr(*callee, kNoWant), *callee, args, want, needValue);
        if (args.empty() && e.kind != EK::Call)
            return nameExpr(*callee, want);
        fail("Not a procedure or function: '" + u8(callee->text) + "'", callee->pos);
    }
    if (!s) {
        if (auto t = namedType(key); t && !E.findFunction(key) && !findBuiltin(key)) {
            if (args.size() != 1)
                fail("Type cast needs one argument", callee->pos);
            return castOperand(expr(*args[0]), *t, want);
        }
        if (key == u"INTTOSTR" && args.size() == 1 && staticType(*args[0]) == tUInt64)
            return builtinCall(*findBuiltin(u"UINTTOSTR"), *callee, args, want);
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

void Compiler::argCount(size_t given, size_t minArgs, size_t maxArgs, SourcePos pos)
{
    if (given < minArgs)
        fail("Not enough actual parameters", pos);
    if (given > maxArgs)
        fail("Too many actual parameters", pos);
}

bool Compiler::refArg(Expr& a, int32_t dst, int32_t spill)
{
    curPos = a.pos;
    if (a.kind == EK::Name && !withLookup(a.key)) {
        const Sym* s = lookup(a.key);
        if (s && s->kind == Sym::Var) {
            if (s->level != 0 && s->level != F->depth) {
                if (s->byRef) emit(Op::GETOUT, dst, F->depth - s->level, s->slot);
                else emit(Op::MKREFOUT, dst, F->depth - s->level, s->slot);
                return false;
            }
            if (s->byRef) emit(Op::MOVE, dst, s->slot);
            else emit(Op::MKREF, dst, s->slot);
            return false;
        }
    }
    if (a.kind == EK::Index) {
        Operand b = expr(*a.kids[0]);
        TypeKind k = kind(b.type);
        if ((k == TypeKind::Array || k == TypeKind::DynArray) && a.kids.size() == 2) {
            Operand idx = expr(*a.kids[1]);
            emit(Op::MKREFIDX, dst, b.reg, idx.reg);
            return false;
        }
    }
    if (a.kind == EK::Field) {
        Operand b = expr(*a.kids[0]);
        b.type = recordBehind(b.type);
        if (kind(b.type) == TypeKind::Record) {
            int32_t f = fieldIndex(b.type, a.key);
            if (f < 0) fail("Undeclared identifier: '" + u8(a.text) + "'", a.pos);
            emit(Op::MKREFFLD, dst, b.reg, f);
            return false;
        }
    }
    // anything else (a host object, a property) is passed through a slot of
    // the caller that the callee's frame does not overlap; a field of a script
    // object is stored back from that slot once the call returns
    bool objectField = false;
    if (a.kind == EK::Field) {
        int32_t ci = scriptClassOf(staticType(*a.kids[0]));
        objectField = ci >= 0 && findMember(ci, a.key).kind == Member::Field;
    } else if (a.kind == EK::Name) {
        auto w = withLookup(a.key);
        int32_t ci = w ? scriptClassOf(w->type) : -1;
        objectField = ci >= 0 && kind(w->type) == TypeKind::Object && findMember(ci, a.key).kind == Member::Field;
    }
    exprTo(a, spill);
    emit(Op::MKREF, dst, spill);
    return objectField;
}

Operand Compiler::scriptCall(RoutineSym& rs, Expr& callee, const std::vector<Expr*>& args, int32_t want, bool needValue,
                             int32_t selfReg, int32_t vslot, int32_t procReg)
{
    size_t self = selfReg != kNoWant ? 1 : 0;
    size_t minArgs = 0;
    for (size_t i = self; i < rs.params.size(); ++i)
        if (!rs.params[i].hasDefault) ++minArgs;
    argCount(args.size(), minArgs, rs.params.size() - self, callee.pos);
    // The callee's frame starts at `base`: its locals overwrite whatever the
    // caller keeps above it, so `var` temporaries live below.
    int32_t spill = 0;
    for (size_t i = self; i < rs.params.size() && i - self < args.size(); ++i)
        if (rs.params[i].byRef)
            ++spill;
    spill = spill ? temps(static_cast<int>(spill)) : 0;
    int32_t base = temps(static_cast<int>(rs.params.size()) + 1);
    std::vector<std::pair<size_t, int32_t>> storedBack;  // argument, its slot
    std::vector<std::tuple<size_t, int32_t, int32_t>> rebased;  // argument, its slot, its array type
    if (self)
        emit(Op::MOVE, base + 1, selfReg);
    for (size_t i = self; i < rs.params.size(); ++i) {
        int32_t dst = base + 1 + static_cast<int32_t>(i);
        const ParamInfo& p = rs.params[i];
        int32_t mark = F->top;
        size_t a = i - self;
        if (a >= args.size()) {
            if (p.defaultSet)
                setLit(*p.defaultSet, dst);
            else
                emit(Op::MOVE, dst, constReg(p.def));
        } else if (p.byRef) {
            int32_t at = kind(p.type) == TypeKind::DynArray ? staticType(*args[a]) : tVariant;
            if (kind(at) == TypeKind::Array && P.types[at].low != 0) {
                // a static array that does not start at 0 is counted from 0
                // by the open array, and takes its items back after the call
                int32_t ob = temps(2);
                exprTo(*args[a], ob + 1);
                emit(Op::CALLB, ob, builtinRef(u"$OPENARRAY"), 1);
                emit(Op::MOVE, spill, ob);
                emit(Op::MKREF, dst, spill);
                rebased.emplace_back(a, spill, at);
            } else if (refArg(*args[a], dst, spill)) {
                storedBack.emplace_back(a, spill);
            }
            ++spill;
        } else if (kind(p.type) == TypeKind::Proc && mayBeRoutineValue(*args[a]) && routineValue(*args[a], dst)) {
            // a routine passed as an argument
        } else if (args[a]->kind == EK::SetLit && kind(p.type) == TypeKind::DynArray) {
            arrayLiteral(*args[a], dst, P.types[p.type].elem);
        } else {
            Operand v = expr(*args[a], dst, p.type);
            TypeKind pk = kind(p.type);
            if (pk == TypeKind::DynArray && kind(v.type) == TypeKind::Array && P.types[v.type].low != 0) {
                // an open array counts from 0 whatever the bounds of the array passed
                int32_t ob = temps(2);
                emit(Op::MOVE, ob + 1, v.reg);
                emit(Op::CALLB, ob, builtinRef(u"$OPENARRAY"), 1);
                v = Operand{ob, p.type};
            }
            if (pk == TypeKind::Record || pk == TypeKind::Array)
                emit(Op::COPY, dst, v.reg);
            else
                coerce(v, p.type, dst);
            if (pk == TypeKind::Integer || pk == TypeKind::Float)
                wrapInto(dst, p.type, v.type);
        }
        F->top = mark;
    }
    curPos = callee.pos;
    if (procReg != kNoWant)
        emit(Op::CALLP, base, procReg, static_cast<int32_t>(rs.params.size()) - 1);
    else if (vslot >= 0)
        emit(Op::CALLV, base, vslot);
    else
        emit(Op::CALL, base, rs.index);
    for (auto [a, slot] : storedBack) {
        int32_t mark = F->top;
        store(*args[a], Operand{slot, tVariant});
        F->top = mark;
    }
    for (auto [a, slot, type] : rebased) {
        int32_t mark = F->top;
        int32_t ob = temps(3);
        emit(Op::MOVE, ob + 1, slot);
        emit(Op::LOADI, ob + 2, static_cast<int32_t>(P.types[type].low));
        emit(Op::CALLB, ob, builtinRef(u"$OPENARRAY"), 2);
        store(*args[a], Operand{ob, type});
        F->top = mark;
    }
    if (needValue && !rs.isFunction)
        fail("Procedure has no result", callee.pos);
    F->top = base + 1;
    return result(base, rs.isFunction ? rs.resultType : tVariant, want);
}

void Compiler::arrayLiteral(Expr& lit, int32_t dst, int32_t elem)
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
        Operand v = fitInt(coerce(expr(*lit.kids[i]), elem), elem);
        emit(Op::SETIDX, dst, idx, v.reg);
        F->top = mark;
    }
}

void Compiler::valueArgs(int32_t base, const std::vector<Expr*>& args, const std::vector<bool>& byRef,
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

void Compiler::writeBack(int32_t base, const std::vector<Expr*>& args, const std::vector<bool>& byRef)
{
    for (size_t i = 0; i < args.size() && i < byRef.size(); ++i) {
        if (!byRef[i]) continue;
        int32_t mark = F->top;
        store(*args[i], Operand{base + 1 + static_cast<int32_t>(i), tVariant});
        F->top = mark;
    }
}

Operand Compiler::hostCall(const HostFunction& hf, Expr& callee, const std::vector<Expr*>& args, int32_t want)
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
    return result(base, hostTyped(typeByName(sig.resultType)), want);
}

int32_t Compiler::openArrayType(const std::u16string& typeName)
{
    if (upper(typeName).rfind(u"ARRAY OF", 0) == 0) {
        TypeDesc d;
        d.kind = TypeKind::DynArray;
        d.elem = tVariant;
        return addType(d);
    }
    return tVariant;
}

Operand Compiler::methodCall(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want, bool ofHost)
{
    TypeKind k = kind(obj.type);
    if (scriptClassOf(obj.type) >= 0)
        return scriptMethodCall(obj, member, args, want);
    if (classRefs.count(obj.type))
        return classRefMember(obj, member, args, want);
    if (k == TypeKind::Record) {
        if (!args.empty())
            fail("Not a procedure or function: '" + u8(member.text) + "'", member.pos);
        return memberGet(WithEntry{obj.reg, obj.type}, member, want);
    }
    if (k != TypeKind::Object && k != TypeKind::Variant) {
        if (auto r = helperCall(obj, member, args, want))
            return *r;
        noMember(obj.type, member);
    }
    const ClassInfo* c = classOfType(obj.type);
    if (k == TypeKind::Object && !ofHost && !(c && c->hasMember(member.key)))
        if (auto r = objectClassMember(obj, member, args, want))
            return *r;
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
    emit(Op::CALLM, base, nameIndex(ofHost ? std::u16string(kHostMemberPrefix) + member.key : member.key), static_cast<int32_t>(n));
    for (size_t i = 0; i < args.size() && i < byRef.size(); ++i) {
        if (!byRef[i]) continue;
        int32_t mark = F->top;
        store(*args[i], Operand{base + 2 + static_cast<int32_t>(i), tVariant});
        F->top = mark;
    }
    F->top = base + 1;
    int32_t rt = m ? typeByName(m->sig.resultType) : tVariant;
    if (!m && c) rt = memberType(c, member.key);
    return result(base, hostTyped(rt), want);
}

Operand Compiler::builtinCall(const BuiltinInfo& b, Expr& callee, const std::vector<Expr*>& args, int32_t want)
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
    // Copy of a dynamic array is an array of the same type
    if (key == u"COPY" && !args.empty() && kind(staticType(*args[0])) == TypeKind::DynArray)
        rt = staticType(*args[0]);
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

int32_t Compiler::staticType(Expr& e)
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

Operand Compiler::intrinsic(const std::u16string& key, Expr& call, Expr& callee, const std::vector<Expr*>& args, int32_t want)
{
    if (key == u"NEW" || key == u"DISPOSE") {
        newOrDispose(key, callee, args);
        return Operand{0, tVariant};
    }
    if (key == u"FILLCHAR") {
        fillChar(callee, args);
        return Operand{0, tVariant};
    }
    if (key == u"GETMEM" || key == u"FREEMEM" || key == u"REALLOCMEM")
        fail("Raw memory ('" + u8(callee.text) + "') is not supported: use New and Dispose with a typed pointer", callee.pos);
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
                wrapInto(s->slot, s->type, tInt64);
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
        store(target, Operand{r, kind(v.type) == TypeKind::Char ? v.type : tVariant});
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
            writeArgText(expr(*args[i]), *args[i], w, p, dst, false);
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
        if (k == TypeKind::String && P.types[v.type].high > 0)
            return typeBound(v.type, high, args[0]->pos);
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
    if (key == u"STR") {
        // Str(x, s) and Str(x:width:decimals, s): the text Write would show
        argCount(args.size(), 2, 2, callee.pos);
        Expr* w = call.fmt.size() > 0 ? call.fmt[0].get() : nullptr;
        Expr* p = call.fmt.size() > 1 ? call.fmt[1].get() : nullptr;
        int32_t text = temp();
        writeArgText(expr(*args[0]), *args[0], w, p, text, true);
        curPos = callee.pos;
        store(*args[1], Operand{text, tString});
        return Operand{0, tVariant};
    }
    if (key == u"DEFAULT") {
        // Default(T): the empty value of the type
        argCount(args.size(), 1, 1, callee.pos);
        auto t = args[0]->kind == EK::Name ? namedType(args[0]->key) : std::nullopt;
        if (!t)
            fail("Type identifier expected", args[0]->pos);
        int32_t r = want != kNoWant ? want : temp();
        initLocal(r, *t);
        return Operand{r, *t};
    }
    if (key == u"SUCC" || key == u"PRED") {
        argCount(args.size(), 1, 1, callee.pos);
        Operand v = expr(*args[0]);
        TypeKind k = kind(v.type);
        int32_t r = want != kNoWant ? want : temp();
        if (isIntKind(k)) {
            emit(Op::ADDIK, r, v.reg, key == u"SUCC" ? 1 : -1);
            return Operand{r, k == TypeKind::Enum ? v.type : tInt64};
        }
        if (k == TypeKind::Boolean) {
            emit(Op::NOTB, r, v.reg);
            return Operand{r, tBoolean};
        }
        int32_t base = temps(2);
        emit(Op::MOVE, base + 1, v.reg);
        emit(Op::CALLB, base, builtinRef(key), 1);
        return result(base, k == TypeKind::Char ? tChar : tVariant, want);
    }
    if (key == u"ORD") {
        argCount(args.size(), 1, 1, callee.pos);
        Operand v = expr(*args[0]);
        TypeKind k = kind(v.type);
        int32_t r = want != kNoWant ? want : temp();
        if (isIntKind(k)) {
            Operand o = coerce(v, tInteger, want);
            return Operand{o.reg, tInteger};
        }
        if (k == TypeKind::Char || k == TypeKind::Boolean) {
            emit(Op::CVT, r, v.reg, static_cast<int32_t>(Conv::Int));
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
        return Operand{constReg(Value::integer(sizeOfType(t))), tInteger};
    }
    fail("Undeclared identifier: '" + u8(callee.text) + "'", callee.pos);
}

void Compiler::writeArgText(Operand v, Expr& arg, Expr* w, Expr* p, int32_t dst, bool asText)
{
    if (kind(v.type) == TypeKind::Enum && !P.types[static_cast<size_t>(v.type)].enumNames.empty()) {
        // an enumeration value is written by its name
        int32_t nb = temps(3);
        emit(Op::MOVE, nb + 1, v.reg);
        emit(Op::LOADI, nb + 2, v.type);
        emit(Op::CALLB, nb, builtinRef(u"$ENUMNAME"), 2);
        v = Operand{nb, tString};
    }
    const Sym* named = arg.kind == EK::Name && !withLookup(arg.key) ? lookup(arg.key) : nullptr;
    if (named && named->kind == Sym::Var && kind(named->type) == TypeKind::Variant) {
        // a Variant variable is written as its text: a Boolean one as True (host
        // results, Variant here only for want of their declared type, are not)
        int32_t vt = temp();
        emit(Op::CVT, vt, v.reg, static_cast<int32_t>(Conv::Str));
        v = Operand{vt, tString};
    }
    if (v.type == tUInt64) {
        int32_t ub = temps(2);
        emit(Op::MOVE, ub + 1, v.reg);
        emit(Op::CALLB, ub, builtinRef(u"UINTTOSTR"), 1);
        v = Operand{ub, tString};
    }
    // a Single is written with the digits it holds (a last argument says so)
    const bool single = isSingle(v.type);
    if (E.exponentRealWrite && (kind(v.type) == TypeKind::Float || kind(v.type) == TypeKind::Currency) && !p) {
        // a Double or Currency without decimals is written in exponent form
        int32_t rb = temps(4);
        emit(Op::MOVE, rb + 1, v.reg);
        if (w) exprTo(*w, rb + 2, tInteger);
        else emit(Op::LOADI, rb + 2, -1);
        if (single) emit(Op::LOADI, rb + 3, 1);
        emit(Op::CALLB, rb, builtinRef(u"$WRITEREAL"), single ? 3 : 2);
        emit(Op::MOVE, dst, rb);
    } else if (w || asText) {
        int32_t fb = temps(5);
        emit(Op::MOVE, fb + 1, v.reg);
        if (w) exprTo(*w, fb + 2, tInteger);
        else emit(Op::LOADI, fb + 2, 0);
        if (p) exprTo(*p, fb + 3, tInteger);
        else emit(Op::LOADI, fb + 3, -1);
        if (single) emit(Op::LOADI, fb + 4, 1);
        emit(Op::CALLB, fb, builtinRef(u"$WRITEFMT"), single ? 4 : 3);
        emit(Op::MOVE, dst, fb);
    } else {
        emit(Op::MOVE, dst, v.reg);
    }
}

std::optional<Value> Compiler::boundValue(int32_t t, bool high) const
{
    TypeKind k = kind(t);
    if (t == tUInt64)
        return Value::integer(high ? -1 : 0);
    if (k == TypeKind::Integer || k == TypeKind::Enum || k == TypeKind::Char || k == TypeKind::Boolean
        || k == TypeKind::Array) {
        int64_t v = high ? P.types[t].high : P.types[t].low;
        if (k == TypeKind::Char) return Value::chr(static_cast<char16_t>(v));
        if (k == TypeKind::Boolean) return Value::boolean(v != 0);
        return Value::integer(v);
    }
    if (k == TypeKind::String && P.types[t].high > 0)
        return Value::integer(high ? P.types[t].high : 0);  // a string[N] counts from its length byte
    return std::nullopt;
}

Operand Compiler::typeBound(int32_t t, bool high, SourcePos pos)
{
    auto v = boundValue(t, high);
    if (!v)
        fail("Ordinal type required", pos);
    TypeKind k = kind(t);
    int32_t type = t == tUInt64 ? tUInt64 : k == TypeKind::Char ? tChar : k == TypeKind::Boolean ? tBoolean
                 : k == TypeKind::Enum || k == TypeKind::Integer ? t : tInteger;
    return Operand{constReg(*v), type};
}

// Bytes a value of the type takes as a 64-bit Delphi program lays it out:
// records with each field at its natural alignment, static arrays element by
// element, strings, objects and dynamic arrays as references.
int64_t Compiler::sizeOfType(int32_t t) const
{
    struct Layout { int64_t size, align; };
    auto layout = [this](auto& self, int32_t type, int depth) -> Layout {
        const TypeDesc& d = P.types[static_cast<size_t>(type)];
        auto ordinal = [](int64_t low, int64_t high) -> Layout {
            for (int64_t bytes : {1, 2, 4})
                if (low >= -(int64_t(1) << (bytes * 8 - 1)) && high < (int64_t(1) << (bytes * 8)))
                    if (low >= 0 || high < (int64_t(1) << (bytes * 8 - 1)))
                        return {bytes, bytes};
            return {8, 8};
        };
        if (type == tInt64 || type == tUInt64)
            return {8, 8};
        if (isSingle(type))
            return {4, 4};
        switch (d.kind) {
        case TypeKind::Variant: return {16, 8};
        case TypeKind::Integer: case TypeKind::Enum: return ordinal(d.low, d.high);
        case TypeKind::Boolean: return {1, 1};
        case TypeKind::Char: return {2, 2};
        case TypeKind::String: return d.high > 0 ? Layout{d.high + 1, 1} : Layout{8, 8};
        case TypeKind::Set: {
            int64_t low = 0, high = 255;
            if (d.elem >= 0 && kind(d.elem) != TypeKind::Char) {
                low = P.types[static_cast<size_t>(d.elem)].low;
                high = P.types[static_cast<size_t>(d.elem)].high;
            }
            int64_t bytes = high / 8 - low / 8 + 1;
            return {bytes == 3 ? 4 : bytes, 1};
        }
        case TypeKind::Array: {
            if (depth > 32 || d.elem < 0) return {0, 1};
            Layout e = self(self, d.elem, depth + 1);
            return {e.size * (d.high - d.low + 1), e.align};
        }
        case TypeKind::Record: {
            if (depth > 32) return {0, 1};
            int64_t size = 0, align = 1;
            for (int32_t f : d.fieldTypes) {
                Layout l = self(self, f, depth + 1);
                size = (size + l.align - 1) / l.align * l.align + l.size;
                align = std::max(align, l.align);
            }
            return {(size + align - 1) / align * align, align};
        }
        default: return {8, 8};  // Float, Currency, String, DynArray, Object, Proc, Date
        }
    };
    return layout(layout, t, 0).size;
}

} // namespace pascal::detail
