#pragma once
// Script members of the standard controls that their reflection tables
// cannot express: a list box's Selected, a string grid's Cells, a grid's column widths and row
// heights, a check list's Checked, State and ItemEnabled, a colour box's
// Colors and ColorNames, a tool bar's Buttons (all read with brackets), and
// the data set a data source points to; and the menu shortcut functions
// (ShortCut, ShortCutToText, TextToShortCut). An index outside the list is a script
// error, never a crash.
namespace pascal {
class Engine;
}

namespace zentra {

class ScriptBridge;

void registerStandardControlMembers(pascal::Engine& engine, ScriptBridge& bridge);

} // namespace zentra
