#pragma once
// Script members of the grids beyond their reflection tables: the column
// list with its default index, cells and rows as objects, single-row
// changes, fitting, sorting, text and HTML files, the canvas.
namespace pascal {
class Engine;
}

namespace zentra {

class ScriptBridge;

void registerGridObjectMembers(ScriptBridge& bridge, pascal::Engine& engine);

} // namespace zentra
