// The helpers of the simple types as Delphi has them: s.ToUpper,
// s.Split([',']), i.ToString, Integer.Parse(s), string.Join(...). Each
// member is a routine of the library named after its type and member
// (StringHelper_ToUpper); the compiler calls it with the value as its
// first argument. String positions count from 0, as in Delphi's helpers.
#pragma once

#include <string>

namespace pascal {

// Declarations only, like hostRecordsSource().
const std::u16string& typeHelpersSource();
inline constexpr const char16_t* kTypeHelpersUnit = u"<SysUtils>";

} // namespace pascal
