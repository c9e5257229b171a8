#pragma once
// The text encodings of the files the library reads and writes: UTF-8 and
// UTF-16 with byte-order marks, and the Windows 8-bit code pages that stand
// in for "the system's 8-bit code page" of the original platform.
#include <string>
#include <string_view>

namespace rtl {

// UTF-16 (little or big endian) when the bytes start with its byte-order
// mark, otherwise UTF-8 with an optional byte-order mark skipped.
std::u16string decodeText(std::string_view bytes);
std::string encodeUtf8(std::u16string_view text, bool withByteOrderMark);

enum class AnsiCodePage { Windows1252, Windows1251 };

// The process-wide 8-bit code page; Windows-1252 until set.
AnsiCodePage& ansiCodePage();
// Windows-1251 for the languages written in Cyrillic (ru, uk, be, bg, sr,
// mk, kk, ky, tg, mn), Windows-1252 otherwise; the name is a locale name such
// as "ru_RU.UTF-8".
AnsiCodePage ansiCodePageOfLocale(std::string_view localeName);
// Sets the process-wide code page from LC_ALL, LC_CTYPE or LANG.
void loadAnsiCodePageFromEnvironment();

std::u16string fromAnsi(std::string_view bytes, AnsiCodePage codePage = ansiCodePage());
// Characters the code page lacks become '?'.
std::string toAnsi(std::u16string_view text, AnsiCodePage codePage = ansiCodePage());

} // namespace rtl
