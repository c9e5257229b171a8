// Standard functions of the runtime library units (Math, StrUtils,
// DateUtils, Variants and more of SysUtils), beside the core ones of
// Builtins.cpp; the VM calls both the same way.
#pragma once

#include "platform/pascal/Builtins.h"

#include <span>

namespace pascal {

std::span<const BuiltinInfo> libraryBuiltins();

} // namespace pascal
