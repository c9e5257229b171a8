// The syntax tree the parser builds and the compiler consumes; it does not
// survive compilation.
#pragma once

#include "platform/pascal/Lexer.h"

#include <memory>
#include <string>
#include <vector>

namespace pascal {

struct Expr;
struct Stmt;
struct TypeNode;
using ExprP = std::unique_ptr<Expr>;
using StmtP = std::unique_ptr<Stmt>;
using TypeP = std::unique_ptr<TypeNode>;

enum class EK : uint8_t {
    Int, Real, Str, Nil, Name, Binary, Unary, Call, Index, Field, SetLit, Range, AddrOf, Deref, ArrayLit,
    RecordLit
};

struct Expr {
    EK kind;
    SourcePos pos;
    Tok op = Tok::End;             // Binary/Unary operator
    int64_t ival = 0;
    double fval = 0;
    std::u16string text;           // literal text, or a name as written
    std::u16string key;            // upper-case name
    std::vector<ExprP> kids;       // operands, callee + arguments, base + indexes
    std::vector<ExprP> fmt;        // Write/WriteLn width and precision per argument (nullable)
    std::vector<std::u16string> fieldNames; // RecordLit: the field of each value in kids
    bool hasParens = false;        // a call written with ()
    bool unsigned64 = false;       // Int: a literal above the Int64 range
    int32_t depth = 1;             // height of this subtree, bounded by the parser
};

enum class TK : uint8_t { Named, Array, DynArray, Record, Enum, Set, Subrange, Pointer, ProcType, Class, ClassRef };

struct ClassDecl;
struct RoutineDecl;

struct FieldDecl {
    std::vector<std::u16string> names;
    TypeP type;
};

struct TypeNode {
    TK kind;
    SourcePos pos;
    std::u16string name;                     // Named, Pointer target
    std::vector<std::pair<ExprP, ExprP>> ranges; // Array: low..high (low null: count form array[10])
    TypeP elem;                              // Array, DynArray, Set
    std::vector<FieldDecl> fields;           // Record
    std::vector<std::u16string> names;       // Enum
    std::vector<ExprP> values;               // Enum: `Name = 5` (null: one more than the previous)
    ExprP lo, hi;                            // Subrange
    std::shared_ptr<ClassDecl> cls;          // Class: its members
    std::shared_ptr<RoutineDecl> proc;       // ProcType: its parameters and result
    bool ofObject = false;                   // ProcType: `of object`
};

enum class ParamMode : uint8_t { Value, Var, Const, Out };

struct ParamDecl {
    std::vector<std::u16string> names;
    ParamMode mode = ParamMode::Value;
    TypeP type;                              // null: untyped, read as Variant
    bool openArray = false;                  // array of T
    ExprP defaultValue;
    SourcePos pos;
};

struct RoutineDecl;
struct Block;

struct ConstDecl { std::u16string name; SourcePos pos; TypeP type; ExprP value; };
struct TypeDecl { std::u16string name; SourcePos pos; TypeP type; };
struct VarDecl { std::vector<std::u16string> names; SourcePos pos; TypeP type; ExprP init; };

struct Decl {
    enum Kind : uint8_t { Const, Type, Var, Routine } kind;
    std::unique_ptr<ConstDecl> c;
    std::unique_ptr<TypeDecl> t;
    std::unique_ptr<VarDecl> v;
    std::unique_ptr<RoutineDecl> r;
};

struct LabelDecl { std::u16string name; SourcePos pos; };

struct Block {
    std::vector<Decl> decls;
    std::vector<LabelDecl> labels;           // `label 10, again;`
    StmtP body;                              // null for a unit without a main block
};

struct RoutineDecl {
    std::u16string name;
    SourcePos pos;
    bool isFunction = false;
    std::vector<ParamDecl> params;
    TypeP result;                            // null: untyped function result (Variant)
    bool forward = false;
    Block block;
    // Methods: `procedure TFoo.Bar` names its class; a declaration inside a
    // class carries its directives.
    std::u16string owner;
    enum Kind : uint8_t { Plain, Constructor, Destructor } kind = Plain;
    bool isVirtual = false, isOverride = false, isAbstract = false, isClassMethod = false;
    bool isOverload = false;
};

enum class Visibility : uint8_t { Public, Private, Protected, Published };

struct PropertyDecl {
    std::u16string name;
    SourcePos pos;
    std::vector<ParamDecl> indexParams;      // Items[i: Integer]
    TypeP type;
    std::u16string readName, writeName;      // a field or a method; empty: none
    ExprP indexValue;                        // `index 3`
    bool isDefault = false;
};

struct ClassDecl {
    std::u16string parent;                   // empty: TObject
    bool forward = false;                    // `TFoo = class;`
    bool isRecord = false;                   // a record with methods
    std::vector<FieldDecl> fields;
    std::vector<FieldDecl> classVars;
    std::vector<std::unique_ptr<RoutineDecl>> methods;
    std::vector<PropertyDecl> properties;
};

enum class SK : uint8_t {
    Compound, Assign, Call, If, While, Repeat, For, ForIn, Case, With, TryExcept, TryFinally,
    Raise, Empty, Break, Continue, Exit, Label, Goto
};

struct CaseBranch {
    std::vector<ExprP> labels;               // values or Range expressions
    StmtP body;
    std::u16string onName, onClass;          // `on E: EClass do` handlers
    SourcePos pos;
};

struct Stmt {
    SK kind;
    SourcePos pos;
    std::vector<StmtP> body;                 // Compound, Repeat, Try bodies
    std::vector<StmtP> alt;                  // finally / except statements
    ExprP target, value, extra;              // Assign: target := value; For: target := value to extra
    StmtP then_, else_;                      // If, loop body in then_
    bool downto = false;
    std::vector<CaseBranch> branches;        // Case branches, `on` handlers
    std::vector<ExprP> withs;                // With objects
    std::u16string label;                    // Label (the statement in then_), Goto: the label as written
};

} // namespace pascal
