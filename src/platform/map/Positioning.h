#pragma once
// The computer's own position from the system's positioning service (a GPS
// device, or the location service of the desktop), asked once with a time
// limit so that a machine without one answers at once instead of hanging.
#include "platform/map/MapModel.h"

#include <QString>

#include <optional>

namespace map {

struct PositionAnswer {
    std::optional<LatLng> position;
    QString error;   // why there is none
};

PositionAnswer currentPosition(int timeoutMs = 3000);

} // namespace map
