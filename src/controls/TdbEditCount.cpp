/*
 * Registers the record counter edit under its class name; the constructor makes it read-only and
 * numbers-only, and the class info exposes its table, begin value, tag and edit events.
 */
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
        ZENTRA_EDIT_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
