#include "platform/rtl/Format.h"

#include <limits>
#include <type_traits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/StringFunctions.h"
#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

constexpr int kMaxWidth = 1 << 20;

// Integers from the 32-bit range are taken as Delphi Integers: -1 is FFFFFFFF
// in hexadecimal and 4294967295 unsigned.
unsigned long long asUnsigned(long long value)
{
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return static_cast<unsigned>(static_cast<int>(value));
    return static_cast<unsigned long long>(value);
}

// Zero-pads the digits after an optional minus sign to `minDigits`.
std::u16string padDigits(std::u16string text, int minDigits)
{
    size_t sign = !text.empty() && text[0] == u'-' ? 1 : 0;
    int count = static_cast<int>(text.size() - sign);
    if (minDigits > count)
        text.insert(sign, minDigits - count, u'0');
    return text;
}

class Formatter {
public:
    Formatter(std::u16string_view format, std::span<const FormatArg> args, const FormatSettings& fs)
        : format_(format), args_(args), fs_(fs) {}

    std::u16string run()
    {
        std::u16string out;
        for (size_t i = 0; i < format_.size();) {
            size_t percent = format_.find(u'%', i);
            out += format_.substr(i, percent - i);
            if (percent == std::u16string_view::npos)
                break;
            pos_ = percent + 1;
            out += specifier();
            i = pos_;
        }
        return out;
    }

private:
    [[noreturn]] void invalid() const
    {
        throw EConvertError(u"Format '" + std::u16string(format_) + u"' invalid or incompatible with argument");
    }

    const FormatArg& nextArg()
    {
        if (next_ >= args_.size())
            throw EConvertError(u"No argument for format '" + std::u16string(format_) + u"'");
        return args_[next_++];
    }

    bool atEnd() const { return pos_ >= format_.size(); }

    // A run of digits or "*"; -1 when there is neither.
    int number()
    {
        if (!atEnd() && format_[pos_] == u'*') {
            ++pos_;
            const FormatArg& arg = nextArg();
            if (arg.kind() != FormatArg::Kind::Integer)
                invalid();
            return static_cast<int>(arg.integer());
        }
        if (atEnd() || format_[pos_] < u'0' || format_[pos_] > u'9')
            return -1;
        long long value = 0;
        while (!atEnd() && format_[pos_] >= u'0' && format_[pos_] <= u'9') {
            value = std::min<long long>(value * 10 + (format_[pos_++] - u'0'), std::numeric_limits<int>::max());
        }
        return static_cast<int>(value);
    }

    std::u16string specifier()
    {
        if (!atEnd() && format_[pos_] == u'%') {
            ++pos_;
            return u"%";
        }
        int first = number();
        if (!atEnd() && format_[pos_] == u':') {
            ++pos_;
            next_ = first < 0 ? 0 : static_cast<size_t>(first);
            first = -1;
        }
        bool leftAlign = false;
        if (!atEnd() && format_[pos_] == u'-') {
            leftAlign = true;
            ++pos_;
        }
        int width = first >= 0 ? first : number();
        int precision = -1;
        if (!atEnd() && format_[pos_] == u'.') {
            ++pos_;
            precision = std::max(0, number());
        }
        if (atEnd())
            invalid();
        char16_t type = format_[pos_++];
        if (type >= u'A' && type <= u'Z')
            type = static_cast<char16_t>(type - u'A' + u'a');
        // Widths and precisions beyond any text a program shows would only
        // fill the memory.
        if (width > kMaxWidth || precision > kMaxWidth)
            throw EConvertError(u"Format '" + std::u16string(format_) + u"': width or precision too large");
        std::u16string text = convert(type, precision);
        if (width > static_cast<int>(text.size()))
            text.insert(leftAlign ? text.size() : 0, width - text.size(), u' ');
        return text;
    }

    std::u16string convert(char16_t type, int precision)
    {
        const FormatArg& arg = nextArg();
        using Kind = FormatArg::Kind;
        switch (type) {
        case u'd':
            if (arg.kind() != Kind::Integer)
                invalid();
            return padDigits(IntToStr(arg.integer()), precision);
        case u'u':
            if (arg.kind() != Kind::Integer)
                invalid();
            return padDigits(toUtf16(std::to_string(asUnsigned(arg.integer()))), precision);
        case u'x':
            if (arg.kind() != Kind::Integer)
                invalid();
            return IntToHex(static_cast<long long>(asUnsigned(arg.integer())), precision);
        case u'p':
            if (arg.kind() != Kind::Pointer && arg.kind() != Kind::Integer)
                invalid();
            return IntToHex(arg.integer(), 8);
        case u's':
            if (arg.kind() != Kind::String)
                invalid();
            return precision >= 0 ? arg.string().substr(0, precision) : arg.string();
        case u'e':
        case u'f':
        case u'g':
        case u'n':
        case u'm':
            if (arg.kind() == Kind::Currency)
                return floatText(type, Currency{arg.integer()}, precision);
            if (arg.kind() != Kind::Float)
                invalid();
            return floatText(type, arg.floating(), precision);
        default:
            invalid();
        }
    }

    // A Currency shows all its digits: up to 19 significant ones.
    template <typename Number>
    std::u16string floatText(char16_t type, Number value, int precision) const
    {
        constexpr bool exact = std::is_same_v<Number, Currency>;
        constexpr int fixedPrecision = exact ? 19 : 18, generalPrecision = exact ? 19 : 15;
        switch (type) {
        case u'e':
            return FloatToStrF(value, ffExponent, precision < 0 ? 15 : precision, 3, fs_);
        case u'g':
            return FloatToStrF(value, ffGeneral, precision < 0 ? generalPrecision : precision, 0, fs_);
        case u'f':
            return FloatToStrF(value, ffFixed, fixedPrecision, precision < 0 ? 2 : precision, fs_);
        case u'n':
            return FloatToStrF(value, ffNumber, fixedPrecision, precision < 0 ? 2 : precision, fs_);
        default:
            return FloatToStrF(value, ffCurrency, fixedPrecision, precision < 0 ? fs_.CurrencyDecimals : precision, fs_);
        }
    }

    std::u16string_view format_;
    std::span<const FormatArg> args_;
    const FormatSettings& fs_;
    size_t pos_ = 0;
    size_t next_ = 0;
};

} // namespace

std::u16string Format(std::u16string_view format, std::span<const FormatArg> args, const FormatSettings& fs)
{
    return Formatter(format, args, fs).run();
}

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args, const FormatSettings& fs)
{
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()), fs);
}

} // namespace rtl
