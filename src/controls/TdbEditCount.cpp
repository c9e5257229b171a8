#include "controls/TdbEditCount.h"

#include "platform/vcl/ClassBuilder.h"

namespace zentra::controls {

TdbEditCount::TdbEditCount(vcl::TComponent* owner) : vcl::TEdit(owner)
{
    SetReadOnly(true);
    SetNumbersOnly(true);
}

const vcl::ClassInfo& TdbEditCount::staticClassInfo()
{
    using T = TdbEditCount;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbEditCount", &vcl::TEdit::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbBeginValue)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnMouseDown)
        ZENTRA_PROPERTY(T, dbOnMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMouseLeave)
        ZENTRA_PROPERTY(T, dbOnMouseMove)
        ZENTRA_PROPERTY(T, dbOnMouseUp)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
