#include "platform/pascal/LibraryBuiltins.h"

#include "platform/pascal/CalendarBuiltins.h"
#include "platform/pascal/VM.h"

#include "platform/rtl/CaseMapping.h"
#include "platform/rtl/CharacterClass.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/StringFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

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
    if (xs.empty())  // 0 / 0
        throw ScriptError("Invalid floating point operation", "EInvalidOp");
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
    b[0] = Value::real(*std::max_element(xs.begin(), xs.end()));
}
void fMinValue(VM&, B b, int)
{
    auto xs = numbers(b[1]);
    requireDomain(!xs.empty(), "MinValue");
    b[0] = Value::real(*std::min_element(xs.begin(), xs.end()));
}
// RoundTo rounds to a power of ten with bankers' rounding (halves to even),
// SimpleRoundTo rounds halves away from zero; `digit` 2 is hundreds, -2 hundredths.
void fRoundTo(VM&, B b, int)
{
    int64_t digit = toInt(b[2]);
    double x = toFloat(b[1]);
    double factor = std::pow(10.0, static_cast<double>(digit < 0 ? -digit : digit));
    b[0] = Value::real(digit < 0 ? std::nearbyint(x * factor) / factor : std::nearbyint(x / factor) * factor);
}
void fSimpleRoundTo(VM&, B b, int n)
{
    double x = toFloat(b[1]);
    double scale = std::pow(10.0, static_cast<double>(-(n > 1 ? toInt(b[2]) : -2)));
    b[0] = Value::real((x < 0 ? std::trunc(x * scale - 0.5) : std::trunc(x * scale + 0.5)) / scale);
}
// The tolerance SameValue, IsZero and CompareValue use when none is given.
constexpr double kResolution = 1e-12;
bool sameValue(double a, double c, double eps)
{
    if (eps == 0)
        eps = std::max(std::min(std::abs(a), std::abs(c)) * kResolution, kResolution);
    return std::abs(a - c) <= eps;
}
void fSameValue(VM&, B b, int n) { b[0] = Value::boolean(sameValue(toFloat(b[1]), toFloat(b[2]), n > 2 ? toFloat(b[3]) : 0)); }
void fIsZero(VM&, B b, int n)
{
    double eps = n > 1 ? toFloat(b[2]) : 0;
    b[0] = Value::boolean(std::abs(toFloat(b[1])) <= (eps == 0 ? kResolution : eps));
}
void fCompareValue(VM&, B b, int n)
{
    if (isInt(b[1]) && isInt(b[2]) && n < 3) {
        b[0] = Value::integer(b[1].i < b[2].i ? -1 : b[1].i > b[2].i ? 1 : 0);
        return;
    }
    double x = toFloat(b[1]), y = toFloat(b[2]);
    b[0] = Value::integer(sameValue(x, y, n > 2 ? toFloat(b[3]) : 0) ? 0 : x < y ? -1 : 1);
}
std::vector<int64_t> integers(const Value& v)
{
    std::vector<int64_t> r;
    if (v.type == VT::Array)
        for (const Value& x : v.arr()->items)
            r.push_back(toInt(x));
    return r;
}
void fMaxIntValue(VM&, B b, int)
{
    auto xs = integers(b[1]);
    requireDomain(!xs.empty(), "MaxIntValue");
    b[0] = Value::integer(*std::max_element(xs.begin(), xs.end()));
}
void fMinIntValue(VM&, B b, int)
{
    auto xs = integers(b[1]);
    requireDomain(!xs.empty(), "MinIntValue");
    b[0] = Value::integer(*std::min_element(xs.begin(), xs.end()));
}
double sumOfSquares(const std::vector<double>& xs)
{
    double s = 0;
    for (double x : xs) s += x * x;
    return s;
}
void fSumOfSquares(VM&, B b, int) { b[0] = Value::real(sumOfSquares(numbers(b[1]))); }
void fNorm(VM&, B b, int) { b[0] = Value::real(std::sqrt(sumOfSquares(numbers(b[1])))); }
void fTotalVariance(VM&, B b, int) { b[0] = Value::real(squares(numbers(b[1]))); }
void fSumsAndSquares(VM&, B b, int)
{
    auto xs = numbers(b[1]);
    double s = 0;
    for (double x : xs) s += x;
    b[2] = Value::real(s);
    b[3] = Value::real(sumOfSquares(xs));
}
void fMeanAndStdDev(VM&, B b, int)
{
    auto xs = numbers(b[1]);
    b[2] = Value::real(mean(xs));
    b[3] = Value::real(xs.size() < 2 ? 0 : std::sqrt(squares(xs) / static_cast<double>(xs.size() - 1)));
}
void fArcSinh(VM&, B b, int) { b[0] = Value::real(std::asinh(toFloat(b[1]))); }
void fArcCosh(VM&, B b, int) { double x = toFloat(b[1]); requireDomain(x >= 1, "ArcCosh"); b[0] = Value::real(std::acosh(x)); }
void fArcTanh(VM&, B b, int) { double x = toFloat(b[1]); requireDomain(x > -1 && x < 1, "ArcTanh"); b[0] = Value::real(std::atanh(x)); }
void fSec(VM&, B b, int) { b[0] = Value::real(1.0 / std::cos(toFloat(b[1]))); }
void fCsc(VM&, B b, int) { b[0] = Value::real(1.0 / std::sin(toFloat(b[1]))); }
void fDegToGrad(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * 400.0 / 360.0); }
void fGradToDeg(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * 360.0 / 400.0); }
void fGradToRad(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * std::numbers::pi / 200.0); }
void fRadToGrad(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * 200.0 / std::numbers::pi); }
void fCycleToRad(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) * 2 * std::numbers::pi); }
void fRadToCycle(VM&, B b, int) { b[0] = Value::real(toFloat(b[1]) / (2 * std::numbers::pi)); }
void fLnXP1(VM&, B b, int) { double x = toFloat(b[1]); requireDomain(x > -1, "LnXP1"); b[0] = Value::real(std::log1p(x)); }
// DivMod truncates like div and mod: -17, 5 gives -3 and -2.
void fDivMod(VM&, B b, int)
{
    int64_t x = toInt(b[1]), d = toInt(b[2]);
    if (d == 0)
        throw ScriptError("Division by zero", "EDivByZero");
    b[3] = Value::integer(x / d);
    b[4] = Value::integer(x % d);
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
std::u16string soundex(const std::u16string& s, int64_t length)
{
    static const char codes[] = "01230120022455012623010202";  // A..Z
    int64_t want = std::clamp<int64_t>(length, 1, 8);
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
    return r;
}
void fSoundex(VM&, B b, int n) { b[0] = Value::str(soundex(str(b[1]), n > 1 ? toInt(b[2]) : 4)); }
// The code as a number: the letter (0..25), the first digit in base 26, the
// others in base 7 (digits 0..6).
int64_t soundexNumber(const std::u16string& code)
{
    if (code.empty())
        return 0;
    int64_t r = code[0] - u'A';
    for (size_t i = 1; i < code.size(); ++i)
        r = r * (i == 1 ? 26 : 7) + (code[i] - u'0');
    return r;
}
// SoundexInt also encodes the length, so codes of different lengths differ.
void fSoundexInt(VM&, B b, int n)
{
    int64_t len = std::clamp<int64_t>(n > 1 ? toInt(b[2]) : 4, 1, 8);
    std::u16string code = soundex(str(b[1]), len);
    b[0] = Value::integer(code.empty() ? 0 : soundexNumber(code) * 9 + len);
}
void fSoundexWord(VM&, B b, int) { b[0] = Value::integer(soundexNumber(soundex(str(b[1]), 4))); }
void fSoundexSimilar(VM&, B b, int n)
{
    int64_t len = n > 2 ? toInt(b[3]) : 4;
    b[0] = Value::boolean(soundex(str(b[1]), len) == soundex(str(b[2]), len));
}
void fSoundexProc(VM&, B b, int) { b[0] = Value::boolean(soundex(str(b[1]), 4) == soundex(str(b[2]), 4)); }
void fSplitString(VM&, B b, int)
{
    const std::vector<std::u16string> pieces = rtl::SplitString(str(b[1]), str(b[2]));
    Value r = Value::array(0, pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        r.arr()->items[i] = Value::str(pieces[i]);
    b[0] = std::move(r);
}
void fSoundexCompare(VM&, B b, int n)
{
    int64_t len = n > 2 ? toInt(b[3]) : 4;
    b[0] = Value::integer(rtl::AnsiCompareStr(soundex(str(b[1]), len), soundex(str(b[2]), len)));
}
// MatchStr/IndexStr and their Text forms: the position of a string in an
// open array of strings, with or without letter case.
template <bool IgnoreCase>
int64_t indexIn(const Value& text, const Value& list)
{
    if (list.type != VT::Array)
        return -1;
    std::u16string t = str(text);
    const auto& items = list.arr()->items;
    for (size_t i = 0; i < items.size(); ++i)
        if (IgnoreCase ? rtl::AnsiSameText(t, str(items[i])) : t == str(items[i]))
            return static_cast<int64_t>(i);
    return -1;
}
template <bool IgnoreCase>
void fMatchStr(VM&, B b, int) { b[0] = Value::boolean(indexIn<IgnoreCase>(b[1], b[2]) >= 0); }
template <bool IgnoreCase>
void fIndexStr(VM&, B b, int) { b[0] = Value::integer(indexIn<IgnoreCase>(b[1], b[2])); }
// IsDelimiter(Delimiters, S, Index): whether S[Index] is one of them; false past the end.
void fIsDelimiter(VM&, B b, int)
{
    std::u16string d = str(b[1]), s = str(b[2]);
    int64_t i = toInt(b[3]);
    b[0] = Value::boolean(i >= 1 && i <= static_cast<int64_t>(s.size()) && d.find(s[static_cast<size_t>(i - 1)]) != std::u16string::npos);
}
// A letter or underscore, then letters, digits and underscores; with
// AllowDots, dotted names whose parts are identifiers.
void fIsValidIdent(VM&, B b, int n)
{
    std::u16string s = str(b[1]);
    bool dots = n > 1 && toBool(b[2]);
    auto letter = [](char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    bool ok = !s.empty(), partStart = true;
    for (char16_t c : s) {
        if (dots && c == '.' && !partStart) {
            partStart = true;
            continue;
        }
        if (partStart ? !letter(c) : !(letter(c) || (c >= '0' && c <= '9'))) {
            ok = false;
            break;
        }
        partStart = false;
    }
    b[0] = Value::boolean(ok && !partStart);
}
// WrapText(Line, [BreakStr, BreakChars,] MaxCol): a break after the last
// break character before the column passes MaxCol; a line already broken
// with BreakStr starts counting again.
void fWrapText(VM&, B b, int n)
{
    std::u16string line = str(b[1]), brk = u"\r\n", chars = u" -\t";
    int64_t maxCol = 45;
    if (n == 2) {
        maxCol = toInt(b[2]);
    } else if (n >= 4) {
        brk = str(b[2]);
        chars.clear();
        if (b[3].type == VT::Array)
            for (const Value& v : b[3].arr()->items) chars += str(v);
        else
            chars = str(b[3]);
        maxCol = toInt(b[4]);
    }
    std::u16string out;
    size_t lineStart = 0, breakAt = std::u16string::npos;
    int64_t col = 1;
    for (size_t i = 0; i < line.size(); ++i) {
        if (!brk.empty() && line.compare(i, brk.size(), brk) == 0) {
            i += brk.size() - 1;
            col = 1;
            breakAt = std::u16string::npos;
            continue;
        }
        if (chars.find(line[i]) != std::u16string::npos)
            breakAt = i;
        if (++col > maxCol && breakAt != std::u16string::npos) {
            out += line.substr(lineStart, breakAt - lineStart + 1) + brk;
            col = static_cast<int64_t>(i - breakAt) + 1;
            lineStart = breakAt + 1;
            breakAt = std::u16string::npos;
        }
    }
    b[0] = Value::str(out + line.substr(lineStart));
}
// AdjustLineBreaks: every CR, LF or CR LF becomes CR LF.
void fAdjustLineBreaks(VM&, B b, int)
{
    std::u16string s = str(b[1]), r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' || s[i] == u'\n') {
            if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
            r += u"\r\n";
        } else {
            r += s[i];
        }
    }
    b[0] = Value::str(std::move(r));
}
void fStrToBoolDef(VM&, B b, int) { b[0] = Value::boolean(rtl::StrToBoolDef(str(b[1]), toBool(b[2]))); }
void fTryStrToBool(VM&, B b, int)
{
    bool v = false;
    bool ok = rtl::TryStrToBool(str(b[1]), v);
    if (ok) b[2] = Value::boolean(v);
    b[0] = Value::boolean(ok);
}
// RandomFrom: one element of the array, each equally likely.
void fRandomFrom(VM& vm, B b, int)
{
    if (b[1].type != VT::Array || b[1].arr()->items.empty())
        throw ScriptError("RandomFrom needs at least one value", "EInvalidArgument");
    const auto& items = b[1].arr()->items;
    b[0] = items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(vm.random)];
}
// The Character unit: IsDigit(C) or IsDigit(S, Index).
char16_t charArg(B b, int n)
{
    if (n < 2)
        return toChar(b[1]);
    std::u16string s = str(b[1]);
    int64_t i = toInt(b[2]);
    if (i < 1 || i > static_cast<int64_t>(s.size()))
        throw ScriptError("Index out of bounds (" + std::to_string(i) + ")", "EArgumentOutOfRangeException");
    return s[static_cast<size_t>(i - 1)];
}
template <bool (*Test)(char16_t)>
void fCharIs(VM&, B b, int n) { b[0] = Value::boolean(Test(charArg(b, n))); }
bool isLetterOrDigit(char16_t c) { return rtl::IsLetter(c) || rtl::IsDigit(c); }
bool isSeparator(char16_t c) { return c == u' ' || c == u'\u00A0' || (rtl::IsWhiteSpace(c) && c > u'\u00FF' && c != u'\u2028' && c != u'\u2029'); }
// ToUpper/ToLower of a Char give a Char, of a string a string.
template <char16_t (*Map)(char16_t)>
void fCharCase(VM&, B b, int)
{
    if (b[1].type == VT::Char) {
        b[0] = Value::chr(Map(toChar(b[1])));
        return;
    }
    std::u16string s = str(b[1]);
    std::transform(s.begin(), s.end(), s.begin(), Map);
    b[0] = Value::str(std::move(s));
}
void fCurrToStrF(VM&, B b, int)
{
    int64_t f = toInt(b[2]);
    if (f < rtl::ffGeneral || f > rtl::ffCurrency)
        throw ScriptError("Invalid float format", "EConvertError");
    b[0] = Value::str(rtl::CurrToStrF(rtl::Currency{toCurrency(b[1])}, static_cast<rtl::TFloatFormat>(f), i32(b[3])));
}
// CharInSet(C, ['a'..'z']): sets hold the characters below 256 only.
void fCharInSet(VM&, B b, int)
{
    char16_t c = toChar(b[1]);
    b[0] = Value::boolean(b[2].type == VT::Set && c < 256 && b[2].set()->bits.test(c));
}
// Strings are values here: there is never a shared copy to separate.
void fUniqueString(VM&, B, int) {}
void fAbort(VM&, B, int) { throw ScriptError("Operation aborted", "EAbort"); }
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
void fDayOfTheMonth(VM&, B b, int) { b[0] = Value::integer(rtl::DayOf(dt(b[1]))); }
void fMonthOfTheYear(VM&, B b, int) { b[0] = Value::integer(rtl::MonthOf(dt(b[1]))); }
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

void fStartOfTheWeek(VM&, B b, int) { double d = rtl::DateOf(dt(b[1])); b[0] = Value::date(d - (rtl::DayOfTheWeek(d) - 1)); }
void fEndOfTheWeek(VM&, B b, int)
{
    double d = rtl::DateOf(dt(b[1]));
    b[0] = Value::date(rtl::EndOfTheDay(d + (7 - rtl::DayOfTheWeek(d))));
}
void fStartOfAMonth(VM&, B b, int) { b[0] = Value::date(rtl::EncodeDate(i32(b[1]), i32(b[2]), 1)); }
void fEndOfAMonth(VM&, B b, int)
{
    int y = i32(b[1]), m = i32(b[2]);
    b[0] = Value::date(rtl::EndOfTheDay(rtl::EncodeDate(y, m, rtl::DaysInAMonth(y, m))));
}
void fStartOfAYear(VM&, B b, int) { b[0] = Value::date(rtl::EncodeDate(i32(b[1]), 1, 1)); }
void fEndOfAYear(VM&, B b, int) { b[0] = Value::date(rtl::EndOfTheDay(rtl::EncodeDate(i32(b[1]), 12, 31))); }
// A day given as (year, day of the year) or (year, month, day).
double dayOf(B b, int n)
{
    if (n >= 3)
        return rtl::EncodeDate(i32(b[1]), i32(b[2]), i32(b[3]));
    int y = i32(b[1]);
    int64_t day = toInt(b[2]);
    if (day < 1 || day > (rtl::IsLeapYear(y) ? 366 : 365))
        throw ScriptError("Invalid argument to date encode", "EConvertError");
    return rtl::EncodeDate(y, 1, 1) + static_cast<double>(day - 1);
}
void fStartOfADay(VM&, B b, int n) { b[0] = Value::date(dayOf(b, n)); }
void fEndOfADay(VM&, B b, int n) { b[0] = Value::date(rtl::EndOfTheDay(dayOf(b, n))); }
void fEncodeDateDay(VM&, B b, int n) { b[0] = Value::date(dayOf(b, n)); }
int daysInAYear(int y) { return rtl::IsLeapYear(y) ? 366 : 365; }
void fDaysInAYear(VM&, B b, int) { b[0] = Value::integer(daysInAYear(i32(b[1]))); }
// An ISO year has 53 weeks when it starts on a Thursday, or on a Wednesday in a leap year.
int weeksInAYear(int y)
{
    int jan1 = rtl::DayOfTheWeek(rtl::EncodeDate(y, 1, 1));
    return jan1 == 4 || (jan1 == 3 && rtl::IsLeapYear(y)) ? 53 : 52;
}
void fWeeksInAYear(VM&, B b, int) { b[0] = Value::integer(weeksInAYear(i32(b[1]))); }
void fWeeksInYear(VM&, B b, int) { b[0] = Value::integer(weeksInAYear(rtl::YearOf(dt(b[1])))); }
void fIsInLeapYear(VM&, B b, int) { b[0] = Value::boolean(rtl::IsLeapYear(rtl::YearOf(dt(b[1])))); }
void fIsPM(VM&, B b, int) { b[0] = Value::boolean(rtl::HourOf(dt(b[1])) >= 12); }
void fIsAM(VM&, B b, int) { b[0] = Value::boolean(rtl::HourOf(dt(b[1])) < 12); }
void fIsValidDate(VM&, B b, int) { b[0] = Value::boolean(rtl::IsValidDate(i32(b[1]), i32(b[2]), i32(b[3]))); }
// Unlike EncodeTime, IsValidTime also takes the end of the day, 24:00:00.000.
bool validTime(int h, int m, int s, int ms) { return rtl::IsValidTime(h, m, s, ms) || (h == 24 && m == 0 && s == 0 && ms == 0); }
void fIsValidTime(VM&, B b, int) { b[0] = Value::boolean(validTime(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]))); }
void fIsValidDateTime(VM&, B b, int)
{
    b[0] = Value::boolean(rtl::IsValidDate(i32(b[1]), i32(b[2]), i32(b[3])) && validTime(i32(b[4]), i32(b[5]), i32(b[6]), i32(b[7])));
}
void fNthDayOfWeek(VM&, B b, int) { b[0] = Value::integer((rtl::DayOf(dt(b[1])) - 1) / 7 + 1); }
void fDecodeDateTime(VM&, B b, int)
{
    int p[7];
    rtl::DecodeDateTime(dt(b[1]), p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    for (int i = 0; i < 7; ++i) b[2 + i] = Value::integer(p[i]);
}
void fDecodeDateWeek(VM&, B b, int)
{
    int year = 0;
    int week = rtl::WeekOfTheYear(dt(b[1]), year);
    b[2] = Value::integer(year);
    b[3] = Value::integer(week);
    b[4] = Value::integer(rtl::DayOfTheWeek(dt(b[1])));
}
// RecodeYear ... RecodeDateTime: the parts given replace those of the value,
// High(Word) leaves a part as it is; an impossible result is a conversion error.
template <int First, int Count>
void fRecode(VM&, B b, int)
{
    int p[7];
    rtl::DecodeDateTime(dt(b[1]), p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    for (int i = 0; i < Count; ++i)
        if (int64_t v = toInt(b[2 + i]); v != 65535)
            p[First + i] = static_cast<int>(v);
    b[0] = Value::date(rtl::EncodeDateTime(p[0], p[1], p[2], p[3], p[4], p[5], p[6]));
}
void fTryEncodeDateTime(VM&, B b, int)
{
    rtl::TDateTime v = 0;
    bool ok = rtl::TryEncodeDateTime(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]), i32(b[5]), i32(b[6]), i32(b[7]), v);
    if (ok) b[8] = Value::date(v);
    b[0] = Value::boolean(ok);
}
void fTryEncodeDate(VM&, B b, int)
{
    rtl::TDateTime v = 0;
    bool ok = rtl::TryEncodeDate(i32(b[1]), i32(b[2]), i32(b[3]), v);
    if (ok) b[4] = Value::date(v);
    b[0] = Value::boolean(ok);
}
void fTryEncodeTime(VM&, B b, int)
{
    rtl::TDateTime v = 0;
    bool ok = rtl::TryEncodeTime(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]), v);
    if (ok) b[5] = Value::date(v);
    b[0] = Value::boolean(ok);
}
// Times compare to the millisecond.
int64_t msOfDay(double d) { return std::llround(std::abs(d - std::trunc(d)) * 86400000.0); }
void fCompareTime(VM&, B b, int)
{
    int64_t x = msOfDay(dt(b[1])), y = msOfDay(dt(b[2]));
    b[0] = Value::integer(x < y ? -1 : x > y ? 1 : 0);
}
void fSameDate(VM&, B b, int) { b[0] = Value::boolean(std::trunc(dt(b[1])) == std::trunc(dt(b[2]))); }
void fSameTime(VM&, B b, int) { b[0] = Value::boolean(msOfDay(dt(b[1])) == msOfDay(dt(b[2]))); }
void fSameDateTime(VM&, B b, int) { b[0] = Value::boolean(std::llround(dt(b[1]) * 86400000.0) == std::llround(dt(b[2]) * 86400000.0)); }
template <int Num, int Den>
void fSpan(VM&, B b, int) { b[0] = Value::real(std::abs(dt(b[1]) - dt(b[2])) * Num / Den); }
void fMilliSecondsBetween(VM&, B b, int) { b[0] = Value::integer(rtl::MilliSecondsBetween(dt(b[1]), dt(b[2]))); }
constexpr double kUnixEpoch = 25569;        // 1970-01-01
constexpr double kJulianOffset = 2415018.5; // Julian date of 1899-12-30 00:00
void fDateTimeToUnix(VM&, B b, int) { b[0] = Value::integer(std::llround((dt(b[1]) - kUnixEpoch) * 86400.0)); }
void fUnixToDateTime(VM&, B b, int) { b[0] = Value::date(static_cast<double>(toInt(b[1])) / 86400.0 + kUnixEpoch); }
void fDateTimeToJulianDate(VM&, B b, int) { b[0] = Value::real(dt(b[1]) + kJulianOffset); }
void fJulianDateToDateTime(VM&, B b, int) { b[0] = Value::date(toFloat(b[1]) - kJulianOffset); }
void fDateTimeToModifiedJulianDate(VM&, B b, int) { b[0] = Value::real(dt(b[1]) + kJulianOffset - 2400000.5); }
void fModifiedJulianDateToDateTime(VM&, B b, int) { b[0] = Value::date(toFloat(b[1]) + 2400000.5 - kJulianOffset); }
template <long long (*Between)(rtl::TDateTime, rtl::TDateTime)>
void fWithinPast(VM&, B b, int) { b[0] = Value::boolean(Between(dt(b[1]), dt(b[2])) <= toInt(b[3])); }
long long yearsBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::YearsBetween(a, c); }
long long monthsBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::MonthsBetween(a, c); }
long long weeksBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::WeeksBetween(a, c); }
long long daysBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::DaysBetween(a, c); }
long long hoursBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::HoursBetween(a, c); }
long long minutesBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::MinutesBetween(a, c); }
long long secondsBetween(rtl::TDateTime a, rtl::TDateTime c) { return rtl::SecondsBetween(a, c); }
void fReplaceTime(VM&, B b, int)
{
    double d = dt(b[1]);
    b[1] = Value::date(std::trunc(d) + (d < 0 ? -1 : 1) * std::abs(rtl::TimeOf(dt(b[2]))));
}
void fReplaceDate(VM&, B b, int)
{
    double d = dt(b[1]);
    b[1] = Value::date(std::trunc(dt(b[2])) + std::abs(d - std::trunc(d)));
}
void fCurrentYear(VM&, B b, int) { b[0] = Value::integer(rtl::YearOf(rtl::Now())); }
template <rtl::TDateTime (*Def)(std::u16string_view, rtl::TDateTime, const rtl::FormatSettings&)>
void fStrToDateDef(VM&, B b, int) { b[0] = Value::date(Def(str(b[1]), dt(b[2]), rtl::formatSettings())); }

// ---- Variants ----

// The variant type codes of VarType and VarAsType.
enum : int64_t { varEmpty = 0, varNull = 1, varSmallint = 2, varInteger = 3, varSingle = 4, varDouble = 5,
                 varCurrency = 6, varDate = 7, varOleStr = 8, varBoolean = 11, varVariant = 12,
                 varShortInt = 16, varByte = 17, varWord = 18, varLongWord = 19, varInt64 = 20,
                 varUInt64 = 21, varString = 256, varUString = 258 };

void fVarAsType(VM&, B b, int)
{
    // a one-letter literal converts as the text it is, not as its code
    const Value v = b[1].type == VT::Char ? Value::str(toStr(b[1])) : b[1];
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
void fVarIsClear(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::Empty || (b[1].type == VT::Object && b[1].i == 0)); }
// VarIsType(V, varInteger) or VarIsType(V, [varInteger, varInt64]).
void fVarIsType(VM&, B b, int)
{
    int64_t code = varTypeOf(b[1]);
    bool is = false;
    if (b[2].type == VT::Array) {
        for (const Value& t : b[2].arr()->items)
            is = is || toInt(t) == code;
    } else {
        is = toInt(b[2]) == code;
    }
    b[0] = Value::boolean(is);
}
void fVarFromDateTime(VM&, B b, int) { b[0] = Value::date(toFloat(b[1])); }
void fVarToDateTime(VM&, B b, int)
{
    const Value& v = b[1];
    if (v.isNullish())
        throw ScriptError(std::string("Could not convert variant of type (") + (v.type == VT::Null ? "Null" : "Empty")
                              + ") into type (Date)", "EVariantTypeCastError");
    b[0] = Value::date(v.type == VT::String || v.type == VT::Char ? rtl::StrToDateTime(str(v)) : toFloat(v));
}
// Null equals only Null; other values compare as the = operator does.
bool sameVariant(const Value& x, const Value& y)
{
    if (x.type == VT::Null || y.type == VT::Null)
        return x.type == y.type;
    return variantEquals(x, y);
}
void fVarSameValue(VM&, B b, int) { b[0] = Value::boolean(sameVariant(b[1], b[2])); }
// vrEqual, vrLessThan, vrGreaterThan, vrNotEqual (a Null against a value)
void fVarCompareValue(VM&, B b, int)
{
    const Value &x = b[1], &y = b[2];
    int64_t r = 3;
    if (sameVariant(x, y)) r = 0;
    else if (x.type != VT::Null && y.type != VT::Null)
        r = toBool(variantOp(BinOp::Lt, x, y)) ? 1 : 2;
    b[0] = Value::integer(r);
}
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
// An element of a new variant array: zero, '' or False by its type, unassigned for varVariant.
Value emptyElement(int64_t varType)
{
    switch (varType) {
    case varVariant: return Value();
    case varOleStr: case varString: case varUString: return Value::str(u"");
    case varBoolean: return Value::boolean(false);
    case varSingle: case varDouble: return Value::real(0);
    case varCurrency: return Value::currency(0);
    case varDate: return Value::date(0);
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64: case varUInt64: return Value::integer(0);
    default: throw ScriptError("Invalid variant type", "EVariantBadVarTypeError");
    }
}

// A variant array holds this many elements at most, in all its dimensions.
constexpr int64_t kMaxVariantElements = int64_t(1) << 26;

// The length of a dimension from `low` to `high`; empty when high is low - 1.
int64_t variantLength(int64_t low, int64_t high)
{
    if (high < low - 1 || high - low >= kMaxVariantElements)
        throw ScriptError("Invalid variant array bounds", "EVariantBadIndexError");
    return high - low + 1;
}

// One dimension of `bounds` (pairs of low and high) and the ones after it.
Value variantArray(const std::vector<Value>& bounds, size_t dim, const Value& element)
{
    const int64_t lo = toInt(bounds[dim * 2]), hi = toInt(bounds[dim * 2 + 1]);
    Value a = Value::array(lo, static_cast<size_t>(hi - lo + 1));
    a.arr()->fixed = lo != 0;
    a.arr()->dimensions = static_cast<uint8_t>(bounds.size() / 2 - dim);
    for (Value& item : a.arr()->items)
        item = dim + 1 < bounds.size() / 2 ? variantArray(bounds, dim + 1, element) : element;
    return a;
}

// VarArrayCreate([Low1, High1, Low2, High2, ...], VarType): a variant array
// of that many dimensions, a row of the next dimension in each element.
void fVarArrayCreate(VM&, B b, int)
{
    const std::vector<Value> bounds = b[1].type == VT::Array ? b[1].arr()->items : std::vector<Value>();
    if (bounds.empty() || bounds.size() % 2 != 0 || bounds.size() > 2 * 60)
        throw ScriptError("Error creating variant or safe array", "EVariantArrayCreateError");
    int64_t elements = 1;
    for (size_t i = 0; i < bounds.size(); i += 2) {
        elements *= std::max<int64_t>(variantLength(toInt(bounds[i]), toInt(bounds[i + 1])), 1);
        if (elements > kMaxVariantElements)
            throw ScriptError("Invalid variant array bounds", "EVariantBadIndexError");
    }
    b[0] = variantArray(bounds, 0, emptyElement(toInt(b[2])));
}

// The row of dimension `dim` (1-based) of a variant array: the array itself
// for the first, the first element's row below it for the others.
const ArrObj& dimensionOf(const Value& v, int64_t dim)
{
    const ArrObj* a = v.type == VT::Array ? v.arr() : nullptr;
    if (!a)
        throw ScriptError("Variant is not an array", "EVariantInvalidArgError");
    if (dim < 1 || dim > a->dimensions)
        throw ScriptError("Variant or safe array index out of bounds", "EVariantBadIndexError");
    for (; dim > 1; --dim) {
        if (a->items.empty() || a->items[0].type != VT::Array)
            throw ScriptError("Variant or safe array index out of bounds", "EVariantBadIndexError");
        a = a->items[0].arr();
    }
    return *a;
}
void fVarArrayLowBound(VM&, B b, int) { b[0] = Value::integer(dimensionOf(b[1], toInt(b[2])).low); }
void fVarArrayHighBound(VM&, B b, int)
{
    const ArrObj& a = dimensionOf(b[1], toInt(b[2]));
    b[0] = Value::integer(a.low + static_cast<int64_t>(a.items.size()) - 1);
}
void fVarArrayDimCount(VM&, B b, int) { b[0] = Value::integer(b[1].type == VT::Array ? b[1].arr()->dimensions : 0); }

// Each row of the last dimension gets the new high bound; new elements are
// unassigned. A row another variable shares is copied first.
void redimLastDimension(Value& v, int64_t high)
{
    if (v.h->rc > 1) {
        Value copy = Value::array(v.arr()->low, 0);
        copy.arr()->fixed = v.arr()->fixed;
        copy.arr()->dimensions = v.arr()->dimensions;
        copy.arr()->items = v.arr()->items;
        v = copy;
    }
    ArrObj& a = *v.arr();
    if (a.dimensions > 1) {
        for (Value& row : a.items)
            if (row.type == VT::Array)
                redimLastDimension(row, high);
        return;
    }
    a.items.resize(static_cast<size_t>(variantLength(a.low, high)));
}
// VarArrayRedim(var A, HighBound): the last dimension gets a new high bound.
void fVarArrayRedim(VM&, B b, int)
{
    if (b[1].type != VT::Array)
        throw ScriptError("Variant is not an array", "EVariantInvalidArgError");
    redimLastDimension(b[1], toInt(b[2]));
}

// ---- more of Math, System, SysUtils, DateUtils and Variants ----

// FMod(5.5, 2) is 1.5: the remainder takes the sign of the dividend.
void fFMod(VM&, B b, int)
{
    const double y = toFloat(b[2]);
    if (y == 0)
        throw ScriptError("Invalid floating point operation", "EInvalidOp");
    b[0] = Value::real(std::fmod(toFloat(b[1]), y));
}
// An angle in [0, 360).
void fDegNormalize(VM&, B b, int)
{
    const double x = toFloat(b[1]);
    b[0] = Value::real(x - std::floor(x / 360) * 360);
}
void fLdexp(VM&, B b, int) { b[0] = Value::real(std::ldexp(toFloat(b[1]), i32(b[2]))); }
// Frexp(X, var Mantissa, var Exponent): X = Mantissa * 2^Exponent, 0.5 <= |Mantissa| < 1.
void fFrexp(VM&, B b, int)
{
    int exponent = 0;
    b[2] = Value::real(std::frexp(toFloat(b[1]), &exponent));
    b[3] = Value::integer(exponent);
}
// Poly(X, [C0, C1, C2]): C0 + C1 * X + C2 * X^2.
void fPoly(VM&, B b, int)
{
    const double x = toFloat(b[1]);
    const std::vector<double> c = numbers(b[2]);
    double r = 0;
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        r = r * x + *it;
    b[0] = Value::real(r);
}
void fHi(VM&, B b, int) { b[0] = Value::integer((toInt(b[1]) >> 8) & 0xFF); }
void fLo(VM&, B b, int) { b[0] = Value::integer(toInt(b[1]) & 0xFF); }
// RandomRange(AFrom, ATo): AFrom <= R < ATo, in either order of the two.
void fRandomRange(VM& vm, B b, int)
{
    const int64_t from = toInt(b[1]), to = toInt(b[2]);
    const int64_t low = std::min(from, to), span = from < to ? to - from : from - to;
    b[0] = Value::integer(span <= 0 ? low : low + std::uniform_int_distribution<int64_t>(0, span - 1)(vm.random));
}
// RandG(Mean, StdDev): normally distributed.
void fRandG(VM& vm, B b, int)
{
    b[0] = Value::real(std::normal_distribution<double>(toFloat(b[1]), std::fabs(toFloat(b[2])))(vm.random));
}
// TryStrToCurr(S, var Value) and StrToCurrDef(S, Default): four decimals kept, rounded.
void fTryStrToCurr(VM&, B b, int)
{
    double value = 0;
    const bool ok = rtl::TryStrToCurr(str(b[1]), value);
    if (ok)
        b[2] = Value::currency(toCurrency(Value::real(value)));
    b[0] = Value::boolean(ok);
}
void fStrToCurrDef(VM&, B b, int)
{
    double value = 0;
    b[0] = rtl::TryStrToCurr(str(b[1]), value) ? Value::currency(toCurrency(Value::real(value)))
                                               : Value::currency(toCurrency(b[2]));
}
// DecodeDateDay(AValue, var AYear, var ADayOfYear).
void fDecodeDateDay(VM&, B b, int)
{
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(dt(b[1]), y, m, d);
    b[2] = Value::integer(y);
    b[3] = Value::integer(rtl::DayOfTheYear(dt(b[1])));
}
// The name of a variant type code: 'Integer', 'Array of Variant'; '$0040' for a code it does not know.
void fVarTypeAsText(VM&, B b, int)
{
    static const std::pair<int64_t, const char16_t*> names[] = {
        {varEmpty, u"Empty"}, {varNull, u"Null"}, {varSmallint, u"Smallint"}, {varInteger, u"Integer"},
        {varSingle, u"Single"}, {varDouble, u"Double"}, {varCurrency, u"Currency"}, {varDate, u"Date"},
        {varOleStr, u"OleStr"}, {9, u"Dispatch"}, {10, u"Error"}, {varBoolean, u"Boolean"}, {varVariant, u"Variant"},
        {13, u"Unknown"}, {14, u"Decimal"}, {varShortInt, u"ShortInt"}, {varByte, u"Byte"}, {varWord, u"Word"},
        {varLongWord, u"LongWord"}, {varInt64, u"Int64"}, {varUInt64, u"UInt64"}, {varString, u"String"},
        {257, u"Any"}, {varUString, u"UnicodeString"}};
    const int64_t code = toInt(b[1]);
    const int64_t base = code & 0xFFF;
    std::u16string name;
    for (const auto& [c, n] : names)
        if (c == base)
            name = n;
    if (name.empty()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "$%04X", static_cast<unsigned>(base));
        name = fromUtf8(hex);
    }
    if (code & 0x2000)
        name = u"Array of " + name;
    if (code & 0x4000)
        name = u"Ref to " + name;
    b[0] = Value::str(std::move(name));
}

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
    {u"ROUNDTO", fRoundTo, 2, 2, F, 0, true},
    {u"SIMPLEROUNDTO", fSimpleRoundTo, 1, 2, F, 0, true},
    {u"SAMEVALUE", fSameValue, 2, 3, Bo, 0, true},
    {u"ISZERO", fIsZero, 1, 2, Bo, 0, true},
    {u"COMPAREVALUE", fCompareValue, 2, 3, I, 0, true},
    {u"MAXINTVALUE", fMaxIntValue, 1, 1, I, 0, true, 1},
    {u"MININTVALUE", fMinIntValue, 1, 1, I, 0, true, 1},
    {u"SUMOFSQUARES", fSumOfSquares, 1, 1, F, 0, true, 1},
    {u"NORM", fNorm, 1, 1, F, 0, true, 1},
    {u"TOTALVARIANCE", fTotalVariance, 1, 1, F, 0, true, 1},
    {u"SUMSANDSQUARES", fSumsAndSquares, 3, 3, V, 6, false, 1},
    {u"MEANANDSTDDEV", fMeanAndStdDev, 3, 3, V, 6, false, 1},
    {u"ARCSINH", fArcSinh, 1, 1, F, 0, true},
    {u"ARCCOSH", fArcCosh, 1, 1, F, 0, true},
    {u"ARCTANH", fArcTanh, 1, 1, F, 0, true},
    {u"SEC", fSec, 1, 1, F, 0, true},
    {u"SECANT", fSec, 1, 1, F, 0, true},
    {u"CSC", fCsc, 1, 1, F, 0, true},
    {u"COSECANT", fCsc, 1, 1, F, 0, true},
    {u"DEGTOGRAD", fDegToGrad, 1, 1, F, 0, true},
    {u"GRADTODEG", fGradToDeg, 1, 1, F, 0, true},
    {u"GRADTORAD", fGradToRad, 1, 1, F, 0, true},
    {u"RADTOGRAD", fRadToGrad, 1, 1, F, 0, true},
    {u"CYCLETORAD", fCycleToRad, 1, 1, F, 0, true},
    {u"RADTOCYCLE", fRadToCycle, 1, 1, F, 0, true},
    {u"LNXP1", fLnXP1, 1, 1, F, 0, true},
    {u"DIVMOD", fDivMod, 4, 4, V, 12, false},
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
    {u"SOUNDEXSIMILAR", fSoundexSimilar, 2, 3, Bo, 0, true},
    {u"SOUNDEXCOMPARE", fSoundexCompare, 2, 3, I, 0, true},
    {u"SOUNDEXINT", fSoundexInt, 1, 2, I, 0, true},
    {u"SOUNDEXWORD", fSoundexWord, 1, 1, I, 0, true},
    {u"SOUNDEXPROC", fSoundexProc, 2, 2, Bo, 0, true},
    {u"SPLITSTRING", fSplitString, 2, 2, V, 0, true},
    {u"RANDOMFROM", fRandomFrom, 1, 1, V, 0, true, 1},
    {u"ABORT", fAbort, 0, 0, V, 0, false},
    {u"UNIQUESTRING", fUniqueString, 1, 1, V, 1, false},
    {u"CHARINSET", fCharInSet, 2, 2, Bo, 0, true},
    {u"CURRTOSTRF", fCurrToStrF, 3, 3, S, 0, true},
    {u"ISDIGIT", fCharIs<rtl::IsDigit>, 1, 2, Bo, 0, true},
    {u"ISNUMBER", fCharIs<rtl::IsDigit>, 1, 2, Bo, 0, true},
    {u"ISLETTER", fCharIs<rtl::IsLetter>, 1, 2, Bo, 0, true},
    {u"ISLETTERORDIGIT", fCharIs<isLetterOrDigit>, 1, 2, Bo, 0, true},
    {u"ISUPPER", fCharIs<rtl::IsUpper>, 1, 2, Bo, 0, true},
    {u"ISLOWER", fCharIs<rtl::IsLower>, 1, 2, Bo, 0, true},
    {u"ISWHITESPACE", fCharIs<rtl::IsWhiteSpace>, 1, 2, Bo, 0, true},
    {u"ISSEPARATOR", fCharIs<isSeparator>, 1, 2, Bo, 0, true},
    {u"ISCONTROL", fCharIs<rtl::IsControl>, 1, 2, Bo, 0, true},
    {u"ISPUNCTUATION", fCharIs<rtl::IsPunctuation>, 1, 2, Bo, 0, true},
    {u"ISSYMBOL", fCharIs<rtl::IsSymbol>, 1, 2, Bo, 0, true},
    {u"TOUPPER", fCharCase<rtl::upperChar>, 1, 1, V, 0, true},
    {u"TOLOWER", fCharCase<rtl::lowerChar>, 1, 1, V, 0, true},
    {u"MATCHSTR", fMatchStr<false>, 2, 2, Bo, 0, true, 2},
    {u"ANSIMATCHSTR", fMatchStr<false>, 2, 2, Bo, 0, true, 2},
    {u"MATCHTEXT", fMatchStr<true>, 2, 2, Bo, 0, true, 2},
    {u"ANSIMATCHTEXT", fMatchStr<true>, 2, 2, Bo, 0, true, 2},
    {u"INDEXSTR", fIndexStr<false>, 2, 2, I, 0, true, 2},
    {u"ANSIINDEXSTR", fIndexStr<false>, 2, 2, I, 0, true, 2},
    {u"INDEXTEXT", fIndexStr<true>, 2, 2, I, 0, true, 2},
    {u"ANSIINDEXTEXT", fIndexStr<true>, 2, 2, I, 0, true, 2},
    {u"ISDELIMITER", fIsDelimiter, 3, 3, Bo, 0, true},
    {u"ISVALIDIDENT", fIsValidIdent, 1, 2, Bo, 0, true},
    {u"WRAPTEXT", fWrapText, 2, 4, S, 0, true, 3},
    {u"ADJUSTLINEBREAKS", fAdjustLineBreaks, 1, 1, S, 0, true},
    {u"STRTOBOOLDEF", fStrToBoolDef, 2, 2, Bo, 0, true},
    {u"TRYSTRTOBOOL", fTryStrToBool, 2, 2, Bo, 2, true},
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
    {u"STARTOFTHEWEEK", fStartOfTheWeek, 1, 1, D, 0, true},
    {u"ENDOFTHEWEEK", fEndOfTheWeek, 1, 1, D, 0, true},
    {u"STARTOFAMONTH", fStartOfAMonth, 2, 2, D, 0, true},
    {u"ENDOFAMONTH", fEndOfAMonth, 2, 2, D, 0, true},
    {u"STARTOFAYEAR", fStartOfAYear, 1, 1, D, 0, true},
    {u"ENDOFAYEAR", fEndOfAYear, 1, 1, D, 0, true},
    {u"STARTOFADAY", fStartOfADay, 2, 3, D, 0, true},
    {u"ENDOFADAY", fEndOfADay, 2, 3, D, 0, true},
    {u"ENCODEDATEDAY", fEncodeDateDay, 2, 2, D, 0, true},
    {u"DAYSINAYEAR", fDaysInAYear, 1, 1, I, 0, true},
    {u"WEEKSINAYEAR", fWeeksInAYear, 1, 1, I, 0, true},
    {u"WEEKSINYEAR", fWeeksInYear, 1, 1, I, 0, true},
    {u"ISINLEAPYEAR", fIsInLeapYear, 1, 1, Bo, 0, true},
    {u"ISPM", fIsPM, 1, 1, Bo, 0, true},
    {u"ISAM", fIsAM, 1, 1, Bo, 0, true},
    {u"ISVALIDDATE", fIsValidDate, 3, 3, Bo, 0, true},
    {u"ISVALIDTIME", fIsValidTime, 4, 4, Bo, 0, true},
    {u"ISVALIDDATETIME", fIsValidDateTime, 7, 7, Bo, 0, true},
    {u"DAYOFTHEMONTH", fDayOfTheMonth, 1, 1, I, 0, true},
    {u"MONTHOFTHEYEAR", fMonthOfTheYear, 1, 1, I, 0, true},
    {u"HOUROFTHEDAY", fHourOf, 1, 1, I, 0, true},
    {u"MINUTEOFTHEHOUR", fMinuteOf, 1, 1, I, 0, true},
    {u"SECONDOFTHEMINUTE", fSecondOf, 1, 1, I, 0, true},
    {u"MILLISECONDOFTHESECOND", fMilliSecondOf, 1, 1, I, 0, true},
    {u"NTHDAYOFWEEK", fNthDayOfWeek, 1, 1, I, 0, true},
    {u"DECODEDATETIME", fDecodeDateTime, 8, 8, V, 0xFE, false},
    {u"DECODEDATEWEEK", fDecodeDateWeek, 4, 4, V, 0xE, false},
    {u"RECODEYEAR", fRecode<0, 1>, 2, 2, D, 0, true},
    {u"RECODEMONTH", fRecode<1, 1>, 2, 2, D, 0, true},
    {u"RECODEDAY", fRecode<2, 1>, 2, 2, D, 0, true},
    {u"RECODEHOUR", fRecode<3, 1>, 2, 2, D, 0, true},
    {u"RECODEMINUTE", fRecode<4, 1>, 2, 2, D, 0, true},
    {u"RECODESECOND", fRecode<5, 1>, 2, 2, D, 0, true},
    {u"RECODEMILLISECOND", fRecode<6, 1>, 2, 2, D, 0, true},
    {u"RECODEDATE", fRecode<0, 3>, 4, 4, D, 0, true},
    {u"RECODETIME", fRecode<3, 4>, 5, 5, D, 0, true},
    {u"RECODEDATETIME", fRecode<0, 7>, 8, 8, D, 0, true},
    {u"TRYENCODEDATETIME", fTryEncodeDateTime, 8, 8, Bo, 0x80, true},
    {u"TRYENCODEDATE", fTryEncodeDate, 4, 4, Bo, 0x8, true},
    {u"TRYENCODETIME", fTryEncodeTime, 5, 5, Bo, 0x10, true},
    {u"COMPARETIME", fCompareTime, 2, 2, I, 0, true},
    {u"SAMEDATE", fSameDate, 2, 2, Bo, 0, true},
    {u"SAMETIME", fSameTime, 2, 2, Bo, 0, true},
    {u"SAMEDATETIME", fSameDateTime, 2, 2, Bo, 0, true},
    {u"YEARSPAN", fSpan<4, 1461>, 2, 2, F, 0, true},
    {u"MONTHSPAN", fSpan<48, 1461>, 2, 2, F, 0, true},
    {u"WEEKSPAN", fSpan<1, 7>, 2, 2, F, 0, true},
    {u"DAYSPAN", fSpan<1, 1>, 2, 2, F, 0, true},
    {u"HOURSPAN", fSpan<24, 1>, 2, 2, F, 0, true},
    {u"MINUTESPAN", fSpan<1440, 1>, 2, 2, F, 0, true},
    {u"SECONDSPAN", fSpan<86400, 1>, 2, 2, F, 0, true},
    {u"MILLISECONDSPAN", fSpan<86400000, 1>, 2, 2, F, 0, true},
    {u"MILLISECONDSBETWEEN", fMilliSecondsBetween, 2, 2, I, 0, true},
    {u"DATETIMETOUNIX", fDateTimeToUnix, 1, 1, I, 0, true},
    {u"UNIXTODATETIME", fUnixToDateTime, 1, 1, D, 0, true},
    {u"DATETIMETOJULIANDATE", fDateTimeToJulianDate, 1, 1, F, 0, true},
    {u"JULIANDATETODATETIME", fJulianDateToDateTime, 1, 1, D, 0, true},
    {u"DATETIMETOMODIFIEDJULIANDATE", fDateTimeToModifiedJulianDate, 1, 1, F, 0, true},
    {u"MODIFIEDJULIANDATETODATETIME", fModifiedJulianDateToDateTime, 1, 1, D, 0, true},
    {u"WITHINPASTYEARS", fWithinPast<yearsBetween>, 3, 3, Bo, 0, true},
    {u"WITHINPASTMONTHS", fWithinPast<monthsBetween>, 3, 3, Bo, 0, true},
    {u"WITHINPASTWEEKS", fWithinPast<weeksBetween>, 3, 3, Bo, 0, true},
    {u"WITHINPASTDAYS", fWithinPast<daysBetween>, 3, 3, Bo, 0, true},
    {u"WITHINPASTHOURS", fWithinPast<hoursBetween>, 3, 3, Bo, 0, true},
    {u"WITHINPASTMINUTES", fWithinPast<minutesBetween>, 3, 3, Bo, 0, true},
    {u"WITHINPASTSECONDS", fWithinPast<secondsBetween>, 3, 3, Bo, 0, true},
    {u"REPLACETIME", fReplaceTime, 2, 2, V, 1, false},
    {u"REPLACEDATE", fReplaceDate, 2, 2, V, 1, false},
    {u"CURRENTYEAR", fCurrentYear, 0, 0, I, 0, true},
    {u"STRTODATEDEF", fStrToDateDef<rtl::StrToDateDef>, 2, 2, D, 0, true},
    {u"STRTOTIMEDEF", fStrToDateDef<rtl::StrToTimeDef>, 2, 2, D, 0, true},
    {u"STRTODATETIMEDEF", fStrToDateDef<rtl::StrToDateTimeDef>, 2, 2, D, 0, true},
    {u"VARASTYPE", fVarAsType, 2, 2, V, 0, true},
    {u"VARCLEAR", fVarClear, 1, 1, V, 1, false},
    {u"VARISCLEAR", fVarIsClear, 1, 1, Bo, 0, true},
    {u"VARISTYPE", fVarIsType, 2, 2, Bo, 0, true, 2},
    {u"VARFROMDATETIME", fVarFromDateTime, 1, 1, V, 0, true},
    {u"VARTODATETIME", fVarToDateTime, 1, 1, D, 0, true},
    {u"VARSAMEVALUE", fVarSameValue, 2, 2, Bo, 0, true},
    {u"VARCOMPAREVALUE", fVarCompareValue, 2, 2, I, 0, true},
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
    {u"VARARRAYREDIM", fVarArrayRedim, 2, 2, V, 1, false},
    {u"VARTYPEASTEXT", fVarTypeAsText, 1, 1, S, 0, true},
    {u"FMOD", fFMod, 2, 2, F, 0, true},
    {u"DEGNORMALIZE", fDegNormalize, 1, 1, F, 0, true},
    {u"LDEXP", fLdexp, 2, 2, F, 0, true},
    {u"FREXP", fFrexp, 3, 3, V, 6, false},
    {u"POLY", fPoly, 2, 2, F, 0, true, 2},
    {u"HI", fHi, 1, 1, I, 0, true},
    {u"LO", fLo, 1, 1, I, 0, true},
    {u"RANDOMRANGE", fRandomRange, 2, 2, I, 0, true},
    {u"RANDG", fRandG, 2, 2, F, 0, true},
    {u"TRYSTRTOCURR", fTryStrToCurr, 2, 2, Bo, 2, true},
    {u"STRTOCURRDEF", fStrToCurrDef, 2, 2, TypeKind::Currency, 0, true},
    {u"DECODEDATEDAY", fDecodeDateDay, 3, 3, V, 6, false},
    {u"RESEMBLESTEXT", fSoundexProc, 2, 2, Bo, 0, true},
};

} // namespace

std::span<const BuiltinInfo> libraryBuiltins()
{
    static const std::vector<BuiltinInfo> all = [] {
        std::vector<BuiltinInfo> v(std::begin(kLibrary), std::end(kLibrary));
        v.insert(v.end(), calendarBuiltins().begin(), calendarBuiltins().end());
        return v;
    }();
    return all;
}

} // namespace pascal
