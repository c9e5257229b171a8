#pragma once
// SQL literal texts of control values: quoted text, and date-time values in
// the one format every engine reads ("yyyy-mm-dd hh:nn:ss.000", "-" and ":"
// whatever the locale).
#include <QDateTime>
#include <QString>
#include <optional>

namespace zentra::controls {

// "'" + the text with quotes doubled + "'"; against MySQL a backslash is
// doubled and a double quote preceded by a backslash as well.
QString quotedSqlText(const QString& text, bool mySql);

// The day a time of day alone stands on.
QDate dayZero();

QString dateTimeText(const QDateTime& value);   // yyyy-mm-dd hh:nn:ss.zzz
QString dateOnlyText(const QDate& value);       // yyyy-mm-dd 00:00:00.000
QString timeOnlyText(const QTime& value);       // 1899-12-30 hh:nn:ss.zzz

// Reads the stored text of a date column: "yyyy-mm-dd", optionally followed
// by a blank and "hh:nn", "hh:nn:ss" or "hh:nn:ss.zzz"; or a time alone on day zero.
std::optional<QDateTime> parseStoredDateTime(const QString& text);

} // namespace zentra::controls
