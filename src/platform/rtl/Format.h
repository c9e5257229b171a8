#pragma once
// Delphi's Format: "%[index:][-][width][.precision]type" with the types
// d u x (integers), e f g n m (floats), s (text), p (pointer) and %%;
// "*" takes a width or precision from the arguments. A specifier whose type
// does not fit its argument, or a missing argument, raises EConvertError.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

namespace rtl {

// One argument of Format, as an element of Delphi's "array of const".
class FormatArg {
public:
    enum class Kind { Integer, Float, Currency, String, Pointer };

    FormatArg(int value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(long value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(long long value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(unsigned value) : kind_(Kind::Integer), integer_(value) {}
    FormatArg(double value) : kind_(Kind::Float), float_(value) {}
    // %f, %n, %m and %g show a Currency's exact digits.
    FormatArg(Currency value) : kind_(Kind::Currency), integer_(value.scaled), float_(value.scaled / 10000.0) {}
    FormatArg(std::u16string value) : kind_(Kind::String), string_(std::move(value)) {}
    FormatArg(std::u16string_view value) : kind_(Kind::String), string_(value) {}
    FormatArg(const char16_t* value) : kind_(Kind::String), string_(value) {}
    FormatArg(char16_t value) : kind_(Kind::String), string_(1, value) {}
    static FormatArg pointer(std::uint64_t address)
    {
        FormatArg arg(static_cast<long long>(address));
        arg.kind_ = Kind::Pointer;
        return arg;
    }

    Kind kind() const { return kind_; }
    long long integer() const { return integer_; }
    double floating() const { return float_; }
    const std::u16string& string() const { return string_; }

private:
    Kind kind_;
    long long integer_ = 0;
    double float_ = 0;
    std::u16string string_;
};

std::u16string Format(std::u16string_view format, std::span<const FormatArg> args,
                      const FormatSettings& fs = formatSettings());
std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args,
                      const FormatSettings& fs = formatSettings());

} // namespace rtl
