#pragma once
// What the map's script classes share: the way a script object refers to a
// map (weakly, so a script holding it after the form is gone gets an error),
// the making of such objects, and the bounds objects of markers and shapes.
#include "controls/TdbMap.h"
#include "platform/map/MapModel.h"
#include "platform/pascal/Engine.h"

#include <QPointer>

#include <memory>

namespace zentra::mapscript {

template <class T>
T& object(void* instance)
{
    return *static_cast<T*>(instance);
}

inline controls::TdbMap& mapOf(const QPointer<controls::TdbMap>& map)
{
    if (!map)
        throw pascal::ScriptError("The map this object belongs to no longer exists", "EInvalidOperation");
    return *map;
}

template <class T>
pascal::Value newObject(pascal::Engine& engine, const char16_t* upperClass, std::shared_ptr<T> value)
{
    return pascal::Value::object(engine.handles().add(value.get(), engine.findClass(upperClass), std::shared_ptr<void>(value, value.get())));
}

// A TBounds holding a copy of the box; the box of a list of points (all
// zero for none).
pascal::Value boundsValue(pascal::Engine& engine, const map::Bounds& box);
pascal::Value boundsOfValue(pascal::Engine& engine, const QList<map::LatLng>& points);

// TPolylines, TPolygons and their items, shapes, paths and points.
void registerShapeClasses(pascal::Engine& engine);
// The map's members for its shapes (Polylines, CreateMapPolyline, ...).
void registerShapeMembers(pascal::Engine& engine, pascal::ClassInfo& cls);

} // namespace zentra::mapscript
