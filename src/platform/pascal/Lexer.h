// Turns program text into tokens; comments and compiler directives vanish,
// `{$I file}` splices the tokens of the included file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pascal {

struct SourcePos {
    int32_t line = 0;
    int32_t col = 0;
    int32_t file = 0;  // index into the compiler's file list; 0 is the program
};

struct CompileError {
    std::string message;
    SourcePos pos;
};

// A compile stops listing errors after this many.
constexpr size_t kMaxCompileErrors = 100;
// Thrown to stop at that limit.
inline const char* const kTooManyErrors = "Too many errors";

enum class Tok : uint8_t {
    End, Ident, IntLit, RealLit, StrLit,
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge, Assign, LParen, RParen, LBrack, RBrack,
    Comma, Semi, Colon, Dot, DotDot, Caret, At,
    // keywords
    And, Array, As, Begin, Case, Const, Div, Do, Downto, Else, End_, Except, Finally, For,
    Function, If, In, Is, Mod, Nil, Not, Of, Or, Procedure, Program, Raise, Record, Repeat,
    Set, Shl, Shr, Then, To, Try, Type, Until, Uses, Var, While, With, Xor,
};

struct Token {
    Tok kind = Tok::End;
    SourcePos pos;
    std::u16string text;   // identifier as written, or string literal contents
    std::u16string key;    // identifier in upper case
    int64_t ival = 0;
    double fval = 0;
    bool unsigned64 = false;   // an integer literal above the Int64 range, ival holds its bits
};

// A unit or include file read for the program.
struct LoadedFile {
    std::u16string text;
    int32_t index = 0;   // in the program's file list; one file always gets one index
};

// Reads the file `name` that the file `fromIndex` names; nullopt with the
// reason in `error` when it is missing or cannot be read.
using FileLoader = std::function<std::optional<LoadedFile>(const std::u16string& name, int32_t fromIndex,
                                                           std::string& error)>;

struct Directives;

// Throws CompileError. `directives` carries defines and warnings from file to
// file of one program (a fresh set when null).
std::vector<Token> tokenize(const std::u16string& text, int32_t fileIndex, const FileLoader& loader,
                            Directives* directives = nullptr);

const char* tokName(Tok t);

} // namespace pascal
