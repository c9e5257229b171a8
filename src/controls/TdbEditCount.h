#pragma once
// The record counter: a read-only edit that shows the number the next saved
// record of its table will get.
#include "controls/DbMembers.h"
#include "platform/vcl/Edit.h"

namespace zentra::controls {

class TdbEditCount : public vcl::TEdit {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbEditCount(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_VALUE_MEMBER(int, dbBeginValue, 0)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_EDIT_EVENT_MEMBERS
};

} // namespace zentra::controls
