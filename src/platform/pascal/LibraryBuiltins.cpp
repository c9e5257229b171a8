#include "platform/pascal/LibraryBuiltins.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringFunctions.h"

#include <cmath>
#include <numbers>

namespace pascal {

namespace {

using B = Value*;

std::u16string str(const Value& v) { return toStr(v); }
int i32(const Value& v) { return static_cast<int>(toInt(v)); }
bool isInt(const Value& v) { return v.type == VT::Int; }

// The numbers of an `array of Double` argument (or of a single value).
std::vector<double> numbers(const Value& v)
{
    std::vector<double> r;
    if (v.type == VT::Array)
        for (const Value& x : v.arr()->items)
            r.push_back(toFloat(x));
    else if (!v.isNullish())
        r.push_back(toFloat(v));
    return r;
}

double mean(const std::vector<double>& xs)
{
    double s = 0;
    for (double x : xs) s += x;
    return xs.empty() ? 0 : s / static_cast<double>(xs.size());
}

// Sum of squared deviations from the mean.
double squares(const std::vector<double>& xs)
{
    double m = mean(xs), s = 0;
    for (double x : xs) s += (x - m) * (x - m);
    return s;
}

void requireDomain(bool ok, const char* what)
{
    if (!ok)
        throw ScriptError(std::string("Invalid argument to ") + what, "EInvalidArgument");
}

// ---- Math ----

void fArcSin(VM&, B b, int) { double x = toFloat(b[1]); requireDomain(x >= -1 && x <= 1, "ArcSin"); b[0] = Value::real(std::asin(x)); }
void fArcCos(VM&, B b, int) { double x = toFloat(b[1]); requireDomain(x >= -1 && x <= 1, "ArcCos"); b[0] = Value::real(std::acos(x)); }
void fArcTan2(VM&, B b, int) { b[0] = Value::real(std::atan2(toFloat(b[1]), toFloat(b[2]))); }
void fSinh(VM&, B b, int) { b[0] = Value::real(std::sinh(toFloat(b[1]))); }
void fCosh(VM&, B b, int) { b[0] = Value::real(std::cosh(toFloat(b[1]))); }
void fTanh(VM&, B b, int) { b[0] = Value::real(std::tanh(toFloat(b[1]))); }
void fCot(VM&, B b, int) { b[0] = Value::real(1.0 / std::tan(toFloat(b[1]))); }
void fHypot(VM&, B b, int) { b[0] = Value::real(std::hypot(toFloat(b[1]), toFloat(b[2]))); }
void fDegToRad(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * std::numbers::pi / 180.0); }
void fRadToDeg(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * 180.0 / std::numbers::pi); }
void fSinCos(VM&, B b, int)
{
    double t = toFloat(b[1]);
    b[2] = Value::real(std::sin(t));
    b[3] = Value::real(std::cos(t));
}
void fLog10(VM&, B b, int) { b[0] = Value::real(std::log10(toFloat(b[1]))); }
void fLog2(VM&, B b, int) { b[0] = Value::real(std::log2(toFloat(b[1]))); }
void fLogN(VM&, B b, int) { b[0] = Value::real(std::log(toFloat(b[2])) / std::log(toFloat(b[1]))); }
// IntPower multiplies: exact for integral results, 1/x^n for a negative exponent.
void fIntPower(VM&, B b, int)
{
    double base = toFloat(b[1]);
    int64_t e = toInt(b[2]);
    uint64_t n = e < 0 ? static_cast<uint64_t>(-(e + 1)) + 1 : static_cast<uint64_t>(e);
    double r = 1;
    for (double x = base; n; n >>= 1, x *= x)
        if (n & 1) r *= x;
    b[0] = Value::real(e < 0 ? 1.0 / r : r);
}
void fSign(VM&, B b, int)
{
    double x = toFloat(b[1]);
    b[0] = Value::integer(x > 0 ? 1 : x < 0 ? -1 : 0);
}
void fSum(VM&, B b, int) { double s = 0; for (double x : numbers(b[1])) s += x; b[0] = Value::real(s); }
void fSumInt(VM&, B b, int)
{
    int64_t s = 0;
    if (b[1].type == VT::Array)
        for (const Value& x : b[1].arr()->items) s += toInt(x);
    b[0] = Value::integer(s);
}
void fMean(VM&, B b, int)
{
    auto xs = numbers(b[1]);
    requireDomain(!xs.empty(), "Mean");
    b[0] = Value::real(mean(xs));
}
void fPopnVariance(VM&, B b, int) { auto xs = numbers(b[1]); b[0] = Value::real(xs.empty() ? 0 : squares(xs) / static_cast<double>(xs.size())); }
void fPopnStdDev(VM&, B b, int) { auto xs = numbers(b[1]); b[0] = Value::real(xs.empty() ? 0 : std::sqrt(squares(xs) / static_cast<double>(xs.size()))); }
void fVariance(VM&, B b, int) { auto xs = numbers(b[1]); b[0] = Value::real(xs.size() < 2 ? 0 : squares(xs) / static_cast<double>(xs.size() - 1)); }
void fStdDev(VM&, B b, int) { auto xs = numbers(b[1]); b[0] = Value::real(xs.size() < 2 ? 0 : std::sqrt(squares(xs) / static_cast<double>(xs.size() - 1))); }
void fMaxValue(VM&, B b, int)
{
    auto xs = numbers(b[1]);
    requireDomain(!xs.empty(), "MaxValue");
    double m = xs[0];
    for (double x : xs) m = std::max(m, x);
    b[0] = Value::real(m);
}
void fMinValue(VM&, B b, int)
{
    auto xs = numbers(b[1]);
    requireDomain(!xs.empty(), "MinValue");
    double m = xs[0];
    for (double x : xs) m = std::min(m, x);
    b[0] = Value::real(m);
}
void fIsNan(VM&, B b, int) { b[0] = Value::boolean(std::isnan(toFloat(b[1]))); }
void fIsInfinite(VM&, B b, int) { b[0] = Value::boolean(std::isinf(toFloat(b[1]))); }
void fInRange(VM&, B b, int)
{
    if (isInt(b[1]) && isInt(b[2]) && isInt(b[3])) b[0] = Value::boolean(b[1].i >= b[2].i && b[1].i <= b[3].i);
    else b[0] = Value::boolean(toFloat(b[1]) >= toFloat(b[2]) && toFloat(b[1]) <= toFloat(b[3]));
}
void fEnsureRange(VM&, B b, int)
{
    if (isInt(b[1]) && isInt(b[2]) && isInt(b[3])) b[0] = Value::integer(std::clamp(b[1].i, b[2].i, std::max(b[2].i, b[3].i)));
    else b[0] = Value::real(std::clamp(toFloat(b[1]), toFloat(b[2]), std::max(toFloat(b[2]), toFloat(b[3]))));
}
void fIfThen(VM&, B b, int n) { b[0] = toBool(b[1]) ? b[2] : (n > 2 ? b[3] : Value()); }

// ---- StrUtils and SysUtils ----

void fConcat(VM&, B b, int n)
{
    std::u16string s;
    for (int i = 1; i <= n; ++i) s += str(b[i]);
    b[0] = Value::str(std::move(s));
}
void fStartsStr(VM&, B b, int) { b[0] = Value::boolean(rtl::StartsStr(str(b[1]), str(b[2]))); }
void fEndsStr(VM&, B b, int) { b[0] = Value::boolean(rtl::EndsStr(str(b[1]), str(b[2]))); }
void fContainsStr(VM&, B b, int) { b[0] = Value::boolean(rtl::ContainsStr(str(b[1]), str(b[2]))); }
void fAnsiCompareStr(VM&, B b, int) { b[0] = Value::integer(rtl::AnsiCompareStr(str(b[1]), str(b[2]))); }
void fSameStr(VM&, B b, int) { b[0] = Value::boolean(rtl::SameStr(str(b[1]), str(b[2]))); }
void fReplaceStr(VM&, B b, int) { b[0] = Value::str(rtl::ReplaceStr(str(b[1]), str(b[2]), str(b[3]))); }
void fReplaceText(VM&, B b, int) { b[0] = Value::str(rtl::ReplaceText(str(b[1]), str(b[2]), str(b[3]))); }
void fMidStr(VM&, B b, int) { b[0] = Value::str(rtl::MidStr(str(b[1]), i32(b[2]), i32(b[3]))); }
void fLastDelimiter(VM&, B b, int) { b[0] = Value::integer(rtl::LastDelimiter(str(b[1]), str(b[2]))); }
void fAnsiDequotedStr(VM&, B b, int) { b[0] = Value::str(rtl::AnsiDequotedStr(str(b[1]), toChar(b[2]))); }
void fAnsiQuotedStr(VM&, B b, int) { b[0] = Value::str(rtl::AnsiQuotedStr(str(b[1]), toChar(b[2]))); }
void fStuffString(VM&, B b, int)
{
    std::u16string s = str(b[1]);
    int64_t start = std::max<int64_t>(toInt(b[2]), 1), len = std::max<int64_t>(toInt(b[3]), 0);
    size_t from = static_cast<size_t>(std::min<int64_t>(start - 1, static_cast<int64_t>(s.size())));
    s.replace(from, static_cast<size_t>(len), str(b[4]));
    b[0] = Value::str(std::move(s));
}
// Soundex as Delphi computes it: the first letter, then the digits of the
// following consonants, equal neighbours (also across H and W) counted once,
// the first letter's own digit not counted against the next (Pfister is
// P123); `length` 1..8, padded with zeros.
void fSoundex(VM&, B b, int n)
{
    static const char codes[] = "01230120022455012623010202";  // A..Z
    std::u16string s = str(b[1]);
    int64_t want = n > 1 ? std::clamp<int64_t>(toInt(b[2]), 1, 8) : 4;
    std::u16string r;
    char last = 0;
    for (char16_t c : s) {
        char16_t u = c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 32) : c;
        if (u < 'A' || u > 'Z') continue;
        char code = codes[u - 'A'];
        if (r.empty()) {
            r.push_back(u);
            continue;
        }
        if (u == 'H' || u == 'W') continue;
        if (code != '0' && code != last) r.push_back(static_cast<char16_t>(code));
        last = code;
        if (static_cast<int64_t>(r.size()) == want) break;
    }
    if (!r.empty())
        while (static_cast<int64_t>(r.size()) < want) r.push_back('0');
    b[0] = Value::str(std::move(r));
}
void fAssert(VM&, B b, int n)
{
    if (!toBool(b[1]))
        throw ScriptError(n > 1 ? toUtf8(str(b[2])) : "Assertion failed", "EAssertionFailed");
}

// ---- DateUtils ----

double dt(const Value& v) { return toFloat(v); }
void fDaysInMonth(VM&, B b, int) { int y, m, d; rtl::DecodeDate(dt(b[1]), y, m, d); b[0] = Value::integer(rtl::DaysInAMonth(y, m)); }
void fDaysInYear(VM&, B b, int) { b[0] = Value::integer(rtl::IsLeapYear(rtl::YearOf(dt(b[1]))) ? 366 : 365); }
void fHourOf(VM&, B b, int) { b[0] = Value::integer(rtl::HourOf(dt(b[1]))); }
void fMinuteOf(VM&, B b, int) { b[0] = Value::integer(rtl::MinuteOf(dt(b[1]))); }
void fSecondOf(VM&, B b, int) { b[0] = Value::integer(rtl::SecondOf(dt(b[1]))); }
void fMilliSecondOf(VM&, B b, int) { b[0] = Value::integer(rtl::MilliSecondOf(dt(b[1]))); }
void fDateOf(VM&, B b, int) { b[0] = Value::date(rtl::DateOf(dt(b[1]))); }
void fTimeOf(VM&, B b, int) { b[0] = Value::date(rtl::TimeOf(dt(b[1]))); }
void fStartOfTheDay(VM&, B b, int) { b[0] = Value::date(rtl::StartOfTheDay(dt(b[1]))); }
void fEndOfTheDay(VM&, B b, int) { b[0] = Value::date(rtl::EndOfTheDay(dt(b[1]))); }
void fStartOfTheMonth(VM&, B b, int) { b[0] = Value::date(rtl::StartOfTheMonth(dt(b[1]))); }
void fEndOfTheMonth(VM&, B b, int) { b[0] = Value::date(rtl::EndOfTheMonth(dt(b[1]))); }
void fStartOfTheYear(VM&, B b, int) { b[0] = Value::date(rtl::StartOfTheYear(dt(b[1]))); }
void fEndOfTheYear(VM&, B b, int) { b[0] = Value::date(rtl::EndOfTheYear(dt(b[1]))); }
void fDayOfTheWeek(VM&, B b, int) { b[0] = Value::integer(rtl::DayOfTheWeek(dt(b[1]))); }
void fDayOfTheYear(VM&, B b, int) { b[0] = Value::integer(rtl::DayOfTheYear(dt(b[1]))); }
void fWeekOfTheYear(VM&, B b, int) { b[0] = Value::integer(rtl::WeekOfTheYear(dt(b[1]))); }
void fIncWeek(VM&, B b, int n) { b[0] = Value::date(rtl::IncWeek(dt(b[1]), n > 1 ? i32(b[2]) : 1)); }
void fIncMilliSecond(VM&, B b, int n) { b[0] = Value::date(rtl::IncMilliSecond(dt(b[1]), n > 1 ? toInt(b[2]) : 1)); }
void fYearsBetween(VM&, B b, int) { b[0] = Value::integer(rtl::YearsBetween(dt(b[1]), dt(b[2]))); }
void fMonthsBetween(VM&, B b, int) { b[0] = Value::integer(rtl::MonthsBetween(dt(b[1]), dt(b[2]))); }
void fWeeksBetween(VM&, B b, int) { b[0] = Value::integer(rtl::WeeksBetween(dt(b[1]), dt(b[2]))); }
void fHoursBetween(VM&, B b, int) { b[0] = Value::integer(rtl::HoursBetween(dt(b[1]), dt(b[2]))); }
void fMinutesBetween(VM&, B b, int) { b[0] = Value::integer(rtl::MinutesBetween(dt(b[1]), dt(b[2]))); }
void fSecondsBetween(VM&, B b, int) { b[0] = Value::integer(rtl::SecondsBetween(dt(b[1]), dt(b[2]))); }
void fIsSameDay(VM&, B b, int) { b[0] = Value::boolean(rtl::IsSameDay(dt(b[1]), dt(b[2]))); }
void fIsToday(VM&, B b, int) { b[0] = Value::boolean(rtl::IsSameDay(dt(b[1]), rtl::Date())); }
void fToday(VM&, B b, int) { b[0] = Value::date(rtl::Date()); }
void fYesterday(VM&, B b, int) { b[0] = Value::date(rtl::Date() - 1); }
void fTomorrow(VM&, B b, int) { b[0] = Value::date(rtl::Date() + 1); }
void fEncodeDateTime(VM&, B b, int)
{
    b[0] = Value::date(rtl::EncodeDateTime(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]), i32(b[5]), i32(b[6]), i32(b[7])));
}
int sign(double x) { return x < 0 ? -1 : x > 0 ? 1 : 0; }
void fCompareDate(VM&, B b, int) { b[0] = Value::integer(sign(std::floor(dt(b[1])) - std::floor(dt(b[2])))); }
void fCompareDateTime(VM&, B b, int) { b[0] = Value::integer(sign(dt(b[1]) - dt(b[2]))); }
template <bool (*Try)(std::u16string_view, rtl::TDateTime&, const rtl::FormatSettings&)>
void fTryStrToDateKind(VM&, B b, int)
{
    rtl::TDateTime v = 0;
    bool ok = Try(str(b[1]), v, rtl::formatSettings());
    if (ok) b[2] = Value::date(v);
    b[0] = Value::boolean(ok);
}

// ---- Variants ----

// The variant type codes of VarType and VarAsType.
enum : int64_t { varEmpty = 0, varNull = 1, varSmallint = 2, varInteger = 3, varSingle = 4, varDouble = 5,
                 varCurrency = 6, varDate = 7, varOleStr = 8, varBoolean = 11, varVariant = 12,
                 varShortInt = 16, varByte = 17, varWord = 18, varLongWord = 19, varInt64 = 20,
                 varUInt64 = 21, varString = 256, varUString = 258 };

void fVarAsType(VM&, B b, int)
{
    const Value& v = b[1];
    switch (toInt(b[2])) {
    case varEmpty: b[0] = Value(); break;
    case varNull: b[0] = Value::null(); break;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varUInt64: b[0] = Value::integer(toInt(v)); break;
    case varSingle: case varDouble: b[0] = Value::real(toFloat(v)); break;
    case varCurrency: b[0] = Value::currency(toCurrency(v)); break;
    case varDate: b[0] = Value::date(toFloat(v)); break;
    case varBoolean: b[0] = Value::boolean(toBool(v)); break;
    case varOleStr: case varString: case varUString: b[0] = Value::str(toStr(v)); break;
    case varVariant: b[0] = v; break;
    default: throw ScriptError("Invalid variant type conversion", "EVariantTypeCastError");
    }
}
void fVarClear(VM&, B b, int) { b[1] = Value(); }
void fVarIsStr(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::String || b[1].type == VT::Char); }
void fVarIsNumeric(VM&, B b, int)
{
    VT t = b[1].type;
    b[0] = Value::boolean(t == VT::Int || t == VT::Double || t == VT::Currency || t == VT::Bool);
}
void fVarIsOrdinal(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::Int || b[1].type == VT::Bool); }
void fVarIsFloat(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::Double || b[1].type == VT::Currency); }
void fVarIsArray(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::Array); }
void fVarToStrDef(VM&, B b, int) { b[0] = b[1].isNullish() ? b[2] : Value::str(toStr(b[1])); }
// VarArrayCreate([Low, High], VarType): a variant array of that range, unassigned.
void fVarArrayCreate(VM&, B b, int)
{
    int64_t lo = 0, hi = -1;
    if (b[1].type == VT::Array && b[1].arr()->items.size() >= 2) {
        lo = toInt(b[1].arr()->items[0]);
        hi = toInt(b[1].arr()->items[1]);
    }
    if (hi < lo - 1 || hi - lo >= (1 << 26))
        throw ScriptError("Invalid variant array bounds", "EVariantBadIndexError");
    b[0] = Value::array(lo, static_cast<size_t>(hi - lo + 1));
    b[0].arr()->fixed = lo != 0;
}
void fVarArrayLowBound(VM&, B b, int) { b[0] = Value::integer(b[1].type == VT::Array ? b[1].arr()->low : 0); }
void fVarArrayHighBound(VM&, B b, int)
{
    b[0] = Value::integer(b[1].type == VT::Array ? b[1].arr()->low + static_cast<int64_t>(b[1].arr()->items.size()) - 1 : -1);
}
void fVarArrayDimCount(VM&, B b, int) { b[0] = Value::integer(b[1].type == VT::Array ? 1 : 0); }

constexpr TypeKind V = TypeKind::Variant, I = TypeKind::Integer, F = TypeKind::Float, S = TypeKind::String,
                   Bo = TypeKind::Boolean, D = TypeKind::Date;

const BuiltinInfo kLibrary[] = {
    {u"ARCSIN", fArcSin, 1, 1, F, 0, true},
    {u"ARCCOS", fArcCos, 1, 1, F, 0, true},
    {u"ARCTAN2", fArcTan2, 2, 2, F, 0, true},
    {u"SINH", fSinh, 1, 1, F, 0, true},
    {u"COSH", fCosh, 1, 1, F, 0, true},
    {u"TANH", fTanh, 1, 1, F, 0, true},
    {u"COT", fCot, 1, 1, F, 0, true},
    {u"COTAN", fCot, 1, 1, F, 0, true},
    {u"HYPOT", fHypot, 2, 2, F, 0, true},
    {u"DEGTORAD", fDegToRad, 1, 1, F, 0, true},
    {u"RADTODEG", fRadToDeg, 1, 1, F, 0, true},
    {u"SINCOS", fSinCos, 3, 3, V, 6, false},
    {u"LOG10", fLog10, 1, 1, F, 0, true},
    {u"LOG2", fLog2, 1, 1, F, 0, true},
    {u"LOGN", fLogN, 2, 2, F, 0, true},
    {u"INTPOWER", fIntPower, 2, 2, F, 0, true},
    {u"SIGN", fSign, 1, 1, I, 0, true},
    {u"SUM", fSum, 1, 1, F, 0, true, 1},
    {u"SUMINT", fSumInt, 1, 1, I, 0, true, 1},
    {u"MEAN", fMean, 1, 1, F, 0, true, 1},
    {u"POPNVARIANCE", fPopnVariance, 1, 1, F, 0, true, 1},
    {u"POPNSTDDEV", fPopnStdDev, 1, 1, F, 0, true, 1},
    {u"VARIANCE", fVariance, 1, 1, F, 0, true, 1},
    {u"STDDEV", fStdDev, 1, 1, F, 0, true, 1},
    {u"MAXVALUE", fMaxValue, 1, 1, F, 0, true, 1},
    {u"MINVALUE", fMinValue, 1, 1, F, 0, true, 1},
    {u"ISNAN", fIsNan, 1, 1, Bo, 0, true},
    {u"ISINFINITE", fIsInfinite, 1, 1, Bo, 0, true},
    {u"INRANGE", fInRange, 3, 3, Bo, 0, true},
    {u"ENSURERANGE", fEnsureRange, 3, 3, V, 0, true},
    {u"IFTHEN", fIfThen, 2, 3, V, 0, true},
    {u"CONCAT", fConcat, 1, -1, S, 0, true},
    {u"STARTSSTR", fStartsStr, 2, 2, Bo, 0, true},
    {u"ANSISTARTSSTR", fStartsStr, 2, 2, Bo, 0, true},
    {u"ENDSSTR", fEndsStr, 2, 2, Bo, 0, true},
    {u"ANSIENDSSTR", fEndsStr, 2, 2, Bo, 0, true},
    {u"CONTAINSSTR", fContainsStr, 2, 2, Bo, 0, true},
    {u"ANSICONTAINSSTR", fContainsStr, 2, 2, Bo, 0, true},
    {u"ANSICOMPARESTR", fAnsiCompareStr, 2, 2, I, 0, true},
    {u"SAMESTR", fSameStr, 2, 2, Bo, 0, true},
    {u"ANSISAMESTR", fSameStr, 2, 2, Bo, 0, true},
    {u"REPLACESTR", fReplaceStr, 3, 3, S, 0, true},
    {u"ANSIREPLACESTR", fReplaceStr, 3, 3, S, 0, true},
    {u"REPLACETEXT", fReplaceText, 3, 3, S, 0, true},
    {u"ANSIREPLACETEXT", fReplaceText, 3, 3, S, 0, true},
    {u"MIDSTR", fMidStr, 3, 3, S, 0, true},
    {u"ANSIMIDSTR", fMidStr, 3, 3, S, 0, true},
    {u"LASTDELIMITER", fLastDelimiter, 2, 2, I, 0, true},
    {u"ANSIQUOTEDSTR", fAnsiQuotedStr, 2, 2, S, 0, true},
    {u"ANSIDEQUOTEDSTR", fAnsiDequotedStr, 2, 2, S, 0, true},
    {u"STUFFSTRING", fStuffString, 4, 4, S, 0, true},
    {u"SOUNDEX", fSoundex, 1, 2, S, 0, true},
    {u"ASSERT", fAssert, 1, 2, V, 0, false},
    {u"DAYSINMONTH", fDaysInMonth, 1, 1, I, 0, true},
    {u"DAYSINYEAR", fDaysInYear, 1, 1, I, 0, true},
    {u"HOUROF", fHourOf, 1, 1, I, 0, true},
    {u"MINUTEOF", fMinuteOf, 1, 1, I, 0, true},
    {u"SECONDOF", fSecondOf, 1, 1, I, 0, true},
    {u"MILLISECONDOF", fMilliSecondOf, 1, 1, I, 0, true},
    {u"DATEOF", fDateOf, 1, 1, D, 0, true},
    {u"TIMEOF", fTimeOf, 1, 1, D, 0, true},
    {u"STARTOFTHEDAY", fStartOfTheDay, 1, 1, D, 0, true},
    {u"ENDOFTHEDAY", fEndOfTheDay, 1, 1, D, 0, true},
    {u"STARTOFTHEMONTH", fStartOfTheMonth, 1, 1, D, 0, true},
    {u"ENDOFTHEMONTH", fEndOfTheMonth, 1, 1, D, 0, true},
    {u"STARTOFTHEYEAR", fStartOfTheYear, 1, 1, D, 0, true},
    {u"ENDOFTHEYEAR", fEndOfTheYear, 1, 1, D, 0, true},
    {u"DAYOFTHEWEEK", fDayOfTheWeek, 1, 1, I, 0, true},
    {u"DAYOFTHEYEAR", fDayOfTheYear, 1, 1, I, 0, true},
    {u"WEEKOFTHEYEAR", fWeekOfTheYear, 1, 1, I, 0, true},
    {u"INCWEEK", fIncWeek, 1, 2, D, 0, true},
    {u"INCMILLISECOND", fIncMilliSecond, 1, 2, D, 0, true},
    {u"YEARSBETWEEN", fYearsBetween, 2, 2, I, 0, true},
    {u"MONTHSBETWEEN", fMonthsBetween, 2, 2, I, 0, true},
    {u"WEEKSBETWEEN", fWeeksBetween, 2, 2, I, 0, true},
    {u"HOURSBETWEEN", fHoursBetween, 2, 2, I, 0, true},
    {u"MINUTESBETWEEN", fMinutesBetween, 2, 2, I, 0, true},
    {u"SECONDSBETWEEN", fSecondsBetween, 2, 2, I, 0, true},
    {u"ISSAMEDAY", fIsSameDay, 2, 2, Bo, 0, true},
    {u"ISTODAY", fIsToday, 1, 1, Bo, 0, true},
    {u"TODAY", fToday, 0, 0, D, 0, true},
    {u"YESTERDAY", fYesterday, 0, 0, D, 0, true},
    {u"TOMORROW", fTomorrow, 0, 0, D, 0, true},
    {u"ENCODEDATETIME", fEncodeDateTime, 7, 7, D, 0, true},
    {u"COMPAREDATE", fCompareDate, 2, 2, I, 0, true},
    {u"COMPAREDATETIME", fCompareDateTime, 2, 2, I, 0, true},
    {u"TRYSTRTODATE", fTryStrToDateKind<rtl::TryStrToDate>, 2, 2, Bo, 2, true},
    {u"TRYSTRTOTIME", fTryStrToDateKind<rtl::TryStrToTime>, 2, 2, Bo, 2, true},
    {u"TRYSTRTODATETIME", fTryStrToDateKind<rtl::TryStrToDateTime>, 2, 2, Bo, 2, true},
    {u"VARASTYPE", fVarAsType, 2, 2, V, 0, true},
    {u"VARCLEAR", fVarClear, 1, 1, V, 1, false},
    {u"VARISSTR", fVarIsStr, 1, 1, Bo, 0, true},
    {u"VARISNUMERIC", fVarIsNumeric, 1, 1, Bo, 0, true},
    {u"VARISORDINAL", fVarIsOrdinal, 1, 1, Bo, 0, true},
    {u"VARISFLOAT", fVarIsFloat, 1, 1, Bo, 0, true},
    {u"VARISARRAY", fVarIsArray, 1, 1, Bo, 0, true},
    {u"VARTOSTRDEF", fVarToStrDef, 2, 2, V, 0, true},
    {u"VARARRAYCREATE", fVarArrayCreate, 2, 2, V, 0, true, 1},
    {u"VARARRAYLOWBOUND", fVarArrayLowBound, 2, 2, I, 0, true},
    {u"VARARRAYHIGHBOUND", fVarArrayHighBound, 2, 2, I, 0, true},
    {u"VARARRAYDIMCOUNT", fVarArrayDimCount, 1, 1, I, 0, true},
};

} // namespace

std::span<const BuiltinInfo> libraryBuiltins() { return kLibrary; }

} // namespace pascal
