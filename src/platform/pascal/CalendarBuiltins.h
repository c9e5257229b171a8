// The week-of-month family of DateUtils and its ISO 8601 texts, beside the
// other library functions of LibraryBuiltins.cpp.
#pragma once

#include "platform/pascal/Builtins.h"

#include <span>

namespace pascal {

std::span<const BuiltinInfo> calendarBuiltins();

} // namespace pascal
