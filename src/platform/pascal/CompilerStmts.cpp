// Statements and assignments.
#include "platform/pascal/CompilerImpl.h"

#include <algorithm>

namespace pascal::detail {

// An error in one statement is listed and compiling goes on with the next;
// what the failed statement had begun is dropped.
void Compiler::statement(Stmt& s)
{
    const size_t loops = F->loops.size(), cleanups = F->cleanups.size(), withs = F->withs.size();
    const int32_t mark = F->top;
    try {
        statementCode(s);
    } catch (const CompileError& e) {
        note(e);
        F->loops.erase(F->loops.begin() + static_cast<std::ptrdiff_t>(loops), F->loops.end());
        F->cleanups.erase(F->cleanups.begin() + static_cast<std::ptrdiff_t>(cleanups), F->cleanups.end());
        F->withs.erase(F->withs.begin() + static_cast<std::ptrdiff_t>(withs), F->withs.end());
        F->top = mark;
    }
}

void Compiler::statementCode(Stmt& s)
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
    case SK::Label: labelStmt(s); break;
    case SK::Goto: gotoStmt(s); break;
    }
    F->top = mark;
}

int32_t Compiler::condition(Expr& e)
{
    Operand c = expr(e);
    if (kind(c.type) != TypeKind::Boolean)
        c = coerce(c, tBoolean);
    return c.reg;
}

std::vector<int32_t> Compiler::condJump(Expr& e, bool when)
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
                    && (ka == kb || (isIntKind(ka) && isIntKind(kb)))
                    && staticType(*e.kids[0]) != tUInt64 && staticType(*e.kids[1]) != tUInt64;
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

bool Compiler::isBoolExpr(Expr& e)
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

void Compiler::ifStmt(Stmt& s)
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

void Compiler::whileStmt(Stmt& s)
{
    int32_t top = here();
    auto jf = condJump(*s.value, false);
    F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
    {
        PathScope inLoop(F, kPathLoop);
        statement(*s.then_);
    }
    emit(Op::JMP, top);
    for (int32_t x : jf) patch(x, here());
    endLoop(top);
}

void Compiler::repeatStmt(Stmt& s)
{
    int32_t top = here();
    F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
    {
        PathScope inLoop(F, kPathLoop);
        for (auto& x : s.body)
            statement(*x);
    }
    int32_t cont = here();
    for (int32_t c : F->loops.back().continues)
        patch(c, cont);
    F->loops.back().continues.clear();
    for (int32_t x : condJump(*s.value, false))
        patch(x, top);
    endLoop(cont);
}

void Compiler::endLoop(int32_t continueTarget)
{
    for (int32_t b : F->loops.back().breaks)
        patch(b, here());
    for (int32_t c : F->loops.back().continues)
        patch(c, continueTarget);
    F->loops.pop_back();
}

const Sym& Compiler::loopVar(Expr& v)
{
    const Sym* s = lookup(v.key);
    if (!s || s->kind != Sym::Var || s->byRef || (s->level != 0 && s->level != F->depth))
        fail("Illegal counter variable", v.pos);
    return *s;
}

void Compiler::forStmt(Stmt& s)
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
    {
        PathScope inLoop(F, kPathLoop);
        statement(*s.then_);
    }
    int32_t cont = here();
    emit(s.downto ? Op::FORDI : Op::FORI, v.slot, limit, top);
    patch(skip, here());
    endLoop(cont);
}

void Compiler::forInStmt(Stmt& s)
{
    const Sym& v = loopVar(*s.target);
    Operand coll = expr(*s.value);
    int32_t c = temp();
    emit(Op::MOVE, c, coll.reg);
    TypeKind ck = kind(coll.type);
    int32_t idx = temp(), n = temp();
    int32_t elemType = tVariant;
    int64_t low = 0;
    if (ck == TypeKind::Set || ck == TypeKind::Object) {
        // a set yields its members in order; an object (a string list) its
        // default property from 0 to Count - 1
        bool set = ck == TypeKind::Set;
        if (set) {
            int32_t et = P.types[coll.type].elem;
            elemType = et >= 0 ? et : tInteger;
            emit(Op::LOADI, n, 256);
        } else {
            emit(Op::GETPROP, n, c, nameIndex(u"COUNT"));
        }
        emit(Op::LOADI, idx, 0);
        int32_t top = here();
        int32_t exit = emit(Op::JGEI, idx, n, 0);
        int32_t e = temps(3);
        int32_t skip = -1;
        if (set) {
            emit(Op::VIN, e, idx, c);
            skip = emit(Op::JF, e, 0);
            if (kind(elemType) == TypeKind::Char)
                emit(Op::CVT, e, idx, static_cast<int32_t>(Conv::Char));
            else
                emit(Op::MOVE, e, idx);
        } else {
            emit(Op::MOVE, e + 1, c);
            emit(Op::MOVE, e + 2, idx);
            emit(Op::CALLM, e, nameIndex(u"[].GET"), 1);
        }
        storeReg(v.slot, v.type, Operand{e, elemType});
        F->loops.push_back(Loop{{}, {}, F->cleanups.size()});
        {
            PathScope inLoop(F, kPathLoop);
            statement(*s.then_);
        }
        int32_t cont = here();
        if (skip >= 0) patch(skip, cont);
        emit(Op::ADDIK, idx, idx, 1);
        emit(Op::JMP, top);
        patch(exit, here());
        endLoop(cont);
        return;
    }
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
    {
        PathScope inLoop(F, kPathLoop);
        statement(*s.then_);
    }
    int32_t cont = here();
    emit(Op::ADDIK, idx, idx, 1);
    emit(Op::JMP, top);
    patch(exit, here());
    endLoop(cont);
}

void Compiler::caseStmt(Stmt& s)
{
    Operand sel = expr(*s.value);
    int32_t selReg = temp();
    emit(Op::MOVE, selReg, sel.reg);
    std::vector<int32_t> ends;
    std::vector<std::pair<int64_t, int64_t>> taken;  // the constant labels so far
    for (auto& b : s.branches) {
        std::vector<int32_t> hits;
        for (auto& lab : b.labels) {
            int32_t mark = F->top;
            curPos = lab->pos;
            bool range = lab->kind == EK::Range;
            auto lo = tryConst(range ? *lab->kids[0] : *lab), hi = tryConst(range ? *lab->kids[1] : *lab);
            auto ordinal = [](const std::optional<Value>& v) {
                return v && (v->type == VT::Int || v->type == VT::Char || v->type == VT::Bool);
            };
            if (ordinal(lo) && ordinal(hi)) {
                int64_t a = toInt(*lo), z = toInt(*hi);
                for (auto [x, y] : taken)
                    if (a <= y && x <= z)
                        fail("Duplicate case label", lab->pos);
                taken.emplace_back(a, z);
            }
            if (range) {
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

void Compiler::withStmt(Stmt& s)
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
    PathScope inWith(F, kPathWith);
    statement(*s.then_);
    F->withs.resize(n);
}

void Compiler::tryExcept(Stmt& s)
{
    PathScope inTry(F, kPathTry);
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

void Compiler::tryFinally(Stmt& s)
{
    PathScope inTry(F, kPathTry);
    int32_t t = emit(Op::TRYF, 0);
    F->cleanups.push_back(Cleanup{Cleanup::Finally, &s.alt});
    for (auto& x : s.body)
        statement(*x);
    F->cleanups.pop_back();
    emit(Op::POPTRY);
    finallyCopy(s.alt, false);
    int32_t skip = emit(Op::JMP, 0);
    patch(t, here());
    F->cleanups.push_back(Cleanup{Cleanup::Handler});
    finallyCopy(s.alt, true);
    F->cleanups.pop_back();
    emit(Op::ENDFIN);
    patch(skip, here());
}

void Compiler::unwindTo(size_t depth)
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
                finallyCopy(*c.finallyBody, false);
        }
    }
    F->cleanups = saved;
}

void Compiler::finallyCopy(const std::vector<StmtP>& body, bool kept)
{
    std::vector<LabelState*> unset;
    for (auto& [key, l] : F->labels)
        if (l.address < 0)
            unset.push_back(&l);
    for (auto& x : body)
        statement(*x);
    if (kept)
        return;
    for (LabelState* l : unset) {
        l->address = -1;
        l->path.clear();
    }
}

void Compiler::jumpOut(Stmt& s)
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

void Compiler::exitStmt(Stmt& s)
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

void Compiler::declareLabels(const Block& b)
{
    for (const LabelDecl& l : b.labels) {
        LabelState st;
        st.name = l.name;
        if (!F->labels.emplace(upper(l.name), st).second)
            note(CompileError{"Duplicate identifier '" + u8(l.name) + "'", l.pos});
    }
}

void Compiler::checkGoto(const std::u16string& name, const std::vector<int32_t>& labelPath,
                         const std::vector<int32_t>& gotoPath, SourcePos pos)
{
    size_t common = 0;
    while (common < labelPath.size() && common < gotoPath.size() && labelPath[common] == gotoPath[common])
        ++common;
    const std::string jump = "'goto " + u8(name) + "'";
    if (common < labelPath.size()) {
        int32_t k = labelPath[common] & 3;
        fail(jump + (k == kPathLoop ? " leads into a loop" : k == kPathTry ? " leads into a try statement"
                                                                          : " leads into a with statement"), pos);
    }
    for (size_t i = common; i < gotoPath.size(); ++i)
        if ((gotoPath[i] & 3) == kPathTry)
            fail(jump + " leads out of a try statement", pos);
}

void Compiler::labelStmt(Stmt& s)
{
    auto it = F->labels.find(upper(s.label));
    if (it == F->labels.end())
        fail("Undeclared label: '" + u8(s.label) + "'", s.pos);
    LabelState& l = it->second;
    if (l.address >= 0)
        fail("Label '" + u8(s.label) + "' is set twice", s.pos);
    l.address = here();
    l.path = F->path;
    std::vector<SourcePos> refused;
    for (const LabelState::Jump& j : l.pending) {
        try {
            checkGoto(l.name, l.path, j.path, j.pos);
            patch(j.at, l.address);
        } catch (const CompileError& e) {
            // a goto inside a finally part stands in each copy of it: one report
            if (std::none_of(refused.begin(), refused.end(), [&](const SourcePos& p) { return p.line == e.pos.line && p.col == e.pos.col; }))
                note(e);
            refused.push_back(e.pos);
        }
    }
    l.pending.clear();
    if (s.then_)
        statement(*s.then_);
}

void Compiler::gotoStmt(Stmt& s)
{
    auto it = F->labels.find(upper(s.label));
    if (it == F->labels.end()) {
        for (FuncState* f = F->outer; f; f = f->outer)
            if (f->labels.count(upper(s.label)))
                fail("'goto " + u8(s.label) + "' leaves its routine: a label is reached only from the routine that declares it",
                     s.pos);
        fail("Undeclared label: '" + u8(s.label) + "'", s.pos);
    }
    LabelState& l = it->second;
    if (l.address >= 0) {
        checkGoto(l.name, l.path, F->path, s.pos);
        emit(Op::JMP, l.address);
        return;
    }
    l.pending.push_back(LabelState::Jump{emit(Op::JMP, 0), F->path, s.pos});
}

void Compiler::finishLabels()
{
    for (auto& [key, l] : F->labels)
        if (l.address < 0 && !l.pending.empty())
            note(CompileError{"Label '" + u8(l.name) + "' is used but never set", l.pending.front().pos});
}

void Compiler::raiseStmt(Stmt& s)
{
    if (!s.value) {
        emit(Op::RERAISE);
        return;
    }
    Operand v = expr(*s.value);
    curPos = s.pos;
    emit(Op::RAISE, v.reg);
}

void Compiler::assign(Expr& target, Expr& value)
{
    if (mayBeRoutineValue(value) && isProcTarget(target)) {
        if (auto v = routineValue(value, kNoWant)) {
            curPos = target.pos;
            store(target, *v);
            return;
        }
    }
    if (value.kind == EK::SetLit) {
        // a := [1, 2, 2]: a bracket list for a dynamic array is an array, in its order
        int32_t t = target.kind == EK::Name && isOwnResult(target.key) ? F->sym->resultType : staticType(target);
        if (kind(t) == TypeKind::DynArray) {
            int32_t r = temp();
            arrayLiteral(value, r, P.types[t].elem);
            store(target, Operand{r, t});
            return;
        }
    }
    // s := s + x (+ y ...) appends in place.
    if (target.kind == EK::Name && value.kind == EK::Binary && value.op == Tok::Plus) {
        const Sym* s = lookup(target.key);
        // (not a string[N], which keeps only its first N characters)
        if (s && s->kind == Sym::Var && kind(s->type) == TypeKind::String && P.types[static_cast<size_t>(s->type)].high <= 0
            && withFree(target.key) && (s->level == 0 || s->level == F->depth)) {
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

bool Compiler::isScalar(int32_t t) const
{
    TypeKind k = kind(t);
    return k != TypeKind::Record && k != TypeKind::Array;
}

bool Compiler::withFree(const std::u16string& key)
{
    for (auto& w : F->withs)
        if (withMember(w, key))
            return false;
    return true;
}

bool Compiler::withMember(const WithEntry& w, const std::u16string& key)
{
    if (kind(w.type) == TypeKind::Record) {
        for (auto& n : P.types[w.type].fieldNames)
            if (upper(n) == key)
                return true;
        return false;
    }
    if (int32_t ci = scriptClassOf(w.type); ci >= 0)
        return findMember(ci, key).kind != Member::None;
    const ClassInfo* c = classOfType(w.type);
    return c && c->hasMember(key);
}

bool Compiler::unsignedConversion(Operand v, int32_t t, int32_t dst)
{
    TypeKind k = kind(t);
    if (v.type != tUInt64 || !(k == TypeKind::Float || k == TypeKind::Currency || k == TypeKind::String))
        return false;
    int32_t base = temps(2);
    emit(Op::MOVE, base + 1, v.reg);
    emit(Op::CALLB, base, builtinRef(k == TypeKind::String ? u"UINTTOSTR" : u"$UINT64FLOAT"), 1);
    if (k == TypeKind::Currency)
        emit(Op::CVT, dst, base, static_cast<int32_t>(Conv::Currency));
    else
        emit(Op::MOVE, dst, base);
    return true;
}

void Compiler::storeReg(int32_t slot, int32_t t, Operand v)
{
    if (unsignedConversion(v, t, slot))
        return;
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
    if (k == TypeKind::Integer || k == TypeKind::Float)
        wrapInto(slot, t, v.type);
    if (k == TypeKind::String && P.types[static_cast<size_t>(t)].high > 0 && v.type != t)
        truncateShort(slot, t);
}

std::optional<Conv> Compiler::conversion(int32_t from, int32_t to) const
{
    TypeKind f = kind(from), t = kind(to);
    if (f == t && t != TypeKind::Variant)
        return std::nullopt;
    switch (t) {
    case TypeKind::Variant: case TypeKind::Record: case TypeKind::Array: case TypeKind::DynArray:
    case TypeKind::Set: case TypeKind::Pointer:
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

Operand Compiler::coerce(Operand v, int32_t t, int32_t want)
{
    // a value becomes a Single when it is stored (wrapInto, fitInt round it)
    if (isSingle(t))
        t = tFloat;
    if (TypeKind k = kind(t); v.type == tUInt64 && (k == TypeKind::Float || k == TypeKind::Currency || k == TypeKind::String)) {
        int32_t r = want != kNoWant ? want : temp();
        unsignedConversion(v, t, r);
        return Operand{r, t};
    }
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

Operand Compiler::castOperand(Operand v, int32_t t, int32_t want)
{
    if (t == tBoolean || isIntKind(kind(t))) {
        // Integer(x), TColor(x), Boolean(x); Byte(300) keeps the low byte
        int32_t r = want != kNoWant ? want : temp();
        emit(Op::CVT, r, v.reg, static_cast<int32_t>(t == tBoolean ? Conv::Bool : Conv::Int));
        if (kind(t) == TypeKind::Integer)
            wrapInto(r, t, v.type);
        return Operand{r, t};
    }
    Operand r = coerce(v, t, want);
    // TEdit(AComponent), PNode(List[i]): the value is unchanged, but its members are now the target type's
    if (kind(t) == TypeKind::Object || kind(t) == TypeKind::Pointer)
        r.type = t;
    return r;
}

void Compiler::store(Expr& target, Operand v)
{
    curPos = target.pos;
    switch (target.kind) {
    case EK::Name: {
        if (isOwnResult(target.key)) {
            storeReg(0, F->sym->resultType, v);
            return;
        }
        if (auto w = withLookup(target.key)) {
            storeMember(*w, target.key, target.text, v);
            return;
        }
        const Sym* s = lookup(target.key);
        if (!s) {
            if (E.findVariable(target.key)) {
                int32_t base = temps(2);
                emit(Op::MOVE, base + 1, v.reg);
                emit(Op::CALLH, base, hostIndex(hostSetterKey(target.key)), 1);
                F->top = base;
                return;
            }
            if (E.findObject(target.key) || E.findConst(target.key))
                fail("Left side cannot be assigned to", target.pos);
            fail("Undeclared identifier: '" + u8(target.text) + "'", target.pos);
        }
        if (s->kind != Sym::Var)
            fail("Left side cannot be assigned to", target.pos);
        if (s->level != 0 && s->level != F->depth) {
            Operand c = fitInt(coerce(v, s->type), s->type);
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
            Operand c = fitInt(coerce(v, s->type), s->type);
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
        auto hostIndexSet = [&](int32_t objReg, const std::u16string& key) {
            int32_t base = temps(static_cast<int>(n) + 2);
            emit(Op::MOVE, base + 1, objReg);
            for (size_t i = 1; i < n; ++i)
                exprTo(*target.kids[i], base + 1 + static_cast<int32_t>(i));
            emit(Op::MOVE, base + 1 + static_cast<int32_t>(n), v.reg);
            emit(Op::CALLM, base, nameIndex(key + u".SET"), static_cast<int32_t>(n));
        };
        if (baseE.kind == EK::Name) {
            if (auto w = withLookup(baseE.key); w && scriptIndexSet(Operand{w->reg, w->type}, baseE.key, target, v))
                return;
            if (auto w = withLookup(baseE.key); w && hostIndexed(w->type, baseE.key)) {
                hostIndexSet(w->reg, baseE.key);
                return;
            }
        }
        if (baseE.kind == EK::Field) {
            Operand obj = expr(*baseE.kids[0]);
            if (scriptIndexSet(obj, baseE.key, target, v))
                return;
            TypeKind k = kind(obj.type);
            // obj.Items[i] := v on an array field of a script object is set below
            int32_t ci = scriptClassOf(obj.type);
            Member::Kind mk = ci >= 0 ? findMember(ci, baseE.key).kind : Member::None;
            if ((k == TypeKind::Object || k == TypeKind::Variant) && mk != Member::Field && mk != Member::ClassVar) {
                const ClassInfo* c = classOfType(obj.type);
                if (!c || c->findIndexProperty(baseE.key)) {
                    hostIndexSet(obj.reg, baseE.key);
                    return;
                }
            }
        }
        Operand b = expr(baseE);
        if (scriptIndexSet(b, u"", target, v))
            return;
        TypeKind k = kind(b.type);
        if (k == TypeKind::String && n == 2 && isLengthByte(b.type, *target.kids[1])) {
            // writing the length byte of a string[N] cuts the text or lengthens it
            int32_t ord = temps(2);
            emit(Op::MOVE, ord + 1, v.reg);
            curPos = target.pos;
            emit(Op::CALLB, ord, builtinRef(u"$ORD"), 1);
            int32_t base = temps(4);
            emit(Op::MOVE, base + 1, b.reg);
            emit(Op::MOVE, base + 2, ord);
            emit(Op::LOADI, base + 3, b.type);
            emit(Op::CALLB, base, builtinRef(u"$SETLENGTH"), 3);
            store(baseE, Operand{base + 1, tString});
            return;
        }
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
                Operand c = fitInt(coerce(v, elem), elem);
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
        if (baseE.kind == EK::Name && !withLookup(baseE.key)) {
            // TFoo.Count := n: a class variable
            const Sym* s = lookup(baseE.key);
            if (s && s->kind == Sym::Type && scriptClassOf(s->type) >= 0) {
                Member m = findMember(scriptClassOf(s->type), target.key);
                if (m.kind != Member::ClassVar)
                    fail("Left side cannot be assigned to", target.pos);
                storeReg(m.var->slot, m.var->type, v);
                return;
            }
        }
        Operand b = expr(baseE);
        storeMember(WithEntry{b.reg, b.type}, target.key, target.text, v);
        return;
    }
    case EK::Deref: storeDeref(target, v); return;
    default: fail("Left side cannot be assigned to", target.pos);
    }
}

int32_t Compiler::elemType(int32_t t) const
{
    TypeKind k = kind(t);
    if (k == TypeKind::Array || k == TypeKind::DynArray)
        return P.types[t].elem;
    if (k == TypeKind::String)
        return tChar;
    return tVariant;
}

void Compiler::storeMember(const WithEntry& w, const std::u16string& key, const std::u16string& text, Operand v)
{
    if (scriptClassOf(w.type) >= 0) {
        scriptMemberStore(w, key, text, v);
        return;
    }
    const int32_t type = recordBehind(w.type);
    TypeKind k = kind(type);
    if (k == TypeKind::Record) {
        int32_t f = fieldIndex(type, key);
        if (f < 0)
            fail("Undeclared identifier: '" + u8(text) + "'", curPos);
        int32_t ft = P.types[type].fieldTypes[static_cast<size_t>(f)];
        Operand c = fitInt(coerce(v, ft), ft);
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

int32_t Compiler::fieldIndex(int32_t recType, const std::u16string& key) const
{
    const auto& names = P.types[recType].fieldNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (upper(names[i]) == key)
            return static_cast<int32_t>(i);
    return -1;
}

std::optional<WithEntry> Compiler::withLookup(const std::u16string& key)
{
    for (size_t i = F->withs.size(); i-- > 0;) {
        if (F->withs[i].implicitSelf && scopes.back().syms.count(key))
            continue;
        if (withMember(F->withs[i], key))
            return F->withs[i];
    }
    return std::nullopt;
}

} // namespace pascal::detail
