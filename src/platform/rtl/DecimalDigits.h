#pragma once
// A finite double as a string of significant decimal digits, the common step
// of every float-to-text conversion of the library. A double is shown with at
// most 15 significant digits (what it holds reliably); rounding to fewer
// digits then works on that decimal text, half away from zero, so 1.005
// rounds to 1.01 as a user reading "1.005" expects.
#include <cstdint>
#include <string>

namespace rtl::detail {

struct DecimalDigits {
    bool negative = false;
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string digits;
    // value = 0.digits * 10^exponent
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

constexpr int maxSignificantDigits = 15;

DecimalDigits decimalDigitsOf(double value);
// A count of 1/10000 (a Currency) with all its digits: a double would keep
// only 15 of 922337203685477.5807.
DecimalDigits decimalDigitsOfScaled(std::int64_t scaled);
// Keeps `count` significant digits (none when count <= 0), rounding half up.
void roundToSignificant(DecimalDigits& d, int count);
// Keeps `decimals` digits after the decimal point.
inline void roundToDecimals(DecimalDigits& d, int decimals) { roundToSignificant(d, d.exponent + decimals); }
// The digits before the decimal point, empty when the value is below one.
std::string integerDigits(const DecimalDigits& d);
// Exactly `count` digits after the decimal point.
std::string fractionDigits(const DecimalDigits& d, int count);
// Inserts `separator` between groups of three digits, counted from the right.
std::u16string groupThousands(const std::string& digits, char16_t separator);

} // namespace rtl::detail
