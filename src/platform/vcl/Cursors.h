#pragma once
// Mouse pointer numbers (crHandPoint, crHourGlass, ...) as Qt cursors.
#include "platform/vcl/Types.h"

#include <Qt>

namespace vcl {

// crDefault has no shape of its own: the widget's own cursor applies.
bool isDefaultCursor(TCursor cursor);
Qt::CursorShape toCursorShape(TCursor cursor);

} // namespace vcl
