// Typed pointers as programs use them for linked lists and trees: `^T`,
// `New`, `Dispose`, `p^`, `p^.Field` and `p.Field`, `nil`; and `FillChar`,
// the other routine such programs use on raw memory.
//
// A pointer holds a heap record shared by every copy of the pointer: the
// record itself when T is a record type, otherwise a one-field box holding
// the T. Records are values elsewhere (assignment copies them); through a
// pointer they are shared, so a change through one pointer is seen through
// every other. The address of a variable (`@X`) is not taken: a variable
// lives in a frame that may be gone while the pointer is still in use.
#include "platform/pascal/CompilerImpl.h"

#include <algorithm>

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
    // Args[i].VExtended^ of an array of const: the value itself
    Expr& inner = *e.kids[0];
    if (inner.kind == EK::Field && isVarRec(staticType(*inner.kids[0])))
        return expr(inner, want);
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
        emit(Op::NEWPTR, r, pointerHeap(type));
    } else {
        // the record goes when no pointer holds it any more; Dispose(PNode(List[i])) has nothing to clear
        if (target.kind == EK::Call)
            return;
        emit(Op::LOADNIL, r);
    }
    store(target, Operand{r, type});
}

// FillChar(X, Count, Value) on what programs fill: an array of ordinals,
// Booleans or characters set element by element as the bytes would set them
// (a character takes the byte as itself), and anything filled with zeros
// made empty. The count must be known when compiling.
void Compiler::fillChar(Expr& callee, const std::vector<Expr*>& args)
{
    argCount(args.size(), 3, 3, callee.pos);
    Expr& target = *args[0];
    const int32_t type = staticType(target);
    auto count = tryConst(*args[1]);
    auto with = tryConst(*args[2]);
    if (!count || count->type != VT::Int)
        fail("FillChar needs a constant count (such as SizeOf of the variable)", args[1]->pos);
    if (!with || (with->type != VT::Int && with->type != VT::Char && with->type != VT::Bool))
        fail("FillChar needs a constant byte value", args[2]->pos);
    const int64_t size = sizeOfType(type);
    const uint8_t byte = static_cast<uint8_t>(with->i);
    curPos = callee.pos;
    if (byte == 0 && count->i >= size) {
        int32_t r = temp();
        initLocal(r, type);
        store(target, Operand{r, type});
        return;
    }
    int32_t leaf = type;
    while (kind(leaf) == TypeKind::Array)
        leaf = P.types[static_cast<size_t>(leaf)].elem;
    const TypeKind k = kind(leaf);
    if (kind(type) != TypeKind::Array || !(k == TypeKind::Integer || k == TypeKind::Enum || k == TypeKind::Boolean
                                           || k == TypeKind::Char))
        fail("FillChar with a value other than 0 needs an array of ordinals, Booleans or characters", args[2]->pos);
    const int64_t leafSize = sizeOfType(leaf);
    Value v;
    if (k == TypeKind::Boolean) {
        v = Value::boolean(byte != 0);
    } else if (k == TypeKind::Char) {
        v = Value::chr(byte);
    } else {
        uint64_t u = 0;
        for (int64_t i = 0; i < leafSize; ++i)
            u = u << 8 | byte;
        int64_t n = static_cast<int64_t>(u);
        if (leafSize < 8 && P.types[static_cast<size_t>(leaf)].low < 0 && (u >> (leafSize * 8 - 1)))
            n = static_cast<int64_t>(u | ~((uint64_t(1) << (leafSize * 8)) - 1));
        v = Value::integer(n);
    }
    Operand arr = expr(target);
    int64_t leaves = std::min(count->i, size) / leafSize;
    emit(Op::FILL, arr.reg, constReg(v), static_cast<int32_t>(std::min<int64_t>(leaves, INT32_MAX)));
}

} // namespace pascal::detail
