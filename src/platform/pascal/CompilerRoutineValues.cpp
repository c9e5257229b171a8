// Procedural types: routines and methods as values, stored, passed and called.
#include "platform/pascal/CompilerImpl.h"

namespace pascal::detail {

int32_t Compiler::procType(TypeNode& n, const std::u16string& declName)
{
    TypeDesc t;
    t.kind = TypeKind::Proc;
    t.name = declName;
    int32_t type = addType(t);
    auto rs = makeRoutineSym(*n.proc, F ? F->depth : 0, -1);
    // a signature, not a routine of its own
    P.routines.pop_back();
    rs->index = -1;
    rs->defined = true;
    ParamInfo self;
    self.key = u"$SELF";
    rs->params.insert(rs->params.begin(), self);
    procSigs[type] = std::move(rs);
    return type;
}

bool Compiler::mayBeRoutineValue(Expr& e)
{
    if (e.kind == EK::AddrOf || e.kind == EK::Field)
        return true;
    if (e.kind != EK::Name)
        return false;
    if (auto w = withLookup(e.key))
        return scriptClassOf(w->type) >= 0;
    const Sym* s = lookup(e.key);
    return s && s->kind == Sym::Routine;
}

bool Compiler::isOwnResult(const std::u16string& key)
{
    // a function's own name on the left is its result, not a call; a method
    // is named without its class
    const RoutineSym* rs = F->sym;
    if (!rs || !rs->isFunction)
        return false;
    if (rs->decl && !rs->decl->owner.empty())
        return upper(rs->decl->name) == key;
    const Sym* s = withLookup(key) ? nullptr : lookup(key);
    return s && s->kind == Sym::Routine && routineSyms[static_cast<size_t>(s->routine)].get() == rs;
}

bool Compiler::isProcTarget(Expr& target)
{
    if (target.kind == EK::Name && isOwnResult(target.key))
        return kind(F->sym->resultType) == TypeKind::Proc;
    if (kind(staticType(target)) == TypeKind::Proc)
        return true;
    if (target.kind == EK::Field) {
        const ClassInfo* c = classOfType(staticType(*target.kids[0]));
        return c && c->findEvent(target.key);
    }
    return false;
}

std::optional<Operand> Compiler::routineValue(Expr& e, int32_t want)
{
    Expr* x = e.kind == EK::AddrOf ? e.kids[0].get() : &e;
    auto methodPointer = [&](int32_t selfReg, const Member& m) -> std::optional<Operand> {
        if (m.kind != Member::Method)
            return std::nullopt;
        const MethodSym& ms = m.methods->front();
        int32_t r = want != kNoWant ? want : temp();
        curPos = x->pos;
        emit(Op::MKMETH, r, selfReg, ms.vslot >= 0 ? ~ms.vslot : routineSyms[static_cast<size_t>(ms.routineSym)]->index);
        return Operand{r, tProc};
    };
    if (x->kind == EK::Name) {
        if (auto w = withLookup(x->key)) {
            if (scriptClassOf(w->type) < 0)
                return std::nullopt;
            return methodPointer(w->reg, findMember(scriptClassOf(w->type), x->key));
        }
        const Sym* s = lookup(x->key);
        if (!s || s->kind != Sym::Routine)
            return std::nullopt;
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::LOADI, r, routineSyms[static_cast<size_t>(s->routine)]->index);
        return Operand{r, tProc};
    }
    if (x->kind == EK::Field) {
        Expr& base = *x->kids[0];
        if (base.kind == EK::Name) {
            const Sym* s = lookup(base.key);
            if (s && s->kind == Sym::Type)
                return std::nullopt;
        }
        int32_t ci = scriptClassOf(staticType(base));
        if (ci < 0)
            return std::nullopt;
        Member m = findMember(ci, x->key);
        if (m.kind != Member::Method)
            return std::nullopt;
        Operand obj = expr(base);
        return methodPointer(obj.reg, m);
    }
    return std::nullopt;
}

Operand Compiler::procCall(Operand fn, Expr& callee, const std::vector<Expr*>& args, int32_t want, bool needValue)
{
    RoutineSym& sig = *procSigs.at(fn.type);
    return scriptCall(sig, callee, args, want, needValue, fn.reg, -1, fn.reg);
}

} // namespace pascal::detail
