#include "platform/vcl/Frame.h"

#include "platform/vcl/ClassBuilder.h"

namespace vcl {

const ClassInfo& TFrame::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TFrame>("TFrame", &TScrollBox::staticClassInfo()).creatable().build();
    return info;
}

// A frame has no border of its own, unlike a scroll box.
TFrame::TFrame(TComponent* owner) : TScrollBox(owner)
{
    SetBorderStyle(bsNone);
}

} // namespace vcl
