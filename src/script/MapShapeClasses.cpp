// Polylines and polygons for scripts: their collections, shapes, paths and
// points, and the map's members that draw, delete and measure them.
#include "script/MapScriptObjects.h"

#include "script/ControlMemberHelpers.h"
#include "script/functions/FunctionFamilies.h"

#include <algorithm>
#include <type_traits>

namespace zentra::mapscript {

namespace {

using controls::TdbMap;
using functions::integer;
using functions::real;
using pascal::CallContext;
using pascal::ClassInfo;
using pascal::Value;

// A polyline or polygon of a map by index, and optionally one of its points.
// TPolylineItem, TPolyline, TPolygonItem, TMapPolygon, TPath and TPathItem
// all refer to the map's own shape this way, so a script's change is the
// map's change.
struct ShapeRef {
    // Held weakly, so shapeOf and the collection members throw EInvalidOperation through mapOf
    // once the map is gone, instead of touching freed memory.
    QPointer<TdbMap> map;
    // Selects the map's polygon list when true and its polyline list when false; the
    // TPolylines/TPolygons collection objects use only this flag and the map.
    bool polygon = false;
    // Left at -1 in the collection objects' refs, which never resolve a single shape.
    int index = -1;
    // Used only by TPathItem; -1 in every other ref.
    int point = -1;
};

// Returns the model's own list by reference, so appending or removing here changes what the map
// holds.
QList<map::Shape>& shapesOf(TdbMap& map, bool polygon)
{
    return polygon ? map.Model().polygons() : map.Model().polylines();
}

// Resolves the index again on every call, so a ref taken before a Delete may now name the next
// shape or fail. For example, a ref with index 2 after the list shrinks to two shapes throws
// EListError "(2)".
map::Shape& shapeOf(const ShapeRef& ref)
{
    TdbMap& map = mapOf(ref.map);
    QList<map::Shape>& shapes = shapesOf(map, ref.polygon);
    if (ref.index < 0 || ref.index >= shapes.size())
        throw pascal::ScriptError("List index out of bounds (" + std::to_string(ref.index) + ")", "EListError");
    return shapes[ref.index];
}

// Checks the shape before the point, so a deleted shape reports its own index rather than the
// point's.
map::LatLng& pointOf(const ShapeRef& ref)
{
    map::Shape& shape = shapeOf(ref);
    if (ref.point < 0 || ref.point >= shape.path.size())
        throw pascal::ScriptError("List index out of bounds (" + std::to_string(ref.point) + ")", "EListError");
    return shape.path[ref.point];
}

// The script object owns its own copy of the ref, so changing that copy later does not affect refs
// handed out earlier.
Value shapeValue(pascal::Engine& engine, const char16_t* upperClass, ShapeRef ref)
{
    return newObject(engine, upperClass, std::make_shared<ShapeRef>(ref));
}

// Opacity as scripts give it: a percentage, 0 to 100.
Value percent(double opacity) { return Value::integer(qRound(opacity * 100)); }
// Clamps before dividing, so 150 stores 1.0 and -5 stores 0; percent reverses this with rounding,
// so 0.374 reads back as 37.
double fraction(const Value& v) { return std::clamp<double>(pascal::toFloat(v), 0, 100) / 100; }

// Picks the conversion from the field's type at compile time: bool fields go through Boolean, int
// fields through Integer, anything else through a real.
template <class Field>
void shapeProperty(ClassInfo& cls, const char16_t* name, const char16_t* type, Field map::Shape::*field)
{
    cls.addProperty(
        name, type,
        [field](void* i, const ClassInfo*, const std::u16string&) {
            // Each read goes through shapeOf, so reading a property of a deleted shape throws
            // rather than returning a stale value.
            const Field& value = shapeOf(object<ShapeRef>(i)).*field;
            if constexpr (std::is_same_v<Field, bool>)
                return Value::boolean(value);
            else if constexpr (std::is_same_v<Field, int>)
                return Value::integer(value);
            else
                return Value::real(value);
        },
        [field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            // The setter writes the model's field in place and does not call Model().changed();
            // only the map's Create, Update and Delete members and the collections' Delete do.
            Field& value = shapeOf(object<ShapeRef>(i)).*field;
            if constexpr (std::is_same_v<Field, bool>)
                value = pascal::toBool(v);
            else if constexpr (std::is_same_v<Field, int>)
                value = int(pascal::toInt(v));
            else
                value = pascal::toFloat(v);
        });
}

// Exposes a 0..1 field as a 0..100 Integer; see percent and fraction.
void opacityProperty(ClassInfo& cls, const char16_t* name, double map::Shape::*field)
{
    cls.addProperty(
        name, u"Integer", [field](void* i, const ClassInfo*, const std::u16string&) { return percent(shapeOf(object<ShapeRef>(i)).*field); },
        [field](void* i, const ClassInfo*, const std::u16string&, const Value& v) { shapeOf(object<ShapeRef>(i)).*field = fraction(v); });
}

// A shape passed to CreateMapPolyline and its kin: it must be one of this
// map's own.
map::Shape* ownShape(CallContext& c, bool polygon)
{
    // Returns null rather than throwing for anything that is not an object of the matching shape
    // class, so the Boolean map members can answer false.
    const pascal::Value& arg = c.args[0];
    const ClassInfo* cls = arg.type == pascal::VT::Object ? c.engine.handles().classOf(uint32_t(arg.i)) : nullptr;
    // Compares the class key in upper case; a TPolyline passed where a TMapPolygon is expected is
    // rejected.
    if (!cls || cls->key != (polygon ? u"TMAPPOLYGON" : u"TPOLYLINE"))
        return nullptr;
    const ShapeRef& ref = *static_cast<ShapeRef*>(c.engine.handles().instance(uint32_t(arg.i)));
    // Rejects shapes that belong to another map. This is a pointer comparison, so it works even
    // when both maps hold a shape at the same index.
    if (ref.map != &self<TdbMap>(c.instance))
        return nullptr;
    // A ref of this map whose index is now out of range throws EListError here instead of yielding
    // null.
    return &shapeOf(ref);
}

} // namespace

void registerShapeClasses(pascal::Engine& engine)
{
    ClassInfo& pathItem = engine.addClass(u"TPathItem", u"TObject");
    // Destroying a script object leaves the map's point in place; only TPath.Delete or Clear
    // removes it.
    pathItem.destroy = [](void*) {};
    for (auto [name, field] : {std::pair{u"Latitude", &map::LatLng::latitude}, std::pair{u"Longitude", &map::LatLng::longitude}})
        pathItem.addProperty(
            name, u"Double", [field = field](void* i, const ClassInfo*, const std::u16string&) { return Value::real(pointOf(object<ShapeRef>(i)).*field); },
            [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                map::LatLng& point = pointOf(object<ShapeRef>(i));
                // Changes a copy and checks it first, so a rejected coordinate leaves the stored
                // point exactly as it was.
                map::LatLng moved = point;
                moved.*field = pascal::toFloat(v);
                if (!map::validPosition(moved.latitude, moved.longitude))
                    throw pascal::ScriptError("The coordinate is outside the map", "EInvalidOperation");
                point = moved;
            });

    ClassInfo& path = engine.addClass(u"TPath", u"TObject");
    path.destroy = [](void*) {};
    path.addMethod(u"function Add(Latitude, Longitude: Double): TPathItem", [](CallContext& c) {
        ShapeRef ref = object<ShapeRef>(c.instance);
        // Validates before fetching the shape, so an invalid position adds nothing.
        if (!map::validPosition(real(c, 0), real(c, 1)))
            throw pascal::ScriptError("The position is outside the map", "EInvalidOperation");
        map::Shape& shape = shapeOf(ref);
        shape.path << map::LatLng{real(c, 0), real(c, 1)};
        // The new item refers to the last point. For a path of three points, it gets point index
        // 3.
        ref.point = int(shape.path.size()) - 1;
        return shapeValue(c.engine, u"TPATHITEM", ref);
    });
    path.addMethod(u"procedure Clear", [](CallContext& c) {
        shapeOf(object<ShapeRef>(c.instance)).path.clear();
        return Value();
    });
    path.addMethod(u"procedure Delete(Index: Integer)", [](CallContext& c) {
        ShapeRef ref = object<ShapeRef>(c.instance);
        ref.point = int(integer(c, 0));
        // Called only for its range check, which throws EListError before anything is removed.
        pointOf(ref);
        // Later points move down by one, so an existing TPathItem for point 4 now reads what was
        // point 5.
        shapeOf(ref).path.removeAt(ref.point);
        return Value();
    });
    path.addProperty(u"Count", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) {
        return Value::integer(shapeOf(object<ShapeRef>(i)).path.size());
    });
    path.addDefaultProperty(u"Items", {u"Integer"}, u"TPathItem", [](CallContext& c) {
        ShapeRef ref = object<ShapeRef>(c.instance);
        ref.point = int(integer(c, 0));
        // Validates the index when the item is taken; the item checks it again on every later use.
        pointOf(ref);
        return shapeValue(c.engine, u"TPATHITEM", ref);
    });

    ClassInfo& polyline = engine.addClass(u"TPolyline", u"TObject");
    ClassInfo& polygon = engine.addClass(u"TMapPolygon", u"TObject");
    for (ClassInfo* shape : {&polyline, &polygon}) {
        shape->destroy = [](void*) {};
        shape->addProperty(u"Path", u"TPath", [&engine](void* i, const ClassInfo*, const std::u16string&) {
            const ShapeRef& ref = object<ShapeRef>(i);
            // Fails early for a deleted shape; the TPath keeps the same ref, with point left at
            // -1.
            shapeOf(ref);
            return shapeValue(engine, u"TPATH", ref);
        });
        shapeProperty(*shape, u"Visible", u"Boolean", &map::Shape::visible);
        shapeProperty(*shape, u"Editable", u"Boolean", &map::Shape::editable);
    }
    shapeProperty(polyline, u"Color", u"TColor", &map::Shape::strokeColor);
    shapeProperty(polyline, u"Width", u"Integer", &map::Shape::strokeWidth);
    opacityProperty(polyline, u"Opacity", &map::Shape::strokeOpacity);
    shapeProperty(polygon, u"BorderColor", u"TColor", &map::Shape::strokeColor);
    shapeProperty(polygon, u"BorderWidth", u"Integer", &map::Shape::strokeWidth);
    opacityProperty(polygon, u"BorderOpacity", &map::Shape::strokeOpacity);
    shapeProperty(polygon, u"BackgroundColor", u"TColor", &map::Shape::fillColor);
    opacityProperty(polygon, u"BackgroundOpacity", &map::Shape::fillOpacity);
    shapeProperty(polygon, u"Radius", u"Double", &map::Shape::radius);
    polygon.addProperty(
        u"PolygonType", u"TPolygonType",
        [](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(int(shapeOf(object<ShapeRef>(i)).polygonType)); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            // Out-of-range values are pinned to the nearest end, so 5 stores type 2 and -1 stores
            // type 0.
            shapeOf(object<ShapeRef>(i)).polygonType = map::PolygonType(std::clamp<int64_t>(pascal::toInt(v), 0, 2));
        });

    // The collections: TPolylines of TPolylineItem (its shape in Polyline),
    // TPolygons of TPolygonItem (its shape in Polygon).
    for (const bool isPolygon : {false, true}) {
        const char16_t* itemUpper = isPolygon ? u"TPOLYGONITEM" : u"TPOLYLINEITEM";
        const char16_t* shapeUpper = isPolygon ? u"TMAPPOLYGON" : u"TPOLYLINE";
        ClassInfo& item = engine.addClass(isPolygon ? u"TPolygonItem" : u"TPolylineItem", u"TObject");
        item.destroy = [](void*) {};
        item.addProperty(u"Index", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) {
            const ShapeRef& ref = object<ShapeRef>(i);
            shapeOf(ref);
            return Value::integer(ref.index);
        });
        item.addProperty(isPolygon ? u"Polygon" : u"Polyline", isPolygon ? u"TMapPolygon" : u"TPolyline",
                         [&engine, shapeUpper](void* i, const ClassInfo*, const std::u16string&) {
                             const ShapeRef& ref = object<ShapeRef>(i);
                             shapeOf(ref);
                             return shapeValue(engine, shapeUpper, ref);
                         });

        ClassInfo& list = engine.addClass(isPolygon ? u"TPolygons" : u"TPolylines", u"TObject");
        list.destroy = [](void*) {};
        list.addMethod(isPolygon ? u"function Add: TPolygonItem" : u"function Add: TPolylineItem", [isPolygon, itemUpper](CallContext& c) {
            // Appends a default Shape to the model without calling changed(). The returned item
            // refers to the new last index.
            TdbMap& map = mapOf(object<ShapeRef>(c.instance).map);
            QList<map::Shape>& shapes = shapesOf(map, isPolygon);
            shapes << map::Shape();
            return shapeValue(c.engine, itemUpper, ShapeRef{&map, isPolygon, int(shapes.size()) - 1});
        });
        list.addMethod(u"procedure Delete(Index: Integer)", [isPolygon](CallContext& c) {
            ShapeRef ref{object<ShapeRef>(c.instance).map, isPolygon, int(integer(c, 0))};
            // Throws EListError for a bad index before the list is touched.
            shapeOf(ref);
            // Items after the removed one shift down, so their existing item objects now resolve
            // to the following shape.
            shapesOf(*ref.map, isPolygon).removeAt(ref.index);
            ref.map->Model().changed();
            return Value();
        });
        list.addMethod(u"function Bounds: TBounds", [isPolygon](CallContext& c) {
            QList<map::LatLng> points;
            // Joins the points of every shape in this list; with no points at all the box is all
            // zero.
            for (const map::Shape& shape : shapesOf(mapOf(object<ShapeRef>(c.instance).map), isPolygon))
                points << shape.path;
            return boundsOfValue(c.engine, points);
        });
        list.addProperty(u"Count", u"Integer", [isPolygon](void* i, const ClassInfo*, const std::u16string&) {
            return Value::integer(shapesOf(mapOf(object<ShapeRef>(i).map), isPolygon).size());
        });
        list.addDefaultProperty(u"Items", {u"Integer"}, isPolygon ? u"TPolygonItem" : u"TPolylineItem", [isPolygon, itemUpper](CallContext& c) {
            const ShapeRef ref{object<ShapeRef>(c.instance).map, isPolygon, int(integer(c, 0))};
            // Validates the index at access time; the returned item still resolves it lazily on
            // each later use.
            shapeOf(ref);
            return shapeValue(c.engine, itemUpper, ref);
        });
    }
}

void registerShapeMembers(pascal::Engine& engine, ClassInfo& cls)
{
    for (const bool isPolygon : {false, true}) {
        cls.addProperty(isPolygon ? u"Polygons" : u"Polylines", isPolygon ? u"TPolygons" : u"TPolylines",
                        [&engine, isPolygon](void* i, const ClassInfo*, const std::u16string&) {
                            // A collection ref has no index; its members take the index from their
                            // own arguments.
                            return shapeValue(engine, isPolygon ? u"TPOLYGONS" : u"TPOLYLINES", ShapeRef{&self<TdbMap>(i), isPolygon});
                        });
        // Create and Update draw the shape as it is now; GetModified answers
        // whether it is this map's (the user's edits are already in it).
        const std::u16string kind = isPolygon ? u"Polygon(Polygon: TMapPolygon)" : u"Polyline(Polyline: TPolyline)";
        // Create and Update behave the same way. Each redraws only when the argument is this map's
        // own shape of the right kind and returns that answer; otherwise it returns false and
        // changes nothing.
        for (const char16_t* verb : {u"Create", u"Update"})
            cls.addMethod(u"function " + std::u16string(verb) + u"Map" + kind + u": Boolean", [isPolygon](CallContext& c) {
                const bool own = ownShape(c, isPolygon) != nullptr;
                if (own)
                    self<TdbMap>(c.instance).Model().changed();
                return Value::boolean(own);
            });
        // Uses the same test as Create and Update but never calls changed().
        cls.addMethod(u"function GetModifiedMap" + kind + u": Boolean",
                      [isPolygon](CallContext& c) { return Value::boolean(ownShape(c, isPolygon) != nullptr); });
        // The Id is taken as a position in the list. An out-of-range Id returns false here,
        // whereas TPolylines.Delete and TPolygons.Delete throw EListError for it.
        cls.addMethod(isPolygon ? u"function DeleteMapPolygon(Id: Integer): Boolean" : u"function DeleteMapPolyline(Id: Integer): Boolean",
                      [isPolygon](CallContext& c) {
                          TdbMap& map = self<TdbMap>(c.instance);
                          QList<map::Shape>& shapes = shapesOf(map, isPolygon);
                          const int64_t index = integer(c, 0);
                          if (index < 0 || index >= shapes.size())
                              return Value::boolean(false);
                          shapes.removeAt(index);
                          map.Model().changed();
                          return Value::boolean(true);
                      });
    }
    // The area is rounded to two decimals, so 1234.567 gives "1234.57". An out-of-range index
    // throws EListError instead of returning a value.
    cls.addMethod(u"function GetPolygonAreaSqMeters(APolygonId: Integer): string", [](CallContext& c) {
        const QList<map::Shape>& polygons = self<TdbMap>(c.instance).Model().polygons();
        const int64_t index = integer(c, 0);
        if (index < 0 || index >= polygons.size())
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
        return Value::str(QString::number(map::areaSquareMetres(polygons[index]), 'f', 2).toStdU16String());
    });
}

} // namespace zentra::mapscript
