#pragma once
// The host's handlers of form and control events: each calls the script
// procedure the author bound to the event; a button click goes to the
// action engine, which runs its action between the button's two script procedures.
#include "forms/FormEventSink.h"

namespace zentra::actions {
class ActionHost;
}

namespace zentra {

class HostEvents : public forms::FormEventSink {
public:
    explicit HostEvents(actions::ActionHost& actions) : actions_(actions) {}

protected:
    void buttonClick(controls::TdbButton* button) override;
    void callScript(vcl::TComponent* sender, const forms::EventRoute& route, QVariantList& args) override;
    bool scriptCallFailed() const override { return callFailed_; }

private:
    actions::ActionHost& actions_;
    bool callFailed_ = false;
};

// The script procedure named in `member` of `component` ("dbOnClick"), empty when none.
QString scriptProcedureOf(const vcl::TComponent* component, const QString& member);

} // namespace zentra
