// Builds the syntax tree of a program and of the units it names in `uses`.
#pragma once

#include "platform/pascal/Ast.h"
#include "platform/pascal/Directives.h"

namespace pascal {

struct ParsedProgram {
    std::vector<Block> units;      // units in the order their main blocks run
    Block main;
    std::vector<int32_t> unitFiles; // files of the units read so far: each is read once
    Directives directives;
    std::vector<CompileError> errors; // errors after which reading went on
    Block library;                 // declarations every program sees, below its own globals
};

// Reads the program into `out`, listing errors it can read past in
// out.errors; throws CompileError for the others. `loader` reads `uses`
// units and `{$I}` includes.
void parseProgram(const std::u16string& text, const FileLoader& loader, ParsedProgram& out);
// Declarations closed by `end.` (no `uses`, no main block) from file `fileIndex`.
void parseLibrary(const std::u16string& text, int32_t fileIndex, Block& out);
// A single expression (Evaluate) or a routine heading (host declarations).
ExprP parseExpression(const std::u16string& text);
std::unique_ptr<RoutineDecl> parseHeading(const std::u16string& text);

} // namespace pascal
