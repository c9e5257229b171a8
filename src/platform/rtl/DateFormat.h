#pragma once
// Dates and times as text: FormatDateTime with Delphi's pattern letters, the
// DateToStr family and the StrToDate family, which read the numbers of a
// date in the order of the short date format and raise EConvertError on text
// that is no date or time.
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace rtl {

// Pattern letters (any case): c d dd ddd dddd ddddd dddddd m mm mmm mmmm
// (minutes right after an hour) yy yyyy h hh n nn s ss z zzz t tt am/pm a/p
// ampm / : and 'quoted' or "quoted" text; every other character is copied.
std::u16string FormatDateTime(std::u16string_view format, TDateTime value, const FormatSettings& fs = formatSettings());
std::u16string DateToStr(TDateTime value, const FormatSettings& fs = formatSettings());
std::u16string TimeToStr(TDateTime value, const FormatSettings& fs = formatSettings());
// The date, and the long time unless the time of day is midnight.
std::u16string DateTimeToStr(TDateTime value, const FormatSettings& fs = formatSettings());

// Two or three numbers split by the date separator; with two the year is the
// current one; a year of one or two digits is taken within the century window.
TDateTime StrToDate(std::u16string_view text, const FormatSettings& fs = formatSettings());
TDateTime StrToDateDef(std::u16string_view text, TDateTime fallback, const FormatSettings& fs = formatSettings());
bool TryStrToDate(std::u16string_view text, TDateTime& value, const FormatSettings& fs = formatSettings());
// Hours, optional minutes, seconds and a fraction of a second (after the
// decimal separator), an optional AM/PM mark before or after.
TDateTime StrToTime(std::u16string_view text, const FormatSettings& fs = formatSettings());
TDateTime StrToTimeDef(std::u16string_view text, TDateTime fallback, const FormatSettings& fs = formatSettings());
bool TryStrToTime(std::u16string_view text, TDateTime& value, const FormatSettings& fs = formatSettings());
// A date, optionally followed by blanks and a time; or a time alone.
TDateTime StrToDateTime(std::u16string_view text, const FormatSettings& fs = formatSettings());
TDateTime StrToDateTimeDef(std::u16string_view text, TDateTime fallback, const FormatSettings& fs = formatSettings());
bool TryStrToDateTime(std::u16string_view text, TDateTime& value, const FormatSettings& fs = formatSettings());

// The form the database keeps moments in, whatever the locale:
// "yyyy-mm-dd hh:nn:ss.zzz".
std::u16string DateTimeToIso(TDateTime value);
// Reads "yyyy-mm-dd", optionally followed by " " or "T" and "hh:nn",
// ":ss" and a fraction of a second; surrounding blanks are allowed.
bool TryIsoToDateTime(std::u16string_view text, TDateTime& value);
TDateTime IsoToDateTime(std::u16string_view text);

} // namespace rtl
