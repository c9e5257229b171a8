#pragma once
// What a map control asks of the view that draws its MapModel: pan, zoom,
// information windows, and the user's actions reported back. The web view
// (MapView) is one such view; it lives in a library of its own so that
// programs and tests that never show a map do not load the browser engine.
#include "platform/map/MapModel.h"

#include <QImage>
#include <QJsonObject>
#include <QString>

#include <functional>

class QWidget;

namespace map {

struct MapViewOptions {
    QString tileUrl;   // "{z}/{x}/{y}" template of the tile server; empty: the default
    QString attribution;
    double latitude = 0;
    double longitude = 0;
    int zoom = 10;
    int mapType = 0;   // TMapType: road, satellite, hybrid, terrain
    bool disableDoubleClickZoom = true;
    bool draggable = true;
    bool keyboard = true;
    bool scrollWheel = true;
};

// The tile server of the road map, unless the project's settings name another.
QString defaultTileUrl();
void setDefaultTileUrl(const QString& url);
// The tile server of a map type (TMapType); the road map's for mtDefault.
// Empty when none is set: no open service offers satellite pictures.
QString tileUrl(int mapType);
void setTileUrl(int mapType, const QString& url);

class MapDisplay {
public:
    virtual ~MapDisplay() = default;
    virtual QWidget* widget() = 0;
    virtual void panTo(double latitude, double longitude) = 0;
    virtual void fitBounds(const Bounds& bounds) = 0;
    virtual void setZoom(int zoom) = 0;
    virtual void panBy(int x, int y) = 0;
    virtual void openInfoWindow(int marker, const QString& html) = 0;
    virtual void closeInfoWindow(int marker) = 0;
    virtual void closeAllInfoWindows() = 0;
    // Switches the tiles to those of the map type and takes the options
    // (dragging, keyboard, wheel, double-click zoom).
    virtual void applyOptions(const MapViewOptions& options) = 0;
    // The map as it is drawn now.
    virtual QImage snapshot() = 0;

    // A user action on the map: its name ("mapClick", "markerDragEnd", ...) and values.
    std::function<void(const QString& event, const QJsonObject& data)> onEvent;
};

// Makes the view of a map; installed once by the program. Without one, maps
// keep their markers but show nothing.
using MapDisplayFactory = std::function<MapDisplay*(MapModel& model, const MapViewOptions& options, QWidget* parent)>;
void setMapDisplayFactory(MapDisplayFactory factory);
MapDisplay* createMapDisplay(MapModel& model, const MapViewOptions& options, QWidget* parent);

} // namespace map
