// The items of an array of const, as routines that take `array of const`
// read them: `case Args[i].VType of vtInteger: ... Args[i].VInteger`.
//
// An item holds its value as it was passed; VType is worked out from that
// value at run time, and every V... field reads the value itself (with `^`
// on the fields that are pointers in a compiled program: VExtended^).
#include "platform/pascal/CompilerImpl.h"

#include <unordered_map>

namespace pascal::detail {

namespace {

// The V... fields a program reads and the type each reads as.
const std::unordered_map<std::u16string, int32_t>& varRecFields()
{
    static const std::unordered_map<std::u16string, int32_t> fields = {
        {u"VINTEGER", tInteger}, {u"VBOOLEAN", tBoolean}, {u"VCHAR", tChar}, {u"VWIDECHAR", tChar},
        {u"VEXTENDED", tFloat}, {u"VCURRENCY", tCurrency}, {u"VINT64", tInt64}, {u"VOBJECT", tObject},
        {u"VSTRING", tString}, {u"VANSISTRING", tString}, {u"VWIDESTRING", tString}, {u"VUNICODESTRING", tString},
        {u"VPCHAR", tString}, {u"VPWIDECHAR", tString}, {u"VVARIANT", tVariant}, {u"VPOINTER", tVariant},
        {u"VCLASS", tVariant}, {u"VINTERFACE", tVariant}};
    return fields;
}

} // namespace

int32_t Compiler::varRecType()
{
    auto it = classTypes.find(u"type:TVARREC");
    if (it != classTypes.end())
        return it->second;
    TypeDesc t;
    t.kind = TypeKind::Variant;
    t.name = u"TVarRec";
    return classTypes[u"type:TVARREC"] = addType(t);
}

bool Compiler::isVarRec(int32_t type) const
{
    auto it = classTypes.find(u"type:TVARREC");
    return it != classTypes.end() && it->second == type;
}

std::optional<int64_t> Compiler::varRecKind(const std::u16string& key) const
{
    static const std::unordered_map<std::u16string, int64_t> kinds = {
        {u"VTINTEGER", 0}, {u"VTBOOLEAN", 1}, {u"VTCHAR", 2}, {u"VTEXTENDED", 3}, {u"VTSTRING", 4},
        {u"VTPOINTER", 5}, {u"VTPCHAR", 6}, {u"VTOBJECT", 7}, {u"VTCLASS", 8}, {u"VTWIDECHAR", 9},
        {u"VTPWIDECHAR", 10}, {u"VTANSISTRING", 11}, {u"VTCURRENCY", 12}, {u"VTVARIANT", 13},
        {u"VTINTERFACE", 14}, {u"VTWIDESTRING", 15}, {u"VTINT64", 16}, {u"VTUNICODESTRING", 17}};
    auto it = kinds.find(key);
    if (it == kinds.end())
        return std::nullopt;
    return it->second;
}

Operand Compiler::varRecMember(int32_t reg, Expr& e, int32_t want)
{
    curPos = e.pos;
    if (e.key == u"VTYPE") {
        int32_t base = temps(2);
        emit(Op::MOVE, base + 1, reg);
        emit(Op::CALLB, base, builtinRef(u"$VARRECTYPE"), 1);
        return result(base, tInteger, want);
    }
    auto it = varRecFields().find(e.key);
    if (it == varRecFields().end())
        fail("Undeclared identifier: '" + u8(e.text) + "'", e.pos);
    if (it->second == tVariant)
        return result(reg, tVariant, want);
    Operand v = coerce(Operand{reg, tVariant}, it->second);
    return result(v.reg, it->second, want);
}

} // namespace pascal::detail
