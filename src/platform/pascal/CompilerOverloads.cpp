// Routines declared `overload`: several versions under one name, the call
// choosing the one whose parameters fit its arguments best.
#include "platform/pascal/CompilerImpl.h"

namespace pascal::detail {

namespace {

// Points for one argument of static type `a` passed to a parameter of type
// `p`: 3 the same kind, 2 a widening conversion, 1 through a Variant, -1 none.
int argFit(TypeKind a, TypeKind p, bool byRef)
{
    if (a == p)
        return 3;
    if (byRef)
        return p == TypeKind::Variant ? 1 : -1;
    if (p == TypeKind::Variant || a == TypeKind::Variant)
        return 1;
    switch (p) {
    case TypeKind::Float: case TypeKind::Currency:
        return a == TypeKind::Integer || a == TypeKind::Float || a == TypeKind::Currency ? 2 : -1;
    case TypeKind::Integer: return a == TypeKind::Enum ? 1 : -1;
    case TypeKind::String: return a == TypeKind::Char ? 3 : -1;  // 'x' is a Char and a string
    case TypeKind::Date: return a == TypeKind::Float ? 2 : -1;
    case TypeKind::Object: return a == TypeKind::Object ? 2 : -1;
    case TypeKind::DynArray: return a == TypeKind::Array ? 2 : -1;
    case TypeKind::Proc: return 1;
    default: return -1;
    }
}

} // namespace

int Compiler::overloadScore(const RoutineSym& rs, size_t skip, const std::vector<Expr*>& args)
{
    size_t declared = rs.params.size() - skip;
    size_t minArgs = 0;
    for (size_t i = skip; i < rs.params.size(); ++i)
        if (!rs.params[i].hasDefault) ++minArgs;
    if (args.size() < minArgs || args.size() > declared)
        return -1;
    int score = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const ParamInfo& p = rs.params[skip + i];
        TypeKind pk = kind(p.type);
        int fit;
        if (args[i]->kind == EK::SetLit)
            fit = pk == TypeKind::Set || pk == TypeKind::DynArray ? 3 : -1;
        else if (args[i]->kind == EK::Nil)
            fit = pk == TypeKind::Object || pk == TypeKind::Proc || pk == TypeKind::Variant ? 3 : -1;
        else if (pk == TypeKind::Proc && mayBeRoutineValue(*args[i]))
            fit = 3;
        else
            fit = argFit(kind(staticType(*args[i])), pk, p.byRef);
        if (fit < 0)
            return -1;
        score += fit;
    }
    // fewer defaulted parameters is the closer fit
    return score * 4 + static_cast<int>(declared == args.size());
}

RoutineSym* Compiler::chooseOverload(const Sym& s, Expr& callee, const std::vector<Expr*>& args)
{
    RoutineSym* best = nullptr;
    int bestScore = -1;
    bool exact = false;
    for (int32_t o : s.overloads) {
        RoutineSym* rs = routineSyms[static_cast<size_t>(o)].get();
        int score = overloadScore(*rs, 0, args);
        if (score > bestScore) {
            bestScore = score;
            best = rs;
            exact = score / 4 == 1 + 3 * static_cast<int>(args.size());
        }
    }
    // the runtime's own routine of the name wins over a version that needs conversions
    bool runtime = E.findFunction(callee.key) || findBuiltin(callee.key) || isIntrinsic(callee.key);
    if (runtime && !exact)
        return nullptr;
    if (!best)
        fail("There is no overloaded version of '" + u8(callee.text) + "' that can be called with these arguments",
             callee.pos);
    return best;
}

bool Compiler::addOverload(Sym& existing, RoutineDecl& r, int32_t level)
{
    RoutineSym& first = *routineSyms[static_cast<size_t>(existing.routine)];
    if (!r.isOverload && !first.decl->isOverload)
        return false;
    // made before it is listed: a heading that fails leaves no index behind
    auto rs = makeRoutineSym(r, level, -1);
    if (existing.overloads.empty())
        existing.overloads.push_back(existing.routine);
    existing.overloads.push_back(static_cast<int32_t>(routineSyms.size()));
    routineSyms.push_back(std::move(rs));
    return true;
}

} // namespace pascal::detail
