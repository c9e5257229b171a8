#pragma once
// Replacing a file as a whole: the new content goes to a new file in the same
// folder, which is then renamed over the old one. A failure on the way (a full
// disk, a write error, the process killed) leaves the old content intact.
#include <string>
#include <string_view>

namespace rtl {

// False, with the old file untouched, when the file could not be written. A
// file the user made read-only is not replaced.
bool writeFileAtomically(const std::string& path, std::string_view data);

// Whether writeFileAtomically could replace the file now: its folder takes new
// files and the file, if present, is not read-only. Touches nothing.
bool canReplaceFile(const std::string& path);

} // namespace rtl
