#pragma once
// The map for scripts: the members of TdbMap that drive its view, its marker
// list (TMarkers, TMarker, TMapLabel), its polylines and polygons (TPolylines,
// TPolygons and their paths), its options and location, and the geocoding
// classes.
namespace pascal {
class Engine;
}

namespace zentra {

class ScriptBridge;

void registerMapClasses(pascal::Engine& engine, ScriptBridge& bridge);

} // namespace zentra
