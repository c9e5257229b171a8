#pragma once
// SQL literal texts of control values: quoted text, and date-time values in
// the one form every engine reads ("yyyy-mm-dd hh:nn:ss.000", "-" and ":"
// whatever the locale).
#include "platform/rtl/DateTime.h"

#include <QString>
#include <optional>

namespace zentra::controls {

// "'" + the text with quotes doubled + "'"; against MySQL a backslash is
// doubled and a double quote preceded by a backslash as well.
QString quotedSqlText(const QString& text, bool mySql);

QString dateTimeText(rtl::TDateTime value); // yyyy-mm-dd hh:nn:ss.zzz
QString dateOnlyText(rtl::TDateTime value); // yyyy-mm-dd 00:00:00.000
QString timeOnlyText(rtl::TDateTime value); // 1899-12-30 hh:nn:ss.zzz (day zero)

// Reads the stored text of a date column: date "yyyy-mm-dd", optionally a
// time "hh:nn:ss.zzz" (seconds and milliseconds may be missing).
std::optional<rtl::TDateTime> parseStoredDateTime(const QString& text);

} // namespace zentra::controls
