// Records made by New live behind pointers: copying a record or an array
// that holds such a pointer shares the record instead of copying it. They
// are marked in their type index, which nothing reads after the record is made.
#pragma once

#include "platform/pascal/Value.h"

namespace pascal {

inline void markPointerRecord(RecObj& r)
{
    r.type = -2 - r.type;
}

inline bool isPointerRecord(const RecObj& r)
{
    return r.type <= -2;
}

} // namespace pascal
