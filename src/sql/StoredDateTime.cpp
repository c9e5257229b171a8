#include "sql/StoredDateTime.h"

#include "platform/rtl/DateFormat.h"

namespace sql {

rtl::TDateTime ParseStoredDateTime(const QString& text)
{
    rtl::TDateTime value = 0;
    return rtl::TryIsoToDateTime(text.toStdU16String(), value) ? value : 0;
}

} // namespace sql
