// Turns the syntax tree into the instruction form: resolves names and types,
// picks typed instructions where the types are known and variant ones elsewhere.
#pragma once

#include "platform/pascal/Parser.h"
#include "platform/pascal/Program.h"

namespace pascal {

class Engine;

// Compiles a whole program into `out`, adding its errors to `errors`
// (the program is usable only when there are none). Throws CompileError
// when it cannot go on.
void compileProgram(ParsedProgram& parsed, const Engine& engine, Program& out, std::vector<CompileError>& errors);

// Appends a function routine that returns the value of `expr`, seeing the
// program's globals and routines; returns its index. Throws CompileError.
int compileEvaluator(const Expr& expr, const Engine& engine, Program& program);

} // namespace pascal
