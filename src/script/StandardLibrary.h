#pragma once
// What scripts of the dialect expect from the interpreter's standard modules
// beyond the component classes: the virtual-key codes, the message-dialog
// button sets (mbYesNo, ...), two old colour names, the search options of a
// rich edit, the functions ValidInt, ValidFloat, ValidDate and NameCase, and
// the colour functions and the Clipboard (ColorsAndClipboard.h).
namespace pascal {
class Engine;
}

namespace zentra {

void registerStandardLibrary(pascal::Engine& engine);

} // namespace zentra
