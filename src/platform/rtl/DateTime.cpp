/*
 * Calendar arithmetic on TDateTime, a double whose whole part is a day number and whose fraction
 * is the time of day. For days before day 0, the fraction runs away from zero. Values are split
 * into a TimeStamp (whole day plus milliseconds) or a continuous millisecond count for arithmetic.
 * Dates go through proleptic Gregorian day numbers. Encoders validate their fields and return
 * false or throw EConvertError. The week functions follow the Thursday rule of ISO weeks, and
 * local time and offsets come from the C library's localtime functions.
 */
#include "platform/rtl/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

constexpr long long msPerDay = 86400000;
// Day numbers are counted from 1970-01-01; TDateTime from 1899-12-30.
constexpr long long unixEpochSerial = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d)
{
    // Counting from March puts the leap day at the end of the year; an era is 400 years, or 146097
    // days. For 1970-01-01: y becomes 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    // Floors negative day counts into the right era. It then inverts daysFromCivil: first the year
    // within the era, then the day within a March-based year, then the month and day from that.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yearOfEra + era * 400 + (m <= 2));
}

// A moment as a whole day number and milliseconds into that day.
struct TimeStamp {
    long long day;
    long long ms;
};

TimeStamp timeStampOf(TDateTime value)
{
    // Rounds to whole milliseconds first. The day truncates toward zero and the time is taken as
    // positive, so -1.25 gives day -1 and 21600000 ms (06:00).
    long long total = std::llround(value * msPerDay);
    return {total / msPerDay, std::llabs(total) % msPerDay};
}

TDateTime fromTimeStamp(long long day, long long ms)
{
    double fraction = static_cast<double>(ms) / msPerDay;
    // The inverse of timeStampOf: for negative days, the fraction is subtracted.
    return day >= 0 ? day + fraction : day - fraction;
}

// Milliseconds since 1899-12-30 00:00 on a scale without the jump of the
// TDateTime encoding at day 0.
long long continuousMs(TDateTime value)
{
    TimeStamp ts = timeStampOf(value);
    // -1.25 maps to -86400000 + 21600000 = -64800000. Adding milliseconds therefore moves steadily
    // across day 0.
    return ts.day * msPerDay + ts.ms;
}

TDateTime fromContinuousMs(long long total)
{
    // Floor division keeps the milliseconds non-negative, so -64800000 gives day -1 and 21600000
    // ms, which becomes -1.25 again.
    long long day = total >= 0 ? total / msPerDay : -((-total + msPerDay - 1) / msPerDay);
    return fromTimeStamp(day, total - day * msPerDay);
}

// An absolute difference, so every Between function ignores which argument is later.
long long spanMs(TDateTime now, TDateTime then) { return std::llabs(continuousMs(now) - continuousMs(then)); }

} // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    // Years are limited to 1..9999.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInAMonth(year, month);
}

bool IsValidTime(int hour, int min, int sec, int msec)
{
    return hour >= 0 && hour < 24 && min >= 0 && min < 60 && sec >= 0 && sec < 60 && msec >= 0 && msec < 1000;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (!IsValidDate(year, month, day))
        return false;
    // Shifts the 1970-based day number by 25569 days, so 1970-01-01 encodes as 25569.0.
    date = static_cast<double>(daysFromCivil(year, month, day) + unixEpochSerial);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError(u"Invalid argument to date encode");
    return date;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time)
{
    if (!IsValidTime(hour, min, sec, msec))
        return false;
    // Computed in milliseconds as a double and divided by the length of a day; 12:00 gives 0.5.
    time = ((hour * 60 + min) * 60 + sec) * 1000.0 + msec;
    time /= msPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime time;
    if (!TryEncodeTime(hour, min, sec, msec, time))
        throw EConvertError(u"Invalid argument to time encode");
    return time;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& value)
{
    TDateTime date, time;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, min, sec, msec, time))
        return false;
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    TDateTime date = EncodeDate(year, month, day);
    TDateTime time = EncodeTime(hour, min, sec, msec);
    return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    civilFromDays(timeStampOf(date).day - unixEpochSerial, year, month, day);
}

void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec)
{
    // Uses only the time part of the value; the date is ignored.
    long long ms = timeStampOf(time).ms;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

int YearOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}

int MonthOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}

int DayOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}

int HourOf(TDateTime value) { return static_cast<int>(timeStampOf(value).ms / 3600000); }
int MinuteOf(TDateTime value) { return static_cast<int>(timeStampOf(value).ms / 60000 % 60); }
int SecondOf(TDateTime value) { return static_cast<int>(timeStampOf(value).ms / 1000 % 60); }
int MilliSecondOf(TDateTime value) { return static_cast<int>(timeStampOf(value).ms % 1000); }
// Drops the time. For negative values the day truncates toward zero, so -1.25 gives -1.
TDateTime DateOf(TDateTime value) { return static_cast<double>(timeStampOf(value).day); }
TDateTime TimeOf(TDateTime value) { return fromTimeStamp(0, timeStampOf(value).ms); }

TDateTime StartOfTheDay(TDateTime value) { return DateOf(value); }

TDateTime EndOfTheDay(TDateTime value)
{
    TDateTime date = DateOf(value);
    // The last millisecond of the day, added away from zero like every date-plus-time sum in this
    // file.
    TDateTime last = EncodeTime(23, 59, 59, 999);
    return date >= 0 ? date + last : date - last;
}

TDateTime StartOfTheMonth(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EndOfTheDay(EncodeDate(y, m, DaysInAMonth(y, m)));
}

TDateTime StartOfTheYear(TDateTime value) { return EncodeDate(YearOf(value), 1, 1); }
TDateTime EndOfTheYear(TDateTime value) { return EndOfTheDay(EncodeDate(YearOf(value), 12, 31)); }
bool IsSameDay(TDateTime value, TDateTime basis) { return DateOf(value) == DateOf(basis); }

TDateTime Now()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // tm_sec is clamped because it can be 60 during a leap second, which EncodeTime rejects. The
    // milliseconds come from the system clock itself.
    std::tm local = *std::localtime(&seconds);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          std::min(local.tm_sec, 59), ms);
}

TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

int DayOfWeek(TDateTime value)
{
    // Day 0, 1899-12-30, was a Saturday.
    long long day = timeStampOf(value).day;
    // Sunday is 1 and Saturday is 7: day 0 gives (6 % 7 + 7) % 7 + 1 = 7. The extra + 7 keeps
    // negative days in range.
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

// Converts to Monday = 1 ... Sunday = 7: Sunday's 1 becomes (1 + 5) % 7 + 1 = 7, and Monday's 2
// becomes 1.
int DayOfTheWeek(TDateTime value) { return (DayOfWeek(value) + 5) % 7 + 1; }

int DayOfTheYear(TDateTime value)
{
    // The difference of day numbers from 1 January, plus one, so 1 January is day 1.
    return static_cast<int>(timeStampOf(value).day - timeStampOf(EncodeDate(YearOf(value), 1, 1)).day) + 1;
}

int WeekOfTheYear(TDateTime value, int& year)
{
    // The week belongs to the year of its Thursday.
    long long day = timeStampOf(value).day;
    // When 1 January is a Friday (ISO day 5), thursday = day - 1 is the previous 31 December. In a
    // leap year that is 365 days after its 1 January, giving week 365 / 7 + 1 = 53 of the previous
    // year.
    long long thursday = day - DayOfTheWeek(value) + 4;
    year = YearOf(static_cast<double>(thursday));
    long long firstDay = static_cast<long long>(EncodeDate(year, 1, 1));
    return static_cast<int>((thursday - firstDay) / 7) + 1;
}

int WeekOfTheYear(TDateTime value)
{
    int year;
    return WeekOfTheYear(value, year);
}

int WeekOfTheMonth(TDateTime value, int& year, int& month)
{
    // like the ISO week of the year: the week belongs to the month of its Thursday
    long long thursday = timeStampOf(value).day - DayOfTheWeek(value) + 4;
    int day;
    DecodeDate(static_cast<double>(thursday), year, month, day);
    // The Thursday's day of the month decides the week: days 1..7 are week 1 and days 8..14 week
    // 2.
    return (day - 1) / 7 + 1;
}

int WeekOfTheMonth(TDateTime value)
{
    int year, month;
    return WeekOfTheMonth(value, year, month);
}

bool TryEncodeDateMonthWeek(int year, int month, int weekOfMonth, int dayOfWeek, TDateTime& value)
{
    TDateTime first;
    if (weekOfMonth < 1 || weekOfMonth > 5 || dayOfWeek < 1 || dayOfWeek > 7 || !TryEncodeDate(year, month, 1, first))
        return false;
    // the month's first Thursday is in its week 1
    double thursday = first + (4 - DayOfTheWeek(first) + 7) % 7 + (weekOfMonth - 1) * 7;
    int y, m;
    WeekOfTheMonth(thursday, y, m);
    // Rejects a week 5 that falls in the next month.
    if (m != month)
        return false;
    // Monday of that week is thursday - 3, so dayOfWeek 1..7 (Monday first) lands on thursday - 4
    // + dayOfWeek.
    value = thursday - 4 + dayOfWeek;
    return true;
}

bool TryEncodeDayOfWeekInMonth(int year, int month, int nth, int dayOfWeek, TDateTime& value)
{
    TDateTime first;
    if (nth < 1 || nth > 5 || dayOfWeek < 1 || dayOfWeek > 7 || !TryEncodeDate(year, month, 1, first))
        return false;
    // The first matching weekday on or after the 1st, plus whole weeks. A fifth one that runs into
    // the next month is rejected.
    double day = first + (dayOfWeek - DayOfTheWeek(first) + 7) % 7 + (nth - 1) * 7;
    if (MonthOf(day) != month)
        return false;
    value = day;
    return true;
}

namespace {

constexpr long long kUnixEpochDay = 25569;  // 1970-01-01

// Seconds since 1970-01-01, rounded to the nearest second.
std::time_t toTimeT(TDateTime value) { return static_cast<std::time_t>(std::floor((value - kUnixEpochDay) * SecsPerDay + 0.5)); }

} // namespace

int LocalOffsetAtUtc(TDateTime utc)
{
    std::time_t t = toTimeT(utc);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset east of UTC in seconds; dividing by 60 gives minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

int LocalOffsetAtLocal(TDateTime local)
{
    // the offset at the instant that is `local` read as UTC, corrected once
    // for the offset itself: exact except within the hour a clock change skips
    int guess = LocalOffsetAtUtc(local);
    return LocalOffsetAtUtc(local - guess / MinsPerDay);
}

TDateTime IncMilliSecond(TDateTime value, long long count)
{
    // Works on the continuous scale, so steps across day 0 come out right even though the raw
    // double jumps there.
    return fromContinuousMs(continuousMs(value) + count);
}

TDateTime IncSecond(TDateTime value, long long count) { return IncMilliSecond(value, count * 1000); }
TDateTime IncMinute(TDateTime value, long long count) { return IncMilliSecond(value, count * 60000); }
TDateTime IncHour(TDateTime value, long long count) { return IncMilliSecond(value, count * 3600000); }
TDateTime IncDay(TDateTime value, int count) { return IncMilliSecond(value, count * msPerDay); }
TDateTime IncWeek(TDateTime value, int count) { return IncDay(value, count * 7); }

TDateTime IncMonth(TDateTime value, int count)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    // Months are counted from year 0, so carries into the year fall out of the division. The day
    // is clamped to the target month: 31 January plus one month in a leap year gives 29 February.
    // The time of day is kept.
    long long months = static_cast<long long>(y) * 12 + (m - 1) + count;
    y = static_cast<int>(months / 12);
    m = static_cast<int>(months % 12) + 1;
    d = std::min(d, DaysInAMonth(y, m));
    TDateTime date = EncodeDate(y, m, d);
    TDateTime time = TimeOf(value);
    return date >= 0 ? date + time : date - time;
}

TDateTime IncYear(TDateTime value, int count) { return IncMonth(value, count * 12); }

int YearsBetween(TDateTime now, TDateTime then)
{
    // Uses average lengths of 365.25 days a year and 365.25 / 12 = 30.4375 days a month. The
    // result is truncated toward zero.
    return static_cast<int>(spanMs(now, then) / static_cast<double>(msPerDay) / 365.25);
}

int MonthsBetween(TDateTime now, TDateTime then)
{
    return static_cast<int>(spanMs(now, then) / static_cast<double>(msPerDay) / 30.4375);
}

// Whole units only; partial weeks and days are dropped.
int WeeksBetween(TDateTime now, TDateTime then) { return static_cast<int>(spanMs(now, then) / (7 * msPerDay)); }
int DaysBetween(TDateTime now, TDateTime then) { return static_cast<int>(spanMs(now, then) / msPerDay); }
long long HoursBetween(TDateTime now, TDateTime then) { return spanMs(now, then) / 3600000; }
long long MinutesBetween(TDateTime now, TDateTime then) { return spanMs(now, then) / 60000; }
long long SecondsBetween(TDateTime now, TDateTime then) { return spanMs(now, then) / 1000; }
long long MilliSecondsBetween(TDateTime now, TDateTime then) { return spanMs(now, then); }

} // namespace rtl
