#pragma once
// What the control builders share: setting published properties by name,
// geometry and anchors, storing script procedure names and binding events.
#include "forms/Attributes.h"
#include "forms/FormEventSink.h"

#include <QVariant>

namespace vcl {
class TComponent;
class TControl;
class TPersistent;
class TWinControl;
} // namespace vcl

namespace zentra::forms {

class TAForm;

struct BuildContext {
    TAForm* form;                 // owner of every control built
    vcl::TWinControl* container;  // parent of the control being built
    FormEventSink* sink;          // null: no bindings
    const Attributes& attributes;
    int dotsPerInch;              // of the screen, for sizes that scale
};

// Sets a published property through the class's reflection table; a class
// without that property ignores it.
void setProperty(vcl::TPersistent* target, const char* name, const QVariant& value);

// "Left", "Top", "Width", "Height" (default 0), then "dbAnchors" when it has four characters.
void applyGeometry(vcl::TControl* control, const Attributes& attributes);
void applyBounds(vcl::TControl* control, const Attributes& attributes);
// "dbAnchors" as the anchors a label or page control keeps for the first
// show: any text but four characters means no anchors at all.
unsigned pendingAnchors(const Attributes& attributes);

// Event specifications: "Click" binds OnClick to "OnDefaultClick" with the
// script member "dbOnClick"; "Change=OnEditChange" names another handler.
// DblClick's script member is "dbOnDoubleClick".
EventRoute routeOf(const QString& spec);
QString eventOf(const QString& spec);

// Stores each event attribute's text in the member of the same name, then
// binds the events of `specs` to the sink.
void bindEvents(vcl::TComponent* component, const BuildContext& context, const QStringList& specs,
                const QStringList& extraMembers = {});
void bindEvents(vcl::TComponent* component, FormEventSink* sink, const QStringList& specs);
void storeEventMembers(vcl::TComponent* component, const Attributes& attributes, const QStringList& specs,
                       const QStringList& extraMembers);

} // namespace zentra::forms
