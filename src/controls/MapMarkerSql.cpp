/*
 * Turns map markers and their values into SQL text and reads stored values back.
 * childMarkerStatements makes two passes over the markers. The first collects new markers (dbId
 * -1) into one multi-row INSERT and stored markers tagged "delete" into one DELETE joined by OR.
 * The second emits UPDATEs for the remaining stored markers. Markers whose dbId is 0 or below -1
 * appear in no statement.
 */
#include "controls/MapMarkerSql.h"

#include "controls/SqlLiteral.h"
#include "platform/rtl/NumberFormat.h"

#include <cmath>

namespace zentra::controls {

namespace {

QString quotedName(const QString& name, QChar quote) { return quote + name + quote; }

bool isNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

bool isInteger(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong;
}

} // namespace

QString markerValueSql(const QVariant& value, bool mySql)
{
    // An invalid variant and a null variant both become NULL.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isInteger(value))
        return QString::number(value.toLongLong());
    // Fifteen significant digits; QString::number always uses ".", so the result does not depend
    // on the locale.
    if (isNumber(value))
        return QString::number(value.toDouble(), 'g', 15);
    if (value.typeId() == QMetaType::QString)
        return quotedSqlText(value.toString(), mySql);
    // An empty result marks a value kind with no literal. Both callers in this file write NULL in
    // its place.
    return {};
}

QString coordinateSql(double value)
{
    // Halves go away from zero: 0.0000005 becomes 0.000001. A tiny negative such as -0.0000004
    // rounds to -0, prints "-0.000000", is trimmed to "-0" and is returned as "0".
    const double rounded = std::round(value * 1e6) / 1e6; // std::round takes halves away from zero
    QString text = QString::number(rounded, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

ChildMarkerStatements childMarkerStatements(const map::MapModel& markers, const MarkerTable& t,
                                            const QString& foreignKey, int parentId)
{
    ChildMarkerStatements out;
    const auto q = [&t](const QString& name) { return quotedName(name, t.quote); };
    // The column list comes from the first marker only. Each row looks up its values by these
    // names, so field order per marker does not matter.
    const QStringList columns = markers.markerCount() > 0 ? markers.marker(0).fields : QStringList();

    QStringList rows;
    QStringList deleted;
    for (int i = 0; i < markers.markerCount(); ++i) {
        const map::Marker& m = markers.marker(i);
        if (m.dbId == -1) {
            // A new row reads (latitude, longitude, parentId, extras...). For example,
            // (48.137,11.575,7,'Cafe') with foreignKey filled from parentId.
            QString row = QLatin1Char('(') + coordinateSql(m.latitude) + QLatin1Char(',') + coordinateSql(m.longitude)
                + QLatin1Char(',') + QString::number(parentId);
            for (const QString& column : columns) {
                const QString value = markerValueSql(m.value(column), t.mySql);
                row += QLatin1Char(',') + (value.isEmpty() ? QStringLiteral("NULL") : value);
            }
            rows << row + QLatin1Char(')');
        } else if (m.dbId > 0 && m.tag == QLatin1String("delete")) {
            // Each term is id=N, joined by " OR ". Ids 3 and 9 give WHERE id=3 OR id=9.
            deleted << QStringLiteral("id=") + QString::number(m.dbId);
        }
    }
    if (!rows.isEmpty()) {
        QString columnList = q(t.latitudeField) + QLatin1Char(',') + q(t.longitudeField) + QLatin1Char(',') + q(foreignKey);
        for (const QString& column : columns)
            columnList += QLatin1Char(',') + q(column);
        out.insert = QStringLiteral("INSERT INTO ") + q(t.table) + QStringLiteral(" (") + columnList
            + QStringLiteral(") VALUES ") + rows.join(QLatin1Char(','));
    }
    if (!deleted.isEmpty())
        out.remove = QStringLiteral("DELETE FROM ") + q(t.table) + QStringLiteral(" WHERE ") + deleted.join(QStringLiteral(" OR "));

    for (int i = 0; i < markers.markerCount(); ++i) {
        const map::Marker& m = markers.marker(i);
        // The second pass skips new and deleted markers, so each stored marker gets at most two
        // UPDATEs: position first, then data.
        if (m.dbId <= 0 || m.tag == QLatin1String("delete"))
            continue;
        const QString where = QStringLiteral(" WHERE id=") + QString::number(m.dbId);
        if (m.posChanged)
            out.updates << QStringLiteral("UPDATE ") + q(t.table) + QStringLiteral(" SET ") + q(t.latitudeField)
                    + QLatin1Char('=') + coordinateSql(m.latitude) + QLatin1Char(',') + q(t.longitudeField)
                    + QLatin1Char('=') + coordinateSql(m.longitude) + where;
        if (m.dataChanged && !m.fields.isEmpty()) {
            QStringList sets;
            for (int f = 0; f < m.fields.size(); ++f) {
                // Data updates use the marker's own field list and values by index, not the first
                // marker's columns.
                const QString value = markerValueSql(m.values.value(f), t.mySql);
                sets << q(m.fields[f]) + QLatin1Char('=') + (value.isEmpty() ? QStringLiteral("NULL") : value);
            }
            out.updates << QStringLiteral("UPDATE ") + q(t.table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) + where;
        }
    }
    return out;
}

double storedCoordinate(const QVariant& value, bool mySql)
{
    // 999 lies outside every valid latitude and longitude, so callers can tell a missing
    // coordinate from zero.
    constexpr double kNone = 999;
    if (!value.isValid() || value.isNull())
        return kNone;
    // MySQL values, and doubles and long longs from other engines, are converted directly. A
    // failed MySQL conversion gives 999, while other engines fall back to parsing the text with
    // TryStrToFloat.
    if (mySql || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return number;
        if (mySql)
            return kNone;
    }
    double number = 0;
    return rtl::TryStrToFloat(value.toString().trimmed().toStdU16String(), number) ? number : kNone;
}

QVariant storedMarkerValue(const QVariant& value, const QString& fieldType, bool mySql)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString type = fieldType.toUpper();
    const QString text = value.toString();
    // All three numeric types return a double. Text that does not parse gives 0.0, not null.
    if (type == QLatin1String("REAL") || type == QLatin1String("INTEGER") || type == QLatin1String("CURRENCY")) {
        // The engine may hand a number over with a decimal comma; it reads the same.
        QString normal = text.trimmed();
        // Commas become dots only when no dot is present. "1,5" reads 1.5, but "1,234.5" keeps its
        // comma, fails and gives 0.0.
        if (!normal.contains(QLatin1Char('.')))
            normal.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double number = normal.toDouble(&ok);
        return ok ? number : 0.0;
    }
    if (type == QLatin1String("BOOLEAN")) {
        // Only these four spellings are recognised; any other text gives a null value.
        if (text == QLatin1String("1") || text == QLatin1String("True"))
            return true;
        if (text == QLatin1String("0") || text == QLatin1String("False"))
            return false;
        return {};
    }
    if (mySql && (type == QLatin1String("DATE") || type == QLatin1String("DATETIME") || type == QLatin1String("TIME"))) {
        // A MySQL date or time that parses is rewritten through dateTimeText. One that does not
        // parse falls through and is returned as its raw text.
        if (const auto stamp = parseStoredDateTime(text))
            return dateTimeText(*stamp);
    }
    return text;
}

} // namespace zentra::controls
