#pragma once
// Script members of the data controls that their reflection tables cannot
// express: the grid's cell and row access and loading operations, the check
// flags of a lookup combo box read with brackets, a panel's canvas.
namespace pascal {
class Engine;
}

namespace zentra {

void registerDataControlMembers(pascal::Engine& engine);

} // namespace zentra
