/*
 * Converts cell values to and from text. Dates and times are day counts from 1899-12-30, with the
 * time of day as a fraction. Formatting and parsing go to the rtl routines, under a given mask or
 * the process-wide settings.
 */
#include "platform/grid/CellFormat.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberFormat.h"

#include <cmath>

namespace grid {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

std::u16string_view view(QStringView text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

} // namespace

DateTimeValue toDateTimeValue(const QDateTime& dateTime)
{
    // Day zero at 18:00 gives 0.75; the day before at 06:00 gives -1.25, not -0.75.
    const double days = double(kDayZero.daysTo(dateTime.date()));
    const double ms = double(dateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before day zero the fraction counts forward from the (negative) day.
    return days >= 0 ? days + ms : days - ms;
}

QDateTime fromDateTimeValue(DateTimeValue value)
{
    // trunc keeps the day and the fraction's absolute value gives the time, so -1.25 comes back as
    // 06:00 one day before day zero.
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    const int ms = int(std::llround(fraction * kMsPerDay));
    QDate date = kDayZero.addDays(qint64(whole));
    // Rounding a fraction just under 1 can reach a whole day, which rolls over to midnight of the
    // next day.
    return QDateTime(ms >= int(kMsPerDay) ? date.addDays(1) : date,
                     QTime::fromMSecsSinceStartOfDay(ms % int(kMsPerDay)));
}

QString formatNumber(double value, const QString& mask)
{
    return QString::fromStdU16String(mask.isEmpty() ? rtl::FloatToStr(value) : rtl::FormatFloat(view(mask), value));
}

QString formatDateTime(DateTimeValue value, ColumnKind kind, const QString& pattern)
{
    if (!pattern.isEmpty())
        return QString::fromStdU16String(rtl::FormatDateTime(view(pattern), value));
    switch (kind) {
    case ColumnKind::Date: return QString::fromStdU16String(rtl::DateToStr(value));
    case ColumnKind::Time: return QString::fromStdU16String(rtl::TimeToStr(value));
    default: return QString::fromStdU16String(rtl::DateTimeToStr(value));
    }
}

bool parseNumber(QStringView text, double& value)
{
    const std::u16string_view digits = view(text.trimmed());
    if (digits.empty())
        return false;
    // The process-wide separator is tried first, then a full stop, so "3.5" is read even where the
    // separator is a comma.
    if (rtl::TryStrToFloat(digits, value))
        return true;
    rtl::FormatSettings fullStop = rtl::formatSettings();
    fullStop.DecimalSeparator = u'.';
    return rtl::TryStrToFloat(digits, value, fullStop);
}

bool parseDateTime(QStringView text, ColumnKind kind, DateTimeValue& value)
{
    const std::u16string_view trimmed = view(text.trimmed());
    if (trimmed.empty())
        return false;
    // The ISO form is tried for every kind; a date column also takes text that includes a time.
    if (rtl::TryIsoToDateTime(trimmed, value))
        return true;
    switch (kind) {
    case ColumnKind::Time: return rtl::TryStrToTime(trimmed, value);
    case ColumnKind::Date: return rtl::TryStrToDate(trimmed, value) || rtl::TryStrToDateTime(trimmed, value);
    default: return rtl::TryStrToDateTime(trimmed, value);
    }
}

} // namespace grid
