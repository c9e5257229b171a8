#pragma once
// The yes/no box bound to a column; grey (when allowed) means no value.
#include "controls/DbMembers.h"
#include "platform/vcl/CheckBox.h"

namespace zentra::controls {

class TdbCheckBox : public vcl::TCheckBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbCheckBox(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_MOUSE_EVENT_MEMBERS
public:
    vcl::TCheckBoxState dbDefaultState() const { return m_defaultState; }
    void SetdbDefaultState(vcl::TCheckBoxState state) { m_defaultState = state; }
    // "1" checked, "0" unchecked, "NULL" grey.
    QString sqlValue() const;

private:
    vcl::TCheckBoxState m_defaultState = vcl::cbUnchecked;
};

} // namespace zentra::controls
