#pragma once
// Files of positions a map reads and writes: GPS routes (GPX, the exchange
// format of GPS devices) and point-of-interest lists (the comma-separated
// "longitude,latitude,"name"" lines navigation devices load).
#include "platform/map/MapModel.h"

#include <QList>
#include <QString>

namespace map {

struct GpxRoute {
    QString name;        // the first track's or route's name
    QList<LatLng> points;
    QString error;       // why the file could not be read; empty when it was
};

// The points of a GPX file: its track points, or its route points when it
// has no track, or its waypoints when it has neither.
GpxRoute readGpxRoute(const QString& fileName);

struct PointOfInterest {
    LatLng position;
    QString name;
};

struct PoiList {
    QList<PointOfInterest> points;
    QString error;
};

// Lines that do not hold a valid position are skipped.
PoiList readPoiFile(const QString& fileName);
// Empty when written, else why not.
QString writePoiFile(const QString& fileName, const QList<PointOfInterest>& points);

} // namespace map
