#include "platform/pascal/CalendarBuiltins.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Iso8601.h"

#include <string>

namespace pascal {

namespace {

using B = Value*;

double dt(const Value& v) { return toFloat(v); }
int i32(const Value& v) { return static_cast<int>(toInt(v)); }

[[noreturn]] void invalidDate(const char* what, std::initializer_list<int> parts)
{
    std::string msg = std::string("Invalid date (") + what + "):";
    const char* sep = " ";
    for (int p : parts) {
        msg += sep + std::to_string(p);
        sep = ", ";
    }
    throw ScriptError(msg, "EConvertError");
}

void fWeekOfTheMonth(VM&, B b, int n)
{
    int year, month;
    int week = rtl::WeekOfTheMonth(dt(b[1]), year, month);
    if (n > 1) b[2] = Value::integer(year);
    if (n > 2) b[3] = Value::integer(month);
    b[0] = Value::integer(week);
}
void fWeekOfTheYear(VM&, B b, int n)
{
    int year;
    int week = rtl::WeekOfTheYear(dt(b[1]), year);
    if (n > 1) b[2] = Value::integer(year);
    b[0] = Value::integer(week);
}
void fDecodeDateMonthWeek(VM&, B b, int)
{
    int year, month;
    b[4] = Value::integer(rtl::WeekOfTheMonth(dt(b[1]), year, month));
    b[2] = Value::integer(year);
    b[3] = Value::integer(month);
    b[5] = Value::integer(rtl::DayOfTheWeek(dt(b[1])));
}
// EncodeDateMonthWeek and EncodeDayOfWeekInMonth (four numbers to a date), and
// their Try forms with the date as fifth, `out` argument.
using TryEncode4 = bool (*)(int, int, int, int, rtl::TDateTime&);
template <TryEncode4 Try>
void fEncode4(VM&, B b, int)
{
    rtl::TDateTime v;
    if (!Try(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]), v))
        invalidDate("year, month, week or nth, day of week", {i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4])});
    b[0] = Value::date(v);
}
template <TryEncode4 Try>
void fTryEncode4(VM&, B b, int)
{
    rtl::TDateTime v;
    bool ok = Try(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]), v);
    if (ok) b[5] = Value::date(v);
    b[0] = Value::boolean(ok);
}
void fDecodeDayOfWeekInMonth(VM&, B b, int)
{
    int y, m, d;
    rtl::DecodeDate(dt(b[1]), y, m, d);
    b[2] = Value::integer(y);
    b[3] = Value::integer(m);
    b[4] = Value::integer((d - 1) / 7 + 1);
    b[5] = Value::integer(rtl::DayOfTheWeek(dt(b[1])));
}

// The ISO week `week` of `year`: its Monday is the one on or before 4 January.
bool tryEncodeDateWeek(int year, int week, int day, rtl::TDateTime& v)
{
    rtl::TDateTime jan4;
    if (week < 1 || day < 1 || day > 7 || !rtl::TryEncodeDate(year, 1, 4, jan4))
        return false;
    double d = jan4 - (rtl::DayOfTheWeek(jan4) - 1) + (week - 1) * 7 + day - 1;
    int y;
    if (rtl::WeekOfTheYear(d, y) != week || y != year)
        return false;
    v = d;
    return true;
}
void fEncodeDateWeek(VM&, B b, int n)
{
    rtl::TDateTime v;
    if (!tryEncodeDateWeek(i32(b[1]), i32(b[2]), n > 2 ? i32(b[3]) : 1, v))
        throw ScriptError("Invalid argument to date encode", "EConvertError");
    b[0] = Value::date(v);
}
void fTryEncodeDateWeek(VM&, B b, int n)
{
    rtl::TDateTime v;
    bool ok = tryEncodeDateWeek(i32(b[1]), i32(b[2]), n > 3 ? i32(b[4]) : 1, v);
    if (ok) b[3] = Value::date(v);
    b[0] = Value::boolean(ok);
}
// StartOfAWeek(Year, Week, Day = 1) and EndOfAWeek(Year, Week, Day = 7): the
// day's first or last millisecond.
template <bool End>
void fOfAWeek(VM&, B b, int n)
{
    int day = n > 2 ? i32(b[3]) : End ? 7 : 1;
    rtl::TDateTime v;
    if (!tryEncodeDateWeek(i32(b[1]), i32(b[2]), day, v))
        invalidDate("year, week, day of week", {i32(b[1]), i32(b[2]), day});
    b[0] = Value::date(End ? rtl::EndOfTheDay(v) : v);
}
void fTryEncodeDateDay(VM&, B b, int)
{
    rtl::TDateTime jan1;
    int year = i32(b[1]), day = i32(b[2]);
    bool ok = rtl::TryEncodeDate(year, 1, 1, jan1) && day >= 1 && day <= (rtl::IsLeapYear(year) ? 366 : 365);
    if (ok) b[3] = Value::date(jan1 + day - 1);
    b[0] = Value::boolean(ok);
}

void fDateToISO8601(VM&, B b, int n) { b[0] = Value::str(rtl::DateToISO8601(dt(b[1]), n < 2 || toBool(b[2]))); }
void fISO8601ToDate(VM&, B b, int n) { b[0] = Value::date(rtl::ISO8601ToDate(toStr(b[1]), n < 2 || toBool(b[2]))); }
void fTryISO8601ToDate(VM&, B b, int n)
{
    rtl::TDateTime v;
    bool ok = rtl::TryISO8601ToDate(toStr(b[1]), v, n < 3 || toBool(b[3]));
    if (ok) b[2] = Value::date(v);
    b[0] = Value::boolean(ok);
}

constexpr TypeKind V = TypeKind::Variant, I = TypeKind::Integer, S = TypeKind::String, Bo = TypeKind::Boolean,
                   D = TypeKind::Date;

const BuiltinInfo kCalendar[] = {
    {u"WEEKOFTHEMONTH", fWeekOfTheMonth, 1, 3, I, 0x6, true},
    {u"WEEKOFTHEYEAR", fWeekOfTheYear, 1, 2, I, 0x2, true},
    {u"WEEKOF", fWeekOfTheYear, 1, 1, I, 0, true},
    {u"DECODEDATEMONTHWEEK", fDecodeDateMonthWeek, 5, 5, V, 0x1E, false},
    {u"ENCODEDATEMONTHWEEK", fEncode4<rtl::TryEncodeDateMonthWeek>, 4, 4, D, 0, true},
    {u"TRYENCODEDATEMONTHWEEK", fTryEncode4<rtl::TryEncodeDateMonthWeek>, 5, 5, Bo, 0x10, true},
    {u"ENCODEDAYOFWEEKINMONTH", fEncode4<rtl::TryEncodeDayOfWeekInMonth>, 4, 4, D, 0, true},
    {u"TRYENCODEDAYOFWEEKINMONTH", fTryEncode4<rtl::TryEncodeDayOfWeekInMonth>, 5, 5, Bo, 0x10, true},
    {u"DECODEDAYOFWEEKINMONTH", fDecodeDayOfWeekInMonth, 5, 5, V, 0x1E, false},
    {u"ENCODEDATEWEEK", fEncodeDateWeek, 2, 3, D, 0, true},
    {u"TRYENCODEDATEWEEK", fTryEncodeDateWeek, 3, 4, Bo, 0x4, true},
    {u"STARTOFAWEEK", fOfAWeek<false>, 2, 3, D, 0, true},
    {u"ENDOFAWEEK", fOfAWeek<true>, 2, 3, D, 0, true},
    {u"TRYENCODEDATEDAY", fTryEncodeDateDay, 3, 3, Bo, 0x4, true},
    {u"DATETOISO8601", fDateToISO8601, 1, 2, S, 0, true},
    {u"ISO8601TODATE", fISO8601ToDate, 1, 2, D, 0, true},
    {u"TRYISO8601TODATE", fTryISO8601ToDate, 2, 3, Bo, 0x2, true},
};

} // namespace

std::span<const BuiltinInfo> calendarBuiltins() { return kCalendar; }

} // namespace pascal
