#include "platform/rtl/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Utf.h"

namespace rtl {

using detail::DecimalDigits;

namespace {

// Currency amounts carry four decimals and up to 19 digits, as Delphi's Currency.
constexpr int currencyPrecision = 19;
constexpr int currencyDecimals = 4;

std::u16string specialValueText(double value)
{
    if (std::isnan(value))
        return u"NAN";
    return value < 0 ? u"-INF" : u"INF";
}

std::u16string exponentText(int exponent, int minDigits, bool plusSign)
{
    std::u16string out = exponent < 0 ? u"-" : plusSign ? u"+" : u"";
    std::u16string number = toUtf16(std::to_string(std::abs(exponent)));
    out.append(std::max(0, minDigits - static_cast<int>(number.size())), u'0');
    return out + number;
}

std::u16string digitsText(const std::string& digits) { return toUtf16(digits); }

// An already rounded value in the shortest form: fixed while the integer part
// fits into `precision` digits and the value is at least 0.00001.
std::u16string generalText(const DecimalDigits& d, int precision, int exponentDigits, const FormatSettings& fs)
{
    if (d.isZero())
        return u"0";
    std::u16string out = d.negative ? u"-" : u"";
    if (d.exponent > precision || d.exponent < -4) {
        out += static_cast<char16_t>(d.digits[0]);
        if (d.digits.size() > 1)
            out += fs.DecimalSeparator + digitsText(d.digits.substr(1));
        return out + u"E" + exponentText(d.exponent - 1, std::clamp(exponentDigits, 0, 4), false);
    }
    std::string integer = integerDigits(d);
    out += integer.empty() ? u"0" : digitsText(integer);
    int decimals = static_cast<int>(d.digits.size()) - d.exponent;
    if (decimals > 0)
        out += fs.DecimalSeparator + digitsText(fractionDigits(d, decimals));
    return out;
}

std::u16string exponentForm(DecimalDigits d, int precision, int exponentDigits, const FormatSettings& fs)
{
    roundToSignificant(d, precision);
    std::string mantissa = d.digits;
    mantissa.resize(precision, '0');
    std::u16string out = d.negative ? u"-" : u"";
    out += static_cast<char16_t>(mantissa[0]);
    if (precision > 1)
        out += fs.DecimalSeparator + digitsText(mantissa.substr(1));
    int exponent = d.isZero() ? 0 : d.exponent - 1;
    return out + u"E" + exponentText(exponent, std::clamp(exponentDigits, 0, 4), true);
}

// The unsigned amount with `decimals` decimals, optionally grouped in thousands.
std::u16string amountText(const DecimalDigits& d, int decimals, bool grouped, const FormatSettings& fs)
{
    std::string integer = integerDigits(d);
    if (integer.empty())
        integer = "0";
    std::u16string out = grouped ? detail::groupThousands(integer, fs.ThousandSeparator) : digitsText(integer);
    if (decimals > 0)
        out += fs.DecimalSeparator + digitsText(fractionDigits(d, decimals));
    return out;
}

std::u16string currencyText(const std::u16string& amount, bool negative, const FormatSettings& fs)
{
    // '$' stands for the currency string, '1' for the amount.
    static constexpr std::array<std::u16string_view, 4> positive{u"$1", u"1$", u"$ 1", u"1 $"};
    static constexpr std::array<std::u16string_view, 16> negativeLayouts{
        u"($1)", u"-$1", u"$-1", u"$1-", u"(1$)", u"-1$", u"1-$", u"1$-",
        u"-1 $", u"-$ 1", u"1 $-", u"$ 1-", u"$ -1", u"1- $", u"($ 1)", u"(1 $)"};
    std::u16string_view layout = negative ? negativeLayouts[std::clamp(fs.NegCurrFormat, 0, 15)]
                                          : positive[std::clamp(fs.CurrencyFormat, 0, 3)];
    std::u16string out;
    for (char16_t c : layout)
        out += c == u'$' ? fs.CurrencyString : c == u'1' ? amount : std::u16string(1, c);
    return out;
}

std::u16string digitsToStrF(DecimalDigits d, TFloatFormat format, int precision, int digits, const FormatSettings& fs)
{
    precision = std::clamp(precision, 1, 19);
    if (format == ffGeneral) {
        roundToSignificant(d, precision);
        return generalText(d, precision, digits, fs);
    }
    if (format == ffExponent)
        return exponentForm(d, precision, digits, fs);

    // Fixed-point forms fall back to scientific when the integer part has
    // more digits than the precision allows.
    if (d.exponent > precision) {
        roundToSignificant(d, precision);
        return generalText(d, precision, 0, fs);
    }
    digits = std::clamp(digits, 0, 18);
    roundToSignificant(d, precision);
    roundToDecimals(d, digits);
    std::u16string amount = amountText(d, digits, format != ffFixed, fs);
    if (format == ffCurrency)
        return currencyText(amount, d.negative, fs);
    return d.negative ? u"-" + amount : amount;
}

// An amount already rounded to four decimals.
std::u16string currencyToStrF(const DecimalDigits& d, TFloatFormat format, int digits, const FormatSettings& fs)
{
    if (format == ffGeneral)
        return generalText(d, currencyPrecision, digits, fs);
    return digitsToStrF(d, format, currencyPrecision, digits, fs);
}

} // namespace

std::u16string IntToStr(long long value) { return toUtf16(std::to_string(value)); }

std::u16string FloatToStr(double value, const FormatSettings& fs)
{
    return FloatToStrF(value, ffGeneral, detail::maxSignificantDigits, 0, fs);
}

std::u16string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    return digitsToStrF(detail::decimalDigitsOf(value), format, precision, digits, fs);
}

std::u16string FloatToStrF(Currency value, TFloatFormat format, int precision, int digits, const FormatSettings& fs)
{
    return digitsToStrF(detail::decimalDigitsOfScaled(value.scaled), format, precision, digits, fs);
}

std::u16string CurrToStrF(double value, TFloatFormat format, int digits, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return specialValueText(value);
    DecimalDigits d = detail::decimalDigitsOf(value);
    roundToDecimals(d, currencyDecimals);
    return currencyToStrF(d, format, digits, fs);
}

std::u16string CurrToStrF(Currency value, TFloatFormat format, int digits, const FormatSettings& fs)
{
    return currencyToStrF(detail::decimalDigitsOfScaled(value.scaled), format, digits, fs);
}

std::u16string CurrToStr(double value, const FormatSettings& fs) { return CurrToStrF(value, ffGeneral, 0, fs); }
std::u16string CurrToStr(Currency value, const FormatSettings& fs) { return CurrToStrF(value, ffGeneral, 0, fs); }

} // namespace rtl
