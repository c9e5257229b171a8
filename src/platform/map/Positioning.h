#pragma once
// The computer's own position from the system's positioning service (a GPS
// device, or the location service of the desktop), asked once with a time
// limit so that a machine without one answers instead of hanging.
#include "platform/map/MapModel.h"

#include <optional>

namespace map {

// None when there is no positioning service or it gave no position in time.
std::optional<LatLng> currentPosition(int timeoutMs = 3000);

} // namespace map
