#pragma once
// Labels, panels and group boxes of project forms: they carry the script
// procedures of their events and free text; labels also keep the anchors
// read from the form file until the form is first shown.
#include "controls/DbMembers.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panels.h"

namespace zentra::controls {

class TdbLabel : public vcl::TLabel {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbLabel(vcl::TComponent* owner);
    ZENTRA_PENDING_ANCHORS
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_MOUSE_EVENT_MEMBERS
};

class TdbPanel : public vcl::TPanel {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbPanel(vcl::TComponent* owner);
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_MOUSE_EVENT_MEMBERS
    ZENTRA_TEXT_MEMBER(dbOnResize)
};

class TdbGroupBox : public vcl::TGroupBox {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbGroupBox(vcl::TComponent* owner);
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_MOUSE_EVENT_MEMBERS
};

} // namespace zentra::controls
