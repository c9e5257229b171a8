#pragma once
// TColor values and Qt colours. System colours (negative TColor values) are
// read from the application palette, so they follow the desktop theme.
#include "platform/vcl/Types.h"

#include <QColor>
#include <vector>

namespace vcl {

bool isSystemColor(TColor color);
// The RGB colour that a TColor stands for now; clNone and clDefault give an invalid QColor.
QColor toQColor(TColor color);
// 0x00BBGGRR of the colour; system colours resolved through the palette.
int ColorToRGB(TColor color);
TColor fromQColor(const QColor& color);

// The named colours in the order colour lists show them: the sixteen standard
// colours, the four extended ones, the system colours, then clNone and clDefault.
struct ColorName {
    const char* name;
    TColor value;
    enum Group { Standard, Extended, System, Special } group;
};
const std::vector<ColorName>& colorNames();

} // namespace vcl
