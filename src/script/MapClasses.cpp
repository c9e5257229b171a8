#include "script/MapClasses.h"

#include "platform/map/GeoImage.h"
#include "platform/map/Geocoder.h"
#include "platform/rtl/PathLookup.h"
#include "platform/vcl/Graphics.h"
#include "script/ControlMemberHelpers.h"
#include "script/MapScriptObjects.h"
#include "script/ScriptBridge.h"
#include "script/functions/FunctionFamilies.h"

#include <QFileInfo>

namespace zentra {

namespace {

using controls::TdbMap;
using functions::integer;
using functions::real;
using functions::text;
using pascal::CallContext;
using pascal::ClassInfo;
using pascal::Value;
using namespace mapscript;

// The marker list of a map, and one marker of it by index. They refer to the
// map weakly: a script holding them after the form is gone gets an error.
struct MarkersRef {
    QPointer<TdbMap> map;
};
struct MarkerRef {
    QPointer<TdbMap> map;
    int index = -1;
};

map::Marker& markerOf(const MarkerRef& ref)
{
    TdbMap& map = mapOf(ref.map);
    if (!map.Model().hasMarker(ref.index))
        throw pascal::ScriptError("List index out of bounds (" + std::to_string(ref.index) + ")", "EListError");
    return map.Model().marker(ref.index);
}

Value markerValue(pascal::Engine& engine, TdbMap& map, int index)
{
    return newObject(engine, u"TMARKER", std::make_shared<MarkerRef>(MarkerRef{&map, index}));
}

// The map's options (TMapOptions) are a view of the map's own members; a
// TLocation is a position held by a map (its CurrentLocation) or by a TBounds.
struct MapOptionsRef {
    QPointer<TdbMap> map;
};
struct LocationRef {
    std::function<map::LatLng&()> at;
};
struct BoundsRef {
    std::shared_ptr<map::Bounds> box;
};

Value locationValue(pascal::Engine& engine, std::function<map::LatLng&()> at)
{
    return newObject(engine, u"TLOCATION", std::make_shared<LocationRef>(LocationRef{std::move(at)}));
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

    marker.addProperty(
        u"IconColor", u"TMarkerIconColor",
        [](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(int(markerOf(object<MarkerRef>(i)).iconColor)); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            MarkerRef& ref = object<MarkerRef>(i);
            markerOf(ref).iconColor = map::IconColor(std::clamp<int64_t>(pascal::toInt(v), 0, 4));
            ref.map->Model().changed();
        });
    marker.addProperty(u"MapLabel", u"TMapLabel", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        const MarkerRef& ref = object<MarkerRef>(i);
        markerOf(ref);
        return newObject(engine, u"TMAPLABEL", std::make_shared<MarkerRef>(ref));
    });

    // The label of a marker; a change shows at once.
    ClassInfo& label = engine.addClass(u"TMapLabel", u"TObject");
    label.destroy = [](void*) {};
    label.addProperty(
        u"Text", u"string", [](void* i, const ClassInfo*, const std::u16string&) { return Value::str(markerOf(object<MarkerRef>(i)).label.text.toStdU16String()); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            MarkerRef& ref = object<MarkerRef>(i);
            markerOf(ref).label.text = QString::fromStdU16String(pascal::toStr(v));
            ref.map->Model().changed();
        });
    for (auto [name, type, field] : {std::tuple{u"Color", u"TColor", &map::MapLabel::color}, std::tuple{u"FontColor", u"TColor", &map::MapLabel::fontColor},
                                     std::tuple{u"OffsetLeft", u"Integer", &map::MapLabel::offsetLeft},
                                     std::tuple{u"OffsetTop", u"Integer", &map::MapLabel::offsetTop}})
        label.addProperty(
            name, type, [field = field](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(markerOf(object<MarkerRef>(i)).label.*field); },
            [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                MarkerRef& ref = object<MarkerRef>(i);
                markerOf(ref).label.*field = int(pascal::toInt(v));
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
    markers.addMethod(u"function Bounds: TBounds", [](CallContext& c) {
        const auto box = mapOf(object<MarkersRef>(c.instance).map).Model().markerBounds();
        return boundsValue(c.engine, box.value_or(map::Bounds{}));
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

void registerOptionClasses(pascal::Engine& engine)
{
    ClassInfo& options = engine.addClass(u"TMapOptions", u"TObject");
    options.destroy = [](void*) {};
    const vcl::ClassInfo& info = TdbMap::staticClassInfo();
    for (const char* name : {"DefaultLatitude", "DefaultLongitude", "DefaultToCurrentLocation", "DisableDoubleClickZoom",
                             "DisablePOI", "Draggable", "EnableKeyboard", "Language", "MapType", "ScrollWheel",
                             "ShowBicycling", "ShowTraffic", "ZoomMap"}) {
        const vcl::PropertyInfo* property = info.findProperty(QString::fromLatin1(name));
        if (!property)
            continue;
        const bool isBool = property->kind == vcl::PropKind::Boolean;
        const bool isReal = property->kind == vcl::PropKind::Float;
        options.addProperty(
            pascal::ascii(name), property->typeName.toStdU16String(),
            [property, isBool, isReal](void* i, const ClassInfo*, const std::u16string&) {
                const QVariant value = property->get(&mapOf(object<MapOptionsRef>(i).map));
                return isBool ? Value::boolean(value.toBool()) : isReal ? Value::real(value.toDouble()) : Value::integer(value.toInt());
            },
            [property, isBool, isReal](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                TdbMap& map = mapOf(object<MapOptionsRef>(i).map);
                property->set(&map, isBool ? QVariant(pascal::toBool(v)) : isReal ? QVariant(pascal::toFloat(v)) : QVariant(int(pascal::toInt(v))));
                map.ApplyOptions();
            });
    }

    ClassInfo& location = engine.addClass(u"TLocation", u"TObject");
    location.destroy = [](void*) {};
    for (auto [name, field] : {std::pair{u"Latitude", &map::LatLng::latitude}, std::pair{u"Longitude", &map::LatLng::longitude}})
        location.addProperty(
            name, u"Double", [field = field](void* i, const ClassInfo*, const std::u16string&) { return Value::real(object<LocationRef>(i).at().*field); },
            [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) { object<LocationRef>(i).at().*field = pascal::toFloat(v); });

    ClassInfo& bounds = engine.addClass(u"TBounds", u"TObject");
    bounds.destroy = [](void*) {};
    bounds.addConstructor(u"constructor Create", [](CallContext& c) { return boundsValue(c.engine, map::Bounds{}); });
    for (auto [name, corner] : {std::pair{u"NorthEast", &map::Bounds::northEast}, std::pair{u"SouthWest", &map::Bounds::southWest}})
        bounds.addProperty(name, u"TLocation", [&engine, corner = corner](void* i, const ClassInfo*, const std::u16string&) {
            std::shared_ptr<map::Bounds> box = object<BoundsRef>(i).box;
            return locationValue(engine, [box, corner] () -> map::LatLng& { return (*box).*corner; });
        });
}

// The files and views a map reads and writes: positions and pixels, the
// picture of the map, GPS routes, POI files, the computer's position.
void registerViewMembers(pascal::Engine& engine, ScriptBridge& bridge, ClassInfo& cls)
{
    cls.addProperty(u"MapOptions", u"TMapOptions", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        return newObject(engine, u"TMAPOPTIONS", std::make_shared<MapOptionsRef>(MapOptionsRef{&self<TdbMap>(i)}));
    });
    cls.addProperty(u"CurrentLocation", u"TLocation", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        return locationValue(engine, [map = QPointer<TdbMap>(&self<TdbMap>(i))]() -> map::LatLng& { return mapOf(map).CurrentLocation; });
    });
    cls.addMethod(u"function MapZoomTo(Bounds: TBounds): Boolean", [](CallContext& c) {
        const pascal::Value& arg = c.args[0];
        const ClassInfo* type = arg.type == pascal::VT::Object ? c.engine.handles().classOf(uint32_t(arg.i)) : nullptr;
        if (!type || type->key != u"TBOUNDS")
            return Value::boolean(false);
        const map::Bounds& box = *static_cast<BoundsRef*>(c.engine.handles().instance(uint32_t(arg.i)))->box;
        if (!map::validPosition(box.southWest.latitude, box.southWest.longitude) || !map::validPosition(box.northEast.latitude, box.northEast.longitude))
            return Value::boolean(false);
        self<TdbMap>(c.instance).MapZoomTo(box);
        return Value::boolean(true);
    });
    cls.addMethod(u"function XYToLonLat(X, Y: Integer; var Lon, Lat: Double): Boolean", [](CallContext& c) {
        double longitude = 0;
        double latitude = 0;
        if (!self<TdbMap>(c.instance).XYToLonLat(int(integer(c, 0)), int(integer(c, 1)), longitude, latitude))
            return Value::boolean(false);
        c.args[2] = Value::real(longitude);
        c.args[3] = Value::real(latitude);
        return Value::boolean(true);
    });
    cls.addMethod(u"function LonLatToXY(Lon, Lat: Double; var X, Y: Integer): Boolean", [](CallContext& c) {
        int x = 0;
        int y = 0;
        if (!self<TdbMap>(c.instance).LonLatToXY(real(c, 0), real(c, 1), x, y))
            return Value::boolean(false);
        c.args[2] = Value::integer(x);
        c.args[3] = Value::integer(y);
        return Value::boolean(true);
    });
    cls.addMethod(u"function MapPanBy(X, Y: Integer): Boolean", [](CallContext& c) {
        self<TdbMap>(c.instance).MapPanBy(int(integer(c, 0)), int(integer(c, 1)));
        return Value::boolean(true);
    });
    // The picture of the map as a TPicture the script saves (SaveToFile
    // chooses the format by the file's extension) and frees.
    cls.addMethod(u"function ScreenShot(ImgType: TImgType): TPicture", [&bridge](CallContext& c) {
        const QImage image = self<TdbMap>(c.instance).ScreenShot();
        if (image.isNull())
            throw pascal::ScriptError("The map is not shown, so there is no picture of it", "EInvalidOperation");
        auto* picture = new vcl::TPicture;
        picture->SetImage(image);
        picture->setProperty(kCreatedByScript, true);
        return bridge.objectValue(picture);
    });
    cls.addMethod(u"function GetCurrentLocation: Boolean", [](CallContext& c) {
        return Value::boolean(self<TdbMap>(c.instance).GetCurrentLocation());
    });
    cls.addMethod(u"function LoadGPSRoute(Filename: string; AColor: TColor = $0000FF; AWidth: integer = 2; ZoomToRoute: boolean = false): string",
                  [](CallContext& c) {
                      const map::GpxRoute route = self<TdbMap>(c.instance).LoadGPSRoute(text(c, 0), int(integer(c, 1)), int(integer(c, 2)), pascal::toBool(c.args[3]));
                      if (!route.error.isEmpty())
                          throw pascal::ScriptError(route.error.toStdString(), "EInOutError");
                      return Value::str(route.name.toStdU16String());
                  });
    cls.addMethod(u"procedure LoadMarkersFromPoi(PoiFile: string; MarkerColor: TMarkerIconColor = 1)", [](CallContext& c) {
        const QString error = self<TdbMap>(c.instance).LoadMarkersFromPoi(text(c, 0), map::IconColor(std::clamp<int64_t>(integer(c, 1), 0, 4)));
        if (!error.isEmpty())
            throw pascal::ScriptError(error.toStdString(), "EInOutError");
        return Value();
    });
    cls.addMethod(u"procedure SaveMarkersToPoi(PoiFile: string)", [](CallContext& c) {
        const QString error = self<TdbMap>(c.instance).SaveMarkersToPoi(text(c, 0));
        if (!error.isEmpty())
            throw pascal::ScriptError(error.toStdString(), "EInOutError");
        return Value();
    });
    cls.addMethod(u"procedure SwitchToStreetView", [](CallContext& c) {
        self<TdbMap>(c.instance).SwitchToStreetView();
        return Value();
    });
    // The map is the only view there is.
    cls.addMethod(u"procedure SwitchToMap", [](CallContext&) { return Value(); });
    // Sign-in values of commercial map services: kept for the scripts that
    // set them; the open map needs none.
    for (const char* name : {"APIChannel", "APIClientID", "APISignature", "APIClientAuthURL"})
        cls.addProperty(
            pascal::ascii(name), u"string",
            [name](void* i, const ClassInfo*, const std::u16string&) { return Value::str(self<TdbMap>(i).property(name).toString().toStdU16String()); },
            [name](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                self<TdbMap>(i).setProperty(name, QString::fromStdU16String(pascal::toStr(v)));
            });
    cls.addMethod(u"function Launch: Boolean", [](CallContext& c) {
        return Value::boolean(self<TdbMap>(c.instance).CreateView() != nullptr);
    });
}

void registerMapMembers(pascal::Engine& engine, ScriptBridge& bridge)
{
    ClassInfo* cls = scriptClass(engine, u"TdbMap");
    if (!cls)
        return;
    registerShapeMembers(engine, *cls);
    registerViewMembers(engine, bridge, *cls);
    cls->addProperty(u"Markers", u"TMarkers", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        return newObject(engine, u"TMARKERS", std::make_shared<MarkersRef>(MarkersRef{&self<TdbMap>(i)}));
    });
    cls->addProperty(
        u"FormMarkerName", u"string",
        [](void* i, const ClassInfo*, const std::u16string&) { return Value::str(self<TdbMap>(i).FormMarker().toStdU16String()); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            self<TdbMap>(i).SetFormMarker(QString::fromStdU16String(pascal::toStr(v)));
        });
    cls->addMethod(u"function AddGeoImage(FileName: string; Title: string = ''; Width: integer = -1; Height: integer = -1; "
                   u"ZoomWidth: integer = -1; ZoomHeight: integer = -1): TMarker",
                   [](CallContext& c) {
                       const QString fileName = QString::fromStdString(rtl::findPathIgnoringCase(pascal::toStr(c.args[0])));
                       const map::GeoImage image = map::readGeoImage(fileName, int(integer(c, 2)), int(integer(c, 3)),
                                                                     int(integer(c, 4)), int(integer(c, 5)));
                       if (!image.error.isEmpty())
                           throw pascal::ScriptError(image.error.toStdString(), "EInOutError");
                       TdbMap& map = self<TdbMap>(c.instance);
                       const QString title = text(c, 1).isEmpty() ? QFileInfo(fileName).fileName() : text(c, 1);
                       const int index = map.AddMarker(image.position.latitude, image.position.longitude, -1, title);
                       if (index < 0)
                           throw pascal::ScriptError("The position is outside the map", "EInvalidOperation");
                       map.Model().marker(index).picture = image.picture;
                       map.Model().changed();
                       return markerValue(c.engine, map, index);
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

namespace mapscript {

pascal::Value boundsValue(pascal::Engine& engine, const map::Bounds& box)
{
    return newObject(engine, u"TBOUNDS", std::make_shared<BoundsRef>(BoundsRef{std::make_shared<map::Bounds>(box)}));
}

pascal::Value boundsOfValue(pascal::Engine& engine, const QList<map::LatLng>& points)
{
    return boundsValue(engine, map::boundsOf(points).value_or(map::Bounds{}));
}

} // namespace mapscript

void registerMapClasses(pascal::Engine& engine, ScriptBridge& bridge)
{
    registerMarkerClasses(engine);
    registerShapeClasses(engine);
    registerOptionClasses(engine);
    registerMapMembers(engine, bridge);
    registerGeocodingClasses(engine);
}

} // namespace zentra
