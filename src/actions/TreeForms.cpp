// What grids and trees ask of the action engine: refreshing the views of a
// table, and a tree's add and edit commands through the project form it names.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "controls/GridControls.h"
#include "controls/GridHost.h"
#include "forms/TAForm.h"

#include <QPointer>

namespace zentra::actions {

namespace {

// Routes grid and tree requests to the action host; when there is no host, each request does
// nothing.
class HostGridServices : public controls::GridHost {
public:
    void recordsChanged(const QString& table) override
    {
        if (ActionHost* host = actionHost())
            host->FillDictionaries(table);
    }

    bool openTreeForm(controls::TdbTreeView& tree, const QString& formName, controls::TreeFormCommand command,
                      int id) override
    {
        ActionHost* host = actionHost();
        // A guarded pointer, because the form can be destroyed while showFormFor runs; the check
        // after that call relies on it becoming null.
        QPointer<forms::TAForm> form = host ? host->FindFormByName(formName) : nullptr;
        if (!form)
            return false;
        auto* treeForm = dynamic_cast<forms::TAForm*>(tree.Owner());
        form->SetHint(QString());
        // Edit shows the record of the tree's table with the tree's own form as the calling form.
        // Every other command opens a new record as a child of `id`.
        if (command == controls::TreeFormCommand::Edit) {
            form->SetdbAction(QStringLiteral("ShowRecord"));
            form->SetCalledForm(treeForm);
            form->ShowRecord(tree.dbGetTableName(), id);
            return true;
        }
        form->NewRecordPrepare(QString(), -1);
        form->SetParentIDTreeView(id);
        form->SetParentIDFieldTreeView(tree.dbFieldParentID());
        // The tree-view mark is set only while the form is shown, and is cleared afterwards if the
        // form still exists.
        form->SetIsTreeViewForm(true);
        showFormFor(form, QStringLiteral("NewRecord"), treeForm);
        if (form)
            form->SetIsTreeViewForm(false);
        return true;
    }
};

// The one instance installGridServices hands to the controls; passing false removes it again.
HostGridServices g_services;

} // namespace

void installGridServices(bool installed)
{
    controls::setGridHost(installed ? &g_services : nullptr);
}

} // namespace zentra::actions
