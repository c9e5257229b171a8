#include "controls/TdbMap.h"

#include "controls/ControlEnums.h"
#include "platform/vcl/ClassBuilder.h"

namespace zentra::controls {

TdbMap::TdbMap(vcl::TComponent* owner) : vcl::TWinControl(owner)
{
}

const vcl::ClassInfo& TdbMap::staticClassInfo()
{
    registerControlEnums();
    using T = TdbMap;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbMap", &vcl::TWinControl::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbFieldLatitude)
        ZENTRA_PROPERTY(T, dbFieldLongitude)
        ZENTRA_PROPERTY(T, APIKey)
        ZENTRA_PROPERTY(T, FormMarker)
        ZENTRA_PROPERTY(T, MarkerInfoHTML)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, DefaultLatitude)
        ZENTRA_PROPERTY(T, DefaultLongitude)
        ZENTRA_PROPERTY(T, DefaultToCurrentLocation)
        ZENTRA_PROPERTY(T, DisableDoubleClickZoom)
        ZENTRA_PROPERTY(T, DisableMenu)
        ZENTRA_PROPERTY(T, DisablePOI)
        ZENTRA_PROPERTY(T, Draggable)
        ZENTRA_PROPERTY(T, EnableKeyboard)
        .enumeration("Language", "TMapLanguage", &T::Language, &T::SetLanguage)
        .enumeration("MapType", "TMapType", &T::MapType, &T::SetMapType)
        ZENTRA_PROPERTY(T, MarkersDraggable)
        ZENTRA_PROPERTY(T, ScrollWheel)
        ZENTRA_PROPERTY(T, ShowBicycling)
        ZENTRA_PROPERTY(T, ShowTraffic)
        ZENTRA_PROPERTY(T, ZoomMap)
        ZENTRA_PROPERTY(T, ManyMarkers)
        ZENTRA_PROPERTY(T, dbOnMapClick)
        ZENTRA_PROPERTY(T, dbOnMapDblClick)
        ZENTRA_PROPERTY(T, dbOnMapMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMapMouseExit)
        ZENTRA_PROPERTY(T, dbOnMapMouseMove)
        ZENTRA_PROPERTY(T, dbOnMapMove)
        ZENTRA_PROPERTY(T, dbOnMapMoveEnd)
        ZENTRA_PROPERTY(T, dbOnMapMoveStart)
        ZENTRA_PROPERTY(T, dbOnMapTypeChange)
        ZENTRA_PROPERTY(T, dbOnMapZoomChange)
        ZENTRA_PROPERTY(T, dbOnMarkerClick)
        ZENTRA_PROPERTY(T, dbOnMarkerDblClick)
        ZENTRA_PROPERTY(T, dbOnMarkerDrag)
        ZENTRA_PROPERTY(T, dbOnMarkerDragEnd)
        ZENTRA_PROPERTY(T, dbOnMarkerDragStart)
        ZENTRA_PROPERTY(T, dbOnMarkerInfoWindowCloseClick)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseDown)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseExit)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseUp)
        ZENTRA_PROPERTY(T, dbOnMarkerZoomIn)
        ZENTRA_PROPERTY(T, dbOnMarkerZoomOut)
        ZENTRA_PROPERTY(T, dbOnStreetViewChange)
        ZENTRA_PROPERTY(T, dbOnStreetViewMove)
        ZENTRA_PROPERTY(T, dbOnWebGMapsError)
        ZENTRA_PROPERTY(T, dbOnPolylineClick)
        ZENTRA_PROPERTY(T, dbOnPolylineDblClick)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseDown)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseEnter)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseExit)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseUp)
        ZENTRA_PROPERTY(T, dbOnPolylineChanged)
        ZENTRA_PROPERTY(T, dbOnPolygonClick)
        ZENTRA_PROPERTY(T, dbOnPolygonDblClick)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseDown)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseEnter)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseExit)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseUp)
        ZENTRA_PROPERTY(T, dbOnPolygonChanged)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
