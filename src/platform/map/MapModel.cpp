#include "platform/map/MapModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

bool validPosition(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90
        && std::abs(longitude) <= 180;
}

QVariant Marker::value(const QString& field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return values.value(i);
    return {};
}

void Marker::appendField(const QString& field, const QVariant& value)
{
    fields << field;
    values << value;
}

void Marker::clearFields()
{
    fields.clear();
    values.clear();
}

int MapModel::addMarker(const Marker& marker)
{
    markers_ << marker;
    changed();
    return markerCount() - 1;
}

bool MapModel::removeMarker(int index)
{
    if (!hasMarker(index))
        return false;
    markers_.removeAt(index);
    changed();
    return true;
}

void MapModel::clearMarkers()
{
    if (markers_.isEmpty())
        return;
    markers_.clear();
    changed();
}

std::optional<Bounds> boundsOf(const QList<LatLng>& points)
{
    std::optional<Bounds> box;
    for (const LatLng& p : points) {
        if (!box) {
            box = Bounds{p, p};
            continue;
        }
        box->southWest.latitude = std::min(box->southWest.latitude, p.latitude);
        box->southWest.longitude = std::min(box->southWest.longitude, p.longitude);
        box->northEast.latitude = std::max(box->northEast.latitude, p.latitude);
        box->northEast.longitude = std::max(box->northEast.longitude, p.longitude);
    }
    return box;
}

std::optional<Bounds> MapModel::markerBounds() const
{
    QList<LatLng> points;
    for (const Marker& m : markers_)
        if (m.visible)
            points << LatLng{m.latitude, m.longitude};
    return boundsOf(points);
}

void MapModel::setZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 0, 19);
}

namespace {

constexpr double kEarthRadius = 6371008.8;
// The spherical Mercator grid stops where it becomes a square.
constexpr double kMaxMercatorLatitude = 85.0511287798;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The world in pixels at a zoom level: 256 at level 0, doubling per level.
double worldSize(int zoom) { return 256.0 * std::pow(2.0, zoom); }

QPointF worldPoint(LatLng p, int zoom)
{
    const double size = worldSize(zoom);
    const double sinLat = std::sin(radians(std::clamp(p.latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude)));
    return {(p.longitude + 180) / 360 * size,
            (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * std::numbers::pi)) * size};
}

} // namespace

QPointF MapModel::toViewPoint(LatLng position, QSize view) const
{
    const QPointF origin = worldPoint(centre_, zoom_) - QPointF(view.width() / 2.0, view.height() / 2.0);
    return worldPoint(position, zoom_) - origin;
}

LatLng MapModel::fromViewPoint(QPointF point, QSize view) const
{
    const double size = worldSize(zoom_);
    const QPointF world = worldPoint(centre_, zoom_) - QPointF(view.width() / 2.0, view.height() / 2.0) + point;
    const double mercator = std::numbers::pi * (1 - 2 * world.y() / size);
    return {degrees(std::atan(std::sinh(mercator))), world.x() / size * 360 - 180};
}

void MapModel::changed() const
{
    if (onChanged)
        onChanged();
}

double distanceMetres(LatLng from, LatLng to)
{
    const double dLat = radians(to.latitude - from.latitude);
    const double dLng = radians(to.longitude - from.longitude);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
                   + std::cos(radians(from.latitude)) * std::cos(radians(to.latitude)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

double areaSquareMetres(const Shape& polygon)
{
    QList<LatLng> ring = polygon.path;
    switch (polygon.polygonType) {
    case PolygonType::Circle:
        return polygon.path.isEmpty() ? 0 : std::numbers::pi * polygon.radius * polygon.radius;
    case PolygonType::Rectangle: {
        const auto box = boundsOf(polygon.path);
        if (!box)
            return 0;
        const LatLng sw = box->southWest;
        const LatLng ne = box->northEast;
        ring = {sw, {ne.latitude, sw.longitude}, ne, {sw.latitude, ne.longitude}};
        break;
    }
    case PolygonType::Path:
        break;
    }
    if (ring.size() < 3)
        return 0;
    // The area of a ring of great-circle-like edges on a sphere, summed edge by edge.
    double sum = 0;
    for (int i = 0; i < ring.size(); ++i) {
        const LatLng& a = ring[i];
        const LatLng& b = ring[(i + 1) % ring.size()];
        sum += radians(b.longitude - a.longitude) * (2 + std::sin(radians(a.latitude)) + std::sin(radians(b.latitude)));
    }
    return std::abs(sum * kEarthRadius * kEarthRadius / 2);
}

} // namespace map
