#pragma once
// Turns the control elements of a form element into live controls: one
// control per known element, nested as the elements nest, with its own
// attributes, the shared ones, its event bindings and the tab order of each
// container.
#include "forms/FormsXml.h"

namespace vcl {
class TWinControl;
}

namespace zentra::forms {

class FormEventSink;
class TAForm;

class ControlFactory {
public:
    // `sink` may be null: the controls are then built without event bindings.
    ControlFactory(TAForm* form, FormEventSink* sink, int dotsPerInch)
        : form_(form), sink_(sink), dotsPerInch_(dotsPerInch)
    {
    }

    // Builds the children of `element` into `container` (the form or one of
    // its windowed controls). A duplicate or invalid name throws vcl::EComponentError.
    void CreateControls(vcl::TWinControl* container, const XmlElement& element);

private:
    TAForm* form_;
    FormEventSink* sink_;
    int dotsPerInch_;
};

} // namespace zentra::forms
