#include <cmath>
#include <optional>
#include <vector>

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/NumberFormat.h"

namespace rtl {

using detail::DecimalDigits;

namespace {

// What one section of a FormatFloat pattern asks for.
struct SectionLayout {
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int fractionPlaceholders = 0;
    int minFractionDigits = 0;
    bool thousands = false;
    bool scientific = false;
};

bool isExponentMark(std::u16string_view s, size_t i)
{
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// Length of the quoted text starting at i (quotes included; an unterminated
// quote runs to the end of the section).
size_t quotedLength(std::u16string_view s, size_t i)
{
    size_t close = s.find(s[i], i + 1);
    return close == std::u16string_view::npos ? s.size() - i : close - i + 1;
}

std::vector<std::u16string_view> splitSections(std::u16string_view format)
{
    std::vector<std::u16string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size();) {
        if (format[i] == u'\'' || format[i] == u'"') {
            i += quotedLength(format, i);
        } else if (format[i] == u';') {
            sections.push_back(format.substr(start, i - start));
            start = ++i;
        } else {
            ++i;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

SectionLayout analyse(std::u16string_view s)
{
    SectionLayout layout;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    for (size_t i = 0; i < s.size();) {
        char16_t c = s[i];
        if (c == u'\'' || c == u'"') {
            i += quotedLength(s, i);
            continue;
        }
        if (isExponentMark(s, i)) {
            layout.scientific = true;
            i += 2;
            while (i < s.size() && s[i] == u'0')
                ++i;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++layout.fractionPlaceholders;
                if (c == u'0')
                    layout.minFractionDigits = layout.fractionPlaceholders;
            } else {
                if (c == u'0' && firstIntegerZero < 0)
                    firstIntegerZero = layout.integerPlaceholders;
                ++layout.integerPlaceholders;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            layout.thousands = true;
        }
        ++i;
    }
    if (firstIntegerZero >= 0)
        layout.minIntegerDigits = layout.integerPlaceholders - firstIntegerZero;
    return layout;
}

// Rounds the value as the section asks; for scientific sections also returns
// the decimal exponent taken out of the mantissa.
DecimalDigits roundFor(const SectionLayout& layout, DecimalDigits d, int& exponent)
{
    exponent = 0;
    if (layout.scientific) {
        roundToSignificant(d, layout.integerPlaceholders + layout.fractionPlaceholders);
        if (!d.isZero()) {
            exponent = d.exponent - layout.integerPlaceholders;
            d.exponent = layout.integerPlaceholders;
        }
    } else {
        roundToDecimals(d, layout.fractionPlaceholders);
    }
    return d;
}

std::u16string render(std::u16string_view s, const SectionLayout& layout, const DecimalDigits& d, int exponent,
                      bool minus, const FormatSettings& fs)
{
    std::string integer = integerDigits(d);
    if (static_cast<int>(integer.size()) < layout.minIntegerDigits)
        integer.insert(0, layout.minIntegerDigits - integer.size(), '0');
    std::string fraction = fractionDigits(d, layout.fractionPlaceholders);
    while (static_cast<int>(fraction.size()) > layout.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    const int length = static_cast<int>(integer.size());
    std::u16string out = minus ? u"-" : u"";
    auto putIntegerDigit = [&](int index) {
        if (layout.thousands && index > 0 && (length - index) % 3 == 0)
            out += fs.ThousandSeparator;
        out += static_cast<char16_t>(integer[index]);
    };
    // Integer digits beyond the placeholders go out with the first one.
    auto putLeadingDigits = [&] {
        for (int k = 0; k < length - layout.integerPlaceholders; ++k)
            putIntegerDigit(k);
    };

    int integerSeen = 0, fractionSeen = 0;
    bool afterPoint = false;
    for (size_t i = 0; i < s.size();) {
        char16_t c = s[i];
        if (c == u'\'' || c == u'"') {
            size_t quoteLength = quotedLength(s, i);
            bool closed = quoteLength >= 2 && s[i + quoteLength - 1] == c;
            out += s.substr(i + 1, closed ? quoteLength - 2 : quoteLength - 1);
            i += quoteLength;
            continue;
        }
        if (isExponentMark(s, i)) {
            bool plusSign = s[i + 1] == u'+';
            out += c;
            i += 2;
            int minDigits = 0;
            while (i < s.size() && s[i] == u'0') {
                ++minDigits;
                ++i;
            }
            std::u16string number;
            for (char ch : std::to_string(std::abs(exponent)))
                number += static_cast<char16_t>(ch);
            if (exponent < 0)
                out += u'-';
            else if (plusSign)
                out += u'+';
            out.append(std::max(0, minDigits - static_cast<int>(number.size())), u'0');
            out += number;
            continue;
        }
        if ((c == u'0' || c == u'#') && !afterPoint) {
            if (integerSeen == 0)
                putLeadingDigits();
            int index = length - layout.integerPlaceholders + integerSeen;
            if (index >= 0)
                putIntegerDigit(index);
            ++integerSeen;
        } else if ((c == u'0' || c == u'#') && afterPoint) {
            if (fractionSeen < static_cast<int>(fraction.size()))
                out += static_cast<char16_t>(fraction[fractionSeen]);
            ++fractionSeen;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            if (layout.integerPlaceholders == 0)
                putLeadingDigits();
            if (!fraction.empty())
                out += fs.DecimalSeparator;
        } else if (c != u',' && c != u'.') {
            out += c;
        }
        ++i;
    }
    return out;
}

// `value` as the format's sections ask; nullopt when the sections do not
// apply and the value takes the general form.
std::optional<std::u16string> formatDigits(std::u16string_view format, const DecimalDigits& value,
                                           const FormatSettings& fs)
{
    if (format.empty())
        return std::nullopt;
    std::vector<std::u16string_view> sections = splitSections(format);
    auto usable = [&](size_t index) { return index < sections.size() && !sections[index].empty(); };

    size_t chosen = value.negative && usable(1) ? 1 : value.isZero() && usable(2) ? 2 : 0;
    if (!usable(chosen))
        return std::nullopt;
    SectionLayout layout = analyse(sections[chosen]);
    // Values beyond what the fixed layouts can show take the general form.
    if (!layout.scientific && value.exponent > 18)
        return std::nullopt;
    int exponent = 0;
    DecimalDigits d = roundFor(layout, value, exponent);
    // A value that rounds to zero is shown as zero: with the zero section and no minus sign.
    if (d.isZero() && !value.isZero() && usable(2)) {
        chosen = 2;
        layout = analyse(sections[chosen]);
        d = roundFor(layout, DecimalDigits{}, exponent);
    }
    bool minus = chosen == 0 && !d.isZero() && value.negative;
    return render(sections[chosen], layout, d, exponent, minus, fs);
}

} // namespace

std::u16string FormatFloat(std::u16string_view format, double value, const FormatSettings& fs)
{
    auto text = std::isfinite(value) ? formatDigits(format, detail::decimalDigitsOf(value), fs) : std::nullopt;
    return text ? *text : FloatToStr(value, fs);
}

std::u16string FormatFloat(std::u16string_view format, Currency value, const FormatSettings& fs)
{
    auto text = formatDigits(format, detail::decimalDigitsOfScaled(value.scaled), fs);
    return text ? *text : FloatToStr(static_cast<double>(value.scaled) / 10000.0, fs);
}

} // namespace rtl
