// The compiler's internal state and operations, shared by the files that
// implement it: declarations and types (CompilerDecls.cpp), statements
// (CompilerStmts.cpp), expressions and calls (CompilerExprs.cpp).
#pragma once

#include "platform/pascal/Builtins.h"
#include "platform/pascal/Compiler.h"
#include "platform/pascal/Engine.h"
#include "platform/pascal/Serialize.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace pascal::detail {

// Fixed type indices every program starts with.
enum : int32_t { tVariant, tInteger, tFloat, tCurrency, tBoolean, tChar, tString, tDate, tObject, tProc, tSet,
                 tInt64, tUInt64 };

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
    Expr* defaultSet = nullptr;   // a set default ([] or [a, b]) is built at each call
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

inline bool isIntKind(TypeKind k) { return k == TypeKind::Integer || k == TypeKind::Enum; }

class Compiler {
public:
    Compiler(Program& p, const Engine& e);
    void program(ParsedProgram& parsed, std::vector<CompileError>& errorList);
    int evaluator(const Expr& e);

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
    // Lists an error that compiling goes on after; stops at the limit.
    std::vector<CompileError>* errors = nullptr;
    void note(const CompileError& e)
    {
        if (!errors || e.message == kTooManyErrors)
            throw e;
        errors->push_back(e);
        if (errors->size() >= kMaxCompileErrors)
            throw CompileError{kTooManyErrors, e.pos};
    }
    static std::string u8(const std::u16string& s) { return toUtf8(s); }

    // ---- types ------------------------------------------------------------

    int32_t addType(TypeDesc t);
    void initTypes();

    // Evaluate mode: the program's globals and routines become symbols again.
    void rebuildFromProgram();

    TypeKind kind(int32_t t) const { return t >= 0 && t < static_cast<int32_t>(P.types.size()) ? P.types[t].kind : TypeKind::Variant; }

    int32_t classType(const ClassInfo* cls);
    const ClassInfo* classOfType(int32_t t) const;

    // Integer types narrower than 64 bits keep only their own bits when they
    // are stored, as arithmetic without overflow checks does (Byte 255 + 1 is 0).
    std::optional<int32_t> sizedIntType(const std::u16string& key);
    bool wrapWidth(int32_t t, int32_t& imm) const;   // WRAP's operand for t, false when none is needed
    bool fitsIn(int32_t from, int32_t to) const;     // every value of `from` is one of `to`
    void wrapInto(int32_t slot, int32_t t, int32_t from);
    Operand fitInt(Operand v, int32_t t);

    // A type known by name: script types, built-in names, host classes and enums.
    std::optional<int32_t> namedType(const std::u16string& key);
    int32_t resolveType(TypeNode& n, const std::u16string& declName = {});

    // ---- constants ----------------------------------------------------------

    std::optional<Value> tryConst(Expr& e);
    Value constValue(Expr& e);
    int64_t constInt(Expr& e);
    int32_t constType(const Value& v) const;
    int32_t constReg(const Value& v);
    void fixConstants(size_t start);

    // ---- scopes -------------------------------------------------------------

    void declare(const std::u16string& key, const Sym& s, SourcePos pos);
    const Sym* lookup(const std::u16string& key) const;

    // ---- emission -----------------------------------------------------------

    int32_t emit(Op op, int32_t a = 0, int32_t b = 0, int32_t c = 0);
    int32_t here() const { return static_cast<int32_t>(P.code.size()); }
    void patch(int32_t at, int32_t target);
    int32_t temp();
    int32_t temps(int n);
    int32_t nameIndex(const std::u16string& n);
    int32_t hostIndex(const std::u16string& key);
    int32_t builtinRef(const std::u16string& key);

    // ---- declarations -------------------------------------------------------

    void programDeclarations(const std::vector<Block*>& blocks);
    void mainBlock(Block& b, int32_t routineIndex);

    // Declarations of one block: constants, types and variables in order, then
    // all routine headings (so routines may call each other in any order),
    // then routine bodies.
    void declarations(Block& b, int32_t level);
    void declaration(Decl& d, int32_t level);
    void constDecl(ConstDecl& c, int32_t level);
    std::vector<std::unique_ptr<VarDecl>> pendingInits;
    void varDecl(VarDecl& v, int32_t level);
    // Initialised variables; a global one is set by the main block of its file.
    struct Init { int32_t slot; int32_t type; Expr* init; VarDecl* decl; int32_t block = 0; };
    std::vector<Init> globalInitList, localInits;
    int32_t initBlock = 0;
    void initialise(const Init& in);

    // (1, 2, 3) into an existing static array (or record of arrays).
    void arrayInit(int32_t arrReg, int32_t type, Expr& lit);
    // (X: 1; Y: 2) into an existing record.
    void recordInit(int32_t recReg, int32_t type, Expr& lit);
    // A typed constant's value (a literal, an array or record literal) into its slot.
    void constantInto(int32_t slot, int32_t type, Expr& value);
    void routineHeading(RoutineDecl& r, int32_t level);
    void routineBody(RoutineDecl& r, int32_t level);

    // Every local starts with its type's empty value; the VM does not clear
    // frames on entry, so this is what makes strings start as ''.
    void initLocal(int32_t slot, int32_t type);

    // ---- statements -----------------------------------------------------------

    void statement(Stmt& s);
    void statementCode(Stmt& s);
    int32_t condition(Expr& e);

    // Jumps (to be patched) when the condition's value equals `when`, and
    // falls through otherwise; typed comparisons become one instruction.
    std::vector<int32_t> condJump(Expr& e, bool when);
    bool isBoolExpr(Expr& e);
    void ifStmt(Stmt& s);
    void whileStmt(Stmt& s);
    void repeatStmt(Stmt& s);
    void endLoop(int32_t continueTarget);

    // The loop variable must be a plain variable of this routine or a global.
    const Sym& loopVar(Expr& v);
    void forStmt(Stmt& s);
    void forInStmt(Stmt& s);
    void caseStmt(Stmt& s);
    void withStmt(Stmt& s);
    void tryExcept(Stmt& s);
    void tryFinally(Stmt& s);

    // Leaving try blocks and handlers early runs what they owe on the way out.
    void unwindTo(size_t depth);
    void jumpOut(Stmt& s);
    void exitStmt(Stmt& s);
    void raiseStmt(Stmt& s);

    // ---- assignment -----------------------------------------------------------

    void assign(Expr& target, Expr& value);
    bool isScalar(int32_t t) const;

    // No `with` scope hides this name.
    bool withFree(const std::u16string& key);
    bool withMember(const WithEntry& w, const std::u16string& key);

    // Copies `v` into a slot of static type `t`, converting as the types need.
    void storeReg(int32_t slot, int32_t t, Operand v);
    std::optional<Conv> conversion(int32_t from, int32_t to) const;
    Operand coerce(Operand v, int32_t t, int32_t want = kNoWant);
    // A type cast: coerce(), and a class target gives the result that class's static type.
    Operand castOperand(Operand v, int32_t t, int32_t want);

    // Stores a value into any assignable expression.
    void store(Expr& target, Operand v);
    int32_t elemType(int32_t t) const;
    void storeMember(const WithEntry& w, const std::u16string& key, const std::u16string& text, Operand v);
    int32_t fieldIndex(int32_t recType, const std::u16string& key) const;
    std::optional<WithEntry> withLookup(const std::u16string& key);

    // ---- expressions ----------------------------------------------------------

    void exprTo(Expr& e, int32_t dst, int32_t type = tVariant);
    static std::optional<BinOp> binOp(Tok t);

    // `want` is a slot the caller would like the result in (of static type wantType).
    Operand expr(Expr& e, int32_t want = kNoWant, int32_t wantType = tVariant);
    Operand addrOf(Expr& e);
    Operand nameExpr(Expr& e, int32_t want);
    Operand memberGet(const WithEntry& w, Expr& e, int32_t want);
    int32_t typeByName(const std::u16string& name);

    // Results of host members are variants unless they name a class, so that
    // member access on them can be checked.
    int32_t memberType(const ClassInfo* c, const std::u16string& key);
    Operand fieldExpr(Expr& e, int32_t want);
    Operand constructorCall(const ClassInfo* c, Expr& field, const std::vector<Expr*>& args, int32_t want);
    Operand indexExpr(Expr& e, int32_t want);
    Operand result(int32_t reg, int32_t type, int32_t want);
    Operand indexChain(Operand b, Expr& e, int32_t want);
    Operand setLit(Expr& e, int32_t want);
    Operand unaryExpr(Expr& e, int32_t want);
    void compareInto(int32_t dst, Tok op, Operand a, Operand b);

    // Position of a comparison in the EQ, NE, LT, LE, GT, GE instruction runs; -1 otherwise.
    static int cmpIndex(Tok op);
    Operand binary(Expr& e, int32_t want);
    Operand binaryOps(Expr& e, Tok op, Operand a, Operand b, int32_t want);

    // ---- calls ----------------------------------------------------------------

    void callStatement(Expr& e);
    static bool isIntrinsic(const std::u16string& key);
    Operand callExpr(Expr& e, int32_t want, bool needValue);
    void argCount(size_t given, size_t minArgs, size_t maxArgs, SourcePos pos);

    // A `var` argument: a reference to the variable, array element or field;
    // any other expression is held in `spill`, a slot below the callee's frame.
    void refArg(Expr& a, int32_t dst, int32_t spill);
    Operand scriptCall(RoutineSym& rs, Expr& callee, const std::vector<Expr*>& args, int32_t want, bool needValue);

    // [a, b, c] passed to an open array parameter.
    void arrayLiteral(Expr& lit, int32_t dst, int32_t elem);

    // Arguments of host functions and builtins are values; `var` ones are
    // stored back into their variables after the call.
    void valueArgs(int32_t base, const std::vector<Expr*>& args, const std::vector<bool>& byRef,
                   const std::vector<int32_t>& types);
    void writeBack(int32_t base, const std::vector<Expr*>& args, const std::vector<bool>& byRef);
    Operand hostCall(const HostFunction& hf, Expr& callee, const std::vector<Expr*>& args, int32_t want);

    // "array of X" in a host declaration accepts [a, b] literals.
    int32_t openArrayType(const std::u16string& typeName);
    Operand methodCall(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want);
    Operand builtinCall(const BuiltinInfo& b, Expr& callee, const std::vector<Expr*>& args, int32_t want);

    // The static type of an expression, from a throwaway compilation.
    int32_t staticType(Expr& e);
    Operand intrinsic(const std::u16string& key, Expr& call, Expr& callee, const std::vector<Expr*>& args, int32_t want);
    Operand typeBound(int32_t t, bool high, SourcePos pos);
};

} // namespace pascal::detail
