// Compiler directives: defines and conditional compilation, and the
// directives that change nothing here, which are ignored as compilers ignore
// what they do not know but reported as warnings so an author sees them.
#pragma once

#include "platform/pascal/Lexer.h"

#include <string_view>
#include <unordered_set>

namespace pascal {

struct Directives {
    std::unordered_set<std::u16string> defines;   // upper case; shared by every file of a program
    std::vector<CompileError> warnings;
    Directives();
};

// The value of a {$IF ...} / {$ELSEIF ...} condition: Defined(X), Declared(X)
// (false: declarations are not known while reading), CompilerVersion and
// RTLVersion, integers, comparisons, not, and, or, parentheses.
bool evaluateCondition(std::u16string_view condition, const Directives& d);

// Switches and settings with nothing to do here that are ignored silently.
bool isSilentDirective(const std::u16string& upperName, std::u16string_view argument);

} // namespace pascal
