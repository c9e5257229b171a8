#include "platform/map/MapDisplay.h"

namespace map {

namespace {

QString& tileUrl()
{
    static QString url = QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    return url;
}

MapDisplayFactory& factory()
{
    static MapDisplayFactory installed;
    return installed;
}

} // namespace

QString defaultTileUrl() { return tileUrl(); }

void setDefaultTileUrl(const QString& url)
{
    if (!url.trimmed().isEmpty())
        tileUrl() = url.trimmed();
}

void setMapDisplayFactory(MapDisplayFactory made) { factory() = std::move(made); }

MapDisplay* createMapDisplay(MapModel& model, const MapViewOptions& options, QWidget* parent)
{
    return factory() ? factory()(model, options, parent) : nullptr;
}

} // namespace map
