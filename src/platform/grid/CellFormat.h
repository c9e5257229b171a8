#pragma once
// Text forms of cell values: what a number, date or time cell shows, and
// how typed text is read back into a value.
#include "platform/grid/GridTypes.h"

#include <QDateTime>
#include <QString>

namespace grid {

// A number under a number mask ("#,##0.00"), or in the general form (up to
// 15 significant digits) when the mask is empty; the process-wide number
// settings give the separators.
QString formatNumber(double value, const QString& mask);
// A date, time or date-time value under a date-time pattern ("dd.mm.yyyy
// hh:nn"), or, without one, the process-wide short date and long time forms:
// a date-time shows its time unless it is midnight.
QString formatDateTime(DateTimeValue value, ColumnKind kind, const QString& pattern);

// Reads a number written with the process-wide decimal separator or a full stop.
bool parseNumber(QStringView text, double& value);
// Reads a date, time or date-time in the SQL form ("yyyy-mm-dd hh:nn:ss")
// or in the process-wide short forms.
bool parseDateTime(QStringView text, ColumnKind kind, DateTimeValue& value);

DateTimeValue toDateTimeValue(const QDateTime& dateTime);
QDateTime fromDateTimeValue(DateTimeValue value);

} // namespace grid
