#include "script/MapClasses.h"

#include "controls/TdbMap.h"
#include "platform/map/Geocoder.h"
#include "platform/pascal/Engine.h"
#include "script/ControlMemberHelpers.h"
#include "script/functions/FunctionFamilies.h"

#include <QPointer>

#include <memory>

namespace zentra {

namespace {

using controls::TdbMap;
using functions::integer;
using functions::real;
using functions::text;
using pascal::CallContext;
using pascal::ClassInfo;
using pascal::Value;

// The marker list of a map, and one marker of it by index. They refer to the
// map weakly: a script holding them after the form is gone gets an error.
struct MarkersRef {
    QPointer<TdbMap> map;
};
struct MarkerRef {
    QPointer<TdbMap> map;
    int index = -1;
};

template <class T>
T& object(void* instance)
{
    return *static_cast<T*>(instance);
}

TdbMap& mapOf(const QPointer<TdbMap>& map)
{
    if (!map)
        throw pascal::ScriptError("The map of this marker list no longer exists", "EInvalidOperation");
    return *map;
}

map::Marker& markerOf(const MarkerRef& ref)
{
    TdbMap& map = mapOf(ref.map);
    if (!map.Model().hasMarker(ref.index))
        throw pascal::ScriptError("List index out of bounds (" + std::to_string(ref.index) + ")", "EListError");
    return map.Model().marker(ref.index);
}

template <class T>
Value newObject(pascal::Engine& engine, const char16_t* upperClass, std::shared_ptr<T> value)
{
    return Value::object(engine.handles().add(value.get(), engine.findClass(upperClass), std::shared_ptr<void>(value, value.get())));
}

Value markerValue(pascal::Engine& engine, TdbMap& map, int index)
{
    return newObject(engine, u"TMARKER", std::make_shared<MarkerRef>(MarkerRef{&map, index}));
}

void registerMarkerClasses(pascal::Engine& engine)
{
    ClassInfo& marker = engine.addClass(u"TMarker", u"TObject");
    marker.destroy = [](void*) {};
    marker.addProperty(u"Index", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) {
        markerOf(object<MarkerRef>(i));
        return Value::integer(object<MarkerRef>(i).index);
    });
    for (auto [name, field] : {std::pair{u"Latitude", &map::Marker::latitude}, std::pair{u"Longitude", &map::Marker::longitude}})
        marker.addProperty(
            name, u"Double", [field = field](void* i, const ClassInfo*, const std::u16string&) { return Value::real(markerOf(object<MarkerRef>(i)).*field); },
            [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                MarkerRef& ref = object<MarkerRef>(i);
                map::Marker& m = markerOf(ref);
                const double value = pascal::toFloat(v);
                if (!map::validPosition(field == &map::Marker::latitude ? value : 0, field == &map::Marker::longitude ? value : 0))
                    throw pascal::ScriptError("The coordinate is outside the map", "EInvalidOperation");
                m.*field = value;
                ref.map->Model().changed();
            });
    for (auto [name, field] : {std::pair{u"Draggable", &map::Marker::draggable}, std::pair{u"Visible", &map::Marker::visible}})
        marker.addProperty(
            name, u"Boolean", [field = field](void* i, const ClassInfo*, const std::u16string&) { return Value::boolean(markerOf(object<MarkerRef>(i)).*field); },
            [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                MarkerRef& ref = object<MarkerRef>(i);
                markerOf(ref).*field = pascal::toBool(v);
                ref.map->Model().changed();
            });
    marker.addProperty(
        u"Title", u"string", [](void* i, const ClassInfo*, const std::u16string&) { return Value::str(markerOf(object<MarkerRef>(i)).title.toStdU16String()); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            MarkerRef& ref = object<MarkerRef>(i);
            markerOf(ref).title = QString::fromStdU16String(pascal::toStr(v));
            ref.map->Model().changed();
        });

    ClassInfo& markers = engine.addClass(u"TMarkers", u"TObject");
    markers.destroy = [](void*) {};
    markers.addMethod(u"function Add(Latitude, Longitude: Double): TMarker", [](CallContext& c) {
        TdbMap& map = mapOf(object<MarkersRef>(c.instance).map);
        const int index = map.AddMarker(real(c, 0), real(c, 1), -1, QString());
        if (index < 0)
            throw pascal::ScriptError("The position is outside the map", "EInvalidOperation");
        return markerValue(c.engine, map, index);
    });
    markers.addMethod(u"procedure Clear", [](CallContext& c) {
        mapOf(object<MarkersRef>(c.instance).map).ClearMarkers();
        return Value();
    });
    markers.addMethod(u"procedure Delete(Index: Integer)", [](CallContext& c) {
        TdbMap& map = mapOf(object<MarkersRef>(c.instance).map);
        if (!map.Model().removeMarker(int(integer(c, 0))))
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(integer(c, 0)) + ")", "EListError");
        return Value();
    });
    markers.addProperty(u"Count", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) {
        return Value::integer(mapOf(object<MarkersRef>(i).map).MarkerCount());
    });
    markers.addDefaultProperty(u"Items", {u"Integer"}, u"TMarker", [](CallContext& c) {
        TdbMap& map = mapOf(object<MarkersRef>(c.instance).map);
        const int index = int(integer(c, 0));
        if (!map.Model().hasMarker(index))
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
        return markerValue(c.engine, map, index);
    });
}

void registerMapMembers(pascal::Engine& engine)
{
    ClassInfo* cls = scriptClass(engine, u"TdbMap");
    if (!cls)
        return;
    cls->addProperty(u"Markers", u"TMarkers", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        return newObject(engine, u"TMARKERS", std::make_shared<MarkersRef>(MarkersRef{&self<TdbMap>(i)}));
    });
    cls->addProperty(
        u"FormMarkerName", u"string",
        [](void* i, const ClassInfo*, const std::u16string&) { return Value::str(self<TdbMap>(i).FormMarker().toStdU16String()); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            self<TdbMap>(i).SetFormMarker(QString::fromStdU16String(pascal::toStr(v)));
        });
    cls->addMethod(u"function DeleteMapMarker(Id: Integer): Boolean", [](CallContext& c) {
        return Value::boolean(self<TdbMap>(c.instance).Model().removeMarker(int(integer(c, 0))));
    });
    cls->addMethod(u"function OpenMarkerInfoWindowHtml(Id: Integer; HtmlText: String): Boolean", [](CallContext& c) {
        TdbMap& map = self<TdbMap>(c.instance);
        const int index = int(integer(c, 0));
        map.OpenMarkerInfoWindowHtml(index, text(c, 1));
        return Value::boolean(map.Model().hasMarker(index));
    });
    cls->addMethod(u"function CloseMarkerInfoWindowHtml(Id: Integer): Boolean", [](CallContext& c) {
        TdbMap& map = self<TdbMap>(c.instance);
        const int index = int(integer(c, 0));
        map.CloseMarkerInfoWindowHtml(index);
        return Value::boolean(map.Model().hasMarker(index));
    });
    cls->addMethod(u"procedure CloseAllMarkersInfoWindow", [](CallContext& c) {
        self<TdbMap>(c.instance).CloseAllMarkersInfoWindow();
        return Value();
    });
    cls->addMethod(u"function MapPanTo(Latitude, Longitude: Double): Boolean", [](CallContext& c) {
        if (!map::validPosition(real(c, 0), real(c, 1)))
            return Value::boolean(false);
        self<TdbMap>(c.instance).MapPanTo(real(c, 0), real(c, 1));
        return Value::boolean(true);
    });
    cls->addMethod(u"function Distance(la1, lo1, la2, lo2: double): Double", [](CallContext& c) {
        return Value::real(map::distanceMetres({real(c, 0), real(c, 1)}, {real(c, 2), real(c, 3)}));
    });
    cls->addMethod(u"function ClearPolylines: Boolean", [](CallContext& c) {
        map::MapModel& model = self<TdbMap>(c.instance).Model();
        model.polylines().clear();
        model.changed();
        return Value::boolean(true);
    });
    cls->addMethod(u"function ClearPolygons: Boolean", [](CallContext& c) {
        map::MapModel& model = self<TdbMap>(c.instance).Model();
        model.polygons().clear();
        model.changed();
        return Value::boolean(true);
    });
    cls->addProperty(
        u"Zoom", u"Integer", [](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(self<TdbMap>(i).ZoomLevel()); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) { self<TdbMap>(i).SetZoomLevel(int(pascal::toInt(v))); });
}

// A geocoding request as scripts fill it and read its answer.
struct Geocoding {
    QString address;
    double latitude = 0;
    double longitude = 0;
    map::GeocodeResult result;
};

Value statusValue(map::GeocodeStatus status) { return Value::integer(static_cast<int>(status)); }

void registerGeocodingClasses(pascal::Engine& engine)
{
    for (const bool reverse : {false, true}) {
        ClassInfo& cls = engine.addClass(reverse ? u"TWebGMapsReverseGeocoding" : u"TWebGMapsGeocoding", u"TObject");
        cls.destroy = [](void*) {};
        cls.addConstructor(u"constructor Create(AOwner:TComponent)", [](CallContext& c) {
            auto request = std::make_shared<Geocoding>();
            return Value::object(c.engine.handles().add(request.get(), c.cls, std::shared_ptr<void>(request, request.get())));
        });
        cls.addProperty(
            u"Address", u"string", [](void* i, const ClassInfo*, const std::u16string&) { return Value::str(object<Geocoding>(i).address.toStdU16String()); },
            [](void* i, const ClassInfo*, const std::u16string&, const Value& v) { object<Geocoding>(i).address = QString::fromStdU16String(pascal::toStr(v)); });
        for (auto [name, field] : {std::pair{u"Latitude", &Geocoding::latitude}, std::pair{u"Longitude", &Geocoding::longitude}})
            cls.addProperty(
                name, u"Double", [field = field](void* i, const ClassInfo*, const std::u16string&) { return Value::real(object<Geocoding>(i).*field); },
                [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) { object<Geocoding>(i).*field = pascal::toFloat(v); });
        for (auto [name, field] : {std::pair{u"ResultLatitude", &map::GeocodeResult::latitude}, std::pair{u"ResultLongitude", &map::GeocodeResult::longitude}})
            cls.addProperty(name, u"Double", [field = field](void* i, const ClassInfo*, const std::u16string&) {
                return Value::real(object<Geocoding>(i).result.*field);
            });
        for (auto [name, field] : {std::pair{u"ResultAddress", &map::GeocodeResult::formattedAddress},
                                   std::pair{u"ResultStreet", &map::GeocodeResult::street},
                                   std::pair{u"ResultStreetNumber", &map::GeocodeResult::houseNumber},
                                   std::pair{u"ResultCity", &map::GeocodeResult::city},
                                   std::pair{u"ResultPostalCode", &map::GeocodeResult::postalCode},
                                   std::pair{u"ResultRegion", &map::GeocodeResult::region},
                                   std::pair{u"ResultCountry", &map::GeocodeResult::country},
                                   std::pair{u"ResultCountryCode", &map::GeocodeResult::countryCode}})
            cls.addProperty(name, u"string", [field = field](void* i, const ClassInfo*, const std::u16string&) {
                return Value::str((object<Geocoding>(i).result.*field).toStdU16String());
            });
        if (reverse)
            cls.addMethod(u"function LaunchReverseGeocoding: TGeocodingResult", [](CallContext& c) {
                Geocoding& g = object<Geocoding>(c.instance);
                g.result = map::Geocoder().reverse(g.latitude, g.longitude);
                return statusValue(g.result.status);
            });
        else
            cls.addMethod(u"function LaunchGeocoding: TGeocodingResult", [](CallContext& c) {
                Geocoding& g = object<Geocoding>(c.instance);
                g.result = map::Geocoder().geocode(g.address);
                return statusValue(g.result.status);
            });
    }
}

} // namespace

void registerMapClasses(pascal::Engine& engine)
{
    registerMarkerClasses(engine);
    registerMapMembers(engine);
    registerGeocodingClasses(engine);
}

} // namespace zentra
