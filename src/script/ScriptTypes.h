#pragma once
// The set types, enumerations and integer constants the runtime adds for
// project scripts: grid, report, map, serial-port and regular-expression
// option types, and the window, message-box, language, file-attribute,
// window-message and registry constants under their Windows names and values.
namespace pascal {
class Engine;
}

namespace zentra {

void registerScriptTypes(pascal::Engine& engine);

} // namespace zentra
