#include "controls/TdbCheckBox.h"

#include "platform/vcl/ClassBuilder.h"

namespace zentra::controls {

TdbCheckBox::TdbCheckBox(vcl::TComponent* owner) : vcl::TCheckBox(owner)
{
}

QString TdbCheckBox::sqlValue() const
{
    switch (State()) {
    case vcl::cbChecked:
        return QStringLiteral("1");
    case vcl::cbUnchecked:
        return QStringLiteral("0");
    default:
        return QStringLiteral("NULL");
    }
}

const vcl::ClassInfo& TdbCheckBox::staticClassInfo()
{
    using T = TdbCheckBox;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbCheckBox", &vcl::TCheckBox::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        .enumeration("dbDefaultState", "TCheckBoxState", &T::dbDefaultState, &T::SetdbDefaultState)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, TagString)
        .readOnly("sqlValue", &T::sqlValue)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
