// The compiled form of a script: typed register instructions plus the tables
// they index. It is plain data, so it can be written to and read from a file.
#pragma once

#include "platform/pascal/Lexer.h"
#include "platform/pascal/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pascal {

// Operand kinds, used by the loader to validate every instruction.
enum class OK : uint8_t { None, Reg, Imm, Jump, Type, Routine, Builtin, Host, Name };

// Register operands: >= 0 a slot of the current frame, < 0 the global slot ~x
// (globals first, then constants).
#define PASCAL_OPCODES(X) \
    X(MOVE, Reg, Reg, None) X(COPY, Reg, Reg, None) X(LOADI, Reg, Imm, None) X(LOADNIL, Reg, None, None) \
    X(ADDI, Reg, Reg, Reg) X(SUBI, Reg, Reg, Reg) X(MULI, Reg, Reg, Reg) X(DIVI, Reg, Reg, Reg) \
    X(MODI, Reg, Reg, Reg) X(ANDI, Reg, Reg, Reg) X(ORI, Reg, Reg, Reg) X(XORI, Reg, Reg, Reg) \
    X(SHLI, Reg, Reg, Reg) X(SHRI, Reg, Reg, Reg) X(ADDIK, Reg, Reg, Imm) X(NEGI, Reg, Reg, None) \
    X(NOTI, Reg, Reg, None) X(NOTB, Reg, Reg, None) \
    X(ADDF, Reg, Reg, Reg) X(SUBF, Reg, Reg, Reg) X(MULF, Reg, Reg, Reg) X(DIVF, Reg, Reg, Reg) \
    X(NEGF, Reg, Reg, None) \
    X(EQI, Reg, Reg, Reg) X(NEI, Reg, Reg, Reg) X(LTI, Reg, Reg, Reg) X(LEI, Reg, Reg, Reg) \
    X(GTI, Reg, Reg, Reg) X(GEI, Reg, Reg, Reg) \
    X(EQF, Reg, Reg, Reg) X(NEF, Reg, Reg, Reg) X(LTF, Reg, Reg, Reg) X(LEF, Reg, Reg, Reg) \
    X(GTF, Reg, Reg, Reg) X(GEF, Reg, Reg, Reg) \
    X(EQS, Reg, Reg, Reg) X(NES, Reg, Reg, Reg) X(LTS, Reg, Reg, Reg) X(LES, Reg, Reg, Reg) \
    X(GTS, Reg, Reg, Reg) X(GES, Reg, Reg, Reg) \
    X(CONCAT, Reg, Reg, Reg) X(APPEND, Reg, Reg, None) X(APPENDREF, Reg, Reg, None) \
    X(VADD, Reg, Reg, Reg) X(VSUB, Reg, Reg, Reg) X(VMUL, Reg, Reg, Reg) X(VDIV, Reg, Reg, Reg) \
    X(VIDIV, Reg, Reg, Reg) X(VMOD, Reg, Reg, Reg) X(VAND, Reg, Reg, Reg) X(VOR, Reg, Reg, Reg) \
    X(VXOR, Reg, Reg, Reg) X(VSHL, Reg, Reg, Reg) X(VSHR, Reg, Reg, Reg) \
    X(VEQ, Reg, Reg, Reg) X(VNE, Reg, Reg, Reg) X(VLT, Reg, Reg, Reg) X(VLE, Reg, Reg, Reg) \
    X(VGT, Reg, Reg, Reg) X(VGE, Reg, Reg, Reg) X(VIN, Reg, Reg, Reg) X(VNEG, Reg, Reg, None) \
    X(VNOT, Reg, Reg, None) \
    X(CVT, Reg, Reg, Imm) \
    X(JMP, Jump, None, None) X(JT, Reg, Jump, None) X(JF, Reg, Jump, None) \
    X(JLTI, Reg, Reg, Jump) X(JGEI, Reg, Reg, Jump) X(JEQI, Reg, Reg, Jump) X(JNEI, Reg, Reg, Jump) \
    X(JLEI, Reg, Reg, Jump) X(JGTI, Reg, Reg, Jump) X(JLTF, Reg, Reg, Jump) X(JGEF, Reg, Reg, Jump) \
    X(JEQF, Reg, Reg, Jump) X(JNEF, Reg, Reg, Jump) X(JLEF, Reg, Reg, Jump) X(JGTF, Reg, Reg, Jump) \
    X(FORI, Reg, Reg, Jump) X(FORDI, Reg, Reg, Jump) \
    X(NEWARR, Reg, Type, None) X(NEWREC, Reg, Type, None) X(NEWSET, Reg, None, None) \
    X(SETINC, Reg, Reg, None) X(SETRNG, Reg, Reg, Reg) \
    X(GETIDX, Reg, Reg, Reg) X(SETIDX, Reg, Reg, Reg) X(GETCH, Reg, Reg, Reg) X(SETCH, Reg, Reg, Reg) \
    X(GETFLD, Reg, Reg, Imm) X(SETFLD, Reg, Imm, Reg) \
    X(MKREF, Reg, Reg, None) X(MKREFIDX, Reg, Reg, Reg) X(MKREFFLD, Reg, Reg, Imm) \
    X(LOADREF, Reg, Reg, None) X(STOREREF, Reg, Reg, None) \
    X(GETOUT, Reg, Imm, Imm) X(SETOUT, Imm, Imm, Reg) X(MKREFOUT, Reg, Imm, Imm) \
    X(CALL, Reg, Routine, None) X(CALLB, Reg, Builtin, Imm) X(CALLH, Reg, Host, Imm) \
    X(CALLM, Reg, Name, Imm) X(GETPROP, Reg, Reg, Name) X(SETPROP, Reg, Name, Reg) \
    X(CTOR, Reg, Name, Imm) X(GETOBJ, Reg, Name, None) \
    X(RET, None, None, None) \
    X(TRY, Jump, None, None) X(TRYF, Jump, None, None) X(POPTRY, None, None, None) \
    X(RAISE, Reg, None, None) X(RERAISE, None, None, None) X(ENDFIN, None, None, None) \
    X(ENDEXC, None, None, None) X(GETEXC, Reg, None, None) X(ISCLASS, Reg, Reg, Name) \
    X(ASCLASS, Reg, Reg, Name) X(LEN, Reg, Reg, None) \
    X(NEWOBJ, Reg, Imm, None) X(GETOF, Reg, Reg, Imm) X(SETOF, Reg, Imm, Reg) X(CALLV, Reg, Imm, None) \
    X(JNIL, Reg, Jump, None) X(RELOBJ, Reg, None, None) X(MKMETH, Reg, Reg, Imm) X(CALLP, Reg, Reg, Imm) \
    X(NEWOBJR, Reg, Reg, None) X(CLSNAME, Reg, Reg, None) X(CLSOF, Reg, Reg, None) \
    X(WRAP, Reg, Reg, Imm) X(ADDI32, Reg, Reg, Reg) X(SUBI32, Reg, Reg, Reg) X(MULI32, Reg, Reg, Reg) \
    X(ADDIK32, Reg, Reg, Imm) \
    X(LOADCLS, Reg, Name, None) X(CLSPARENT, Reg, Reg, None) X(CLSINH, Reg, Reg, Reg) \
    X(ISREF, Reg, Reg, Reg) X(ASREF, Reg, Reg, Reg) X(CTORREF, Reg, Name, Imm) X(CHKPTR, Reg, None, None) \
    X(FILL, Reg, Reg, Imm) X(NEWPTR, Reg, Type, None)

enum class Op : uint16_t {
#define PASCAL_ENUM(name, a, b, c) name,
    PASCAL_OPCODES(PASCAL_ENUM)
#undef PASCAL_ENUM
    Count_
};

struct OpInfo { const char* name; OK a, b, c; };
const OpInfo& opInfo(Op op);

// Conversions of CVT.
// Single: a Float rounded to single precision.
enum class Conv : int32_t { Int, Float, Str, Bool, Char, Currency, Variant, Date, Object, Single };

// WRAP's operand: the width in bits, plus kWrapSigned for a signed type.
constexpr int32_t kWrapSigned = 0x100;

struct Instr {
    Op op;
    int32_t a = 0, b = 0, c = 0;
};

// Types the VM needs at run time: how to create the value of a record or static array.
enum class TypeKind : uint8_t {
    Variant, Integer, Float, Currency, Boolean, Char, String, Enum, Set, Array, DynArray, Record,
    Object, Proc, Date, Pointer
};

struct TypeDesc {
    TypeKind kind = TypeKind::Variant;
    std::u16string name;
    int64_t low = 0, high = -1;              // static array bounds, enum/subrange range
    int32_t elem = -1;                        // element type of arrays and sets
    std::vector<std::u16string> fieldNames;   // records
    std::vector<int32_t> fieldTypes;
    std::vector<std::u16string> enumNames;
    std::u16string className;                 // Object types of a registered class
};

struct RoutineInfo {
    std::u16string name;
    int32_t entry = 0;          // first instruction
    int32_t end = 0;            // one past its last instruction
    int32_t nparams = 0;        // params occupy slots 1..nparams; slot 0 is Result
    int32_t frameSize = 1;
    int32_t depth = 0;          // nesting level: 0 for global routines and the main blocks
    bool isFunction = false;
    std::vector<uint8_t> varParams;   // 1 where the parameter is passed by reference
    std::vector<int32_t> paramTypes;
    int32_t resultType = -1;
};

// A class declared in the script. Its objects live in the handle table like
// host objects; their fields are kept beside them.
struct ClassDesc {
    std::u16string name;
    int32_t parent = -1;                     // script ancestor; -1: derives from hostBase
    std::u16string hostBase;                 // upper-case name of the nearest host ancestor
    std::vector<std::u16string> fieldNames;  // upper case, inherited fields first
    std::vector<int32_t> fieldTypes;
    std::vector<int32_t> vtable;             // routine of each virtual slot; -1: abstract
    std::vector<std::u16string> vnames;      // method name of each slot, as declared
    // Members reached by name (through a Variant or from the host): method name -> routine.
    std::vector<std::pair<std::u16string, int32_t>> methods;
};

struct Program {
    std::vector<ClassDesc> classes;
    std::vector<Instr> code;
    std::vector<SourcePos> positions;        // one per instruction
    std::vector<RoutineInfo> routines;       // the main blocks come first (mainCount of them)
    int32_t mainCount = 1;
    int32_t globalCount = 0;
    std::vector<Value> constants;            // global slots globalCount.. (scalars and strings only)
    std::vector<std::u16string> globalNames; // upper case, one per global slot
    std::vector<int32_t> globalTypes;
    std::vector<TypeDesc> types;
    std::vector<std::u16string> names;       // member, class and object names used by instructions
    std::vector<std::u16string> builtins;    // standard functions by name
    std::vector<std::u16string> hostFuncs;   // host functions by upper-case name
    std::vector<std::u16string> files;       // source file names, index 0 the program

    int32_t findRoutine(const std::u16string& upperName) const;
};

} // namespace pascal
