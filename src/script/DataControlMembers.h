#pragma once
// Script members of the data controls that their reflection tables cannot
// express: the grid's cell and row access and loading operations, the check
// flags of a lookup combo box read with brackets, a panel's canvas.
namespace pascal {
class Engine;
}

namespace vcl {
class TCanvas;
class TPanel;
} // namespace vcl

namespace zentra {

void registerDataControlMembers(pascal::Engine& engine);

// The canvas a script draws on a panel with: its drawing stays on the panel,
// above the panel's own painting, until the script draws over it. Made on
// first use and owned by the panel.
vcl::TCanvas* panelCanvas(vcl::TPanel& panel);

} // namespace zentra
