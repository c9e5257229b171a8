#include "platform/rtl/TextEncoding.h"

#include <array>
#include <cstdlib>

#include "platform/rtl/Utf.h"

namespace rtl {

namespace {

using UpperHalf = std::array<char16_t, 128>;

// The characters of bytes 0x80..0xFF; undefined bytes keep their C1 control code.
constexpr UpperHalf windows1252 = [] {
    UpperHalf table{};
    constexpr char16_t c1[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        table[i] = c1[i];
    for (int i = 32; i < 128; ++i)
        table[i] = static_cast<char16_t>(0x80 + i);
    return table;
}();

constexpr UpperHalf windows1251 = [] {
    UpperHalf table{};
    constexpr char16_t low[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
        0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
        0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
        0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
        0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
    for (int i = 0; i < 64; ++i)
        table[i] = low[i];
    for (int i = 64; i < 128; ++i)
        table[i] = static_cast<char16_t>(0x0410 + i - 64);
    return table;
}();

const UpperHalf& tableOf(AnsiCodePage codePage)
{
    return codePage == AnsiCodePage::Windows1251 ? windows1251 : windows1252;
}

} // namespace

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

AnsiCodePage& ansiCodePage()
{
    static AnsiCodePage codePage = AnsiCodePage::Windows1252;
    return codePage;
}

AnsiCodePage ansiCodePageOfLocale(std::string_view localeName)
{
    std::string_view language = localeName.substr(0, localeName.find_first_of("_.@"));
    for (std::string_view cyrillic : {"ru", "uk", "be", "bg", "sr", "mk", "kk", "ky", "tg", "mn"})
        if (language == cyrillic)
            return AnsiCodePage::Windows1251;
    return AnsiCodePage::Windows1252;
}

void loadAnsiCodePageFromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            ansiCodePage() = ansiCodePageOfLocale(value);
            return;
        }
    }
}

std::u16string fromAnsi(std::string_view bytes, AnsiCodePage codePage)
{
    const UpperHalf& table = tableOf(codePage);
    std::u16string out;
    out.reserve(bytes.size());
    for (char byte : bytes) {
        auto b = static_cast<unsigned char>(byte);
        out += b < 0x80 ? static_cast<char16_t>(b) : table[b - 0x80];
    }
    return out;
}

std::string toAnsi(std::u16string_view text, AnsiCodePage codePage)
{
    const UpperHalf& table = tableOf(codePage);
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 128; ++i)
            if (table[i] == c) {
                byte = static_cast<char>(0x80 + i);
                break;
            }
        out += byte;
    }
    return out;
}

} // namespace rtl
