#include "platform/map/MapDisplay.h"

namespace map {

namespace {

// Road (OpenStreetMap), satellite, hybrid, terrain (OpenTopoMap).
QString& tileUrls(int mapType)
{
    static QString urls[4] = {QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"), QString(), QString(),
                              QStringLiteral("https://tile.opentopomap.org/{z}/{x}/{y}.png")};
    return urls[mapType >= 0 && mapType < 4 ? mapType : 0];
}

MapDisplayFactory& factory()
{
    static MapDisplayFactory installed;
    return installed;
}

} // namespace

QString defaultTileUrl() { return tileUrls(0); }

void setDefaultTileUrl(const QString& url) { setTileUrl(0, url); }

QString tileUrl(int mapType) { return tileUrls(mapType); }

void setTileUrl(int mapType, const QString& url)
{
    if (!url.trimmed().isEmpty())
        tileUrls(mapType) = url.trimmed();
}

void setMapDisplayFactory(MapDisplayFactory made) { factory() = std::move(made); }

MapDisplay* createMapDisplay(MapModel& model, const MapViewOptions& options, QWidget* parent)
{
    return factory() ? factory()(model, options, parent) : nullptr;
}

} // namespace map
