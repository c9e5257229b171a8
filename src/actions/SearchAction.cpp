// The search action: the button's settings go to its result grid, which
// builds and runs the query itself.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"

namespace zentra::actions {

using namespace zentra::controls;

bool runSearch(ActionHost&, TdbButton* button)
{
    // A result control that is no query grid leaves nothing to search into.
    TdbStringGridEx* grid = asQueryGrid(componentNamed(formOf(button), button->dbResultControl()));
    if (!grid)
        return true;
    setGridParent(grid, QString(), -1);
    grid->SetdbGeneralTable(button->dbGeneralTable());
    grid->SetdbListFields(button->dbListFields());
    grid->SetdbListFieldsNames(button->dbListFieldsNames());
    grid->SetdbListFooters(button->dbListFooters());
    grid->SetdbListControls(button->dbListControls());
    grid->SetdbSortField(button->dbSortField());
    grid->SetdbSortAsc(button->dbSortAsc());
    grid->SetdbCustomOrderBy(button->dbCustomOrderBy());
    grid->dbExecute();
    button->SetdbGetSqlStatement(grid->dbGetSqlStatement());
    return true;
}

} // namespace zentra::actions
