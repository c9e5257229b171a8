#pragma once
// The bridge fixture with the reads the class tests make of a program's
// results: a variable or expression as text, number or truth, and the error
// a program stops with.
#include "scripthost/BridgeFixture.h"

namespace {

struct ScriptedClasses : Bridge {
    std::u16string text(const std::u16string& expression) { return pascal::toStr(engine.evaluate(expression)); }
    int64_t number(const std::u16string& expression) { return pascal::toInt(engine.evaluate(expression)); }
    bool holds(const std::u16string& expression) { return pascal::toBool(engine.evaluate(expression)); }
    // The script error a program stops with, or empty.
    std::string failure(const std::u16string& program)
    {
        try {
            run(program);
        } catch (const pascal::RuntimeError& e) {
            return e.what();
        }
        return {};
    }
};

} // namespace
