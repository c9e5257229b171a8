#include "app/HostEvents.h"

#include "actions/ActionHost.h"
#include "app/state/AppState.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Reflection.h"

namespace zentra {

QString scriptProcedureOf(const vcl::TComponent* component, const QString& member)
{
    const vcl::PropertyInfo* prop = component->classInfo().findProperty(member);
    return prop && prop->get ? prop->get(component).toString().trimmed() : QString();
}

void HostEvents::callScript(vcl::TComponent* sender, const forms::EventRoute& route, QVariantList& args)
{
    ScriptCalls* script = appState().script;
    const QString procedure = scriptProcedureOf(sender, route.scriptMember);
    if (!script || procedure.isEmpty())
        return;
    QVariantList callArgs;
    callArgs << QVariant::fromValue<QObject*>(sender) << args;
    script->callFunction(procedure, callArgs);
    for (int i = 0; i < args.size(); ++i)
        args[i] = callArgs.value(i + 1);
}

void HostEvents::buttonClick(controls::TdbButton* button)
{
    actions_.OnButtonClick(button);
}

} // namespace zentra
