#pragma once
// Test helpers: UTF-16 results compared and printed as UTF-8.
#include <string>

#include "platform/rtl/Utf.h"

inline std::string u8(std::u16string_view text) { return rtl::toUtf8(text); }
inline std::u16string u16(std::string_view text) { return rtl::toUtf16(text); }
