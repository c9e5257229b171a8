#pragma once
// Delphi's file-name functions (SysUtils). Project files written on Windows
// use "\" and this system's own paths use "/", so both count as path
// delimiters; a delimiter that is added is "/".
#include <filesystem>
#include <string>
#include <string_view>

namespace rtl {

constexpr char16_t PathDelim = u'/';

bool IsPathDelimiter(std::u16string_view s, int index);
// "dir/name.ext" -> "name.ext"
std::u16string ExtractFileName(std::u16string_view fileName);
// "dir/name.ext" -> "dir/" (with the delimiter)
std::u16string ExtractFilePath(std::u16string_view fileName);
// "dir/name.ext" -> "dir" (without the delimiter)
std::u16string ExtractFileDir(std::u16string_view fileName);
// "dir/name.ext" -> ".ext"; empty when the name has no dot.
std::u16string ExtractFileExt(std::u16string_view fileName);
// The extension replaced (or added, or removed with an empty one).
std::u16string ChangeFileExt(std::u16string_view fileName, std::u16string_view extension);
std::u16string IncludeTrailingPathDelimiter(std::u16string_view path);
std::u16string ExcludeTrailingPathDelimiter(std::u16string_view path);

// The file name as a path of the C++ library (UTF-8 on this system), found
// as findPathIgnoringCase finds it.
std::filesystem::path filesystemPath(std::u16string_view fileName);

} // namespace rtl
