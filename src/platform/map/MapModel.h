#pragma once
// What a map shows, kept apart from the web page that draws it: markers with
// their record ids, extra field values and labels, polylines, polygons, the
// zoom level, the centre and the map type. The page is redrawn from this
// state, so every rule about markers can be tested without a browser.
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace map {

struct LatLng {
    double latitude = 0;
    double longitude = 0;
};

// The box around a set of points.
struct Bounds {
    LatLng southWest;
    LatLng northEast;
};

// The box around the points; none for no point.
std::optional<Bounds> boundsOf(const QList<LatLng>& points);

// Whether a position lies on the earth's grid: latitude within ±90 and
// longitude within ±180.
bool validPosition(double latitude, double longitude);

// A text shown beside a marker, moved from it by the offsets in pixels.
struct MapLabel {
    QString text;
    int color = 0xFFFFFF;      // TColor of the background
    int fontColor = 0x000000;  // TColor of the text
    int offsetLeft = 0;
    int offsetTop = 0;
};

// The colours a marker's pin can take (TMarkerIconColor).
enum class IconColor { Blue, Default, Green, Red, Purple };

// A picture a marker shows in place of its pin, as a data URL, at its size
// on the map and, opened by a click, at its zoomed size (pixels).
struct MarkerPicture {
    QString url;
    int width = 0;
    int height = 0;
    int zoomWidth = 0;
    int zoomHeight = 0;
};

struct Marker {
    double latitude = 0;
    double longitude = 0;
    QString title;
    bool draggable = false;
    bool visible = true;
    int dbId = -1;             // the record behind the marker, -1 when not stored
    QStringList fields;        // extra columns the marker carries
    QVariantList values;       // one value per field; an invalid QVariant is null
    bool posChanged = false;   // moved by the user since loading
    bool dataChanged = false;  // edited in the marker form
    QString tag;               // "delete" for a stored marker the user deleted
    MapLabel label;            // shown when its text is not empty
    IconColor iconColor = IconColor::Default;
    MarkerPicture picture;     // shown in place of the pin when it has a url

    // The value of the first field of that name (letter case ignored); null when absent.
    QVariant value(const QString& field) const;
    void appendField(const QString& field, const QVariant& value);
    void clearFields();
};

// How a polygon's points are read (TPolygonType): an area through all of
// them, a circle of `radius` metres around the first, or the box around them.
enum class PolygonType { Path, Circle, Rectangle };

// A line or a closed area through a list of points.
struct Shape {
    QList<LatLng> path;
    PolygonType polygonType = PolygonType::Path;  // polygons only
    double radius = 0;                            // metres, circles only
    int strokeColor = 0x0000FF;   // TColor (BGR)
    int strokeWidth = 2;
    double strokeOpacity = 1.0;
    int fillColor = 0x0000FF;     // polygons only
    double fillOpacity = 0.35;    // polygons only
    bool editable = false;       // the user may move its points
    bool visible = true;
};

class MapModel {
public:
    int markerCount() const { return int(markers_.size()); }
    const Marker& marker(int index) const { return markers_.at(index); }
    Marker& marker(int index) { return markers_[index]; }
    bool hasMarker(int index) const { return index >= 0 && index < markerCount(); }
    // Adds a marker and answers its index.
    int addMarker(const Marker& marker);
    bool removeMarker(int index);
    void clearMarkers();
    // The box of the visible markers, none when there is none.
    std::optional<Bounds> markerBounds() const;

    QList<Shape>& polylines() { return polylines_; }
    QList<Shape>& polygons() { return polygons_; }
    const QList<Shape>& polylines() const { return polylines_; }
    const QList<Shape>& polygons() const { return polygons_; }

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    LatLng centre() const { return centre_; }
    void setCentre(LatLng centre) { centre_ = centre; }
    int mapType() const { return mapType_; }
    void setMapType(int type) { mapType_ = type; }

    // Converts between positions and pixels of a view of that size showing
    // this centre and zoom level (the web map's spherical Mercator grid of
    // 256-pixel tiles, origin at the view's top left corner).
    QPointF toViewPoint(LatLng position, QSize view) const;
    LatLng fromViewPoint(QPointF point, QSize view) const;

    // Called after every change of what the map shows, so a view can redraw.
    std::function<void()> onChanged;
    // Tells the view that the shapes or labels were changed in place.
    void changed() const;

private:
    QList<Marker> markers_;
    QList<Shape> polylines_;
    QList<Shape> polygons_;
    int zoom_ = 10;
    LatLng centre_;
    int mapType_ = 0;
};

// Great-circle distance in metres between two positions.
double distanceMetres(LatLng from, LatLng to);

// The area a polygon covers on the earth, in square metres.
double areaSquareMetres(const Shape& polygon);

} // namespace map
