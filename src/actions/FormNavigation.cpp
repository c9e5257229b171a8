// Opening and closing forms from buttons.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"

namespace zentra::actions {

using namespace zentra::controls;

bool runShowForm(ActionHost& host, TdbButton* button)
{
    forms::TAForm* target = host.FindFormByName(button->dbFormName());
    if (!target)
        return true;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        vcl::TComponent* component = target->Components(i);
        if (auto* grid = asQueryGrid(component); grid && grid->dbAutoExecute())
            executeGrid(grid);
        else if (auto* save = dynamic_cast<TdbButton*>(component); save && save->dbActionType() == adbSaveRecord)
            save->SetdbGeneralTableId(-1);
    }
    // A form that is open already is brought to the front, not opened a second time.
    if (target->Visible())
        target->BringToFront();
    showFormFor(target, QStringLiteral("ShowForm"), formOf(button));
    return true;
}

bool runCloseForm(ActionHost&, TdbButton* button)
{
    if (forms::TAForm* form = formOf(button)) {
        form->SetdbAction(QStringLiteral("CloseForm"));
        form->Close();
    }
    return true;
}

} // namespace zentra::actions
