#include "actions/ActionHost.h"

#include "actions/Actions.h"
#include "app/state/AppState.h"
#include "controls/GridEditing.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"

#include <QPointer>
#include <QWidget>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

ActionHost* installedHost = nullptr;

// Calls a script procedure of the button; `args` receives var parameters back.
// False when the procedure ended in a script error: like every event
// handler, the click then skips the rest of its work.
bool callScript(const QString& procedure, QVariantList& args)
{
    ScriptCalls* script = appState().script;
    if (!script || procedure.trimmed().isEmpty())
        return true;
    script->callFunction(procedure.trimmed(), args);
    return !script->lastCallFailed();
}

} // namespace

ActionHost* actionHost()
{
    return installedHost;
}

void setActionHost(ActionHost* host)
{
    installedHost = host;
    installGridServices(host != nullptr);
    installMapServices(host != nullptr);
}

ActionHost::ActionHost(FormList forms) : forms_(std::move(forms))
{
}

forms::TAForm* ActionHost::mainForm() const
{
    const QList<forms::TAForm*> all = forms_();
    return all.isEmpty() ? nullptr : all.first();
}

forms::TAForm* ActionHost::FindFormByName(const QString& name) const
{
    for (forms::TAForm* form : forms_())
        if (form->Name() == name)
            return form;
    return nullptr;
}

void ActionHost::OnButtonClick(TdbButton* button)
{
    const QPointer<TdbButton> guard(button);
    if (!button->dbOnClick().trimmed().isEmpty()) {
        QVariantList args{QVariant::fromValue<QObject*>(button), false};
        if (!callScript(button->dbOnClick(), args) || args.value(1).toBool())
            return;
    }
    if (!guard || button->dbActionType() == adbNone)
        return;
    const TActionDbType action = button->dbActionType();
    if (!runAction(button) || !guard)
        return;
    if (!button->dbOnAfterClick().trimmed().isEmpty()) {
        QVariantList args{QVariant::fromValue<QObject*>(button)};
        callScript(button->dbOnAfterClick(), args);
    }
    if (guard && action == adbSaveRecord) {
        if (!button->dbDontResetID())
            button->SetdbGeneralTableId(-1);
        button->SetdbDontResetID(false);
    }
}

bool ActionHost::runAction(TdbButton* button)
{
    switch (button->dbActionType()) {
    case adbGridToExcel: return runGridToExcel(*this, button);
    case adbShowForm: return runShowForm(*this, button);
    case adbCloseForm: return runCloseForm(*this, button);
    case adbNewRecord: return runNewRecord(*this, button);
    case adbSaveRecord: return runSaveRecord(*this, button);
    case adbShowRecord: return runShowRecord(*this, button);
    case adbSearch: return runSearch(*this, button);
    case adbSQL: return runSql(*this, button);
    case adbReportNoSQL:
    case adbReport: return runReport(*this, button);
    case adbDelete: return runDelete(*this, button);
    case adbNone: break;
    }
    return false;
}

void ActionHost::FillForm2(int id, forms::TAForm* form, const QString& table)
{
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* button = dynamic_cast<TdbButton*>(form->Components(i));
        if (!button)
            continue;
        switch (button->dbActionType()) {
        case adbSaveRecord:
            button->SetdbGeneralTableId(id);
            break;
        case adbNewRecord:
            button->SetdbParentTable(table);
            button->SetdbParentTableId(id);
            button->SetdbGeneralTableId(id);
            break;
        case adbSQL:
        case adbReportNoSQL:
        case adbReport:
            button->SetdbParentTable(table);
            button->SetdbParentTableId(id);
            break;
        default:
            break;
        }
    }
}

QString quotedName(const QString& name)
{
    return sql::Quoted(name);
}

forms::TAForm* formOf(const vcl::TComponent* component)
{
    return component ? dynamic_cast<forms::TAForm*>(component->Owner()) : nullptr;
}

vcl::TComponent* componentNamed(forms::TAForm* form, const QString& name)
{
    return form && !name.trimmed().isEmpty() ? form->FindComponent(name.trimmed()) : nullptr;
}

vcl::MsgResult showActionMessage(const vcl::TComponent* component, const QString& text, const QString& caption,
                                 vcl::MsgIcon icon, vcl::MsgButtons buttons)
{
    forms::TAForm* form = formOf(component);
    QWidget* owner = form && form->Widget() ? form->Widget()->window() : nullptr;
    return vcl::messageBox(owner, text, caption, buttons, icon);
}

bool recordStillStored(const QString& table, int id)
{
    return controls::RecordStillStored(table, id);
}

void tellRecordIsGone(const vcl::TComponent* button)
{
    showActionMessage(button, controls::RecordGoneText(), Lang().Info);
}

void showFormFor(forms::TAForm* form, const QString& action, forms::TAForm* calledFrom)
{
    form->SetdbAction(action);
    form->SetCalledForm(calledFrom);
    if (!form->Visible())
        form->ShowModal();
}

} // namespace zentra::actions
