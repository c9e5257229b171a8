#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

namespace rtl {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

struct ParsedInteger {
    bool negative = false;
    bool hex = false;
    unsigned long long magnitude = 0;
};

std::optional<ParsedInteger> parseInteger(std::u16string_view s)
{
    size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    ParsedInteger result;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        result.negative = s[i++] == u'-';
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        result.hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        result.hex = true;
        i += 2;
    }
    if (i == s.size())
        return std::nullopt;
    const unsigned base = result.hex ? 16 : 10;
    for (; i < s.size(); ++i) {
        int digit = hexValue(s[i]);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        if (result.magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / base)
            return std::nullopt;
        result.magnitude = result.magnitude * base + digit;
    }
    return result;
}

std::u16string quoted(std::u16string_view text) { return u"'" + std::u16string(text) + u"'"; }

[[noreturn]] void invalidInteger(std::u16string_view text)
{
    throw EConvertError(quoted(text) + u" is not a valid integer value");
}

[[noreturn]] void invalidFloat(std::u16string_view text)
{
    throw EConvertError(quoted(text) + u" is not a valid floating point value");
}

double roundToCurrency(double value) { return std::round(value * 10000) / 10000; }

} // namespace

bool TryStrToInt64(std::u16string_view text, long long& value)
{
    auto parsed = parseInteger(text);
    if (!parsed)
        return false;
    constexpr unsigned long long maxPositive = std::numeric_limits<long long>::max();
    if (parsed->hex && !parsed->negative) {
        value = static_cast<long long>(parsed->magnitude);
        return true;
    }
    if (parsed->magnitude > maxPositive + (parsed->negative ? 1 : 0))
        return false;
    value = parsed->negative ? static_cast<long long>(0 - parsed->magnitude) : static_cast<long long>(parsed->magnitude);
    return true;
}

bool TryStrToInt(std::u16string_view text, int& value)
{
    auto parsed = parseInteger(text);
    if (!parsed)
        return false;
    if (parsed->hex && !parsed->negative && parsed->magnitude <= 0xFFFFFFFFull) {
        value = static_cast<int>(static_cast<unsigned>(parsed->magnitude));
        return true;
    }
    constexpr unsigned long long maxPositive = std::numeric_limits<int>::max();
    if (parsed->magnitude > maxPositive + (parsed->negative ? 1 : 0))
        return false;
    long long wide = static_cast<long long>(parsed->magnitude);
    value = static_cast<int>(parsed->negative ? -wide : wide);
    return true;
}

int StrToInt(std::u16string_view text)
{
    int value;
    if (!TryStrToInt(text, value))
        invalidInteger(text);
    return value;
}

int StrToIntDef(std::u16string_view text, int fallback)
{
    int value;
    return TryStrToInt(text, value) ? value : fallback;
}

long long StrToInt64(std::u16string_view text)
{
    long long value;
    if (!TryStrToInt64(text, value))
        invalidInteger(text);
    return value;
}

long long StrToInt64Def(std::u16string_view text, long long fallback)
{
    long long value;
    return TryStrToInt64(text, value) ? value : fallback;
}

bool TryStrToFloat(std::u16string_view text, double& value, const FormatSettings& fs)
{
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // Rewritten in the plain form from_chars reads, whatever the separators.
    std::string plain;
    bool digits = false, point = false;
    size_t i = begin;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    for (; i < end; ++i) {
        char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain += static_cast<char>(c);
            digits = true;
        } else if (c == fs.DecimalSeparator && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-'))
            plain += static_cast<char>(text[i++]);
        bool exponentDigits = false;
        for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            plain += static_cast<char>(text[i]);
            exponentDigits = true;
        }
        if (!exponentDigits)
            return false;
    }
    if (i != end)
        return false;
    double result;
    auto [ptr, error] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (error != std::errc() || ptr != plain.data() + plain.size())
        return false;
    value = result;
    return true;
}

double StrToFloat(std::u16string_view text, const FormatSettings& fs)
{
    double value;
    if (!TryStrToFloat(text, value, fs))
        invalidFloat(text);
    return value;
}

double StrToFloatDef(std::u16string_view text, double fallback, const FormatSettings& fs)
{
    double value;
    return TryStrToFloat(text, value, fs) ? value : fallback;
}

bool TryStrToCurr(std::u16string_view text, double& value, const FormatSettings& fs)
{
    if (!TryStrToFloat(text, value, fs))
        return false;
    value = roundToCurrency(value);
    return true;
}

double StrToCurr(std::u16string_view text, const FormatSettings& fs)
{
    double value;
    if (!TryStrToCurr(text, value, fs))
        invalidFloat(text);
    return value;
}

std::u16string BoolToStr(bool value, bool useBoolStrs)
{
    if (useBoolStrs)
        return value ? u"True" : u"False";
    return value ? u"-1" : u"0";
}

bool TryStrToBool(std::u16string_view text, bool& value)
{
    auto is = [&](std::u16string_view word) {
        if (text.size() != word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i])
                return false;
        return true;
    };
    if (is(u"true") || is(u"false")) {
        value = is(u"true");
        return true;
    }
    double number;
    if (!TryStrToFloat(text, number))
        return false;
    value = number != 0;
    return true;
}

bool StrToBool(std::u16string_view text)
{
    bool value;
    if (!TryStrToBool(text, value))
        throw EConvertError(quoted(text) + u" is not a valid boolean value");
    return value;
}

bool StrToBoolDef(std::u16string_view text, bool fallback)
{
    bool value;
    return TryStrToBool(text, value) ? value : fallback;
}

} // namespace rtl
