#include "actions/LookupViews.h"

#include "controls/GridControls.h"
#include "controls/LookupDisplay.h"
#include "controls/TdbComboBox.h"

namespace zentra::actions {

QString comboTable(const controls::TdbComboBox* combo)
{
    return combo->dbGetTableName();
}

QString treeTable(const controls::TdbTreeView* tree)
{
    return controls::LookupTableOf(tree->dbForeignKey());
}

} // namespace zentra::actions
