// The keys that move through the grid, edit it or leave it: Enter, Tab,
// Home and End, as the grid's key behaviour sets them.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/grid/InputLine.h"

namespace grid {

void DataGrid::setKeyBehaviour(const KeyBehaviour& keys)
{
    m_keys = keys;
    // An open editor is closed before the model turns read-only. The main and frozen input lines
    // are then committed.
    if (keys.readOnly && isEditing())
        endEditing();
    m_model->setReadOnly(keys.readOnly);
    if (keys.readOnly) {
        m_input->commitEditor();
        if (m_frozen.input)
            m_frozen.input->commitEditor();
    }
}

void DataGrid::editorKey(QWidget* editor, int key)
{
    // Keys from any editor other than the current cell editor are ignored.
    if (editor != m_editor)
        return;
    bool stored = false;
    // The lambda writes to a local variable by reference, so the connection must be dropped before
    // this function returns. Otherwise a later cellEdited would write into a dead stack variable.
    const QMetaObject::Connection watch = connect(m_model, &GridModel::cellEdited, this, [&stored] { stored = true; });
    applyEditing();
    disconnect(watch);
    endEditing();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const bool forward = key == Qt::Key_Tab;
        if (!tabToCell(forward))
            m_view->leaveByTab(forward);
    } else if (stored) {
        moveCurrent(m_keys.enterMoves);
    }
}

bool DataGrid::navigationKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = m_view->currentIndex();
    if ((key == Qt::Key_Home || key == Qt::Key_End) && !modifiers.testFlag(Qt::ControlModifier)
        && m_keys.homeEnd == HomeEnd::LeftRight && current.isValid()) {
        // Home goes to the first shown column and End to the last, with Ctrl+Home and Ctrl+End
        // left to the view. The key is taken even when no column is shown.
        const int col = key == Qt::Key_Home ? shownColumnFrom(-1, 1) : shownColumnFrom(columnCount(), -1);
        if (col >= 0)
            selectCell(col, m_model->rowOfIndex(current));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_keys.enterMoves != MoveDirection::None) {
        moveCurrent(m_keys.enterMoves);
        return true;
    }
    return false;
}

bool DataGrid::tabToCell(bool forward)
{
    // Returning false lets the view move focus out of the grid.
    if (!m_keys.wantTabs)
        return false;
    const int step = forward ? 1 : -1;
    const int firstCol = forward ? shownColumnFrom(-1, 1) : shownColumnFrom(columnCount(), -1);
    QModelIndex current = m_view->currentIndex();
    if (!current.isValid()) {
        const int firstRow = forward ? 0 : rowCount() - 1;
        if (firstCol < 0 || rowCount() == 0)
            return !m_keys.tabLeaves;
        selectCell(firstCol, firstRow);
        return true;
    }
    // Example: shown columns 0 to 2, current cell at column 2 of row 4. Tab finds no column to the
    // right, steps to the row below, and lands on column 0 of row 5.
    int col = shownColumnFrom(current.column(), step);
    if (col < 0) {
        current = forward ? m_view->indexBelow(current) : m_view->indexAbove(current);
        col = firstCol;
    }
    if (!current.isValid() || col < 0)
        return !m_keys.tabLeaves;
    selectCell(col, m_model->rowOfIndex(current));
    return true;
}

void DataGrid::moveCurrent(MoveDirection direction)
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    QModelIndex target;
    switch (direction) {
    case MoveDirection::None:
        return;
    case MoveDirection::Up:
        target = m_view->indexAbove(current);
        break;
    case MoveDirection::Down:
        target = m_view->indexBelow(current);
        break;
    case MoveDirection::Left:
    case MoveDirection::Right: {
        const int col = shownColumnFrom(current.column(), direction == MoveDirection::Left ? -1 : 1);
        target = col < 0 ? QModelIndex() : current.siblingAtColumn(col);
        break;
    }
    }
    if (target.isValid())
        selectCell(direction == MoveDirection::Up || direction == MoveDirection::Down ? current.column() : target.column(),
                   m_model->rowOfIndex(target));
}

int DataGrid::shownColumnFrom(int col, int step) const
{
    // The scan starts one step past col. Passing -1 with step 1 gives the first shown column, and
    // passing columnCount() with step -1 gives the last. It returns -1 when no shown column is
    // found.
    for (int c = col + step; c >= 0 && c < columnCount(); c += step)
        if (!m_view->isColumnHidden(c))
            return c;
    return -1;
}

} // namespace grid
