#pragma once
// Page controls and their sheets. A page control keeps the page to show and
// the anchors read from the form file until the whole form is built and shown.
#include "controls/DbMembers.h"
#include "platform/vcl/PageControl.h"

namespace zentra::controls {

class TdbPageControl : public vcl::TPageControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbPageControl(vcl::TComponent* owner);
    ~TdbPageControl() override;
    ZENTRA_PENDING_ANCHORS
    // The page to show once the whole form is built.
    ZENTRA_VALUE_MEMBER(int, dbTabIndex, 0)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnChange)
    ZENTRA_TEXT_MEMBER(dbOnChanging)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnResize)
};

class TdbTabSheet : public vcl::TTabSheet {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbTabSheet(vcl::TComponent* owner);
    // The position the form file asks for among the pages.
    ZENTRA_VALUE_MEMBER(int, WantedPageIndex, 0)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnResize)
};

} // namespace zentra::controls
