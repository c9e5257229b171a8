#include "platform/pascal/Builtins.h"

#include "platform/pascal/Engine.h"
#include "platform/pascal/LibraryBuiltins.h"
#include "platform/pascal/VM.h"

#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/StringFunctions.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unordered_map>

namespace pascal {

namespace {

using B = Value*;

std::u16string str(const Value& v) { return toStr(v); }
int i32(const Value& v) { return static_cast<int>(toInt(v)); }

// ---- output ----

// Write shows Booleans in capitals, like the compilers' own Write.
std::u16string writeText(const Value& v)
{
    if (v.type == VT::Bool)
        return v.i ? u"TRUE" : u"FALSE";
    return toStr(v);
}

void emit(VM& vm, const std::u16string& s)
{
    if (vm.engine().output)
        vm.engine().output(s);
    else
        std::cout << toUtf8(s);
}

void fWrite(VM& vm, B b, int n)
{
    std::u16string s;
    for (int i = 1; i <= n; ++i)
        s += writeText(b[i]);
    emit(vm, s);
}

void fWriteLn(VM& vm, B b, int n)
{
    std::u16string s;
    for (int i = 1; i <= n; ++i)
        s += writeText(b[i]);
    s += u'\n';
    emit(vm, s);
}

// Write's field width: blanks before the text; a width past any line a
// program shows is ignored rather than filling the memory.
void padToWidth(std::u16string& s, int64_t width)
{
    if (width > static_cast<int64_t>(s.size()) && width < 100000)
        s.insert(0, static_cast<size_t>(width) - s.size(), u' ');
}

// A finite x >= 0 with `decimals` decimals, rounded half up from its first 15
// significant digits while those reach the last decimal shown (2.675:0:2 is
// 2.68), else from the 17 a Double holds, the digits past them zeros
// (1/3:0:18 is 0.333333333333333310, 1E20:0:1 is 100000000000000000000.0).
std::string fixedText(double x, int64_t decimals)
{
    char buf[64];
    auto scientific = [&](int significant) {
        auto end = std::to_chars(buf, buf + sizeof buf - 1, x, std::chars_format::scientific, significant - 1).ptr;
        *end = 0;
        return std::string(1, buf[0]) + std::string(buf + 2, static_cast<size_t>(significant - 1));
    };
    std::string digits = scientific(15);
    int64_t point = std::atoi(std::strchr(buf, 'e') + 1) + 1;  // digits before the decimal point
    if (point + decimals > 15) {
        digits = scientific(17);
        point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    }
    int64_t keep = point + decimals;
    if (keep < static_cast<int64_t>(digits.size())) {
        bool up = keep >= 0 && digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(std::max<int64_t>(keep, 0)));
        for (size_t i = digits.size(); up && i-- > 0;) {
            up = digits[i] == '9';
            digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
        }
        if (up) {
            digits.insert(0, 1, '1');
            ++point;
        }
    }
    auto digitAt = [&](int64_t i) { return i >= 0 && i < static_cast<int64_t>(digits.size()) ? digits[static_cast<size_t>(i)] : '0'; };
    std::string out;
    for (int64_t i = 0; i < point; ++i)
        out += digitAt(i);
    if (out.empty())
        out = "0";
    if (decimals > 0)
        out += '.';
    for (int64_t i = 0; i < decimals; ++i)
        out += digitAt(point + i);
    return out;
}

// A Single holds about 10 significant digits: it is written with no more.
double singleDigits(double x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9e", x);
    return std::strtod(buf, nullptr);
}

void fWriteFmt(VM&, B b, int n)
{
    const Value& v = b[1];
    int64_t width = toInt(b[2]), prec = toInt(b[3]);
    const bool single = n > 3;
    std::u16string s;
    if (prec >= 0 && (v.type == VT::Double || v.type == VT::Int || v.type == VT::Currency || v.type == VT::Date)) {
        // Write rounds halves away from zero and always uses a point
        static const rtl::FormatSettings plain;
        const double x = single ? singleDigits(toFloat(v)) : toFloat(v);
        if (v.type == VT::Currency) {
            s = rtl::FloatToStrF(rtl::Currency{v.i}, rtl::ffFixed, 19, static_cast<int>(std::min<int64_t>(prec, 18)), plain);
        } else if (std::isfinite(x)) {
            s = ascii(fixedText(std::fabs(x), std::min<int64_t>(prec, 100000)));
        } else {
            s = rtl::FloatToStrF(x, rtl::ffFixed, 18, 0, plain);
        }
        // a negative value that rounds to zero keeps its sign: -0.004:0:2 is -0.00
        if (std::signbit(x) && !s.empty() && s[0] != u'-')
            s.insert(0, 1, u'-');
    } else {
        s = writeText(v);
    }
    padToWidth(s, width);
    b[0] = Value::str(std::move(s));
}

// A Currency in exponent form, " 1.234500000000000000E+01": its digits are
// exact, so they come from the scaled integer rather than from a Double.
std::u16string currencyExponentText(int64_t scaled, int64_t width)
{
    int decimals = width >= 0 ? static_cast<int>(std::clamp<int64_t>(width - 7, 1, 60)) : 18;
    uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string digits = std::to_string(magnitude);
    int exponent = magnitude == 0 ? 0 : static_cast<int>(digits.size()) - 5;
    if (static_cast<int>(digits.size()) > decimals + 1) {
        // round half away from zero at the last digit shown
        bool up = digits[static_cast<size_t>(decimals) + 1] >= '5';
        digits.resize(static_cast<size_t>(decimals) + 1);
        for (size_t i = digits.size(); up && i-- > 0;) {
            up = digits[i] == '9';
            digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
        }
        if (up) {
            digits.insert(0, 1, '1');
            digits.pop_back();
            ++exponent;
        }
    }
    digits.resize(static_cast<size_t>(decimals) + 1, '0');
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return ascii(std::string(scaled < 0 ? "-" : " ") + digits[0] + "." + digits.substr(1) + tail);
}

// A Double written without decimals: " 3.5000000000000000E+000", the digits
// after the point (at most 16) as many as the width leaves, at least one;
// a width below 0 stands for none given.
// A Currency has its own form (above).
void fWriteReal(VM&, B b, int n)
{
    double x = toFloat(b[1]);
    int64_t width = toInt(b[2]);
    // a Single shows at most 9 decimals and a two-digit exponent
    const bool single = n > 2;
    const int most = single ? 9 : 16, fixedPart = single ? 7 : 8;
    std::u16string s;
    if (b[1].type == VT::Currency) {
        s = currencyExponentText(b[1].i, width);
    } else if (std::isnan(x) || std::isinf(x)) {
        s = std::isnan(x) ? u"Nan" : x < 0 ? u"-Inf" : u"+Inf";
    } else {
        int decimals = width >= 0 ? static_cast<int>(std::clamp<int64_t>(width - fixedPart, 1, most)) : most;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", decimals, x);
        const char* e = std::strchr(buf, 'E');
        int exponent = std::atoi(e + 1);
        char tail[16];
        std::snprintf(tail, sizeof tail, single ? "E%c%02d" : "E%c%03d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        s = ascii(std::string(std::signbit(x) ? "" : " ") + std::string(buf, static_cast<size_t>(e - buf)) + tail);
    }
    padToWidth(s, width);
    b[0] = Value::str(std::move(s));
}

// ---- arrays and helpers the compiler calls ----

void resizeArray(VM& vm, Value& a, int32_t type, const int64_t* dims, int ndims)
{
    const Program& P = vm.program();
    int64_t n = dims[0];
    if (n < 0)
        throw ScriptError("Range check error", "ERangeError");
    const TypeDesc* t = type >= 0 && type < static_cast<int32_t>(P.types.size()) ? &P.types[static_cast<size_t>(type)] : nullptr;
    if (t && t->kind == TypeKind::String) {
        std::u16string& s = mutableStr(a);
        s.resize(static_cast<size_t>(n), u' ');
        if (n == 0) a.clear();
        return;
    }
    if (n > (1 << 28))
        throw ScriptError("Out of memory", "EOutOfMemory");
    if (n == 0 && ndims == 1) {
        a.clear();
        return;
    }
    if (a.type != VT::Array) {
        a = Value::array(0, 0);
    } else if (a.h->rc > 1) {
        // a shared array becomes this variable's own
        Value copy = Value::array(0, 0);
        copy.arr()->items = a.arr()->items;
        a = copy;
    }
    int32_t elem = t ? t->elem : -1;
    auto& items = a.arr()->items;
    size_t old = items.size();
    items.resize(static_cast<size_t>(n));
    for (size_t i = old; i < items.size(); ++i)
        items[i] = vm.makeValue(elem);
    if (ndims > 1)
        for (auto& item : items)
            resizeArray(vm, item, elem, dims + 1, ndims - 1);
}

// SetLength(var a, n [, m], typeIndex)
void fSetLength(VM& vm, B b, int n)
{
    int64_t dims[3];
    int nd = n - 2;
    for (int i = 0; i < nd; ++i)
        dims[i] = toInt(b[2 + i]);
    resizeArray(vm, b[1], static_cast<int32_t>(toInt(b[n])), dims, nd);
}

void fNewArray(VM& vm, B b, int)
{
    int64_t n = toInt(b[1]);
    int32_t t = static_cast<int32_t>(toInt(b[2]));
    Value a;
    if (n > 0)
        resizeArray(vm, a, t, &n, 1);
    else
        a = Value::array(0, 0);
    b[0] = a;
}

void fEnumName(VM& vm, B b, int)
{
    int64_t t = toInt(b[2]), v = toInt(b[1]);
    const auto& types = vm.program().types;
    if (t >= 0 && t < static_cast<int64_t>(types.size()) && v >= 0
        && v < static_cast<int64_t>(types[static_cast<size_t>(t)].enumNames.size()))
        b[0] = Value::str(types[static_cast<size_t>(t)].enumNames[static_cast<size_t>(v)]);
    else
        b[0] = Value::integer(v);
}

void fOrd(VM&, B b, int)
{
    const Value& v = b[1];
    if (v.type == VT::Bool) b[0] = Value::integer(v.i ? 1 : 0);
    else if (v.type == VT::String && v.strRef().size() == 1) b[0] = Value::integer(v.strRef()[0]);
    else b[0] = Value::integer(toInt(v));
}

// $VARRECTYPE(v): the VType an item of an array of const has for its value
void fVarRecType(VM&, B b, int)
{
    enum { vtInteger = 0, vtBoolean = 1, vtExtended = 3, vtPointer = 5, vtObject = 7, vtWideChar = 9,
           vtCurrency = 12, vtVariant = 13, vtInt64 = 16, vtUnicodeString = 17 };
    const Value& v = b[1];
    int64_t t = vtVariant;
    switch (v.type) {
    case VT::Int: t = v.i >= INT32_MIN && v.i <= INT32_MAX ? vtInteger : vtInt64; break;
    case VT::Bool: t = vtBoolean; break;
    case VT::Char: t = vtWideChar; break;
    case VT::Double: case VT::Date: t = vtExtended; break;
    case VT::String: t = vtUnicodeString; break;
    case VT::Currency: t = vtCurrency; break;
    case VT::Object: t = v.i != 0 ? vtObject : vtPointer; break;  // nil is a pointer
    case VT::Empty: case VT::Null: t = vtPointer; break;
    default: break;
    }
    b[0] = Value::integer(t);
}

// $OPENARRAY(a [, low]): the items of a counted from 0 (or from low)
void fOpenArray(VM&, B b, int n)
{
    int64_t low = n > 1 ? toInt(b[2]) : 0;
    if (b[1].type != VT::Array || b[1].arr()->low == low) {
        b[0] = b[1];
        return;
    }
    b[0] = Value::array(low, 0);
    b[0].arr()->items = b[1].arr()->items;
}

void fAssigned(VM& vm, B b, int)
{
    const Value& v = b[1];
    bool r;
    if (v.type == VT::Object) r = v.i != 0 && vm.engine().handles().instance(static_cast<uint32_t>(v.i));
    else if (v.type == VT::String) r = !v.strRef().empty();
    else r = !v.isNullish() && !(v.type == VT::Int && v.i == 0);
    b[0] = Value::boolean(r);
}

// ---- strings ----

// Copy(A, Index, Count) of a dynamic array: a new array of those elements.
void copyArray(B b, int n)
{
    const auto& items = b[1].arr()->items;
    const int64_t size = static_cast<int64_t>(items.size());
    int64_t from = n > 1 ? std::clamp<int64_t>(toInt(b[2]), 0, size) : 0;
    int64_t count = n > 2 ? std::clamp<int64_t>(toInt(b[3]), 0, size - from) : size - from;
    Value r = Value::array(0, static_cast<size_t>(count));
    std::copy_n(items.begin() + from, count, r.arr()->items.begin());
    b[0] = std::move(r);
}

void fCopy(VM&, B b, int n)
{
    if (b[1].type == VT::Array) {
        copyArray(b, n);
        return;
    }
    std::u16string s = str(b[1]);
    int64_t idx = n > 1 ? toInt(b[2]) : 1;
    int64_t cnt = n > 2 ? toInt(b[3]) : INT32_MAX;
    if (idx < 1) idx = 1;
    if (cnt < 0 || idx > static_cast<int64_t>(s.size())) { b[0] = Value(); return; }
    b[0] = Value::str(s.substr(static_cast<size_t>(idx - 1), static_cast<size_t>(std::min<int64_t>(cnt, static_cast<int64_t>(s.size())))));
}

void fPos(VM&, B b, int n)
{
    int offset = n > 2 ? i32(b[3]) : 1;
    b[0] = Value::integer(rtl::PosEx(str(b[1]), str(b[2]), offset));
}

void fDelete(VM&, B b, int)
{
    std::u16string s = str(b[1]);
    int64_t idx = toInt(b[2]), cnt = toInt(b[3]);
    if (idx >= 1 && idx <= static_cast<int64_t>(s.size()) && cnt > 0)
        s.erase(static_cast<size_t>(idx - 1), static_cast<size_t>(std::min<int64_t>(cnt, static_cast<int64_t>(s.size()))));
    b[1] = Value::str(std::move(s));
}

void fInsert(VM&, B b, int)
{
    std::u16string src = str(b[1]), s = str(b[2]);
    int64_t idx = toInt(b[3]);
    if (idx < 1) idx = 1;
    if (idx > static_cast<int64_t>(s.size()) + 1) idx = static_cast<int64_t>(s.size()) + 1;
    s.insert(static_cast<size_t>(idx - 1), src);
    b[2] = Value::str(std::move(s));
}

void fTrim(VM&, B b, int) { b[0] = Value::str(rtl::Trim(str(b[1]))); }
void fTrimLeft(VM&, B b, int) { b[0] = Value::str(rtl::TrimLeft(str(b[1]))); }
void fTrimRight(VM&, B b, int) { b[0] = Value::str(rtl::TrimRight(str(b[1]))); }
void fUpperCase(VM&, B b, int) { b[0] = Value::str(rtl::UpperCase(str(b[1]))); }
void fLowerCase(VM&, B b, int) { b[0] = Value::str(rtl::LowerCase(str(b[1]))); }
void fAnsiUpperCase(VM&, B b, int) { b[0] = Value::str(rtl::AnsiUpperCase(str(b[1]))); }
void fAnsiLowerCase(VM&, B b, int) { b[0] = Value::str(rtl::AnsiLowerCase(str(b[1]))); }
void fQuotedStr(VM&, B b, int) { b[0] = Value::str(rtl::QuotedStr(str(b[1]))); }
void fCompareStr(VM&, B b, int) { b[0] = Value::integer(rtl::CompareStr(str(b[1]), str(b[2]))); }
void fCompareText(VM&, B b, int) { b[0] = Value::integer(rtl::CompareText(str(b[1]), str(b[2]))); }
void fSameText(VM&, B b, int) { b[0] = Value::boolean(rtl::SameText(str(b[1]), str(b[2]))); }
void fLeftStr(VM&, B b, int) { b[0] = Value::str(rtl::LeftStr(str(b[1]), i32(b[2]))); }
void fRightStr(VM&, B b, int) { b[0] = Value::str(rtl::RightStr(str(b[1]), i32(b[2]))); }
void fStringOfChar(VM&, B b, int) { b[0] = Value::str(rtl::StringOfChar(toChar(b[1]), i32(b[2]))); }
void fDupeString(VM&, B b, int) { b[0] = Value::str(rtl::DupeString(str(b[1]), i32(b[2]))); }
void fReverseString(VM&, B b, int) { b[0] = Value::str(rtl::ReverseString(str(b[1]))); }
// A negative value of Integer range is shown in 32 bits, as IntToHex(Integer)
// does, unless more than 8 digits are asked for: IntToHex(Int64(-1), 16).
void fIntToHex(VM&, B b, int)
{
    int64_t v = toInt(b[1]);
    bool narrow = v < 0 && v >= INT32_MIN && toInt(b[2]) <= 8;
    long long shown = narrow ? static_cast<long long>(static_cast<uint32_t>(v)) : static_cast<long long>(v);
    b[0] = Value::str(rtl::IntToHex(shown, i32(b[2])));
}
void fUpCase(VM&, B b, int)
{
    char16_t c = toChar(b[1]);
    b[0] = Value::chr(c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 32) : c);
}
void fChr(VM&, B b, int) { b[0] = Value::chr(static_cast<char16_t>(toInt(b[1]))); }

void fStringReplace(VM&, B b, int)
{
    unsigned flags = 0;
    if (b[4].type == VT::Set) {
        if (b[4].set()->bits.test(0)) flags |= rtl::rfReplaceAll;
        if (b[4].set()->bits.test(1)) flags |= rtl::rfIgnoreCase;
    } else if (!b[4].isNullish()) {
        flags = static_cast<unsigned>(toInt(b[4]));
    }
    b[0] = Value::str(rtl::StringReplace(str(b[1]), str(b[2]), str(b[3]), flags));
}

void fFormat(VM&, B b, int) { b[0] = Value::str(formatValues(str(b[1]), b[2])); }

// ---- numbers ----

void fIntToStr(VM&, B b, int) { b[0] = Value::str(rtl::IntToStr(static_cast<long long>(toInt(b[1])))); }
void fStrToInt(VM&, B b, int) { b[0] = Value::integer(rtl::StrToInt64(str(b[1]))); }
void fStrToIntDef(VM&, B b, int) { b[0] = Value::integer(rtl::StrToInt64Def(str(b[1]), static_cast<long long>(toInt(b[2])))); }
void fFloatToStr(VM&, B b, int) { b[0] = Value::str(rtl::FloatToStr(toFloat(b[1]))); }
void fStrToFloat(VM&, B b, int) { b[0] = Value::real(rtl::StrToFloat(str(b[1]))); }
void fStrToFloatDef(VM&, B b, int) { b[0] = Value::real(rtl::StrToFloatDef(str(b[1]), toFloat(b[2]))); }
void fFormatFloat(VM&, B b, int)
{
    const std::u16string format = str(b[1]);
    b[0] = Value::str(withNumber(b[2], [&](auto x) { return rtl::FormatFloat(format, x); }));
}
void fBoolToStr(VM&, B b, int n)
{
    bool v = toBool(b[1]);
    bool useWords = n > 1 && toBool(b[2]);
    b[0] = Value::str(useWords ? (v ? u"True" : u"False") : (v ? u"-1" : u"0"));
}
// A text must be a Boolean word or a number: 'maybe' is a conversion error.
void fStrToBool(VM&, B b, int)
{
    bool isText = b[1].type == VT::String || b[1].type == VT::Char;
    b[0] = Value::boolean(isText ? rtl::StrToBool(str(b[1])) : toBool(b[1]));
}

void fCurrToStr(VM&, B b, int) { b[0] = Value::str(rtl::CurrToStr(rtl::Currency{toCurrency(b[1])})); }
void fStrToCurr(VM&, B b, int) { b[0] = Value::currency(static_cast<int64_t>(std::nearbyint(rtl::StrToCurr(str(b[1])) * 10000.0))); }
void fFloatToStrF(VM&, B b, int)
{
    int64_t f = toInt(b[2]);
    if (f < rtl::ffGeneral || f > rtl::ffCurrency)
        throw ScriptError("Invalid float format", "EConvertError");
    const auto format = static_cast<rtl::TFloatFormat>(f);
    const int precision = i32(b[3]), digits = i32(b[4]);
    b[0] = Value::str(withNumber(b[1], [&](auto x) { return rtl::FloatToStrF(x, format, precision, digits); }));
}
void fTryStrToInt(VM&, B b, int)
{
    long long v = 0;
    bool ok = rtl::TryStrToInt64(str(b[1]), v);
    if (ok) b[2] = Value::integer(v);
    b[0] = Value::boolean(ok);
}
void fTryStrToFloat(VM&, B b, int)
{
    double v = 0;
    bool ok = rtl::TryStrToFloat(str(b[1]), v);
    if (ok) b[2] = Value::real(v);
    b[0] = Value::boolean(ok);
}
// Val(S, V, Code): Code is 0 on success, else the 1-based position of the
// first character that does not belong to a number of V's type (leading
// blanks are allowed, trailing ones are not) and V is set to zero.
size_t intEnd(const std::u16string& t)
{
    size_t p = 0;
    while (p < t.size() && (t[p] == u' ' || t[p] == u'\t')) ++p;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) ++p;
    auto isDigit = [](char16_t c, bool hex) {
        return (c >= u'0' && c <= u'9') || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
    };
    bool hex = false;
    if (p < t.size() && t[p] == u'$') { hex = true; ++p; }
    else if (p + 1 < t.size() && t[p] == u'0' && (t[p + 1] == u'x' || t[p + 1] == u'X')) { hex = true; p += 2; }
    size_t digits = p;
    while (p < t.size() && isDigit(t[p], hex)) ++p;
    return p == digits ? std::min(p, t.size()) : p;
}
size_t floatEnd(const std::u16string& t)
{
    size_t p = 0;
    auto digitsFrom = [&](size_t& q) { size_t s = q; while (q < t.size() && t[q] >= u'0' && t[q] <= u'9') ++q; return q > s; };
    while (p < t.size() && (t[p] == u' ' || t[p] == u'\t')) ++p;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-')) ++p;
    bool any = digitsFrom(p);
    if (p < t.size() && t[p] == u'.') { ++p; any = digitsFrom(p) || any; }
    if (!any) return p;
    if (p < t.size() && (t[p] == u'e' || t[p] == u'E')) {
        size_t q = p + 1;
        if (q < t.size() && (t[q] == u'+' || t[q] == u'-')) ++q;
        if (digitsFrom(q)) p = q;
        else return q;
    }
    return p;
}
void fVal(VM&, B b, int)
{
    std::u16string text = str(b[1]);
    const bool asFloat = b[2].type == VT::Double || b[2].type == VT::Currency || b[2].type == VT::Date;
    size_t end = asFloat ? floatEnd(text) : intEnd(text);
    int64_t i;
    double d;
    bool ok = end == text.size() && !text.empty();
    if (ok && !asFloat && b[2].type == VT::Int) ok = tryStrToInt(text, i);
    if (ok && !asFloat && b[2].type != VT::Int) ok = tryStrToInt(text, i) || tryStrToFloat(text, d);
    if (ok && asFloat) ok = tryStrToFloat(text, d);
    if (!ok) {
        b[2] = b[2].type == VT::Currency ? Value::currency(0) : asFloat ? Value::real(0) : Value::integer(0);
        b[3] = Value::integer(static_cast<int64_t>(std::min(end, text.size())) + 1);
        return;
    }
    if (!asFloat && tryStrToInt(text, i)) b[2] = Value::integer(i);
    else b[2] = b[2].type == VT::Currency ? Value::currency(toCurrency(Value::real(d))) : Value::real(d);
    b[3] = Value::integer(0);
}
void fContainsText(VM&, B b, int) { b[0] = Value::boolean(rtl::ContainsText(str(b[1]), str(b[2]))); }
void fStartsText(VM&, B b, int) { b[0] = Value::boolean(rtl::StartsText(str(b[1]), str(b[2]))); }
void fEndsText(VM&, B b, int) { b[0] = Value::boolean(rtl::EndsText(str(b[1]), str(b[2]))); }
void fAnsiCompareText(VM&, B b, int) { b[0] = Value::integer(rtl::AnsiCompareText(str(b[1]), str(b[2]))); }
void fAnsiSameText(VM&, B b, int) { b[0] = Value::boolean(rtl::AnsiSameText(str(b[1]), str(b[2]))); }

void fExtractFileName(VM&, B b, int) { b[0] = Value::str(rtl::ExtractFileName(str(b[1]))); }
void fExtractFilePath(VM&, B b, int) { b[0] = Value::str(rtl::ExtractFilePath(str(b[1]))); }
void fExtractFileDir(VM&, B b, int) { b[0] = Value::str(rtl::ExtractFileDir(str(b[1]))); }
void fExtractFileExt(VM&, B b, int) { b[0] = Value::str(rtl::ExtractFileExt(str(b[1]))); }
void fChangeFileExt(VM&, B b, int) { b[0] = Value::str(rtl::ChangeFileExt(str(b[1]), str(b[2]))); }
void fIncludeTrailingPathDelimiter(VM&, B b, int) { b[0] = Value::str(rtl::IncludeTrailingPathDelimiter(str(b[1]))); }
void fExcludeTrailingPathDelimiter(VM&, B b, int) { b[0] = Value::str(rtl::ExcludeTrailingPathDelimiter(str(b[1]))); }

bool isIntValue(const Value& v) { return v.type == VT::Int || v.type == VT::Char || v.type == VT::Bool; }

void fAbs(VM&, B b, int)
{
    if (isIntValue(b[1])) b[0] = Value::integer(b[1].i < 0 ? -b[1].i : b[1].i);
    else if (b[1].type == VT::Currency) b[0] = Value::currency(b[1].i < 0 ? -b[1].i : b[1].i);
    else b[0] = Value::real(std::fabs(toFloat(b[1])));
}
void fSqr(VM&, B b, int)
{
    if (isIntValue(b[1])) b[0] = Value::integer(b[1].i * b[1].i);
    else { double x = toFloat(b[1]); b[0] = Value::real(x * x); }
}
void fSqrt(VM&, B b, int)
{
    double x = toFloat(b[1]);
    if (x < 0) throw ScriptError("Invalid floating point operation", "EInvalidOp");
    b[0] = Value::real(std::sqrt(x));
}
int64_t checkedInt(double x)
{
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
        throw ScriptError("Invalid floating point operation", "EInvalidOp");
    return static_cast<int64_t>(x);
}
void fRound(VM&, B b, int) { b[0] = Value::integer(checkedInt(std::nearbyint(toFloat(b[1])))); }
void fTrunc(VM&, B b, int) { b[0] = Value::integer(checkedInt(std::trunc(toFloat(b[1])))); }
void fInt(VM&, B b, int) { b[0] = Value::real(std::trunc(toFloat(b[1]))); }
void fFrac(VM&, B b, int) { double x = toFloat(b[1]); b[0] = Value::real(x - std::trunc(x)); }
void fCeil(VM&, B b, int) { b[0] = Value::integer(checkedInt(std::ceil(toFloat(b[1])))); }
void fFloor(VM&, B b, int) { b[0] = Value::integer(checkedInt(std::floor(toFloat(b[1])))); }
void fSin(VM&, B b, int) { b[0] = Value::real(std::sin(toFloat(b[1]))); }
void fCos(VM&, B b, int) { b[0] = Value::real(std::cos(toFloat(b[1]))); }
void fTan(VM&, B b, int) { b[0] = Value::real(std::tan(toFloat(b[1]))); }
void fArcTan(VM&, B b, int) { b[0] = Value::real(std::atan(toFloat(b[1]))); }
void fExp(VM&, B b, int) { b[0] = Value::real(std::exp(toFloat(b[1]))); }
void fLn(VM&, B b, int)
{
    double x = toFloat(b[1]);
    if (x <= 0) throw ScriptError("Invalid floating point operation", "EInvalidOp");
    b[0] = Value::real(std::log(x));
}
void fPower(VM&, B b, int) { b[0] = Value::real(std::pow(toFloat(b[1]), toFloat(b[2]))); }
void fOdd(VM&, B b, int) { b[0] = Value::boolean((toInt(b[1]) & 1) != 0); }
void fSucc(VM&, B b, int)
{
    if (b[1].type == VT::Char) b[0] = Value::chr(static_cast<char16_t>(b[1].i + 1));
    else b[0] = Value::integer(toInt(b[1]) + 1);
}
void fPred(VM&, B b, int)
{
    if (b[1].type == VT::Char) b[0] = Value::chr(static_cast<char16_t>(b[1].i - 1));
    else b[0] = Value::integer(toInt(b[1]) - 1);
}
void fUIntToStr(VM&, B b, int) { b[0] = Value::str(ascii(std::to_string(static_cast<uint64_t>(toInt(b[1]))))); }

// UInt64 values above the Int64 range keep their bits in an Int64; these
// compare, divide and convert them as unsigned. b[3]: 0..5 the comparisons
// =, <>, <, <=, >, >=; 6 div; 7 mod.
void fUInt64Op(VM&, B b, int)
{
    uint64_t x = static_cast<uint64_t>(toInt(b[1])), y = static_cast<uint64_t>(toInt(b[2]));
    switch (toInt(b[3])) {
    case 0: b[0] = Value::boolean(x == y); return;
    case 1: b[0] = Value::boolean(x != y); return;
    case 2: b[0] = Value::boolean(x < y); return;
    case 3: b[0] = Value::boolean(x <= y); return;
    case 4: b[0] = Value::boolean(x > y); return;
    case 5: b[0] = Value::boolean(x >= y); return;
    default: break;
    }
    if (y == 0)
        throw ScriptError("Division by zero", "EDivByZero");
    b[0] = Value::integer(static_cast<int64_t>(toInt(b[3]) == 6 ? x / y : x % y));
}

void fUInt64Float(VM&, B b, int) { b[0] = Value::real(static_cast<double>(static_cast<uint64_t>(toInt(b[1])))); }
void fMax(VM&, B b, int)
{
    if (isIntValue(b[1]) && isIntValue(b[2])) b[0] = Value::integer(std::max(b[1].i, b[2].i));
    else b[0] = Value::real(std::max(toFloat(b[1]), toFloat(b[2])));
}
void fMin(VM&, B b, int)
{
    if (isIntValue(b[1]) && isIntValue(b[2])) b[0] = Value::integer(std::min(b[1].i, b[2].i));
    else b[0] = Value::real(std::min(toFloat(b[1]), toFloat(b[2])));
}
void fRandom(VM& vm, B b, int n)
{
    if (n == 0) {
        b[0] = Value::real(std::uniform_real_distribution<double>(0.0, 1.0)(vm.random));
        return;
    }
    int64_t r = toInt(b[1]);
    b[0] = Value::integer(r <= 0 ? 0 : std::uniform_int_distribution<int64_t>(0, r - 1)(vm.random));
}
void fRandomize(VM& vm, B, int)
{
    vm.randSeed = static_cast<int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    vm.random.seed(static_cast<uint64_t>(vm.randSeed));
}

// ---- dates ----

void fNow(VM&, B b, int) { b[0] = Value::date(rtl::Now()); }
void fDate(VM&, B b, int) { b[0] = Value::date(rtl::Date()); }
void fTime(VM&, B b, int) { b[0] = Value::date(rtl::Time()); }
void fEncodeDate(VM&, B b, int) { b[0] = Value::date(rtl::EncodeDate(i32(b[1]), i32(b[2]), i32(b[3]))); }
void fEncodeTime(VM&, B b, int) { b[0] = Value::date(rtl::EncodeTime(i32(b[1]), i32(b[2]), i32(b[3]), i32(b[4]))); }
void fDecodeDate(VM&, B b, int)
{
    int y, m, d;
    rtl::DecodeDate(toFloat(b[1]), y, m, d);
    b[2] = Value::integer(y);
    b[3] = Value::integer(m);
    b[4] = Value::integer(d);
}
void fDecodeTime(VM&, B b, int)
{
    int h, mi, s, ms;
    rtl::DecodeTime(toFloat(b[1]), h, mi, s, ms);
    b[2] = Value::integer(h);
    b[3] = Value::integer(mi);
    b[4] = Value::integer(s);
    b[5] = Value::integer(ms);
}
void fDateToStr(VM&, B b, int) { b[0] = Value::str(rtl::DateToStr(toFloat(b[1]))); }
void fTimeToStr(VM&, B b, int) { b[0] = Value::str(rtl::TimeToStr(toFloat(b[1]))); }
void fDateTimeToStr(VM&, B b, int) { b[0] = Value::str(rtl::DateTimeToStr(toFloat(b[1]))); }
void fStrToDate(VM&, B b, int) { b[0] = Value::date(rtl::StrToDate(str(b[1]))); }
void fStrToTime(VM&, B b, int) { b[0] = Value::date(rtl::StrToTime(str(b[1]))); }
void fStrToDateTime(VM&, B b, int) { b[0] = Value::date(rtl::StrToDateTime(str(b[1]))); }
void fFormatDateTime(VM&, B b, int) { b[0] = Value::str(rtl::FormatDateTime(str(b[1]), toFloat(b[2]))); }
void fIncDay(VM&, B b, int n) { b[0] = Value::date(rtl::IncDay(toFloat(b[1]), n > 1 ? i32(b[2]) : 1)); }
// The month count may come as a real (project scripts pass date values): it
// is rounded, a half to even.
void fIncMonth(VM&, B b, int n)
{
    const double months = n > 1 ? toFloat(b[2]) : 1;
    if (!std::isfinite(months) || std::fabs(months) > INT32_MAX)
        throw ScriptError("Invalid number of months", "EConvertError");
    b[0] = Value::date(rtl::IncMonth(toFloat(b[1]), static_cast<int>(std::nearbyint(months))));
}
void fIncYear(VM&, B b, int n) { b[0] = Value::date(rtl::IncYear(toFloat(b[1]), n > 1 ? i32(b[2]) : 1)); }
void fIncHour(VM&, B b, int n) { b[0] = Value::date(rtl::IncHour(toFloat(b[1]), n > 1 ? toInt(b[2]) : 1)); }
void fIncMinute(VM&, B b, int n) { b[0] = Value::date(rtl::IncMinute(toFloat(b[1]), n > 1 ? toInt(b[2]) : 1)); }
void fIncSecond(VM&, B b, int n) { b[0] = Value::date(rtl::IncSecond(toFloat(b[1]), n > 1 ? toInt(b[2]) : 1)); }
void fDayOfWeek(VM&, B b, int) { b[0] = Value::integer(rtl::DayOfWeek(toFloat(b[1]))); }
void fDaysBetween(VM&, B b, int) { b[0] = Value::integer(rtl::DaysBetween(toFloat(b[1]), toFloat(b[2]))); }
void fYearOf(VM&, B b, int) { b[0] = Value::integer(rtl::YearOf(toFloat(b[1]))); }
void fMonthOf(VM&, B b, int) { b[0] = Value::integer(rtl::MonthOf(toFloat(b[1]))); }
void fDayOf(VM&, B b, int) { b[0] = Value::integer(rtl::DayOf(toFloat(b[1]))); }
void fIsLeapYear(VM&, B b, int) { b[0] = Value::boolean(rtl::IsLeapYear(i32(b[1]))); }
void fDaysInMonth(VM&, B b, int) { b[0] = Value::integer(rtl::DaysInAMonth(i32(b[1]), i32(b[2]))); }

// ---- variants ----

void fVarIsNull(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::Null); }
void fVarIsEmpty(VM&, B b, int) { b[0] = Value::boolean(b[1].type == VT::Empty); }
void fVarToStr(VM&, B b, int) { b[0] = b[1].isNullish() ? Value() : Value::str(toStr(b[1])); }
void fNull(VM&, B b, int) { b[0] = Value::null(); }
void fUnassigned(VM&, B b, int) { b[0] = Value(); }
void fVarArrayOf(VM&, B b, int) { b[0] = b[1].type == VT::Array ? b[1] : Value::array(0, 0); }
void fVarType(VM&, B b, int) { b[0] = Value::integer(varTypeOf(b[1])); }

// ---- exceptions and control ----

void fRaiseException(VM&, B b, int) { throw ScriptError(toUtf8(str(b[1]))); }
void fExceptionMessage(VM& vm, B b, int)
{
    const ExceptionObj* e = vm.exceptionObject(vm.currentException());
    b[0] = e ? Value::str(e->message) : Value();
}
void fExceptionClassName(VM& vm, B b, int)
{
    const ClassInfo* c = vm.engine().handles().classOf(vm.currentException());
    b[0] = c ? Value::str(c->name) : Value();
}
void fHalt(VM&, B, int) { throw HaltRequest{}; }

constexpr TypeKind V = TypeKind::Variant, I = TypeKind::Integer, F = TypeKind::Float, S = TypeKind::String,
                   Bo = TypeKind::Boolean, C = TypeKind::Char, D = TypeKind::Date;

const BuiltinInfo kBuiltins[] = {
    {u"$WRITE", fWrite, 0, -1, V, 0, false},
    {u"$WRITELN", fWriteLn, 0, -1, V, 0, false},
    {u"$WRITEFMT", fWriteFmt, 3, 4, S, 0, true},
    {u"$WRITEREAL", fWriteReal, 2, 3, S, 0, true},
    {u"$SETLENGTH", fSetLength, 3, 5, V, 1, false},
    {u"$NEWARRAY", fNewArray, 2, 2, V, 0, true},
    {u"$ORD", fOrd, 1, 1, I, 0, true},
    {u"$ENUMNAME", fEnumName, 2, 2, S, 0, true},
    {u"$ASSIGNED", fAssigned, 1, 1, Bo, 0, true},
    {u"$OPENARRAY", fOpenArray, 1, 2, V, 0, true},
    {u"$VARRECTYPE", fVarRecType, 1, 1, I, 0, true},
    {u"COPY", fCopy, 1, 3, S, 0, true},
    {u"POS", fPos, 2, 3, I, 0, true},
    {u"POSEX", fPos, 2, 3, I, 0, true},
    {u"DELETE", fDelete, 3, 3, V, 1, false},
    {u"INSERT", fInsert, 3, 3, V, 2, false},
    {u"TRIM", fTrim, 1, 1, S, 0, true},
    {u"TRIMLEFT", fTrimLeft, 1, 1, S, 0, true},
    {u"TRIMRIGHT", fTrimRight, 1, 1, S, 0, true},
    {u"UPPERCASE", fUpperCase, 1, 1, S, 0, true},
    {u"LOWERCASE", fLowerCase, 1, 1, S, 0, true},
    {u"ANSIUPPERCASE", fAnsiUpperCase, 1, 1, S, 0, true},
    {u"WIDEUPPERCASE", fAnsiUpperCase, 1, 1, S, 0, true},
    {u"ANSILOWERCASE", fAnsiLowerCase, 1, 1, S, 0, true},
    {u"WIDELOWERCASE", fAnsiLowerCase, 1, 1, S, 0, true},
    {u"QUOTEDSTR", fQuotedStr, 1, 1, S, 0, true},
    {u"COMPARESTR", fCompareStr, 2, 2, I, 0, true},
    {u"COMPARETEXT", fCompareText, 2, 2, I, 0, true},
    {u"SAMETEXT", fSameText, 2, 2, Bo, 0, true},
    {u"LEFTSTR", fLeftStr, 2, 2, S, 0, true},
    {u"ANSILEFTSTR", fLeftStr, 2, 2, S, 0, true},
    {u"RIGHTSTR", fRightStr, 2, 2, S, 0, true},
    {u"ANSIRIGHTSTR", fRightStr, 2, 2, S, 0, true},
    {u"STRINGOFCHAR", fStringOfChar, 2, 2, S, 0, true},
    {u"DUPESTRING", fDupeString, 2, 2, S, 0, true},
    {u"REVERSESTRING", fReverseString, 1, 1, S, 0, true},
    {u"ANSIREVERSESTRING", fReverseString, 1, 1, S, 0, true},
    {u"INTTOHEX", fIntToHex, 2, 2, S, 0, true},
    {u"UPCASE", fUpCase, 1, 1, C, 0, true},
    {u"CHR", fChr, 1, 1, C, 0, true},
    {u"STRINGREPLACE", fStringReplace, 4, 4, S, 0, true},
    {u"FORMAT", fFormat, 2, 2, S, 0, true, 2},
    {u"INTTOSTR", fIntToStr, 1, 1, S, 0, true},
    {u"UINTTOSTR", fUIntToStr, 1, 1, S, 0, true},
    {u"$UINT64OP", fUInt64Op, 3, 3, V, 0, true},
    {u"$UINT64FLOAT", fUInt64Float, 1, 1, F, 0, true},
    {u"STRTOINT", fStrToInt, 1, 1, I, 0, true},
    {u"STRTOINT64", fStrToInt, 1, 1, I, 0, true},
    {u"STRTOINTDEF", fStrToIntDef, 2, 2, I, 0, true},
    {u"STRTOINT64DEF", fStrToIntDef, 2, 2, I, 0, true},
    {u"FLOATTOSTR", fFloatToStr, 1, 1, S, 0, true},
    {u"STRTOFLOAT", fStrToFloat, 1, 1, F, 0, true},
    {u"STRTOFLOATDEF", fStrToFloatDef, 2, 2, F, 0, true},
    {u"FORMATFLOAT", fFormatFloat, 2, 2, S, 0, true},
    {u"FORMATCURR", fFormatFloat, 2, 2, S, 0, true},
    {u"BOOLTOSTR", fBoolToStr, 1, 2, S, 0, true},
    {u"CURRTOSTR", fCurrToStr, 1, 1, S, 0, true},
    {u"STRTOCURR", fStrToCurr, 1, 1, TypeKind::Currency, 0, true},
    {u"FLOATTOSTRF", fFloatToStrF, 4, 4, S, 0, true},
    {u"TRYSTRTOINT", fTryStrToInt, 2, 2, Bo, 2, true},
    {u"TRYSTRTOINT64", fTryStrToInt, 2, 2, Bo, 2, true},
    {u"TRYSTRTOFLOAT", fTryStrToFloat, 2, 2, Bo, 2, true},
    {u"VAL", fVal, 3, 3, V, 6, false},
    {u"CONTAINSTEXT", fContainsText, 2, 2, Bo, 0, true},
    {u"ANSICONTAINSTEXT", fContainsText, 2, 2, Bo, 0, true},
    {u"STARTSTEXT", fStartsText, 2, 2, Bo, 0, true},
    {u"ANSISTARTSTEXT", fStartsText, 2, 2, Bo, 0, true},
    {u"ENDSTEXT", fEndsText, 2, 2, Bo, 0, true},
    {u"ANSIENDSTEXT", fEndsText, 2, 2, Bo, 0, true},
    {u"ANSICOMPARETEXT", fAnsiCompareText, 2, 2, I, 0, true},
    {u"ANSISAMETEXT", fAnsiSameText, 2, 2, Bo, 0, true},
    {u"ANSIPOS", fPos, 2, 2, I, 0, true},
    {u"EXTRACTFILENAME", fExtractFileName, 1, 1, S, 0, true},
    {u"EXTRACTFILEPATH", fExtractFilePath, 1, 1, S, 0, true},
    {u"EXTRACTFILEDIR", fExtractFileDir, 1, 1, S, 0, true},
    {u"EXTRACTFILEEXT", fExtractFileExt, 1, 1, S, 0, true},
    {u"CHANGEFILEEXT", fChangeFileExt, 2, 2, S, 0, true},
    {u"INCLUDETRAILINGPATHDELIMITER", fIncludeTrailingPathDelimiter, 1, 1, S, 0, true},
    {u"INCLUDETRAILINGBACKSLASH", fIncludeTrailingPathDelimiter, 1, 1, S, 0, true},
    {u"EXCLUDETRAILINGPATHDELIMITER", fExcludeTrailingPathDelimiter, 1, 1, S, 0, true},
    {u"EXCLUDETRAILINGBACKSLASH", fExcludeTrailingPathDelimiter, 1, 1, S, 0, true},
    {u"STRTOBOOL", fStrToBool, 1, 1, Bo, 0, true},
    {u"ABS", fAbs, 1, 1, V, 0, true},
    {u"SQR", fSqr, 1, 1, V, 0, true},
    {u"SQRT", fSqrt, 1, 1, F, 0, true},
    {u"ROUND", fRound, 1, 1, I, 0, true},
    {u"TRUNC", fTrunc, 1, 1, I, 0, true},
    {u"INT", fInt, 1, 1, F, 0, true},
    {u"FRAC", fFrac, 1, 1, F, 0, true},
    {u"CEIL", fCeil, 1, 1, I, 0, true},
    {u"CEIL64", fCeil, 1, 1, I, 0, true},
    {u"FLOOR", fFloor, 1, 1, I, 0, true},
    {u"FLOOR64", fFloor, 1, 1, I, 0, true},
    {u"SIN", fSin, 1, 1, F, 0, true},
    {u"COS", fCos, 1, 1, F, 0, true},
    {u"TAN", fTan, 1, 1, F, 0, true},
    {u"ARCTAN", fArcTan, 1, 1, F, 0, true},
    {u"EXP", fExp, 1, 1, F, 0, true},
    {u"LN", fLn, 1, 1, F, 0, true},
    {u"POWER", fPower, 2, 2, F, 0, true},
    {u"ODD", fOdd, 1, 1, Bo, 0, true},
    {u"SUCC", fSucc, 1, 1, V, 0, true},
    {u"PRED", fPred, 1, 1, V, 0, true},
    {u"MAX", fMax, 2, 2, V, 0, true},
    {u"MIN", fMin, 2, 2, V, 0, true},
    {u"RANDOM", fRandom, 0, 1, V, 0, true},
    {u"RANDOMIZE", fRandomize, 0, 0, V, 0, false},
    {u"NOW", fNow, 0, 0, D, 0, true},
    {u"DATE", fDate, 0, 0, D, 0, true},
    {u"TIME", fTime, 0, 0, D, 0, true},
    {u"ENCODEDATE", fEncodeDate, 3, 3, D, 0, true},
    {u"ENCODETIME", fEncodeTime, 4, 4, D, 0, true},
    {u"DECODEDATE", fDecodeDate, 4, 4, V, 0xE, false},
    {u"DECODETIME", fDecodeTime, 5, 5, V, 0x1E, false},
    {u"DATETOSTR", fDateToStr, 1, 1, S, 0, true},
    {u"TIMETOSTR", fTimeToStr, 1, 1, S, 0, true},
    {u"DATETIMETOSTR", fDateTimeToStr, 1, 1, S, 0, true},
    {u"STRTODATE", fStrToDate, 1, 1, D, 0, true},
    {u"STRTOTIME", fStrToTime, 1, 1, D, 0, true},
    {u"STRTODATETIME", fStrToDateTime, 1, 1, D, 0, true},
    {u"FORMATDATETIME", fFormatDateTime, 2, 2, S, 0, true},
    {u"INCDAY", fIncDay, 1, 2, D, 0, true},
    {u"INCMONTH", fIncMonth, 1, 2, D, 0, true},
    {u"INCYEAR", fIncYear, 1, 2, D, 0, true},
    {u"INCHOUR", fIncHour, 1, 2, D, 0, true},
    {u"INCMINUTE", fIncMinute, 1, 2, D, 0, true},
    {u"INCSECOND", fIncSecond, 1, 2, D, 0, true},
    {u"DAYOFWEEK", fDayOfWeek, 1, 1, I, 0, true},
    {u"DAYSBETWEEN", fDaysBetween, 2, 2, I, 0, true},
    {u"YEAROF", fYearOf, 1, 1, I, 0, true},
    {u"MONTHOF", fMonthOf, 1, 1, I, 0, true},
    {u"DAYOF", fDayOf, 1, 1, I, 0, true},
    {u"ISLEAPYEAR", fIsLeapYear, 1, 1, Bo, 0, true},
    {u"DAYSINAMONTH", fDaysInMonth, 2, 2, I, 0, true},
    {u"VARISNULL", fVarIsNull, 1, 1, Bo, 0, true},
    {u"VARISEMPTY", fVarIsEmpty, 1, 1, Bo, 0, true},
    {u"VARTOSTR", fVarToStr, 1, 1, S, 0, true},
    {u"VARTOWIDESTR", fVarToStr, 1, 1, S, 0, true},
    {u"NULL", fNull, 0, 0, V, 0, true},
    {u"UNASSIGNED", fUnassigned, 0, 0, V, 0, true},
    {u"VARARRAYOF", fVarArrayOf, 1, 1, V, 0, true, 1},
    {u"VARTYPE", fVarType, 1, 1, I, 0, true},
    {u"RAISEEXCEPTION", fRaiseException, 1, 1, V, 0, false},
    {u"EXCEPTIONMESSAGE", fExceptionMessage, 0, 0, S, 0, true},
    {u"EXCEPTIONCLASSNAME", fExceptionClassName, 0, 0, S, 0, true},
    {u"HALT", fHalt, 0, 1, V, 0, false},
};

// The core functions first, then those of the library units.
const std::unordered_map<std::u16string, int>& index()
{
    static const std::unordered_map<std::u16string, int> m = [] {
        std::unordered_map<std::u16string, int> r;
        for (int i = 0; i < builtinCount(); ++i)
            r.emplace(builtinAt(i).name, i);
        return r;
    }();
    return m;
}

} // namespace

std::u16string formatValues(const std::u16string& fmt, const Value& list)
{
    std::vector<rtl::FormatArg> args;
    auto add = [&](const Value& v) {
        switch (v.type) {
        case VT::Int: case VT::Bool: args.emplace_back(static_cast<long long>(v.i)); break;
        case VT::Double: case VT::Date: args.emplace_back(v.d); break;
        case VT::Currency: args.emplace_back(rtl::Currency{v.i}); break;
        default: args.emplace_back(toStr(v)); break;
        }
    };
    if (list.type == VT::Array)
        for (const Value& v : list.arr()->items)
            add(v);
    else if (!list.isNullish())
        add(list);
    return rtl::Format(fmt, std::span<const rtl::FormatArg>(args));
}

int64_t varTypeOf(const Value& v)
{
    // a Char is held as a one-letter string, as Delphi does
    static const int codes[] = {0, 1, 11, 3, 5, 6, 7, 258, 13, 258, 0x200C, 0x200C, 0x200C, 0};
    return codes[static_cast<int>(v.type)];
}

const BuiltinInfo* findBuiltin(const std::u16string& upperName)
{
    int i = builtinIndex(upperName);
    return i < 0 ? nullptr : &builtinAt(i);
}

int builtinIndex(const std::u16string& upperName)
{
    auto it = index().find(upperName);
    return it == index().end() ? -1 : it->second;
}

const BuiltinInfo& builtinAt(int i)
{
    const int core = static_cast<int>(std::size(kBuiltins));
    return i < core ? kBuiltins[i] : libraryBuiltins()[static_cast<size_t>(i - core)];
}

int builtinCount() { return static_cast<int>(std::size(kBuiltins) + libraryBuiltins().size()); }

} // namespace pascal
