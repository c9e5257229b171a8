#pragma once
// Where the loader sends the events of forms and controls. Every bound event
// names the host's handler for it ("OnDefaultClick", "OnEditChange", ...) and
// the member that holds the control's script procedure for it ("dbOnClick").
// dispatch() calls the script procedure, then runs the control's own
// reaction (incremental search, link look, pending anchors); a button click
// goes to the action handler instead.
#include <QString>
#include <QVariantList>

namespace vcl {
class TComponent;
}

namespace zentra::controls {
class TdbButton;
}

namespace zentra::forms {

struct EventRoute {
    QString handler;      // the host's handler, e.g. "OnEditChange"
    QString scriptMember; // e.g. "dbOnChange"
};

class FormEventSink {
public:
    virtual ~FormEventSink() = default;

    void dispatch(vcl::TComponent* sender, const EventRoute& route, QVariantList& args);

protected:
    // Runs the button's action (its script procedures included).
    virtual void buttonClick(controls::TdbButton* button) = 0;
    // Calls the script procedure named in the sender's `route.scriptMember`, if any.
    virtual void callScript(vcl::TComponent* sender, const EventRoute& route, QVariantList& args) = 0;
    // Whether the procedure of the last callScript() ended in a script error:
    // the event's follow-up is then skipped.
    virtual bool scriptCallFailed() const { return false; }
};

// Clicks the search or SQL button named `buttonName` on the form that owns `control`.
void incrementalSearch(vcl::TComponent* control, const QString& buttonName);

} // namespace zentra::forms
