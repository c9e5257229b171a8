#include "controls/GridReload.h"

#include "platform/grid/DataGrid.h"

namespace zentra::controls {

using grid::DataGrid;

GridReloadState CaptureReloadState(const DataGrid& view, bool keepUserSort)
{
    GridReloadState state;
    state.widths = view.columnWidths();
    state.selectedRow = view.selectedRow();
    if (keepUserSort && view.sortedColumn() >= 0 && view.sortDirection() != grid::SortDirection::None) {
        state.sortColumn = view.sortedColumn();
        state.sortDirection = view.sortDirection();
    }
    return state;
}

void RestoreSearchWidths(DataGrid& view, const GridReloadState& state)
{
    const int oldCount = int(state.widths.size());
    if (oldCount == 0) {
        view.fitColumnWidths(15);
        return;
    }
    for (int col = 0; col < view.columnCount(); ++col)
        if (view.column(col)->visible())
            view.column(col)->setWidth(col < oldCount - 1 ? state.widths[col] : 80);
}

void RestoreFreeWidths(DataGrid& view, const GridReloadState& state)
{
    for (int col = 0; col < std::min(int(state.widths.size()), view.columnCount()); ++col)
        if (view.column(col)->visible())
            view.column(col)->setWidth(state.widths[col]);
}

void RestoreSortAndSelection(DataGrid& view, const GridReloadState& state)
{
    if (state.sortColumn >= 0 && state.sortColumn < view.columnCount())
        view.sortByColumn(state.sortColumn, state.sortDirection);
    const int last = view.rowCount() - 1;
    const int row = state.selectedRow <= last ? state.selectedRow : last;
    if (row >= 0)
        view.scrollToRow(row);
    view.setSelectedRow(row);
}

} // namespace zentra::controls
