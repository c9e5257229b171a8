#pragma once
// The text form in which SQLite keeps DATE, TIME and DATETIME values and in
// which MySQL sends them: "yyyy-mm-dd hh:nn:ss.000", a date alone or a time
// alone. Values are wall-clock times kept in UTC so that no daylight-saving
// gap can shift them; a time alone lies on 1899-12-30, the date-time epoch.
// The zero date-time (no value) is an invalid QDateTime.
#include <QDateTime>
#include <QString>

namespace sql {

// Reads the stored form; any text that does not parse gives the zero date-time.
QDateTime ParseStoredDateTime(const QString& text);
// Writes "yyyy-mm-dd hh:nn:ss.000" with "-" and ":" whatever the locale.
QString FormatStoredDateTime(const QDateTime& value);

} // namespace sql
