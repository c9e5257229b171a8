#pragma once
// Registers the enumerated types of the runtime's own controls with the
// component model, so reflection reads and writes them by name.
namespace zentra::controls {

void registerControlEnums();

} // namespace zentra::controls
