#pragma once
// The SQL texts of the map's markers: values and coordinates as literals, and
// the statements that store the markers of one record in the map's table.
#include "platform/map/MapModel.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zentra::controls {

// null -> NULL; text -> quoted and escaped; floating-point -> general format
// with "."; integer -> decimal; Boolean -> 1 or 0. Other kinds give an
// empty text (not written).
QString markerValueSql(const QVariant& value, bool mySql);
// A coordinate rounded to 6 decimals (halves away from zero) with ".".
QString coordinateSql(double value);

// What saving the markers of one record runs, in this order: the INSERT of
// the new markers (empty when none), the DELETE of the deleted stored ones
// (empty when none), then one UPDATE per changed stored marker, its position
// before its data.
struct ChildMarkerStatements {
    QString insert;
    QString remove;
    QStringList updates;
};

struct MarkerTable {
    QString table;
    QString latitudeField;
    QString longitudeField;
    QChar quote;
    bool mySql = false;
};

// The INSERT names its extra columns after the fields of the first marker
// of the list; every new marker gives its value for each of those columns by
// name, so markers whose fields come in another order are stored correctly.
ChildMarkerStatements childMarkerStatements(const map::MapModel& markers, const MarkerTable& target,
                                            const QString& foreignKey, int parentId);

// Reads a stored coordinate: a number (MySQL) or text in the process-wide
// number format, 999 when there is none.
double storedCoordinate(const QVariant& value, bool mySql);
// An extra field's value as read from the database for a column of that type.
QVariant storedMarkerValue(const QVariant& value, const QString& fieldType, bool mySql);

} // namespace zentra::controls
