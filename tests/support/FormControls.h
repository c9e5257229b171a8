#pragma once
// Controls a test puts on a form of its own, as the form loader would: owned
// by the form, shown inside it, and named.
#include "platform/vcl/Form.h"

#include <QString>

namespace testsupport {

template <class T>
T* placeOn(vcl::TForm* form, const QString& name)
{
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    return control;
}

} // namespace testsupport
