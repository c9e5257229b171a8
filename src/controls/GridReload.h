#pragma once
// What a grid keeps of the user's layout across a reload: column widths, the
// sorted column (when the grid keeps the user's sort) and the selected row.
#include "platform/grid/GridTypes.h"

#include <QVector>

namespace grid {
class DataGrid;
}

namespace zentra::controls {

// What a reload carries over from the grid as it was.
struct GridReloadState {
    QVector<int> widths;
    int sortColumn = -1;
    grid::SortDirection sortDirection = grid::SortDirection::None;
    int selectedRow = -1;
};

// The sorted column is remembered only with keepUserSort.
GridReloadState CaptureReloadState(const grid::DataGrid& grid, bool keepUserSort);

// Widths after a search: the old ones (new columns past the old count get
// 80); on a first load, fitted to their texts plus 15.
void RestoreSearchWidths(grid::DataGrid& grid, const GridReloadState& state);
// Widths after free SQL: the old width of every column both layouts have.
void RestoreFreeWidths(grid::DataGrid& grid, const GridReloadState& state);
// The remembered sort when that column still exists, then the old selected
// row, or the last row when the old one lies past the end.
void RestoreSortAndSelection(grid::DataGrid& grid, const GridReloadState& state);

} // namespace zentra::controls
