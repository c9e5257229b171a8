#include "platform/rtl/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace rtl::detail {

DecimalDigits decimalDigitsOf(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value) && value != 0;
    if (value == 0)
        return d;
    // to_chars, unlike printf, ignores the C locale the toolkit may have set.
    char buffer[40];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                             maxSignificantDigits - 1).ptr;
    // buffer holds "d.dddddddddddddde+XX"
    d.digits += buffer[0];
    d.digits.append(buffer + 2, maxSignificantDigits - 1);
    int exponent = 0;
    std::from_chars(buffer + 2 + maxSignificantDigits + (buffer[2 + maxSignificantDigits] == '+'), end, exponent);
    d.exponent = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

DecimalDigits decimalDigitsOfScaled(std::int64_t scaled)
{
    DecimalDigits d;
    if (scaled == 0)
        return d;
    d.negative = scaled < 0;
    const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size()) - 4;
    while (d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

void roundToSignificant(DecimalDigits& d, int count)
{
    if (count >= static_cast<int>(d.digits.size()))
        return;
    if (count < 0) {
        d.digits.clear();
    } else {
        bool up = d.digits[count] >= '5';
        d.digits.resize(count);
        for (int i = count - 1; up && i >= 0; --i) {
            if (d.digits[i] == '9') {
                d.digits[i] = '0';
            } else {
                ++d.digits[i];
                up = false;
            }
        }
        if (up) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
        while (!d.digits.empty() && d.digits.back() == '0')
            d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

std::string integerDigits(const DecimalDigits& d)
{
    if (d.exponent <= 0)
        return {};
    std::string out = d.digits.substr(0, d.exponent);
    out.resize(d.exponent, '0');
    return out;
}

std::string fractionDigits(const DecimalDigits& d, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        int index = d.exponent + i;
        out += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
    return out;
}

std::u16string groupThousands(const std::string& digits, char16_t separator)
{
    std::u16string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += static_cast<char16_t>(digits[i]);
    }
    return out;
}

} // namespace rtl::detail
