#pragma once
// Members of the canvas, the controls and the Mouse object that take or
// return TRect and TPoint.
#include "platform/pascal/Engine.h"

namespace zentra {

void registerRectMembers(pascal::Engine& engine);

} // namespace zentra
