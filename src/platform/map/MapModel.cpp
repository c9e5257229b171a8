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

std::optional<Bounds> MapModel::markerBounds() const
{
    std::optional<Bounds> box;
    for (const Marker& m : markers_) {
        if (!m.visible)
            continue;
        if (!box) {
            box = Bounds{{m.latitude, m.longitude}, {m.latitude, m.longitude}};
            continue;
        }
        box->southWest.latitude = std::min(box->southWest.latitude, m.latitude);
        box->southWest.longitude = std::min(box->southWest.longitude, m.longitude);
        box->northEast.latitude = std::max(box->northEast.latitude, m.latitude);
        box->northEast.longitude = std::max(box->northEast.longitude, m.longitude);
    }
    return box;
}

void MapModel::setZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 0, 19);
}

void MapModel::changed() const
{
    if (onChanged)
        onChanged();
}

double distanceMetres(LatLng from, LatLng to)
{
    constexpr double kEarthRadius = 6371008.8;
    const auto rad = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const double dLat = rad(to.latitude - from.latitude);
    const double dLng = rad(to.longitude - from.longitude);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
                   + std::cos(rad(from.latitude)) * std::cos(rad(to.latitude)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace map
