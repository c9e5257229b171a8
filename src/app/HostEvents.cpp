#include "app/HostEvents.h"

#include "app/state/AppState.h"
#include "controls/TdbButton.h"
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
    ScriptCalls* script = appState().script;
    if (!script)
        return;
    const QString before = scriptProcedureOf(button, QStringLiteral("dbOnClick"));
    if (!before.isEmpty()) {
        QVariantList args{QVariant::fromValue<QObject*>(button), false};
        script->callFunction(before, args);
        if (args.value(1).toBool())
            return;
    }
    const QString after = scriptProcedureOf(button, QStringLiteral("dbOnAfterClick"));
    if (!after.isEmpty()) {
        QVariantList args{QVariant::fromValue<QObject*>(button)};
        script->callFunction(after, args);
    }
}

} // namespace zentra
