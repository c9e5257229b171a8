#pragma once
// The root of the library's classes, so the interpreter can hold any of them
// through one pointer type and ask what it is; and the opaque reference that
// lists keep next to their items (an interpreter handle or a pointer).
#include <cstdint>

namespace rtl {

using ObjectRef = std::int64_t;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    // The Delphi class name, e.g. "TStringList".
    virtual const char* ClassName() const { return "TObject"; }
};

} // namespace rtl
