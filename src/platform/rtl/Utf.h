#pragma once
// Conversions between the UTF-8 of files and the C++ world and the UTF-16 text
// the runtime and its scripts work with. Malformed input never throws: each
// bad byte or lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

namespace rtl {

std::u16string toUtf16(std::string_view utf8);
std::u16string toUtf16(std::u32string_view codePoints);
std::string toUtf8(std::u16string_view utf16);

} // namespace rtl
