#include "platform/pascal/Program.h"

namespace pascal {

const OpInfo& opInfo(Op op)
{
    static const OpInfo table[] = {
#define PASCAL_INFO(name, a, b, c) {#name, OK::a, OK::b, OK::c},
        PASCAL_OPCODES(PASCAL_INFO)
#undef PASCAL_INFO
        {"INVALID", OK::None, OK::None, OK::None},
    };
    size_t i = static_cast<size_t>(op);
    return table[i < static_cast<size_t>(Op::Count_) ? i : static_cast<size_t>(Op::Count_)];
}

} // namespace pascal
