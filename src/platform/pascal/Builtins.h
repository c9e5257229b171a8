// Standard functions the VM calls directly: base[0] receives the result,
// base[1..argc] are the arguments; `var` arguments are written back in place.
#pragma once

#include "platform/pascal/Program.h"
#include "platform/rtl/NumberFormat.h"

#include <cstdint>
#include <string>

namespace pascal {

class VM;
using BuiltinFn = void (*)(VM& vm, Value* base, int argc);

struct BuiltinInfo {
    const char16_t* name;    // upper case
    BuiltinFn fn;
    int8_t minArgs, maxArgs; // maxArgs -1: any number
    TypeKind result;         // Variant also for procedures
    uint32_t refMask;        // bit i: argument i+1 is a `var` parameter
    bool isFunction;
    int8_t openArrayArg = 0; // 1-based argument that takes an [a, b, c] array literal
};

const BuiltinInfo* findBuiltin(const std::u16string& upperName);
int builtinIndex(const std::u16string& upperName);   // -1 when unknown
const BuiltinInfo& builtinAt(int index);
int builtinCount();

// The variant type code (varInteger, varString, ...) of a value, as VarType gives it.
int64_t varTypeOf(const Value& v);

// Calls `show` with a Currency's exact amount, or with any other number as a
// Double: the text conversions show every digit of a Currency.
template <typename Show>
auto withNumber(const Value& v, Show&& show)
{
    return v.type == VT::Currency ? show(rtl::Currency{v.i}) : show(toFloat(v));
}

// Format(fmt, [args]) over script values.
std::u16string formatValues(const std::u16string& fmt, const Value& args);

} // namespace pascal
