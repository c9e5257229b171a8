#pragma once
// The script host: loads the project script (Script/script.pas, or only its
// compiled form Script/script.dcu), compiles it, runs its main block once and
// afterwards lets the runtime call its routines by name.
#include "app/state/AppState.h"
#include "platform/pascal/Engine.h"
#include "script/ScriptBridge.h"

#include <QList>
#include <QStringList>
#include <memory>

#include <QVariant>
#include <functional>
#include <vector>

namespace zentra::forms {
class TAForm;
}
namespace vcl {
class TComponent;
}

namespace zentra {

class TScript : public ScriptCalls {
public:
    TScript();
    ~TScript() override;

    // Chooses the program, compiles it and runs its main block. A compile
    // error is shown (and, in a designer test run, sent to the designer);
    // start-up goes on without a script. A failure of the main block is
    // shown and leaves mainBlockFailed() set: the program must end.
    void RunScript();
    bool mainBlockFailed() const { return mainBlockFailed_; }
    bool loaded() const { return engine_.compiled() && !compileFailed_; }
    // Every compile error of the last RunScript() as "message at line:column"
    // (a unit's name first); the first is also the one the compile error box shows.
    QStringList compileErrors() const;

    pascal::Engine& engine() { return engine_; }
    // The project's forms, host form first: they and the components they own
    // are script objects by name in the next RunScript().
    void setForms(const QList<forms::TAForm*>& forms) { forms_ = forms; }
    // The runtime's own dialogs, reached by name after the project's forms.
    void setRuntimeDialogs(const std::vector<vcl::TComponent*>& dialogs) { dialogs_ = dialogs; }

    // Called with the message and the "line:column" position of a compile
    // error before it is shown (the designer channel listens here).
    std::function<void(const QString& message, const QString& position)> onCompileError;

    bool hasRoutine(const QString& name) const override;
    QVariant callFunction(const QString& name, QVariantList& args) override;
    bool lastCallFailed() const override { return lastCallFailed_; }
    void finalizeUnits() override;

private:
    pascal::Engine engine_;
    ScriptBridge bridge_;
    QList<forms::TAForm*> forms_;
    std::vector<vcl::TComponent*> dialogs_;
    bool compileFailed_ = false;
    bool mainBlockFailed_ = false;
    bool lastCallFailed_ = false;
};

// The message of a script failure with its position, as the error display shows it.
QString scriptErrorText(const pascal::RuntimeError& e);

// Registers into a project engine what every project script sees besides its
// forms: the component model and the runtime's functions and classes.
void registerScriptInterface(pascal::Engine& engine, ScriptBridge& bridge);

} // namespace zentra
