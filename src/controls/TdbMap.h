#pragma once
// The map bound to the latitude and longitude columns of a table. The
// markers, shapes and labels live in a MapModel; the view that draws them
// (the web map the program installs) is made the first time the map is shown, so loading forms stays fast
// and the marker rules work without a screen. The map's menu (set and delete
// markers), its information windows and the loading and saving of child
// markers are here; the marker form is opened through a hook the form layer
// installs.
#include "controls/DbMembers.h"
#include "platform/map/MapDisplay.h"
#include "platform/map/MapModel.h"
#include "platform/map/RouteFiles.h"
#include "platform/vcl/WinControl.h"

#include <QImage>
#include <QJsonObject>
#include <QPointer>

#include <functional>

class QMenu;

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
    ~TdbMap() override;

    TMapType MapType() const { return TMapType(m_model.mapType()); }
    void SetMapType(TMapType type);

    map::MapModel& Model() { return m_model; }
    const map::MapModel& Model() const { return m_model; }
    int MarkerCount() const { return m_model.markerCount(); }
    void ClearMarkers() { m_model.clearMarkers(); }
    // Adds a marker at that position, draggable when MarkersDraggable is
    // set; answers its index. A position off the earth's grid adds nothing
    // and answers -1.
    int AddMarker(double latitude, double longitude, int dbIdMarker, const QString& title);

    // Columns the markers carry and the marker form's controls that edit
    // them (filled by FindMarkerFields of the form layer).
    QStringList MarkerFields;
    QStringList MarkerComponents;

    // Loads the markers of one record from dbTable (many markers).
    void ShowChildMarkers(const QString& foreignKey, int parentId);
    // Stores the markers of one record: new ones inserted, deleted ones
    // removed, moved or edited ones updated; then every view of dbTable is
    // refreshed. False when the INSERT or DELETE failed.
    bool SaveChildMarkers(const QString& foreignKey, int parentId);

    // The information window of a marker from MarkerInfoHTML.
    QString MarkerInfoWindowHtml(int marker) const;

    // The view: pan, zoom and information windows (kept in the model when
    // the map is not shown yet).
    void MapPanTo(double latitude, double longitude);
    void MapZoomTo(const map::Bounds& bounds);
    void ZoomToMarkers();
    int ZoomLevel() const { return m_model.zoom(); }
    void SetZoomLevel(int zoom);
    void OpenMarkerInfoWindowHtml(int marker, const QString& html);
    void CloseMarkerInfoWindowHtml(int marker);
    void CloseAllMarkersInfoWindow();
    // Shows the view after a marker list was filled: one marker is panned
    // to (the zoom capped at 16), more are fitted into the view.
    void ShowMarkers();
    // Moves the map by pixels.
    void MapPanBy(int x, int y);

    // The options the view is made with; ApplyOptions gives a shown map the
    // current ones (map type, dragging, keyboard, wheel, double-click zoom).
    map::MapViewOptions ViewOptions() const;
    void ApplyOptions();

    // Between pixels of the map's area and positions, for the centre and
    // zoom level shown. False for a position off the earth's grid.
    bool XYToLonLat(int x, int y, double& longitude, double& latitude) const;
    bool LonLatToXY(double longitude, double latitude, int& x, int& y) const;

    // The map as drawn now; an empty image before the map is shown.
    QImage ScreenShot() const;

    // The position the computer's positioning service last gave (or the
    // script set).
    map::LatLng CurrentLocation;
    // Asks the positioning service (three seconds at most); false when there
    // is none or it gives no position.
    bool GetCurrentLocation();

    // Draws the route of a GPX file as a polyline of that colour and width;
    // the answer carries the route's name, or why the file was not drawn.
    map::GpxRoute LoadGPSRoute(const QString& fileName, int color, int width, bool zoomToRoute);
    // Adds a marker per point of a POI file / writes the markers to one;
    // answers why not, empty when done.
    QString LoadMarkersFromPoi(const QString& fileName, map::IconColor color);
    QString SaveMarkersToPoi(const QString& fileName) const;

    // No open service offers street-level pictures: says so and reports the
    // map error etStreetViewUnknownError.
    void SwitchToStreetView();

    // The menu's commands, at the point and marker of the last right click.
    void SetMarker();
    // Asks for an address, geocodes it and sets a marker there.
    void SetMarkerAtAddress();
    bool SetMarkerAtAddress(const QString& address);
    void DeleteMarker();
    double RightClickLatitude() const { return FRightClickLatitude; }
    double RightClickLongitude() const { return FRightClickLongitude; }
    int RightClickIdMarker() const { return FRightClickIdMarker; }

    // A user action on the map page, by the page's name for it: turned into
    // the map event with its values, passed to the script, then handled.
    void PageEvent(const QString& event, const QJsonObject& data);
    // The map's own reaction to one of its events, after the script's
    // procedure (handler is the host's handler name, "OnDefaultMapClick").
    void FollowUp(const QString& handler, const QVariantList& args);

    // The view, made on first show (or by CreateView); null before, and
    // when the program installed no map view.
    map::MapDisplay* View() const { return m_view; }
    map::MapDisplay* CreateView();

    // Where the loader sends the map's events ("MapClick", ...) with their values.
    std::function<void(TdbMap* sender, const QString& event, QVariantList& args)> OnMapEvent;

    // Opens the marker form of FormMarker for a marker; true when the user
    // confirmed. Installed by the form layer; without it nothing opens.
    using MarkerFormEditor = std::function<bool(TdbMap& map, int marker, bool asNewRecord)>;
    static void SetMarkerFormEditor(MarkerFormEditor editor);
    bool ShowMarkerForm(int marker, bool asNewRecord);
    // Refreshes every view of a table after the markers were stored (FillDictionaries).
    static void SetTableSavedHook(std::function<void(const QString& table)> hook);

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    QWidget* formWidget() const;
    void popupMenu(bool onMarker);
    void routeEvent(const QString& event, QVariantList args);
    void mapLoaded();

    map::MapModel m_model;
    map::MapDisplay* m_view = nullptr;
    QMenu* m_menu = nullptr;
    bool m_tilesWarned = false;
    double FRightClickLatitude = 0;
    double FRightClickLongitude = 0;
    int FRightClickIdMarker = -1;
};

} // namespace zentra::controls
