// The delete action: removes the record selected in a grid or tree after an
// optional confirmation, then refreshes every view of its table. A tree
// removes the record with its whole subtree; what happens to records of
// other tables pointing to it is the schema's foreign-key rules.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "actions/LookupViews.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "sql/SqlDialect.h"
#include "sql/dbSQL.h"

namespace zentra::actions {

using namespace zentra::controls;

namespace {

void refreshResultGrids(forms::TAForm* form, const QString& resultControl)
{
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* grid = asQueryGrid(form->Components(i)); grid && grid->Name() == resultControl)
            refreshGrid(grid);
}

} // namespace

bool runDelete(ActionHost& host, TdbButton* button)
{
    forms::TAForm* form = formOf(button);
    int id = -1;
    QString table;
    button->SetdbGeneralTableId(-1);
    vcl::TComponent* view = componentNamed(form, button->dbResultControl());
    auto* tree = dynamic_cast<TdbTreeView*>(view);
    if (auto* grid = asQueryGrid(view)) {
        id = grid->dbItemID();
        table = grid->dbGeneralTable();
    } else if (tree) {
        id = tree->dbItemID();
        table = treeTable(tree);
    }
    if (id == -1) {
        showActionMessage(button, Lang().Entry_to_be_deleted_is_not_selected, Lang().Info);
        return false;
    }
    button->SetdbGeneralTableId(id);
    if (button->dbConfirmDelete()
        && showActionMessage(button, Lang().Are_you_sure_you_want_to_delete_the_record, Lang().Confirm,
                             vcl::MsgIcon::Question, vcl::MsgButtons::YesNo)
            != vcl::MsgResult::Yes)
        return false;
    if (!recordStillStored(table, id)) {
        tellRecordIsGone(button);
        refreshResultGrids(form, button->dbResultControl());
        host.FillDictionaries(table);
        return false;
    } else if (tree) {
        tree->DeleteRecord(id);
    } else if (!sql::ExecSQL(QStringLiteral("DELETE FROM ") + quotedName(table) + QStringLiteral(" WHERE id=")
                                 + QString::number(id),
                             form->Widget(), button)) {
        return false;
    }
    refreshResultGrids(form, button->dbResultControl());
    host.FillDictionaries(table);
    return true;
}

} // namespace zentra::actions
