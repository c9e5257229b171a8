// Exporting the visible columns of a grid to a spreadsheet.
#include "actions/Actions.h"
#include "actions/GridToExcel.h"
#include "actions/GridViews.h"
#include "controls/TdbButton.h"

namespace zentra::actions {

bool runGridToExcel(ActionHost&, controls::TdbButton* button)
{
    controls::TdbStringGridEx* grid = asQueryGrid(componentNamed(formOf(button), button->dbResultControl()));
    return grid && !GridToExcel(grid).isEmpty();
}

} // namespace zentra::actions
