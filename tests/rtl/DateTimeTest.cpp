/*
 * Tests the rtl date and time routines. Serial day numbers count from 1899-12-30, and the file
 * covers encoding and decoding, calendar queries, arithmetic, period bounds, FormatDateTime's
 * pattern letters, parsing by the short date format, and the ISO database form. Most checks go
 * through iso(), so a result is compared as readable yyyy-mm-dd hh:nn:ss.zzz text rather than as a
 * floating serial. Only the ISO test changes the process-wide settings, and it resets them before
 * it ends.
 */
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

// Day-first settings with '.' as the date separator. The format is written with '/', and the
// expected outputs show that '/' prints as DateSeparator, so "ddddd" gives 05.03.2024.
FormatSettings dotted()
{
    FormatSettings fs;
    fs.DateSeparator = u'.';
    fs.ShortDateFormat = u"dd/mm/yyyy";
    fs.LongDateFormat = u"d mmmm yyyy";
    return fs;
}

std::string iso(TDateTime value) { return u8(DateTimeToIso(value)); }

} // namespace

TEST(DateTime, EncodeAndDecodeAcrossTheWholeRange)
{
    // Day zero is 1899-12-30, and 2024-03-05 falls 45356 days after it. Dates before day zero,
    // down to year 1, get negative serials.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(2024, 3, 5), 45356);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    EXPECT_EQ(EncodeDate(9999, 12, 31), 2958465);
    // -1 is 1899-12-29. Serials 59, 60 and 61 are 1900-02-27, 02-28 and 03-01, which checks that
    // 1900 is not a leap year. 45351 is 2024-02-29.
    for (TDateTime serial : {-693593.0, -1.0, 0.0, 59.0, 60.0, 61.0, 45351.0, 2958465.0}) {
        int y, m, d;
        DecodeDate(serial, y, m, d);
        EXPECT_EQ(EncodeDate(y, m, d), serial);
    }
    int h, n, s, ms;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ(std::vector<int>({h, n, s, ms}), std::vector<int>({23, 59, 59, 999}));
    // The added fraction falls short of a whole day by far less than a millisecond. Rounding to
    // the millisecond therefore carries the value into the next day.
    EXPECT_EQ(iso(EncodeDate(2024, 3, 5) + 0.99999999999), "2024-03-06 00:00:00.000") << "rounded to the millisecond";
    // For a negative serial, the integer part gives the day and the fraction's magnitude gives the
    // time of day. So -1.25 reads as day -1 at a quarter day, 06:00.
    EXPECT_EQ(iso(-1.25), "1899-12-29 06:00:00.000");
    EXPECT_EQ(iso(EncodeDateTime(1850, 6, 1, 18, 0, 0, 0)), "1850-06-01 18:00:00.000");
}

TEST(DateTime, InvalidPartsAreRejected)
{
    // The Try form reports bad parts by returning false. EncodeTime and EncodeDate raise
    // EConvertError for the same kinds of parts.
    TDateTime value = 7;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, value));
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, value));
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    // 2000 is divisible by 400, so it is a leap year. 1900 is divisible by 100 only, so it is not.
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
}

TEST(DateTime, CalendarQueries)
{
    // DayOfWeek counts Sunday as 1, which makes Tuesday 3 and Saturday 7. DayOfTheWeek counts
    // Monday as 1, so Sunday 2024-03-10 gives 7.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3) << "Tuesday";
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7) << "Saturday";
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1) << "Sunday before day zero";
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 3, 10)), 7);
    EXPECT_EQ(DayOfTheYear(EncodeDate(2024, 12, 31)), 366);
    int year = 0;
    // The week numbers follow the ISO rule, and the out parameter receives the year the week
    // belongs to. Sunday 2021-01-03 is in week 53 of 2020. Monday 2024-12-30 is in week 1 of 2025,
    // because that week's Thursday is 2025-01-02.
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2021, 1, 3), year), 53);
    EXPECT_EQ(year, 2020);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2024, 12, 30), year), 1);
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(WeekOfTheYear(EncodeDate(2024, 3, 5)), 10);
}

TEST(DateTime, Arithmetic)
{
    const TDateTime t = EncodeDateTime(2024, 1, 31, 10, 30, 0, 0);
    // Month and year steps clamp to the last day of the target month. Jan 31 plus one month gives
    // Feb 29 in 2024, and Mar 31 2024 minus 13 months gives Feb 28 2023.
    EXPECT_EQ(iso(IncMonth(t, 1)), "2024-02-29 10:30:00.000");
    EXPECT_EQ(iso(IncMonth(EncodeDate(2024, 3, 31), -13)), "2023-02-28 00:00:00.000");
    EXPECT_EQ(iso(IncYear(EncodeDate(2024, 2, 29), 1)), "2025-02-28 00:00:00.000");
    EXPECT_EQ(iso(IncDay(t, -31)), "2023-12-31 10:30:00.000");
    EXPECT_EQ(iso(IncHour(t, 14)), "2024-02-01 00:30:00.000");
    // Stepping back from serial 0 crosses day zero and lands on the previous calendar day.
    EXPECT_EQ(iso(IncMinute(EncodeDate(1899, 12, 30), -30)), "1899-12-29 23:30:00.000") << "across day zero";
    // -1.25 is Dec 29 at 06:00, and adding an hour must give 07:00. Adding 1/24 to the serial
    // would make -1.2083, which reads as 05:00 under the rule above.
    EXPECT_EQ(iso(IncSecond(-1.25, 3600)), "1899-12-29 07:00:00.000");

    // b is Mar 1 at 12:00 and a is Mar 5 at 00:00, which is 3.5 days apart. DaysBetween gives
    // whole days, 3, in either order, and HoursBetween gives 3.5 × 24 = 84.
    const TDateTime a = EncodeDate(2024, 3, 5), b = EncodeDate(2024, 3, 1) + 0.5;
    EXPECT_EQ(DaysBetween(a, b), 3);
    EXPECT_EQ(DaysBetween(b, a), 3);
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 2), EncodeTime(0, 0, 0, 0) + EncodeDate(2024, 3, 1)), 1);
    EXPECT_EQ(HoursBetween(a, b), 84);
    // 59999 ms is one millisecond short of a minute, so no whole minute lies between.
    EXPECT_EQ(MinutesBetween(IncMilliSecond(a, 59999), a), 0);
    // Jan 5 to Mar 5 is 60 days, yet the result is 1, not 2, so this is not a calendar-month
    // count. Feb 19 to Mar 5 is 15 days, which gives 2 weeks.
    EXPECT_EQ(MonthsBetween(a, EncodeDate(2024, 1, 5)), 1);
    EXPECT_EQ(YearsBetween(a, EncodeDate(2020, 3, 5)), 4);
    EXPECT_EQ(WeeksBetween(a, EncodeDate(2024, 2, 19)), 2);
}

TEST(DateTime, StartsAndEndsOfPeriods)
{
    const TDateTime t = EncodeDateTime(2024, 2, 10, 15, 30, 0, 0);
    // Each period end is the last millisecond of its last day, 23:59:59.999. This holds before day
    // zero as well.
    EXPECT_EQ(iso(StartOfTheDay(t)), "2024-02-10 00:00:00.000");
    EXPECT_EQ(iso(EndOfTheDay(t)), "2024-02-10 23:59:59.999");
    EXPECT_EQ(iso(StartOfTheMonth(t)), "2024-02-01 00:00:00.000");
    EXPECT_EQ(iso(EndOfTheMonth(t)), "2024-02-29 23:59:59.999");
    EXPECT_EQ(iso(StartOfTheYear(t)), "2024-01-01 00:00:00.000");
    EXPECT_EQ(iso(EndOfTheYear(t)), "2024-12-31 23:59:59.999");
    EXPECT_EQ(iso(EndOfTheDay(EncodeDate(1850, 1, 1))), "1850-01-01 23:59:59.999");
    EXPECT_TRUE(IsSameDay(t, EncodeDate(2024, 2, 10)));
    EXPECT_FALSE(IsSameDay(t, EncodeDate(2024, 2, 11)));
}

TEST(FormatDateTime, PatternLetters)
{
    const FormatSettings fs = dotted();
    const TDateTime d = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    struct Case { const char* format; const char* expected; };
    // An m right after an h token prints minutes when only spaces, separators or quoted text lie
    // between, as in "hh mm" and "hh \"h\" mm". An unquoted letter such as x breaks the link, so
    // "hh x mm" prints the month. Markers like am/pm switch to a 12-hour clock and keep the
    // marker's case, while ampm prints the settings' marker. Upper-case letters work too. An empty
    // format prints the same as c.
    const Case cases[] = {
        {"d dd ddd dddd", "5 05 Tue Tuesday"},
        {"ddddd", "05.03.2024"},
        {"dddddd", "5 March 2024"},
        {"m mm mmm mmmm mmmmm", "3 03 Mar March March"},
        {"yy yyyy y", "24 2024 24"},
        {"h hh n nn s ss z zzz", "14 14 7 07 9 09 45 045"},
        {"t|tt", "14:07|14:07:09"},
        {"c", "05.03.2024 14:07:09"},
        {"hh:mm", "14:07"},
        {"h:m", "14:7"},
        {"hh mm", "14 07"},
        {"hh \"h\" mm", "14 h 07"},
        {"hh x mm", "14 x 03"},
        {"hh:nn am/pm|AM/PM|Am/Pm", "02:07 pm|PM|Pm"},
        {"h:nn a/p A/P", "2:07 p P"},
        {"h ampm", "2 PM"},
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:07:09.045"},
        {"\"quoted\" 'q' x", "quoted q x"},
        {"mm/dd", "03.05"},
        {"YYYY-MM-DD", "2024-03-05"},
        {"", "05.03.2024 14:07:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(FormatDateTime(u16(c.format), d, fs)), c.expected) << c.format;

    // c leaves out the time when the value has none. A time-only value still prints its date, day
    // zero, 30.12.1899.
    EXPECT_EQ(u8(FormatDateTime(u"c", EncodeDate(2024, 3, 5), fs)), "05.03.2024");
    // On the 12-hour clock, hour 0 prints as 12 am and hour 12 prints as 12 pm.
    EXPECT_EQ(u8(FormatDateTime(u"h:nn am/pm", EncodeTime(0, 5, 0, 0), fs)), "12:05 am");
    EXPECT_EQ(u8(FormatDateTime(u"h:nn am/pm", EncodeTime(12, 5, 0, 0), fs)), "12:05 pm");
    EXPECT_EQ(u8(FormatDateTime(u"c", EncodeTime(0, 5, 0, 0), fs)), "30.12.1899 00:05:00");

    FormatSettings russian = fs;
    // The name arrays are zero-based, so index 2 holds March. Text in single quotes passes through
    // as written.
    russian.LongMonthNames[2] = u"марта";
    EXPECT_EQ(u8(FormatDateTime(u"d mmmm yyyy 'г.'", d, russian)), "5 марта 2024 г.");
}

TEST(FormatDateTime, ShortcutsFollowTheSettings)
{
    // Default settings give month-first dates and hh:nn:ss times. DateTimeToStr joins
    // ShortDateFormat and LongTimeFormat.
    FormatSettings fs;
    const TDateTime d = EncodeDateTime(2024, 3, 5, 9, 7, 0, 0);
    EXPECT_EQ(u8(DateToStr(d, fs)), "03/05/2024");
    EXPECT_EQ(u8(TimeToStr(d, fs)), "09:07:00");
    EXPECT_EQ(u8(DateTimeToStr(d, fs)), "03/05/2024 09:07:00");
    fs.ShortDateFormat = u"yyyy/mm/dd";
    fs.DateSeparator = u'-';
    fs.LongTimeFormat = u"h:nn:ss AMPM";
    fs.TimePMString = u"pm";
    // 9:07 plus 5 hours is 14:07. AMPM turns that into 2:07 and prints TimePMString, here "pm".
    EXPECT_EQ(u8(DateTimeToStr(IncHour(d, 5), fs)), "2024-03-05 2:07:00 pm");
}

TEST(StrToDate, ReadsNumbersInTheOrderOfTheShortDateFormat)
{
    const FormatSettings fs = dotted();
    // Numbers are read in the dd/mm/yyyy order of ShortDateFormat, and surrounding spaces are
    // trimmed. A two-digit year 05 becomes 2005, and a missing year becomes the current year.
    EXPECT_EQ(iso(StrToDate(u"05.03.2024", fs)), "2024-03-05 00:00:00.000");
    EXPECT_EQ(iso(StrToDate(u" 5.3.2024 ", fs)), "2024-03-05 00:00:00.000");
    EXPECT_EQ(iso(StrToDate(u"5.3.05", fs)), "2005-03-05 00:00:00.000");
    EXPECT_EQ(YearOf(StrToDate(u"5.3", fs)), YearOf(Now()));

    FormatSettings american;
    EXPECT_EQ(iso(StrToDate(u"3/5/2024", american)), "2024-03-05 00:00:00.000");
    FormatSettings isoLike;
    isoLike.ShortDateFormat = u"yyyy-mm-dd";
    isoLike.DateSeparator = u'-';
    EXPECT_EQ(iso(StrToDate(u"2024-03-05", isoLike)), "2024-03-05 00:00:00.000");

    // "2024-03-05" fails because these settings expect '.', and 31.02 fails because February has
    // no 31st day. Each failure must leave value at 1.
    for (const char* bad : {"31.02.2024", "2024-03-05", "5", "", "5.3.2024x", "5..2024", "5.3.", "32.1.2024"}) {
        TDateTime value = 1;
        EXPECT_FALSE(TryStrToDate(u16(bad), value, fs)) << bad;
        EXPECT_EQ(value, 1);
    }
    try {
        StrToDate(u"31.02.2024", fs);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(u8(e.message()), "'31.02.2024' is not a valid date");
    }
}

TEST(StrToTime, HoursMinutesSecondsAndMarks)
{
    const FormatSettings fs = dotted();
    struct Case { const char* text; const char* expected; };
    // 12 am becomes hour 0 and 12:30 PM stays 12. The marker may come first. A lone number counts
    // as hours, and a fraction after the seconds is a decimal part, so .5 is 500 ms.
    const Case cases[] = {
        {"14:07", "14:07:00.000"},   {"14:07:09", "14:07:09.000"}, {"14:07:09.045", "14:07:09.045"},
        {"2:07 PM", "14:07:00.000"}, {"12:00 am", "00:00:00.000"}, {"12:30 PM", "12:30:00.000"},
        {"AM 9:15", "09:15:00.000"}, {" 7 ", "07:00:00.000"},        {"1:2:3.5", "01:02:03.500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(FormatDateTime(u"hh:nn:ss.zzz", StrToTime(u16(c.text), fs), fs)), c.expected) << c.text;
    // An hour above 12 or below 1 with a marker is rejected, and so is a trailing separator.
    for (const char* bad : {"25:00", "13:00 PM", "0:30 AM", "12:60", "12:", "12:30:", "x", "12:30 XM"})
        EXPECT_THROW(StrToTime(u16(bad), fs), EConvertError) << bad;
    EXPECT_EQ(StrToTimeDef(u"bad", -1, fs), -1);
}

TEST(StrToDateTime, DateWithOptionalTime)
{
    const FormatSettings fs = dotted();
    EXPECT_EQ(iso(StrToDateTime(u"05.03.2024 14:07:09", fs)), "2024-03-05 14:07:09.000");
    EXPECT_EQ(iso(StrToDateTime(u"5.3.24 2:07 PM", fs)), "2024-03-05 14:07:00.000");
    EXPECT_EQ(iso(StrToDateTime(u"05.03.2024", fs)), "2024-03-05 00:00:00.000");
    // A time without a date lands on day zero.
    EXPECT_EQ(iso(StrToDateTime(u"14:07", fs)), "1899-12-30 14:07:00.000");
    EXPECT_EQ(iso(StrToDateTime(u"01.01.1850 18:00", fs)), "1850-01-01 18:00:00.000");
    try {
        StrToDateTime(u"05.03.2024 25:00", fs);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(u8(e.message()), "'05.03.2024 25:00' is not a valid date and time");
    }
}

TEST(IsoDateTime, TheDatabaseFormRoundTripsWhateverTheLocale)
{
    struct Case { const char* text; const char* expected; };
    // The ISO form parses the same whatever the settings. A T between date and time is accepted,
    // single-digit parts are allowed, and a time alone gives day zero.
    const Case cases[] = {
        {"2024-03-05 14:07:09.045", "2024-03-05 14:07:09.045"},
        {"2024-03-05T14:07:09", "2024-03-05 14:07:09.000"},
        {"2024-03-05", "2024-03-05 00:00:00.000"},
        {" 2024-3-5 7:05 ", "2024-03-05 07:05:00.000"},
        {"1899-12-30 10:20:30.5", "1899-12-30 10:20:30.500"},
        {"10:20:30", "1899-12-30 10:20:30.000"},
        {"0001-01-01 00:00:00.000", "0001-01-01 00:00:00.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iso(IsoToDateTime(u16(c.text))), c.expected) << c.text;
    // Rejected are a two-digit year, slashes, an hour without minutes, and trailing text.
    for (const char* bad : {"", "2024-02-30", "24-03-05", "2024/03/05", "2024-03-05 25:00", "2024-03-05 10", "2024-03-05x"}) {
        TDateTime value;
        EXPECT_FALSE(TryIsoToDateTime(u16(bad), value)) << bad;
    }
    // Comma decimals and dotted dates are set process-wide, but the ISO text must not change. The
    // reset afterwards keeps later tests on the defaults.
    FormatSettings fs = dotted();
    fs.DecimalSeparator = u',';
    formatSettings() = fs;
    EXPECT_EQ(iso(EncodeDateTime(2024, 3, 5, 1, 2, 3, 4)), "2024-03-05 01:02:03.004");
    resetFormatSettings();
}

TEST(DateTime, WeekOfTheMonthBelongsToTheMonthOfItsThursday)
{
    struct Case { int y, m, d; int year, month, week; };
    // A Monday-start week belongs to the month of its Thursday. Saturday 2024-06-01 sits in the
    // week of Thursday May 30, so it falls in week 5 of May.
    const Case cases[] = {
        {2024, 12, 28, 2024, 12, 4}, {2024, 12, 30, 2025, 1, 1}, {2024, 6, 1, 2024, 5, 5},
        {2025, 3, 31, 2025, 4, 1},   {2024, 9, 1, 2024, 8, 5},   {2024, 9, 2, 2024, 9, 1},
        {2026, 1, 1, 2026, 1, 1},    {2021, 1, 3, 2020, 12, 5},  {2024, 2, 29, 2024, 2, 5},
    };
    for (const Case& c : cases) {
        int year = 0, month = 0;
        int week = WeekOfTheMonth(EncodeDate(c.y, c.m, c.d), year, month);
        EXPECT_EQ(std::vector<int>({year, month, week}), std::vector<int>({c.year, c.month, c.week}))
            << c.y << "-" << c.m << "-" << c.d;
    }
    // every day of four years encodes back from its year, month, week and weekday
    for (TDateTime d = EncodeDate(2023, 1, 1); d <= EncodeDate(2026, 12, 31); d += 1) {
        int year, month;
        int week = WeekOfTheMonth(d, year, month);
        TDateTime back = 0;
        ASSERT_TRUE(TryEncodeDateMonthWeek(year, month, week, DayOfTheWeek(d), back)) << iso(d);
        EXPECT_EQ(back, d) << iso(d);
    }
    // June 2024's Thursdays are the 6th, 13th, 20th and 27th, so week 5 does not exist. Weekday 8
    // is out of range. Every failure must leave value at 7.
    TDateTime value = 7;
    EXPECT_FALSE(TryEncodeDateMonthWeek(2024, 6, 5, 1, value)) << "June 2024 has four Thursdays";
    EXPECT_FALSE(TryEncodeDateMonthWeek(2024, 13, 1, 1, value));
    EXPECT_FALSE(TryEncodeDateMonthWeek(2024, 6, 1, 8, value));
    EXPECT_EQ(value, 7);
}

TEST(DateTime, NthWeekdayOfTheMonth)
{
    struct Case { int y, m, nth, dow; const char* expected; };
    // Weekdays here count Monday as 1, so 6 is Saturday and 7 is Sunday. June 1 2024 is a
    // Saturday, which makes the third Saturday June 15. The fifth Thursday of February 2024 is Feb
    // 29.
    const Case cases[] = {
        {2024, 6, 3, 6, "2024-06-15"}, {2024, 6, 1, 6, "2024-06-01"}, {2024, 6, 5, 7, "2024-06-30"},
        {2024, 2, 5, 4, "2024-02-29"}, {2025, 1, 1, 1, "2025-01-06"},
    };
    for (const Case& c : cases) {
        TDateTime value = 0;
        ASSERT_TRUE(TryEncodeDayOfWeekInMonth(c.y, c.m, c.nth, c.dow, value)) << c.expected;
        EXPECT_EQ(iso(value).substr(0, 10), c.expected);
    }
    TDateTime value = 0;
    // June 2024's Mondays are the 3rd, 10th, 17th and 24th, so a fifth does not exist. An nth of 0
    // is also rejected.
    EXPECT_FALSE(TryEncodeDayOfWeekInMonth(2024, 6, 5, 1, value)) << "no fifth Monday in June 2024";
    EXPECT_FALSE(TryEncodeDayOfWeekInMonth(2024, 6, 0, 1, value));
}
