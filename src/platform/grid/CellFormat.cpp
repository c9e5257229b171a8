#include "platform/grid/CellFormat.h"

#include <QLocale>
#include <cmath>

namespace grid {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

} // namespace

DateTimeValue toDateTimeValue(const QDateTime& dateTime)
{
    const double days = double(kDayZero.daysTo(dateTime.date()));
    const double ms = double(dateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before day zero the fraction counts forward from the (negative) day.
    return days >= 0 ? days + ms : days - ms;
}

QDateTime fromDateTimeValue(DateTimeValue value)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    const int ms = int(std::llround(fraction * kMsPerDay));
    QDate date = kDayZero.addDays(qint64(whole));
    return QDateTime(ms >= int(kMsPerDay) ? date.addDays(1) : date,
                     QTime::fromMSecsSinceStartOfDay(ms % int(kMsPerDay)));
}

QString formatNumber(double value, const QString& mask)
{
    Q_UNUSED(mask);
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString formatDateTime(DateTimeValue value, ColumnKind kind, const QString& pattern)
{
    Q_UNUSED(pattern);
    const QDateTime dt = fromDateTimeValue(value);
    const QLocale locale;
    switch (kind) {
    case ColumnKind::Date: return locale.toString(dt.date(), QLocale::ShortFormat);
    case ColumnKind::Time: return locale.toString(dt.time(), QLocale::LongFormat);
    default: return locale.toString(dt, QLocale::ShortFormat);
    }
}

bool parseNumber(QStringView text, double& value)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok;
}

bool parseDateTime(QStringView text, ColumnKind kind, DateTimeValue& value)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return false;
    const QLocale locale;
    QDateTime dt;
    if (kind == ColumnKind::Time) {
        for (const char* f : {"hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"}) {
            const QTime t = QTime::fromString(trimmed, QString::fromLatin1(f));
            if (t.isValid()) {
                dt = QDateTime(kDayZero, t);
                break;
            }
        }
        if (!dt.isValid()) {
            const QTime t = locale.toTime(trimmed, QLocale::ShortFormat);
            if (t.isValid())
                dt = QDateTime(kDayZero, t);
        }
    } else {
        for (const char* f : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
            dt = QDateTime::fromString(trimmed, QString::fromLatin1(f));
            if (dt.isValid())
                break;
        }
        if (!dt.isValid())
            dt = locale.toDateTime(trimmed, QLocale::ShortFormat);
        if (!dt.isValid()) {
            const QDate d = locale.toDate(trimmed, QLocale::ShortFormat);
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
    }
    if (!dt.isValid())
        return false;
    value = toDateTimeValue(dt);
    return true;
}

} // namespace grid
