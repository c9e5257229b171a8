// The record types scripts share with the host (TPoint, TSize, TRect) and
// their routines (Rect, Point, PtInRect, ...). They are declared in Pascal,
// in a scope of their own below every program's globals, so a script that
// declares its own TPoint or Rect keeps it. The host builds and reads their
// values here, in the field order of these declarations.
#pragma once

#include "platform/pascal/Value.h"

#include <string>
#include <string_view>

namespace pascal {

// Declarations only: types, constants and routines, no variables.
const std::u16string& hostRecordsSource();
// The names the library's declarations carry as files; written in angle
// brackets, which no unit a script names can have.
inline constexpr const char16_t* kHostRecordsUnit = u"<Types>";
inline bool isLibraryFile(std::u16string_view name) { return !name.empty() && name.front() == u'<'; }

struct PointFields { int64_t x = 0, y = 0; };
struct RectFields { int64_t left = 0, top = 0, right = 0, bottom = 0; };

Value pointValue(int64_t x, int64_t y);
Value sizeValue(int64_t cx, int64_t cy);
Value rectValue(int64_t left, int64_t top, int64_t right, int64_t bottom);
// Throws ScriptError when `v` is not a record of the expected shape.
PointFields pointFields(const Value& v);
RectFields rectFields(const Value& v);

} // namespace pascal
