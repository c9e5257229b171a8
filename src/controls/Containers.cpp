/*
 * Sets the defaults of the three form containers and registers each with the component model under
 * its own name. Each registration builds on the matching platform class's class info and adds the
 * text members the ZENTRA macros declare.
 */
#include "controls/Containers.h"

#include "platform/vcl/ClassBuilder.h"

namespace zentra::controls {

TdbLabel::TdbLabel(vcl::TComponent* owner) : vcl::TLabel(owner)
{
    // Labels draw over their parent's background and take its font.
    SetTransparent(true);
    SetParentFont(true);
}

TdbPanel::TdbPanel(vcl::TComponent* owner) : vcl::TPanel(owner)
{
    // Panels paint their own background instead of the parent's.
    SetParentBackground(false);
}

TdbGroupBox::TdbGroupBox(vcl::TComponent* owner) : vcl::TGroupBox(owner)
{
}

const vcl::ClassInfo& TdbLabel::staticClassInfo()
{
    using T = TdbLabel;
    // Each class info is built once, on the first call. Only the label registers Anchors2, as a
    // set of type TAnchors over TAnchorKind.
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbLabel", &vcl::TLabel::staticClassInfo())
        .setProperty("Anchors2", "TAnchors", "TAnchorKind", &T::Anchors2, &T::SetAnchors2)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbPanel::staticClassInfo()
{
    using T = TdbPanel;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbPanel", &vcl::TPanel::staticClassInfo())
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnResize)
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbGroupBox::staticClassInfo()
{
    using T = TdbGroupBox;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbGroupBox", &vcl::TGroupBox::staticClassInfo())
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
