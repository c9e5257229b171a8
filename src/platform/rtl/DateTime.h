#pragma once
// TDateTime as Delphi keeps it: a double counting days since 1899-12-30, the
// fraction being the time of day (for dates before that day the fraction
// still counts forward from midnight: -1.25 is 1899-12-29 06:00). Calendar
// arithmetic of SysUtils and DateUtils; invalid parts raise EConvertError.
#include <cstdint>

namespace rtl {

using TDateTime = double;

constexpr double HoursPerDay = 24;
constexpr double MinsPerDay = 24 * 60;
constexpr double SecsPerDay = 24 * 60 * 60;
constexpr double MSecsPerDay = 24 * 60 * 60 * 1000.0;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
inline int DaysInMonth(int year, int month) { return DaysInAMonth(year, month); }
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int min, int sec, int msec);

TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& value);

// Moments are rounded to the millisecond first, so 23:59:59.9999 is the next day.
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int HourOf(TDateTime value);
int MinuteOf(TDateTime value);
int SecondOf(TDateTime value);
int MilliSecondOf(TDateTime value);
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

TDateTime StartOfTheDay(TDateTime value);
// 23:59:59.999 of the day.
TDateTime EndOfTheDay(TDateTime value);
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);
TDateTime StartOfTheYear(TDateTime value);
TDateTime EndOfTheYear(TDateTime value);
bool IsSameDay(TDateTime value, TDateTime basis);

// The local date and time of the machine.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);
// ISO: 1 = Monday ... 7 = Sunday.
int DayOfTheWeek(TDateTime value);
int DayOfTheYear(TDateTime value);
// The ISO 8601 week number; `year` receives the year the week belongs to.
int WeekOfTheYear(TDateTime value);
int WeekOfTheYear(TDateTime value, int& year);
// The week of the month (1..6), weeks starting on Monday and belonging to the
// month of their Thursday: 2024-12-30 is in week 1 of January 2025.
int WeekOfTheMonth(TDateTime value);
int WeekOfTheMonth(TDateTime value, int& year, int& month);
// The day of week `dayOfWeek` (1 = Monday) of that week of the month; false
// when the week does not belong to that month.
bool TryEncodeDateMonthWeek(int year, int month, int weekOfMonth, int dayOfWeek, TDateTime& value);
// The nth (1..5) weekday `dayOfWeek` (1 = Monday) of the month: the third Saturday.
bool TryEncodeDayOfWeekInMonth(int year, int month, int nth, int dayOfWeek, TDateTime& value);

// Minutes the local time zone is ahead of UTC at a local or at a UTC time.
int LocalOffsetAtLocal(TDateTime local);
int LocalOffsetAtUtc(TDateTime utc);

TDateTime IncMilliSecond(TDateTime value, long long count = 1);
TDateTime IncSecond(TDateTime value, long long count = 1);
TDateTime IncMinute(TDateTime value, long long count = 1);
TDateTime IncHour(TDateTime value, long long count = 1);
TDateTime IncDay(TDateTime value, int count = 1);
TDateTime IncWeek(TDateTime value, int count = 1);
// The day is cut to the last day of the target month; the time of day is kept.
TDateTime IncMonth(TDateTime value, int count = 1);
TDateTime IncYear(TDateTime value, int count = 1);

// Whole units between two moments, never negative, counted on the span
// rounded to the millisecond; years and months divide the days by 365.25
// and 30.4375.
int YearsBetween(TDateTime now, TDateTime then);
int MonthsBetween(TDateTime now, TDateTime then);
int WeeksBetween(TDateTime now, TDateTime then);
int DaysBetween(TDateTime now, TDateTime then);
long long HoursBetween(TDateTime now, TDateTime then);
long long MinutesBetween(TDateTime now, TDateTime then);
long long SecondsBetween(TDateTime now, TDateTime then);
long long MilliSecondsBetween(TDateTime now, TDateTime then);

} // namespace rtl
