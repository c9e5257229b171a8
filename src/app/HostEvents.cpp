#include "app/HostEvents.h"

#include "actions/ActionHost.h"
#include "actions/GridViews.h"
#include "app/state/AppState.h"
#include "controls/GridControls.h"
#include "controls/TdbEdit.h"
#include "forms/TAForm.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Reflection.h"
#include "platform/vcl/Types.h"
#include "platform/vcl/WinControl.h"

namespace zentra {

QString scriptProcedureOf(const vcl::TComponent* component, const QString& member)
{
    const vcl::PropertyInfo* prop = component->classInfo().findProperty(member);
    return prop && prop->get ? prop->get(component).toString().trimmed() : QString();
}

namespace {

bool is(const forms::EventRoute& route, const char* handler) { return route.handler == QLatin1String(handler); }

// A shift state as the three booleans Shift, Alt, Ctrl.
QVariantList shiftFlags(const QVariant& shift)
{
    const unsigned state = shift.toUInt();
    return {bool(state & (1u << vcl::ssShift)), bool(state & (1u << vcl::ssAlt)), bool(state & (1u << vcl::ssCtrl))};
}

// The pressed mouse button as the three booleans Left, Right, Middle.
QVariantList buttonFlags(const QVariant& button)
{
    const int pressed = button.toInt();
    return {pressed == vcl::mbLeft, pressed == vcl::mbRight, pressed == vcl::mbMiddle};
}

// What the numbers-only filter of an edit lets through: control characters,
// digits, the decimal separators and the minus sign; anything else becomes
// character 0.
QString numbersOnlyKey(const QString& typed)
{
    const QChar c = typed.isEmpty() ? QChar() : typed[0];
    const bool allowed = (c.unicode() >= 1 && c.unicode() <= 31) || c == u',' || c == u'-' || c == u'.'
                         || (c >= u'0' && c <= u'9');
    return allowed ? typed : QString(QChar());
}

// The first show of a form sets its stored anchors; every show then gives
// the focus to the first control in tab order that can take it. The host
// form, which no action opens, loads its self-loading grids here once the
// database is there; project forms have theirs loaded by the opening action.
void prepareShow(vcl::TComponent* sender)
{
    auto* form = dynamic_cast<forms::TAForm*>(sender);
    if (!form)
        return;
    if (!form->InitAnchors())
        form->ApplyPendingAnchors();
    if (vcl::TWinControl* first = form->FindNextControl(nullptr, true, true, false); first && first->CanFocus())
        first->SetFocus();
    if (form->Widget() != appState().hostForm || !appState().databaseReady)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (controls::TdbStringGridEx* grid = actions::asQueryGrid(form->Components(i)); grid && grid->dbAutoExecute())
            actions::executeGrid(grid);
}

} // namespace

void HostEvents::callScript(vcl::TComponent* sender, const forms::EventRoute& route, QVariantList& args)
{
    callFailed_ = false;
    if (is(route, "OnDefaultShow"))
        prepareShow(sender);
    if (is(route, "OnDefaultKeyPress") && !args.isEmpty())
        if (auto* edit = dynamic_cast<controls::TdbEdit*>(sender); edit && edit->NumbersOnly())
            args[0] = numbersOnlyKey(args[0].toString());

    ScriptCalls* script = appState().script;
    const QString procedure = scriptProcedureOf(sender, route.scriptMember);
    if (!script || procedure.isEmpty())
        return;

    // The script sees the event's values in the documented order; only the
    // ones it may change come back.
    QVariantList values;
    if (is(route, "OnDefaultKeyDown") || is(route, "OnDefaultKeyUp")) {
        values << args.value(0) << shiftFlags(args.value(1));
    } else if (is(route, "OnDefaultKeyPress")) {
        const QString typed = args.value(0).toString();
        values << QVariant(typed.isEmpty() ? QChar() : typed[0]);
    } else if (is(route, "OnDefaultMouseDown") || is(route, "OnDefaultMouseUp")) {
        values << buttonFlags(args.value(0)) << shiftFlags(args.value(1)) << args.value(2) << args.value(3);
    } else if (is(route, "OnDefaultMouseMove")) {
        values << shiftFlags(args.value(0)) << args.value(1) << args.value(2);
    } else if (is(route, "OnDefaultShow") || is(route, "OnDefaultClose")) {
        auto* form = dynamic_cast<forms::TAForm*>(sender);
        values << (form ? form->dbAction() : QString());
    } else {
        values = args;
    }

    QVariantList callArgs;
    callArgs << QVariant::fromValue<QObject*>(sender) << values;
    script->callFunction(procedure, callArgs);
    // A failed procedure leaves the event as it was and ends the handler.
    callFailed_ = script->lastCallFailed();
    if (callFailed_)
        return;

    if (is(route, "OnDefaultKeyDown") || is(route, "OnDefaultKeyUp")) {
        args[0] = callArgs.value(1).toInt();
    } else if (is(route, "OnDefaultKeyPress")) {
        // A changed key replaces the typed one; an empty text means character 0.
        const QString typed = args.value(0).toString();
        const QString returned = callArgs.value(1).toString();
        if (returned != typed)
            args[0] = returned.isEmpty() ? QString(QChar()) : returned.left(1);
    } else if (values.size() == args.size() && !is(route, "OnDefaultShow") && !is(route, "OnDefaultClose")) {
        for (int i = 0; i < args.size(); ++i)
            args[i] = callArgs.value(i + 1);
    }
}

void HostEvents::buttonClick(controls::TdbButton* button)
{
    actions_.OnButtonClick(button);
}

} // namespace zentra
