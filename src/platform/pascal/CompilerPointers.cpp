// Typed pointers as programs use them for linked lists and trees: `^T`,
// `New`, `Dispose`, `p^`, `p^.Field` and `p.Field`, `nil`.
//
// A pointer holds a heap record shared by every copy of the pointer: the
// record itself when T is a record type, otherwise a one-field box holding
// the T. Records are values elsewhere (assignment copies them); through a
// pointer they are shared, so a change through one pointer is seen through
// every other. The address of a variable (`@X`) is not taken: a variable
// lives in a frame that may be gone while the pointer is still in use.
#include "platform/pascal/CompilerImpl.h"

namespace pascal::detail {

int32_t Compiler::pointerType(TypeNode& n, const std::u16string& declName)
{
    TypeDesc t;
    t.kind = TypeKind::Pointer;
    t.name = declName;
    // `PNode = ^TNode` usually comes before TNode: the target is found when first needed
    int32_t type = addType(t);
    pointerTargets[type] = PointerTarget{upper(n.name), n.name, n.pos, -1};
    return type;
}

int32_t Compiler::pointee(int32_t ptrType)
{
    auto it = pointerTargets.find(ptrType);
    if (it == pointerTargets.end())
        fail("Typed pointer expected", curPos);
    PointerTarget& target = it->second;
    if (P.types[static_cast<size_t>(ptrType)].elem < 0) {
        auto t = namedType(target.key);
        if (!t)
            fail("Unknown type '" + u8(target.name) + "'", target.pos);
        P.types[static_cast<size_t>(ptrType)].elem = *t;
    }
    return P.types[static_cast<size_t>(ptrType)].elem;
}

int32_t Compiler::pointerHeap(int32_t ptrType)
{
    int32_t target = pointee(ptrType);
    if (kind(target) == TypeKind::Record)
        return target;
    PointerTarget& t = pointerTargets.at(ptrType);
    if (t.box < 0) {
        TypeDesc box;
        box.kind = TypeKind::Record;
        box.name = u"^" + t.name;
        box.fieldNames.push_back(u"^");
        box.fieldTypes.push_back(target);
        t.box = addType(box);
    }
    return t.box;
}

int32_t Compiler::recordBehind(int32_t type)
{
    if (kind(type) != TypeKind::Pointer)
        return type;
    int32_t target = pointee(type);
    return kind(target) == TypeKind::Record ? target : type;
}

Operand Compiler::derefExpr(Expr& e, int32_t want)
{
    Operand p = expr(*e.kids[0]);
    if (kind(p.type) != TypeKind::Pointer)
        fail("Typed pointer expected before '^'", e.pos);
    int32_t target = pointee(p.type);
    curPos = e.pos;
    if (kind(target) == TypeKind::Record) {
        // the record itself: fields are read and written where it lives
        emit(Op::CHKPTR, p.reg);
        return result(p.reg, target, want);
    }
    int32_t r = want != kNoWant ? want : temp();
    emit(Op::GETFLD, r, p.reg, 0);
    return Operand{r, target};
}

void Compiler::storeDeref(Expr& target, Operand v)
{
    Operand p = expr(*target.kids[0]);
    if (kind(p.type) != TypeKind::Pointer)
        fail("Typed pointer expected before '^'", target.pos);
    int32_t type = pointee(p.type);
    curPos = target.pos;
    if (kind(type) != TypeKind::Record) {
        Operand c = fitInt(coerce(v, type), type);
        if (kind(type) == TypeKind::Array) {
            int32_t t = temp();
            emit(Op::COPY, t, c.reg);
            c.reg = t;
        }
        emit(Op::SETFLD, p.reg, 0, c.reg);
        return;
    }
    // p^ := r copies r's fields into the record every copy of p shares
    if (kind(v.type) != TypeKind::Record)
        fail("Incompatible types: record expected", target.pos);
    const size_t n = P.types[static_cast<size_t>(type)].fieldTypes.size();
    int32_t t = temp();
    for (size_t f = 0; f < n; ++f) {
        emit(Op::GETFLD, t, v.reg, static_cast<int32_t>(f));
        TypeKind fk = kind(P.types[static_cast<size_t>(type)].fieldTypes[f]);
        if (fk == TypeKind::Record || fk == TypeKind::Array)
            emit(Op::COPY, t, t);
        emit(Op::SETFLD, p.reg, static_cast<int32_t>(f), t);
    }
}

void Compiler::newOrDispose(const std::u16string& key, Expr& callee, const std::vector<Expr*>& args)
{
    argCount(args.size(), 1, 1, callee.pos);
    Expr& target = *args[0];
    int32_t type = staticType(target);
    if (kind(type) != TypeKind::Pointer)
        fail(key == u"NEW" ? "New needs a typed pointer variable" : "Dispose needs a typed pointer variable", target.pos);
    int32_t r = temp();
    curPos = callee.pos;
    if (key == u"NEW") {
        emit(Op::NEWREC, r, pointerHeap(type));
    } else {
        // the record goes when no pointer holds it any more; Dispose(PNode(List[i])) has nothing to clear
        if (target.kind == EK::Call)
            return;
        emit(Op::LOADNIL, r);
    }
    store(target, Operand{r, type});
}

} // namespace pascal::detail
