// Exporting a grid to a spreadsheet.
#include "actions/Actions.h"
#include "controls/TdbButton.h"
#include "lang/uLang.h"

namespace zentra::actions {

bool runGridToExcel(ActionHost&, controls::TdbButton* button)
{
    showActionMessage(button, QStringLiteral("Exporting a grid to a spreadsheet is not available in this version."),
                      Lang().Info);
    return false;
}

} // namespace zentra::actions
