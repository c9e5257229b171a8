#pragma once
// The map bound to the latitude and longitude columns of a table. This class
// carries the map's settings and marker list; the map view itself comes from
// the map component.
#include "controls/DbMembers.h"
#include "platform/vcl/WinControl.h"

namespace zentra::controls {

enum TMapType { mtDefault, mtSatellite, mtHybrid, mtTerrain };

class TdbMap : public vcl::TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbMap(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbFieldLatitude)
    ZENTRA_TEXT_MEMBER(dbFieldLongitude)
    ZENTRA_TEXT_MEMBER(APIKey)
    ZENTRA_TEXT_MEMBER(FormMarker)
    ZENTRA_TEXT_MEMBER(MarkerInfoHTML)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_VALUE_MEMBER(double, DefaultLatitude, 0)
    ZENTRA_VALUE_MEMBER(double, DefaultLongitude, 0)
    ZENTRA_VALUE_MEMBER(bool, DefaultToCurrentLocation, false)
    ZENTRA_VALUE_MEMBER(bool, DisableDoubleClickZoom, true)
    ZENTRA_VALUE_MEMBER(bool, DisableMenu, false)
    ZENTRA_VALUE_MEMBER(bool, DisablePOI, false)
    ZENTRA_VALUE_MEMBER(bool, Draggable, true)
    ZENTRA_VALUE_MEMBER(bool, EnableKeyboard, true)
    ZENTRA_VALUE_MEMBER(int, Language, 0)
    ZENTRA_VALUE_MEMBER(bool, MarkersDraggable, false)
    ZENTRA_VALUE_MEMBER(bool, ScrollWheel, true)
    ZENTRA_VALUE_MEMBER(bool, ShowBicycling, false)
    ZENTRA_VALUE_MEMBER(bool, ShowTraffic, false)
    ZENTRA_VALUE_MEMBER(int, ZoomMap, 10)
    ZENTRA_VALUE_MEMBER(bool, ManyMarkers, false)
    ZENTRA_TEXT_MEMBER(dbOnMapClick)
    ZENTRA_TEXT_MEMBER(dbOnMapDblClick)
    ZENTRA_TEXT_MEMBER(dbOnMapMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnMapMouseExit)
    ZENTRA_TEXT_MEMBER(dbOnMapMouseMove)
    ZENTRA_TEXT_MEMBER(dbOnMapMove)
    ZENTRA_TEXT_MEMBER(dbOnMapMoveEnd)
    ZENTRA_TEXT_MEMBER(dbOnMapMoveStart)
    ZENTRA_TEXT_MEMBER(dbOnMapTypeChange)
    ZENTRA_TEXT_MEMBER(dbOnMapZoomChange)
    ZENTRA_TEXT_MEMBER(dbOnMarkerClick)
    ZENTRA_TEXT_MEMBER(dbOnMarkerDblClick)
    ZENTRA_TEXT_MEMBER(dbOnMarkerDrag)
    ZENTRA_TEXT_MEMBER(dbOnMarkerDragEnd)
    ZENTRA_TEXT_MEMBER(dbOnMarkerDragStart)
    ZENTRA_TEXT_MEMBER(dbOnMarkerInfoWindowCloseClick)
    ZENTRA_TEXT_MEMBER(dbOnMarkerMouseDown)
    ZENTRA_TEXT_MEMBER(dbOnMarkerMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnMarkerMouseExit)
    ZENTRA_TEXT_MEMBER(dbOnMarkerMouseUp)
    ZENTRA_TEXT_MEMBER(dbOnMarkerZoomIn)
    ZENTRA_TEXT_MEMBER(dbOnMarkerZoomOut)
    ZENTRA_TEXT_MEMBER(dbOnStreetViewChange)
    ZENTRA_TEXT_MEMBER(dbOnStreetViewMove)
    ZENTRA_TEXT_MEMBER(dbOnWebGMapsError)
    ZENTRA_TEXT_MEMBER(dbOnPolylineClick)
    ZENTRA_TEXT_MEMBER(dbOnPolylineDblClick)
    ZENTRA_TEXT_MEMBER(dbOnPolylineMouseDown)
    ZENTRA_TEXT_MEMBER(dbOnPolylineMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnPolylineMouseExit)
    ZENTRA_TEXT_MEMBER(dbOnPolylineMouseUp)
    ZENTRA_TEXT_MEMBER(dbOnPolylineChanged)
    ZENTRA_TEXT_MEMBER(dbOnPolygonClick)
    ZENTRA_TEXT_MEMBER(dbOnPolygonDblClick)
    ZENTRA_TEXT_MEMBER(dbOnPolygonMouseDown)
    ZENTRA_TEXT_MEMBER(dbOnPolygonMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnPolygonMouseExit)
    ZENTRA_TEXT_MEMBER(dbOnPolygonMouseUp)
    ZENTRA_TEXT_MEMBER(dbOnPolygonChanged)
public:
    TMapType MapType() const { return m_mapType; }
    void SetMapType(TMapType type) { m_mapType = type; }
    int MarkerCount() const { return m_markerCount; }
    void ClearMarkers() { m_markerCount = 0; }

private:
    TMapType m_mapType = mtDefault;
    int m_markerCount = 0;
};

} // namespace zentra::controls
