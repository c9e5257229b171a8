// Builds the syntax tree of a program and of the units it names in `uses`.
#pragma once

#include "platform/pascal/Ast.h"

namespace pascal {

struct ParsedProgram {
    std::vector<Block> units;      // units in the order their main blocks run
    Block main;
    std::vector<int32_t> unitFiles; // files of the units read so far: each is read once
};

// Throws CompileError. `loader` reads `uses` units and `{$I}` includes.
ParsedProgram parseProgram(const std::u16string& text, const FileLoader& loader);
// A single expression (Evaluate) or a routine heading (host declarations).
ExprP parseExpression(const std::u16string& text);
std::unique_ptr<RoutineDecl> parseHeading(const std::u16string& text);

} // namespace pascal
