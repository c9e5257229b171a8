#pragma once
// Dates and times written as ISO 8601 text, as web services and JSON exchange
// them: 2024-07-04T09:05:03.120Z, 20240704T090503+02:00, 2024-07-04.
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace rtl {

// yyyy-mm-ddThh:nn:ss.zzz, then Z for a UTC value, or the local zone's
// offset (+hh:nn) for a local one (Z when the zone is UTC).
std::u16string DateToISO8601(TDateTime value, bool inputIsUtc = true);
// A text without a zone is taken as UTC. The result is UTC, or local time
// when `returnUtc` is false. False for text that is not such a date.
bool TryISO8601ToDate(std::u16string_view text, TDateTime& value, bool returnUtc = true);
// As TryISO8601ToDate, raising EConvertError for bad text.
TDateTime ISO8601ToDate(std::u16string_view text, bool returnUtc = true);

} // namespace rtl
