#pragma once
// Reading the text form in which SQLite keeps DATE, TIME and DATETIME values
// and in which MySQL sends them: "yyyy-mm-dd hh:nn:ss.000", a date alone or
// a time alone (which lies on day 0, 1899-12-30).
#include "platform/rtl/DateTime.h"

#include <QString>

namespace sql {

// Any text that does not parse gives 0, the zero date-time; never an error.
rtl::TDateTime ParseStoredDateTime(const QString& text);

} // namespace sql
