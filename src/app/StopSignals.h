#pragma once
// SIGINT and SIGTERM end the program the normal way: a script that runs at
// that moment is stopped with a script error, then the host form closes (its
// close procedure runs and the settings are saved). A second signal while
// that is under way ends the process at once.
#include <functional>

namespace zentra {

// Installs the handlers; `closeProgram` runs on the user-interface thread once
// its event loop runs.
void installStopSignals(std::function<void()> closeProgram);

} // namespace zentra
