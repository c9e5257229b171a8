#pragma once
// Building the runtime's own dialogs out of components, as a designer would
// lay them out: each control named, on its parent, at its place.
#include "platform/vcl/WinControl.h"

#include <QRect>

namespace zentra {

template <class T>
T* namedComponent(vcl::TComponent* owner, const char* name)
{
    T* component = new T(owner);
    component->SetName(QString::fromLatin1(name));
    return component;
}

template <class T>
T* placeControl(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, QRect bounds)
{
    T* control = namedComponent<T>(owner, name);
    control->SetParent(parent);
    control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return control;
}

} // namespace zentra
