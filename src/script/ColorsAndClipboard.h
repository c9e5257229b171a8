#pragma once
// The colour functions of the graphics module (ColorToRGB, GetRValue,
// GetGValue, GetBValue, ColorToString, StringToColor) and the Clipboard
// object with its text and picture.
namespace pascal {
class Engine;
}

namespace zentra {

void registerColorsAndClipboard(pascal::Engine& engine);

} // namespace zentra
