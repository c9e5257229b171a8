#include "controls/PageControls.h"

#include "platform/vcl/ClassBuilder.h"

#include <QTabWidget>

namespace zentra::controls {

TdbPageControl::TdbPageControl(vcl::TComponent* owner) : vcl::TPageControl(owner)
{
}

TdbPageControl::~TdbPageControl()
{
    // The sheets are freed after the page control's own members; the tab
    // widget's page changes must not reach the change events by then.
    QObject::disconnect(TabWidget(), nullptr, this, nullptr);
}

TdbTabSheet::TdbTabSheet(vcl::TComponent* owner) : vcl::TTabSheet(owner)
{
}

const vcl::ClassInfo& TdbPageControl::staticClassInfo()
{
    using T = TdbPageControl;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbPageControl", &vcl::TPageControl::staticClassInfo())
        .setProperty("Anchors2", "TAnchors", "TAnchorKind", &T::Anchors2, &T::SetAnchors2)
        ZENTRA_PROPERTY(T, dbTabIndex)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnChanging)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnResize)
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbTabSheet::staticClassInfo()
{
    using T = TdbTabSheet;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbTabSheet", &vcl::TTabSheet::staticClassInfo())
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnResize)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
