/*
 * Reads dates and times from text using a Scanner cursor. scanDate reads two or three numbers
 * split by the date separator and assigns them in the order the short date format gives day, month
 * and year. scanTime reads hours with optional minutes, seconds and fraction, and an AM/PM mark.
 * Each Try function accepts the text only when nothing but blanks follows. The StrTo functions
 * turn a false result into EConvertError, the Def functions turn it into the fallback, and the ISO
 * reader uses fixed separators instead of the settings.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

// A cursor over the text being read.
class Scanner {
public:
    explicit Scanner(std::u16string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    size_t position() const { return pos_; }
    // Rewinds to a position obtained earlier from position(), so a parse can be retried.
    void reset(size_t pos) { pos_ = pos; }

    void skipBlanks()
    {
        while (!atEnd() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
    }

    bool consume(char16_t c)
    {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    bool consumeIgnoringCase(std::u16string_view word)
    {
        // An empty word never matches, so an empty AM or PM string from the settings cannot
        // succeed without consuming anything.
        if (word.empty() || pos_ + word.size() > text_.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (upper(text_[pos_ + i]) != upper(word[i]))
                return false;
        pos_ += word.size();
        return true;
    }

    // A run of at most `maxDigits` digits; `digits` receives how many were read.
    bool number(int& value, int& digits, int maxDigits = 9)
    {
        value = 0;
        digits = 0;
        // The default limit of nine digits keeps value inside int range (at most 999,999,999). Any
        // further digits stay unread, and the caller then rejects them.
        while (!atEnd() && digits < maxDigits && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            value = value * 10 + (text_[pos_++] - u'0');
            ++digits;
        }
        return digits > 0;
    }

    // Digits after a decimal mark, as milliseconds rounded.
    bool fractionAsMilliseconds(int& msec)
    {
        // Reads every digit, however many. ".5" gives 500, and ".9996" rounds to 1000, which is
        // clamped to 999.
        double fraction = 0, scale = 0.1;
        bool any = false;
        while (!atEnd() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            fraction += (text_[pos_++] - u'0') * scale;
            scale /= 10;
            any = true;
        }
        msec = std::min(999, static_cast<int>(std::lround(fraction * 1000)));
        return any;
    }

private:
    static char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

    std::u16string_view text_;
    size_t pos_ = 0;
};

enum class DateField { Day, Month, Year };

// The order of day, month and year in the short date format.
std::array<DateField, 3> dateOrder(const FormatSettings& fs)
{
    // A field missing from the format keeps npos and sorts last. The stable sort then leaves
    // missing fields in the order month, day, year.
    std::array<std::pair<size_t, DateField>, 3> found{{{std::u16string::npos, DateField::Month},
                                                       {std::u16string::npos, DateField::Day},
                                                       {std::u16string::npos, DateField::Year}}};
    const std::u16string& f = fs.ShortDateFormat;
    // Walking backwards means the first occurrence of each letter is the one recorded;
    // "dd/mm/yyyy" yields day, month, year.
    for (size_t i = f.size(); i-- > 0;) {
        // OR-ing with 0x20 lowers ASCII letters, so D, M and Y match too.
        char16_t c = f[i] | 0x20;
        if (c == u'm')
            found[0].first = i;
        else if (c == u'd')
            found[1].first = i;
        else if (c == u'y')
            found[2].first = i;
    }
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return {found[0].second, found[1].second, found[2].second};
}

int expandTwoDigitYear(int year, const FormatSettings& fs)
{
    // For example, with a current year of 2030 and a window of 50, base is 1980. Then 24 becomes
    // 1924, which is below 1980, so it becomes 2024, while 85 becomes 1985 and stays. A window of
    // 0 or less only adds the century of the current year.
    const int currentYear = YearOf(Now());
    const int base = currentYear - fs.TwoDigitYearCenturyWindow;
    year += base / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < base)
        year += 100;
    return year;
}

bool scanDate(Scanner& in, TDateTime& value, const FormatSettings& fs)
{
    in.skipBlanks();
    int numbers[3], digits[3];
    int count = 0;
    // Stops after the third number or at the first missing separator. A separator followed by no
    // digits fails.
    while (count < 3) {
        if (!in.number(numbers[count], digits[count]))
            return false;
        ++count;
        if (count == 3 || !in.consume(fs.DateSeparator))
            break;
    }
    // A lone number is not a date. TryStrToDateTime then reads the text again as a time.
    if (count < 2)
        return false;
    auto order = dateOrder(fs);
    int year = YearOf(Now()), month = 0, day = 0;
    int yearDigits = 4;
    int k = 0;
    // With only two numbers, the year slot is skipped and the numbers fill day and month in format
    // order. Under "dd/mm/yyyy", "5/3" is day 5 of month 3 in the current year.
    for (DateField field : order) {
        if (field == DateField::Year && count == 2)
            continue;
        if (field == DateField::Year) {
            year = numbers[k];
            yearDigits = digits[k];
        } else if (field == DateField::Month) {
            month = numbers[k];
        } else {
            day = numbers[k];
        }
        ++k;
    }
    // Only years given with one or two digits are expanded. "007" stays year 7, and the default
    // current year keeps yearDigits at 4.
    if (yearDigits <= 2)
        year = expandTwoDigitYear(year, fs);
    return TryEncodeDate(year, month, day, value);
}

// 0 none, 1 AM, 2 PM.
int scanMeridiem(Scanner& in, const FormatSettings& fs)
{
    in.skipBlanks();
    // The settings' strings are tried first, then plain AM and PM, all ignoring ASCII case.
    if (in.consumeIgnoringCase(fs.TimeAMString) || in.consumeIgnoringCase(u"AM"))
        return 1;
    if (in.consumeIgnoringCase(fs.TimePMString) || in.consumeIgnoringCase(u"PM"))
        return 2;
    return 0;
}

bool scanTime(Scanner& in, TDateTime& value, const FormatSettings& fs)
{
    // A mark before the number is looked for first, so "PM 3:15" and "3:15 PM" both work.
    int meridiem = scanMeridiem(in, fs);
    in.skipBlanks();
    int hour, minute = 0, second = 0, msec = 0, digits;
    if (!in.number(hour, digits))
        return false;
    if (in.consume(fs.TimeSeparator)) {
        if (!in.number(minute, digits))
            return false;
        if (in.consume(fs.TimeSeparator)) {
            if (!in.number(second, digits))
                return false;
            // A fraction is read only after seconds. A decimal separator with no digits after it
            // fails.
            if (in.consume(fs.DecimalSeparator) && !in.fractionAsMilliseconds(msec))
                return false;
        }
    }
    if (meridiem == 0)
        meridiem = scanMeridiem(in, fs);
    if (meridiem != 0) {
        // With a mark, the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes
        // 15.
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    return TryEncodeTime(hour, minute, second, msec, value);
}

bool finished(Scanner& in)
{
    in.skipBlanks();
    return in.atEnd();
}

[[noreturn]] void invalid(std::u16string_view text, const char16_t* what)
{
    throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid " + what);
}

// Dates before day 0 carry the time away from zero, so day -1 at 06:00 is -1.25, not -0.75.
TDateTime combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

} // namespace

bool TryStrToDate(std::u16string_view text, TDateTime& value, const FormatSettings& fs)
{
    Scanner in(text);
    TDateTime date;
    if (!scanDate(in, date, fs) || !finished(in))
        return false;
    value = date;
    return true;
}

bool TryStrToTime(std::u16string_view text, TDateTime& value, const FormatSettings& fs)
{
    Scanner in(text);
    TDateTime time;
    if (!scanTime(in, time, fs) || !finished(in))
        return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::u16string_view text, TDateTime& value, const FormatSettings& fs)
{
    Scanner in(text);
    TDateTime date, time = 0;
    // After a date, the rest must be blanks or a time. When no date is found, as with "10:30"
    // where 10 is a single number, the whole text is read again as a time.
    if (scanDate(in, date, fs)) {
        if (!finished(in) && (!scanTime(in, time, fs) || !finished(in)))
            return false;
        value = combine(date, time);
        return true;
    }
    return TryStrToTime(text, value, fs);
}

TDateTime StrToDate(std::u16string_view text, const FormatSettings& fs)
{
    TDateTime value;
    if (!TryStrToDate(text, value, fs))
        invalid(text, u"date");
    return value;
}

TDateTime StrToTime(std::u16string_view text, const FormatSettings& fs)
{
    TDateTime value;
    if (!TryStrToTime(text, value, fs))
        invalid(text, u"time");
    return value;
}

TDateTime StrToDateTime(std::u16string_view text, const FormatSettings& fs)
{
    TDateTime value;
    if (!TryStrToDateTime(text, value, fs))
        invalid(text, u"date and time");
    return value;
}

TDateTime StrToDateDef(std::u16string_view text, TDateTime fallback, const FormatSettings& fs)
{
    TDateTime value;
    return TryStrToDate(text, value, fs) ? value : fallback;
}

TDateTime StrToTimeDef(std::u16string_view text, TDateTime fallback, const FormatSettings& fs)
{
    TDateTime value;
    return TryStrToTime(text, value, fs) ? value : fallback;
}

TDateTime StrToDateTimeDef(std::u16string_view text, TDateTime fallback, const FormatSettings& fs)
{
    TDateTime value;
    return TryStrToDateTime(text, value, fs) ? value : fallback;
}

bool TryIsoToDateTime(std::u16string_view text, TDateTime& value)
{
    Scanner in(text);
    in.skipBlanks();
    int year, month, day, digits;
    TDateTime date = 0;
    size_t start = in.position();
    // The year needs exactly four digits; month and day take one or two.
    bool hasDate = in.number(year, digits, 4) && digits == 4 && in.consume(u'-') && in.number(month, digits, 2) &&
                   in.consume(u'-') && in.number(day, digits, 2);
    if (hasDate) {
        if (!TryEncodeDate(year, month, day, date))
            return false;
        // Without a T or a space, the text must end here. After one of them, further blanks and
        // then a time are optional.
        if (!in.consume(u'T') && !in.consume(u' ')) {
            if (!finished(in))
                return false;
            value = date;
            return true;
        }
        in.skipBlanks();
        if (in.atEnd()) {
            value = date;
            return true;
        }
    } else {
        // No date: start again at the first non-blank and read a time alone, whose date part is
        // then 0.
        in.reset(start);
    }
    int hour, minute, second = 0, msec = 0;
    // Hours and minutes are required; seconds, and a fraction after '.', are optional.
    if (!in.number(hour, digits, 2) || !in.consume(u':') || !in.number(minute, digits, 2))
        return false;
    if (in.consume(u':')) {
        if (!in.number(second, digits, 2))
            return false;
        if (in.consume(u'.') && !in.fractionAsMilliseconds(msec))
            return false;
    }
    TDateTime time;
    if (!finished(in) || !TryEncodeTime(hour, minute, second, msec, time))
        return false;
    value = combine(date, time);
    return true;
}

TDateTime IsoToDateTime(std::u16string_view text)
{
    TDateTime value;
    if (!TryIsoToDateTime(text, value))
        invalid(text, u"date and time");
    return value;
}

} // namespace rtl
