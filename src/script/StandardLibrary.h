#pragma once
// What scripts of the dialect expect from the interpreter's standard modules
// beyond the component classes: the virtual-key codes, the message-dialog
// button sets (mbYesNo, ...), the remaining system colour names, the variant
// type codes, the search options of a rich edit, and the functions
// ValidInt, ValidFloat, ValidDate, NameCase and VarArrayCreate.
namespace pascal {
class Engine;
}

namespace zentra {

void registerStandardLibrary(pascal::Engine& engine);

} // namespace zentra
