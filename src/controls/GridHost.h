#pragma once
// What grids and trees ask of the runtime above them: refreshing every view
// of a table after they changed its records, and opening a project form to
// add or edit a tree's record. The host installs one implementation at
// start-up; without one, nothing is refreshed and no form is opened.
#include <QString>

namespace zentra::controls {

class TdbTreeView;

// The tree's commands that may go through its `Form`.
enum class TreeFormCommand { AddChild, AddTop, Edit };

class GridHost {
public:
    virtual ~GridHost() = default;
    // Refreshes every grid, lookup combo box and tree showing `table`.
    virtual void recordsChanged(const QString& table) = 0;
    // Opens the form named `formName` for the command on record `id` (the
    // parent for the add commands, -1 for a top record); false when no open
    // form carries that name.
    virtual bool openTreeForm(TdbTreeView& tree, const QString& formName, TreeFormCommand command, int id) = 0;
};

GridHost* gridHost();
void setGridHost(GridHost* host);

} // namespace zentra::controls
