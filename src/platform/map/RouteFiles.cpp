#include "platform/map/RouteFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace map {

namespace {

// A GPX point's position from its lat and lon attributes; none when invalid.
std::optional<LatLng> gpxPoint(const QXmlStreamAttributes& attributes)
{
    bool latOk = false;
    bool lonOk = false;
    const double latitude = attributes.value(QLatin1String("lat")).toDouble(&latOk);
    const double longitude = attributes.value(QLatin1String("lon")).toDouble(&lonOk);
    if (!latOk || !lonOk || !validPosition(latitude, longitude))
        return std::nullopt;
    return LatLng{latitude, longitude};
}

// Splits a line at commas outside double quotes; "" inside quotes is one quote.
QStringList csvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            if (quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                fields.last() += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == QLatin1Char(',') && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

} // namespace

GpxRoute readGpxRoute(const QString& fileName)
{
    GpxRoute route;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        route.error = QStringLiteral("The GPS route file %1 cannot be opened: %2").arg(fileName, file.errorString());
        return route;
    }
    QList<LatLng> tracks, routes, waypoints;
    QXmlStreamReader xml(&file);
    QString parent;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("trk") || name == QLatin1String("rte")) {
            parent = name.toString();
        } else if (name == QLatin1String("name") && route.name.isEmpty() && (parent == QLatin1String("trk") || parent == QLatin1String("rte"))) {
            route.name = xml.readElementText().trimmed();
        } else if (name == QLatin1String("trkpt") || name == QLatin1String("rtept") || name == QLatin1String("wpt")) {
            if (name == QLatin1String("wpt"))
                parent = name.toString(); // a waypoint's name is not the route's
            if (const auto point = gpxPoint(xml.attributes())) {
                QList<LatLng>& list = name == QLatin1String("trkpt") ? tracks : name == QLatin1String("rtept") ? routes : waypoints;
                list << *point;
            }
        }
    }
    if (xml.hasError()) {
        route.error = QStringLiteral("The GPS route file %1 is not a valid GPX file (line %2: %3)")
                          .arg(fileName)
                          .arg(xml.lineNumber())
                          .arg(xml.errorString());
        return route;
    }
    route.points = !tracks.isEmpty() ? tracks : !routes.isEmpty() ? routes : waypoints;
    if (route.points.isEmpty())
        route.error = QStringLiteral("The GPS route file %1 holds no positions").arg(fileName);
    return route;
}

PoiList readPoiFile(const QString& fileName)
{
    PoiList list;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        list.error = QStringLiteral("The POI file %1 cannot be opened: %2").arg(fileName, file.errorString());
        return list;
    }
    while (!file.atEnd()) {
        const QStringList fields = csvFields(QString::fromUtf8(file.readLine()).trimmed());
        if (fields.size() < 2)
            continue;
        bool lonOk = false;
        bool latOk = false;
        const double longitude = fields[0].trimmed().toDouble(&lonOk);
        const double latitude = fields[1].trimmed().toDouble(&latOk);
        if (lonOk && latOk && validPosition(latitude, longitude))
            list.points << PointOfInterest{{latitude, longitude}, fields.value(2).trimmed()};
    }
    return list;
}

QString writePoiFile(const QString& fileName, const QList<PointOfInterest>& points)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QStringLiteral("The POI file %1 cannot be written: %2").arg(fileName, file.errorString());
    for (const PointOfInterest& p : points) {
        QString name = p.name;
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        file.write(QStringLiteral("%1,%2,\"%3\"\n")
                       .arg(p.position.longitude, 0, 'f', 6)
                       .arg(p.position.latitude, 0, 'f', 6)
                       .arg(name)
                       .toUtf8());
    }
    if (!file.commit())
        return QStringLiteral("The POI file %1 cannot be written: %2").arg(fileName, file.errorString());
    return {};
}

} // namespace map
