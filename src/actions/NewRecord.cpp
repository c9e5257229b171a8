// The new-record action: makes sure the record of the button's own form is
// stored (so the new record can point to it), then opens the edit form
// emptied for a new record and, after it closed, refreshes the lists of the
// button's form that show what was saved.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"

#include <QPointer>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

TdbButton* firstSaveButton(forms::TAForm* form)
{
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TdbButton*>(form->Components(i)); button && button->dbActionType() == adbSaveRecord)
            return button;
    return nullptr;
}

qint64 lastInsertIdOrNone()
{
    try {
        return sql::LastInsertId();
    } catch (const sql::SqlError&) {
        return -1;
    }
}

// Saves the record of the button's form on the user's behalf when it is not
// stored yet; false when that produced no record, which ends the click.
bool saveCallingRecord(ActionHost& host, forms::TAForm* form)
{
    TdbButton* save = firstSaveButton(form);
    if (!save || save->dbGeneralTableId() != -1)
        return true;
    save->SetdbDoCloseForm(false);
    const qint64 previousInsert = lastInsertIdOrNone();
    const QString previousTable = host.LastSavedTable;
    host.LastSavedRecordId = -1;
    const QPointer<TdbButton> guard(save);
    save->Click();
    if (guard)
        guard->SetdbDoCloseForm(true);
    if (host.LastSavedRecordId == -1 || !guard)
        return false;
    if (host.LastSavedRecordId == previousInsert
        && (previousTable == save->dbGeneralTable() || host.LastSavedTable.isEmpty()))
        return false;
    host.FillForm2(host.LastSavedRecordId, form, save->dbGeneralTable());
    return true;
}

} // namespace

bool runNewRecord(ActionHost& host, TdbButton* button)
{
    forms::TAForm* form = formOf(button);
    if (!form)
        return false;
    if (form != host.mainForm() && button->dbParentTable().isEmpty() && form->Name() != button->dbFormName()
        && !saveCallingRecord(host, form))
        return false;
    forms::TAForm* target = host.FindFormByName(button->dbFormName());
    if (!target)
        return true;
    target->NewRecordPrepare(button->dbParentTable(), button->dbParentTableId());
    target->SetHint(QString());
    showFormFor(target, QStringLiteral("NewRecord"), form);
    const QString saved = target->Hint();
    if (saved.isEmpty())
        return true;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* grid = dynamic_cast<TdbStringGridEx*>(form->Components(i));
        if (!isQueryGrid(grid) || grid->dbGeneralTable() != saved)
            continue;
        if (grid->dbAutoExecute()) {
            executeGrid(grid);
        } else {
            setGridParent(grid, button->dbParentTable(), button->dbParentTableId());
            refreshGrid(grid);
        }
    }
    return true;
}

} // namespace zentra::actions
