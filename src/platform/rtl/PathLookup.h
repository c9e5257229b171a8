#pragma once
// Project files written on Windows name other files with "\" or "/" between
// folders and in any letter case; here each part of such a name is matched
// without regard to case against what exists on disk.
#include <string>
#include <string_view>

namespace rtl {

// The path of `relative` below the folder `base` (UTF-8), each part matched
// without regard to case against the folder's entries. Parts that do not
// exist keep their spelling, so the result is also where a new file would go.
// An absolute `relative` ("/x/y") ignores `base`.
std::string findPathIgnoringCase(const std::string& base, std::string_view relative);
// A file name a script or project file gives (UTF-16), relative to the
// current folder; the result stays relative when the name is.
std::string findPathIgnoringCase(std::u16string_view fileName);

} // namespace rtl
