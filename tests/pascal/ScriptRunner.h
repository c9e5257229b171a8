// Compiles and runs a script text, collecting what it writes.
#pragma once

#include "platform/pascal/Engine.h"

#include <map>
#include <string>

struct ScriptRun {
    bool compiled = false;
    std::string output;
    std::string compileError;   // message
    std::string compilePos;     // line:column
    std::string runtimeError;   // message, empty when the run succeeded
    std::string runtimeClass;
    int runtimeLine = 0, runtimeCol = 0;
};

inline ScriptRun runScript(pascal::Engine& engine, const std::string& source)
{
    ScriptRun r;
    engine.lines() = pascal::fromUtf8(source);
    engine.output = [&](const std::u16string& s) { r.output += pascal::toUtf8(s); };
    r.compiled = engine.compile();
    if (!r.compiled) {
        r.compileError = engine.errorMsg();
        r.compilePos = engine.errorPos();
        return r;
    }
    try {
        engine.execute();
    } catch (const pascal::RuntimeError& e) {
        r.runtimeError = e.what();
        r.runtimeClass = e.className;
        r.runtimeLine = e.pos.line;
        r.runtimeCol = e.pos.col;
    }
    return r;
}

inline ScriptRun runScript(const std::string& source)
{
    pascal::Engine engine;
    return runScript(engine, source);
}

// A file reader over texts in memory, keyed by the name a script writes.
inline auto memoryFiles(std::map<std::u16string, std::u16string> files)
{
    return [files = std::move(files)](const std::u16string& name, const std::u16string&)
               -> std::optional<pascal::Engine::SourceFile> {
        auto it = files.find(name);
        if (it == files.end())
            return std::nullopt;
        return pascal::Engine::SourceFile{name, it->second, {}};
    };
}
