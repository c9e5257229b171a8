// The show-record action: opens the edit form of the record selected in a
// grid, lookup combo box or tree.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "actions/LookupViews.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbComboBox.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"

namespace zentra::actions {

using namespace zentra::controls;

namespace {

// True, after showing the "no entry selected" error, when `id` is -1, which is what the views
// below report when nothing is selected; the caller then stops with false.
bool noSelection(TdbButton* button, int id)
{
    if (id != -1)
        return false;
    showActionMessage(button, Lang().Entry_to_edit_is_no_selected, Lang().Error);
    return true;
}

// Opens the record for the button; answers FillForm's saved-table mark.
QString openRecord(ActionHost& host, TdbButton* button, int id, const QString& table)
{
    // The button's table, parent table and parent id are all pointed at the chosen record before
    // FillForm receives the button, so the button names that record when the form is filled.
    button->SetdbGeneralTable(table);
    button->SetdbParentTable(table);
    button->SetdbParentTableId(id);
    return host.FillForm(id, button, table);
}

} // namespace

bool runShowRecord(ActionHost& host, TdbButton* button)
{
    vcl::TComponent* view = componentNamed(formOf(button), button->dbResultControl());
    if (auto* grid = asQueryGrid(view)) {
        const int id = grid->dbItemID();
        if (noSelection(button, id))
            return false;
        // The grid's answer from FillForm is not checked: once a row is selected the action counts
        // as done.
        openRecord(host, button, id, grid->dbGeneralTable());
        return true;
    }
    if (auto* combo = dynamic_cast<TdbComboBox*>(view)) {
        const int id = combo->dbItemID();
        // For a combo box an empty FillForm answer counts as failure; only on success is the id
        // read before written back into the combo.
        if (noSelection(button, id) || openRecord(host, button, id, comboTable(combo)).isEmpty())
            return false;
        combo->SetdbItemID(id);
        return true;
    }
    if (auto* tree = dynamic_cast<TdbTreeView*>(view)) {
        const int id = tree->dbItemID();
        if (noSelection(button, id) || openRecord(host, button, id, treeTable(tree)).isEmpty())
            return false;
        // Same rule as the combo box: an empty FillForm answer fails the action, and success
        // writes the id back into the tree.
        tree->SetdbItemID(id);
        return true;
    }
    // A result control of any other kind leaves nothing to open, and the action still succeeds.
    return true;
}

} // namespace zentra::actions
