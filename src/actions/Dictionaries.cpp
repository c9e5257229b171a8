// Refreshing every view of a table on every form after its records changed.
#include "actions/ActionHost.h"
#include "actions/GridViews.h"
#include "actions/LookupViews.h"
#include "controls/GridControls.h"
#include "controls/TdbComboBox.h"
#include "forms/TAForm.h"

namespace zentra::actions {

using namespace zentra::controls;

namespace {

bool sameTable(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Each form from forms_() is walked component by component, and table names are compared ignoring
// case. An empty tableName refreshes every tree and lookup but only grids whose own general table
// is empty. Grids are refreshed only on visible forms; trees and lookups on any form.
void ActionHost::FillDictionaries(const QString& tableName)
{
    for (forms::TAForm* form : forms_()) {
        for (int i = 0; i < form->ComponentCount(); ++i) {
            vcl::TComponent* component = form->Components(i);
            if (auto* grid = asQueryGrid(component)) {
                if (!form->Visible() || !sameTable(grid->dbGeneralTable(), tableName))
                    continue;
                // An auto-executing grid re-runs its own query. Any other grid is refreshed
                // through refreshGrid and keeps the statement that was run as its SQL, unless
                // nothing was returned.
                if (grid->dbAutoExecute()) {
                    grid->dbExecute();
                } else {
                    const QString sqlRun = refreshGrid(grid);
                    if (!sqlRun.isEmpty())
                        grid->SetdbGetSqlStatement(sqlRun);
                }
            } else if (auto* tree = dynamic_cast<TdbTreeView*>(component)) {
                if (tableName.isEmpty() || sameTable(tree->dbGetTableName(), tableName))
                    tree->dbExecute();
            } else if (auto* combo = dynamic_cast<TdbComboBox*>(component)) {
                // Only top-level lookups (no dbParentCombo) are updated here.
                if ((tableName.isEmpty() || sameTable(comboTable(combo), tableName)) && combo->dbParentCombo().isEmpty())
                    combo->dbUpdate();
            }
        }
    }
}

} // namespace zentra::actions
