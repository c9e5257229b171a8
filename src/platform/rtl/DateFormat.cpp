/*
 * Renders a TDateTime through a pattern of Delphi-style letters. DateTimeWriter decodes the value
 * into fields once, then walks the pattern left to right. Quoted text is copied, am/pm marks are
 * written, and each run of one letter is taken whole and rendered according to its length. The
 * letters c, ddddd, dddddd, t and tt expand by recursing into the matching FormatSettings format
 * strings, at most two levels deep. The public helpers only pass fixed patterns to FormatDateTime.
 */
#include "platform/rtl/DateFormat.h"

#include <cmath>

#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

// Folds ASCII letters only, which is enough because every pattern letter is ASCII.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool startsWithIgnoringCase(std::u16string_view s, size_t at, std::u16string_view prefix)
{
    if (at + prefix.size() > s.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upper(s[at + i]) != upper(prefix[i]))
            return false;
    return true;
}

// Left-pads with zeros to minDigits: number(7, 2) gives "07", while number(2024, 2) keeps all four
// digits.
std::u16string number(int value, int minDigits)
{
    std::u16string text = toUtf16(std::to_string(value));
    if (static_cast<int>(text.size()) < minDigits)
        text.insert(0, minDigits - text.size(), u'0');
    return text;
}

// Counts equal letters in any case from `at`; "DdMM" at 0 gives 2.
size_t runLength(std::u16string_view s, size_t at)
{
    size_t end = at;
    while (end < s.size() && upper(s[end]) == upper(s[at]))
        ++end;
    return end - at;
}

// The length of an am/pm, a/p or ampm mark at `at`, 0 when there is none.
size_t meridiemLength(std::u16string_view s, size_t at)
{
    // Matched in any case. A lone "a" that is not followed by "/p" or "mpm" is not a mark.
    if (startsWithIgnoringCase(s, at, u"am/pm"))
        return 5;
    if (startsWithIgnoringCase(s, at, u"ampm"))
        return 4;
    if (startsWithIgnoringCase(s, at, u"a/p"))
        return 3;
    return 0;
}

// Quoted text is skipped, so a quoted "am" does not switch hours to the 12-hour clock. An unclosed
// quote ends the search with false.
bool hasMeridiemAfter(std::u16string_view s, size_t from)
{
    for (size_t i = from; i < s.size(); ++i) {
        if (s[i] == u'\'' || s[i] == u'"') {
            size_t close = s.find(s[i], i + 1);
            if (close == std::u16string_view::npos)
                return false;
            i = close;
        } else if (meridiemLength(s, i)) {
            return true;
        }
    }
    return false;
}

class DateTimeWriter {
public:
    DateTimeWriter(TDateTime value, const FormatSettings& fs) : value_(value), fs_(fs)
    {
        DecodeDateTime(value, year_, month_, day_, hour_, minute_, second_, msec_);
    }

    std::u16string write(std::u16string_view format, int depth = 0)
    {
        std::u16string out;
        bool afterHour = false;
        for (size_t i = 0; i < format.size();) {
            char16_t c = format[i];
            char16_t u = upper(c);
            // A run of one letter is consumed whole; `count` is its length as rendered.
            size_t run = runLength(format, i);
            size_t count = run;
            // Text between matching quotes is copied verbatim. Without a closing quote, the rest
            // of the pattern is copied.
            if (c == u'\'' || c == u'"') {
                size_t close = format.find(c, i + 1);
                size_t end = close == std::u16string_view::npos ? format.size() : close;
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            // Checked before the letter switch, so the "a" of a mark never reaches the default
            // case. afterHour is cleared so that an "m" after the mark means the month.
            if (size_t length = meridiemLength(format, i)) {
                out += meridiem(format.substr(i, length));
                i += length;
                afterHour = false;
                continue;
            }
            bool isHour = false;
            switch (u) {
            case u'C':
                // Each 'c' consumes one letter, so "cc" writes the date and time twice. The depth
                // limit stops the recursion when a format string itself contains c, ddddd, dddddd
                // or t.
                run = 1;
                if (depth >= 2)
                    break;
                out += write(fs_.ShortDateFormat, depth + 1);
                // The time is appended only when the time of day is not exactly midnight.
                if (msOfDay() != 0)
                    out += u" " + write(fs_.LongTimeFormat, depth + 1);
                break;
            case u'D':
                // A run longer than six renders like dddddd, but the whole run is still consumed,
                // since `run` is left unchanged.
                count = std::min<size_t>(count, 6);
                if (count <= 2)
                    out += number(day_, static_cast<int>(count));
                else if (count == 3)
                    out += fs_.ShortDayNames[DayOfWeek(value_) - 1];
                else if (count == 4)
                    out += fs_.LongDayNames[DayOfWeek(value_) - 1];
                else if (depth < 2)
                    out += write(count == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat, depth + 1);
                break;
            case u'M':
                count = std::min<size_t>(count, 4);
                // An m right after an hour letter means minutes, so "hh:mm" shows minutes while
                // "mm/dd" shows the month.
                if (afterHour && count <= 2)
                    out += number(minute_, static_cast<int>(count));
                else if (count <= 2)
                    out += number(month_, static_cast<int>(count));
                else
                    out += (count == 3 ? fs_.ShortMonthNames : fs_.LongMonthNames)[month_ - 1];
                break;
            case u'Y':
                // yy writes year % 100 padded to two digits, and any longer run writes four: 2007
                // gives "07" or "2007".
                out += count <= 2 ? number(year_ % 100, 2) : number(year_, 4);
                break;
            case u'H': {
                count = std::min<size_t>(count, 2);
                int hour = hour_;
                // The 12-hour clock applies when a mark appears anywhere later in the pattern.
                // Hour 0 then becomes 12 and 13 becomes 1.
                if (hasMeridiemAfter(format, i + run)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += number(hour, static_cast<int>(count));
                isHour = true;
                break;
            }
            case u'N':
                count = std::min<size_t>(count, 2);
                out += number(minute_, static_cast<int>(count));
                break;
            case u'S':
                count = std::min<size_t>(count, 2);
                out += number(second_, static_cast<int>(count));
                break;
            case u'Z':
                count = std::min<size_t>(count, 3);
                // z or zz writes the milliseconds unpadded; zzz pads them to three digits, so 5
                // gives "5" or "005".
                out += number(msec_, count == 3 ? 3 : 1);
                break;
            case u'T':
                count = std::min<size_t>(count, 2);
                // t uses the short time format; tt or a longer run uses the long one.
                if (depth < 2)
                    out += write(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1);
                break;
            case u'/':
                run = 1;
                out += fs_.DateSeparator;
                break;
            case u':':
                run = 1;
                out += fs_.TimeSeparator;
                break;
            default:
                run = 1;
                out += c;
            }
            // Only letters end an hour's claim on a following "m"; separators and blanks do not.
            if (u >= u'A' && u <= u'Z')
                afterHour = isHour;
            i += run;
        }
        return out;
    }

private:
    // Milliseconds since midnight, used by 'c' to tell midnight from any other time.
    long long msOfDay() const { return ((hour_ * 60LL + minute_) * 60 + second_) * 1000 + msec_; }

    std::u16string meridiem(std::u16string_view mark) const
    {
        bool pm = hour_ >= 12;
        // ampm writes the AM/PM strings from the settings.
        if (mark.size() == 4)
            return pm ? fs_.TimePMString : fs_.TimeAMString;
        // "am/pm" and "a/p" are written in the letter case of the pattern.
        if (mark.size() == 5)
            return std::u16string(pm ? mark.substr(3, 2) : mark.substr(0, 2));
        // a/p writes the pattern's first character for AM and its third for PM, so "A/P" at 14:00
        // gives "P".
        return std::u16string(1, pm ? mark[2] : mark[0]);
    }

    TDateTime value_;
    const FormatSettings& fs_;
    int year_, month_, day_, hour_, minute_, second_, msec_;
};

} // namespace

std::u16string FormatDateTime(std::u16string_view format, TDateTime value, const FormatSettings& fs)
{
    // An empty pattern renders as "c": the short date, plus the long time unless it is midnight.
    return DateTimeWriter(value, fs).write(format.empty() ? u"c" : format);
}

std::u16string DateToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime(u"ddddd", value, fs); }
std::u16string TimeToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime(u"tt", value, fs); }
std::u16string DateTimeToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime(u"c", value, fs); }

std::u16string DateTimeToIso(TDateTime value)
{
    // The invariant settings keep the output independent of the user's locale. The ':' characters
    // are still written as those settings' time separator.
    return FormatDateTime(u"yyyy-mm-dd hh:nn:ss.zzz", value, FormatSettings::invariant());
}

} // namespace rtl
