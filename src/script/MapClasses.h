#pragma once
// The map for scripts: the members of TdbMap that drive its view, its marker
// list (TMarkers, TMarker) and the geocoding classes.
namespace pascal {
class Engine;
}

namespace zentra {

void registerMapClasses(pascal::Engine& engine);

} // namespace zentra
