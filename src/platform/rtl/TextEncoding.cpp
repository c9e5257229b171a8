#include "platform/rtl/TextEncoding.h"

#include "platform/rtl/Utf.h"

namespace rtl {

std::u16string decodeText(std::string_view bytes)
{
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
        const bool littleEndian = bytes[0] == '\xFF';
        std::u16string out;
        out.reserve(bytes.size() / 2);
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            auto low = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
            auto high = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
            out += static_cast<char16_t>(high << 8 | low);
        }
        return out;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return toUtf16(bytes);
}

std::string encodeUtf8(std::u16string_view text, bool withByteOrderMark)
{
    return (withByteOrderMark ? "\xEF\xBB\xBF" : "") + toUtf8(text);
}

} // namespace rtl
