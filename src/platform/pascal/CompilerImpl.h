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
    std::vector<int32_t> overloads;  // Routine: every version declared `overload`, the first included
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
    bool implicitSelf = false;   // a method's own members: its locals and parameters come first
};

// A method of a script class; abstract ones have no routine.
struct MethodSym {
    int32_t routineSym = -1;
    int32_t vslot = -1;            // virtual slot, -1 for static methods
    RoutineDecl* decl = nullptr;
};

struct PropSym {
    int32_t type = tVariant;
    std::u16string read, write;    // upper-case member names
    std::vector<ParamInfo> index;  // index parameters
    bool hasIndexValue = false;
    Value indexValue;
};

struct ClassSym {
    int32_t desc = -1;             // Program::classes
    int32_t type = -1;
    int32_t parent = -1;           // script ancestor in classSyms
    const ClassInfo* host = nullptr; // nearest host ancestor
    bool complete = false;
    std::unordered_map<std::u16string, std::pair<int32_t, int32_t>> fields; // key -> (index, type), inherited too
    std::unordered_map<std::u16string, std::vector<MethodSym>> methods;     // declared here
    std::unordered_map<std::u16string, PropSym> props;                      // declared here
    std::unordered_map<std::u16string, Sym> classVars;                      // declared here
    std::u16string defaultProp;
};

// What a name means inside a script class.
struct Member {
    enum Kind : uint8_t { None, Field, Method, Prop, ClassVar, Host } kind = None;
    int32_t owner = -1;            // classSyms index where it was found
    int32_t field = -1, type = tVariant;
    const std::vector<MethodSym>* methods = nullptr;
    const PropSym* prop = nullptr;
    const Sym* var = nullptr;
};

// A label of a routine: where it is set and the gotos still waiting for it.
// A path lists the loops, try parts and with statements around a place,
// each as (number << 2) | kind, so a goto can tell whether it leads into one.
enum : int32_t { kPathLoop = 0, kPathTry = 1, kPathWith = 2 };
struct LabelState {
    std::u16string name;
    int32_t address = -1;
    std::vector<int32_t> path;
    struct Jump { int32_t at; std::vector<int32_t> path; SourcePos pos; };
    std::vector<Jump> pending;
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
    std::unordered_map<std::u16string, LabelState> labels;   // upper-case name -> label
    std::vector<int32_t> path;
    int32_t structures = 0;
    FuncState* outer = nullptr;   // the routine this one is nested in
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
    int32_t singleType_ = -1;  // made on first use
    std::vector<Value> newConsts;
    FuncState* F = nullptr;
    SourcePos curPos;
    std::vector<ClassSym> classSyms;
    std::unordered_map<int32_t, int32_t> classByType;   // type index -> classSyms index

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
    int32_t singleType();
    bool isSingle(int32_t t) const { return t >= 0 && t == singleType_; }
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
    // The type of constant expression `e` folded to `v`: an enumeration's or
    // UInt64's value keeps its type, other values take their own.
    int32_t constExprType(Expr& e, const Value& v);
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
    void varDecl(VarDecl& v, int32_t level, const std::u16string& staticIn = {});
    // Initialised variables; a global one is set by the main block of its file.
    struct Init { int32_t slot; int32_t type; Expr* init; VarDecl* decl; int32_t block = 0; };
    std::vector<Init> globalInitList, localInits, staticInits;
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

    // The symbol of a routine or method heading: parameters (after Self for
    // methods), result and its entry in the routine table.
    std::unique_ptr<RoutineSym> makeRoutineSym(RoutineDecl& r, int32_t level, int32_t selfType);
    // Compiles a routine's body; a method's body sees its class's members.
    void compileBody(RoutineSym& rs, int32_t level, int32_t selfType);

    // ---- script classes (CompilerClasses.cpp) ----------------------------------

    int32_t scriptClassOf(int32_t type) const;
    int32_t declareClass(TypeNode& n, const std::u16string& name);
    int32_t declareRecord(TypeNode& n, const std::u16string& name);
    // `class of TFoo` (and TClass, any script class: `ci` -1) and its values.
    std::unordered_map<int32_t, int32_t> classRefs;   // type index -> classSyms index or -1
    int32_t classRefType(int32_t ci);
    Operand classRefMember(Operand ref, Expr& member, const std::vector<Expr*>& args, int32_t want);
    // Index properties a script class has from the host class it derives from.
    bool hostIndexed(int32_t type, const std::u16string& key);
    Operand hostIndexGet(int32_t objReg, const std::u16string& key, Expr& e, int32_t want);
    // A host class named as a value: its class reference.
    Operand hostClassRef(const ClassInfo* c, int32_t want);
    // ClassType, ClassParent and InheritsFrom of any object; nullopt for other members.
    std::optional<Operand> objectClassMember(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want);
    bool isRecordSelf(int32_t ci) const;
    void classMembers(ClassSym& cs, ClassDecl& d, int32_t level);
    bool methodBodyHeading(RoutineDecl& r, int32_t level);
    void methodBody(RoutineDecl& r, int32_t level);
    MethodSym* findMethodSym(const std::u16string& owner, RoutineDecl& r);
    Member findMember(int32_t cs, const std::u16string& key) const;
    // The method of that name that takes these arguments (`args` tells overloads apart).
    const MethodSym* pickMethod(const std::vector<MethodSym>& ms, size_t argc, SourcePos pos,
                                const std::vector<Expr*>* args = nullptr);
    Operand scriptMemberGet(const WithEntry& w, Expr& e, int32_t want);
    void scriptMemberStore(const WithEntry& w, const std::u16string& key, const std::u16string& text, Operand v);
    Operand scriptMethodCall(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want, bool isInherited = false);
    Operand callMethodSym(const MethodSym& m, int32_t selfReg, Expr& member, const std::vector<Expr*>& args,
                          int32_t want, bool staticCall);
    Operand classLevelCall(int32_t cs, Expr& member, const std::vector<Expr*>& args, int32_t want);
    Operand inheritedCall(Expr& member, const std::vector<Expr*>& args, int32_t want);
    Operand hostCtorFallback(int32_t cs, int32_t selfReg, Expr& member, const std::vector<Expr*>& args);
    Operand propertyGet(int32_t selfReg, const Member& m, Expr& at, const std::vector<Expr*>& index, int32_t want);
    void propertySet(int32_t selfReg, const Member& m, const std::vector<Expr*>& index, Operand v, SourcePos pos);
    void freeObject(Operand obj, SourcePos pos);
    bool isLengthByte(int32_t stringType, Expr& index);
    int32_t beginConstruction();
    void endConstruction(int32_t guard, int32_t obj);
    // Index properties: obj.Items[i] and the default property obj[i]; nullopt when not a script class.
    std::optional<Operand> scriptIndexGet(Operand obj, const std::u16string& prop, Expr& e, int32_t want);
    bool scriptIndexSet(Operand obj, const std::u16string& prop, Expr& target, Operand v);
    // `inherited`, `TFoo.Create` and friends: nullopt when `e` is none of them.
    std::optional<Operand> classCall(Expr& callee, const std::vector<Expr*>& args, int32_t want);

    // ---- overloads (CompilerOverloads.cpp) --------------------------------------

    // How well `args` fit the parameters after the first `skip` (Self); -1: not at all.
    int overloadScore(const RoutineSym& rs, size_t skip, const std::vector<Expr*>& args);
    // The version a call means; null when none fits and the runtime's routine of that name should run.
    RoutineSym* chooseOverload(const Sym& s, Expr& callee, const std::vector<Expr*>& args);
    bool addOverload(Sym& existing, RoutineDecl& r, int32_t level);

    // ---- routine values (CompilerRoutineValues.cpp) ----------------------------

    // Signatures of procedural types; their first parameter stands for the
    // object of a method pointer.
    std::unordered_map<int32_t, std::unique_ptr<RoutineSym>> procSigs;
    int32_t procType(TypeNode& n, const std::u16string& declName);
    // A routine or method named where a routine value is expected; nullopt when `e` names none.
    std::optional<Operand> routineValue(Expr& e, int32_t want);
    bool mayBeRoutineValue(Expr& e);
    // A variable, field, property of procedural type or a host event.
    bool isProcTarget(Expr& target);
    Operand procCall(Operand fn, Expr& callee, const std::vector<Expr*>& args, int32_t want, bool needValue);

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

    // label/goto within one routine: not into a loop, try or with statement,
    // not out of a try statement.
    struct PathScope {
        FuncState* f;
        PathScope(FuncState* fs, int32_t kind) : f(fs) { f->path.push_back((f->structures++ << 2) | kind); }
        ~PathScope() { f->path.pop_back(); }
    };
    void declareLabels(const Block& b);
    void labelStmt(Stmt& s);
    void gotoStmt(Stmt& s);
    void checkGoto(const std::u16string& name, const std::vector<int32_t>& labelPath,
                   const std::vector<int32_t>& gotoPath, SourcePos pos);
    void finishLabels();

    // Leaving try blocks and handlers early runs what they owe on the way out.
    void unwindTo(size_t depth);
    // One more copy of a finally part (each way out of the try runs its own
    // copy). Labels set inside a copy that is not `kept` are set again by the next.
    void finallyCopy(const std::vector<StmtP>& body, bool kept);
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

    // ---- typed pointers ---------------------------------------------------
    struct PointerTarget { std::u16string key, name; SourcePos pos; int32_t box; };
    std::unordered_map<int32_t, PointerTarget> pointerTargets;   // pointer type -> what it points to
    int32_t pointerType(TypeNode& n, const std::u16string& declName);
    int32_t pointee(int32_t ptrType);
    // The record type New makes for the pointer: its target, or a box around it.
    int32_t pointerHeap(int32_t ptrType);
    // The record a pointer type points to, for `p.Field`; other types unchanged.
    int32_t recordBehind(int32_t type);
    Operand derefExpr(Expr& e, int32_t want);
    void storeDeref(Expr& target, Operand v);
    void newOrDispose(const std::u16string& key, Expr& callee, const std::vector<Expr*>& args);
    void fillChar(Expr& callee, const std::vector<Expr*>& args);
    // A value stored into a string[N] keeps its first N characters.
    void truncateShort(int32_t reg, int32_t t);
    Operand nameExpr(Expr& e, int32_t want);
    Operand memberGet(const WithEntry& w, Expr& e, int32_t want);
    int32_t typeByName(const std::u16string& name);

    // s.ToUpper, i.ToString: the library's helper routine for the value's
    // type, called with the value first; nullopt when the type has no helper
    // of that name.
    std::optional<Operand> helperCall(Operand value, Expr& member, const std::vector<Expr*>& args, int32_t want);
    // Integer.Parse(s), string.Join(...): a helper called through its type's name.
    std::optional<Operand> staticHelperCall(Expr& typeName, Expr& member, const std::vector<Expr*>& args, int32_t want);
    const RoutineSym* helperRoutine(int32_t type, const std::u16string& member) const;
    const char16_t* helperPrefix(int32_t type) const;   // null: the type has no helpers
    [[noreturn]] void noMember(int32_t type, Expr& member);

    // Results of host members are variants unless they name a class or a
    // record type, so that member access on them can be checked.
    int32_t hostTyped(int32_t t) const;
    int32_t memberType(const ClassInfo* c, const std::u16string& key);
    Operand fieldExpr(Expr& e, int32_t want);
    Operand constructorCall(const ClassInfo* c, Expr& field, const std::vector<Expr*>& args, int32_t want);
    Operand indexExpr(Expr& e, int32_t want);
    Operand result(int32_t reg, int32_t type, int32_t want);
    Operand indexChain(Operand b, Expr& e, int32_t want);
    Operand setLit(Expr& e, int32_t want);
    Operand unaryExpr(Expr& e, int32_t want);
    void compareInto(int32_t dst, Tok op, Operand a, Operand b);
    // UInt64 beside another integer: compared and divided as unsigned (`code`
    // as $UINT64OP takes it); Int64 keeps its own fast instructions.
    bool isUnsignedPair(Operand a, Operand b) const;
    Operand unsignedOp(int32_t dst, int code, Operand a, Operand b, int32_t resultType);
    // A UInt64 converted to a Real, Currency or text as the unsigned value; false for other conversions.
    bool unsignedConversion(Operand v, int32_t t, int32_t dst);

    // Position of a comparison in the EQ, NE, LT, LE, GT, GE instruction runs; -1 otherwise.
    static int cmpIndex(Tok op);
    Operand binary(Expr& e, int32_t want, int32_t wantType = tVariant);
    Operand binaryOps(Expr& e, Tok op, Operand a, Operand b, int32_t want, int32_t wantType = tVariant);

    // ---- calls ----------------------------------------------------------------

    void callStatement(Expr& e);
    static bool isIntrinsic(const std::u16string& key);
    Operand callExpr(Expr& e, int32_t want, bool needValue);
    void argCount(size_t given, size_t minArgs, size_t maxArgs, SourcePos pos);

    // A `var` argument: a reference to the variable, array element or field;
    // any other expression is held in `spill`, a slot below the callee's frame.
    bool refArg(Expr& a, int32_t dst, int32_t spill);
    bool isOwnResult(const std::u16string& key);
    Operand shift(Expr& e, Tok op, Operand a, Operand b, int32_t r);
    // The items of an array of const (TVarRec): VType and the V... fields.
    int32_t varRecType();
    bool isVarRec(int32_t type) const;
    std::optional<int64_t> varRecKind(const std::u16string& key) const;
    Operand varRecMember(int32_t reg, Expr& e, int32_t want);
    // Methods pass their object in `selfReg` ahead of the arguments, and
    // virtual ones are called through their slot (`vslot`).
    // A procedural value in `procReg` is called through it.
    Operand scriptCall(RoutineSym& rs, Expr& callee, const std::vector<Expr*>& args, int32_t want, bool needValue,
                       int32_t selfReg = kNoWant, int32_t vslot = -1, int32_t procReg = kNoWant);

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
    // `ofHost`: the host class's own member, past a script override (inherited calls)
    Operand methodCall(Operand obj, Expr& member, const std::vector<Expr*>& args, int32_t want, bool ofHost = false);
    Operand builtinCall(const BuiltinInfo& b, Expr& callee, const std::vector<Expr*>& args, int32_t want);

    // The static type of an expression, from a throwaway compilation.
    int32_t staticType(Expr& e);
    Operand intrinsic(const std::u16string& key, Expr& call, Expr& callee, const std::vector<Expr*>& args, int32_t want);
    Operand typeBound(int32_t t, bool high, SourcePos pos);
    // The text Write shows for `v` (the value of `arg`), with width `w` and
    // decimals `p` when given, into `dst`; `asText` makes it text even
    // without a width (Str).
    void writeArgText(Operand v, Expr& arg, Expr* w, Expr* p, int32_t dst, bool asText);
    std::optional<Value> boundValue(int32_t t, bool high) const;   // nullopt: not an ordinal type
    int64_t sizeOfType(int32_t t) const;
    // High(Byte), SizeOf(Integer), Abs(-3) and the like in a constant expression
    std::optional<Value> constIntrinsic(const std::u16string& key, Expr& arg);
};

} // namespace pascal::detail
