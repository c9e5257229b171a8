#pragma once
// The global functions and the library classes the runtime offers to the
// project script. Every function is registered by its declaration text, as
// authors see it, with the one handler that serves it.
#include "platform/pascal/Engine.h"

#include <string>
#include <vector>

namespace zentra {

class ScriptBridge;

struct ScriptFunction {
    std::u16string declaration;
    pascal::CallHandler handler;
};
using FunctionTable = std::vector<ScriptFunction>;

// Every family's table, in registration order.
FunctionTable scriptFunctions(ScriptBridge& bridge);

// Registers the data-access, transaction and regular-expression classes,
// then every function of scriptFunctions().
void registerScriptFunctions(pascal::Engine& engine, ScriptBridge& bridge);

} // namespace zentra
