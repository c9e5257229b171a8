#pragma once
// The library engine every project script sees as its parent: built once per
// process with what does not depend on the project (dialog functions with
// their types and the modal results; the runtime's set types, enumerations
// and Windows constants). It also holds the handle table that the project
// engine shares.
//
// The component model's classes stay in the project engine: an object is
// handed to a script under the most derived class the asking engine knows
// (a TdbEdit, not a TEdit), and an event the script assigns must call a
// procedure of the project's program; both are answers only the project
// engine can give.
namespace pascal {
class Engine;
}

namespace zentra {

pascal::Engine& sharedScriptEngine();

} // namespace zentra
