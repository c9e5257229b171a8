#pragma once
// Loading query results into a data grid: the columns chosen by field type
// (or by result column for free SQL), the cell rules, captions, footers, and
// what a reload keeps of the user's layout (widths, sorted column, selected
// row). The grid's last column is the hidden key column holding each row's
// record id as text.
#include "controls/GridQuery.h"
#include "platform/grid/GridTypes.h"

#include <QVector>

namespace grid {
class DataGrid;
}

namespace sql {
class ResultSet;
}

namespace zentra::controls {

struct GridLoadSettings {
    QString captions;       // dbListFieldsNames: captions separated by ","
    bool allowEdit = false; // data columns editable in place
    bool rightToLeft = false;
};

// What a reload carries over from the grid as it was.
struct GridReloadState {
    QVector<int> widths;
    int sortColumn = -1;
    grid::SortDirection sortDirection = grid::SortDirection::None;
    int selectedRow = -1;
};

// The sorted column is remembered only with keepUserSort.
GridReloadState CaptureReloadState(const grid::DataGrid& grid, bool keepUserSort);

// Columns and rows of a search: one column per list column of the query, by
// its field type, then the key column holding the main table's ids.
void LoadSearchResult(grid::DataGrid& grid, const GridQuery& query, sql::ResultSet& result,
                      const GridLoadSettings& settings);
// Columns and rows of free SQL: number, picture or text columns by the
// values; the key column takes the result column named "id". Columns whose
// caption holds "delete_col" are removed afterwards.
void LoadFreeResult(grid::DataGrid& grid, sql::ResultSet& result, const GridLoadSettings& settings);

// Sets the footers from dbListFooters items (Kind ":" Before "^" After) and
// calculates them; the footer row shows when any formula is set.
void ApplyFooters(grid::DataGrid& grid, const QString& listFooters);

// Widths after a search: the old ones (new columns past the old count get
// 80); on a first load, fitted to their texts plus 15.
void RestoreSearchWidths(grid::DataGrid& grid, const GridReloadState& state);
// Widths after free SQL: the old width of every column both layouts have.
void RestoreFreeWidths(grid::DataGrid& grid, const GridReloadState& state);
// The remembered sort when that column still exists, then the old selected
// row, or the last row when the old one lies past the end.
void RestoreSortAndSelection(grid::DataGrid& grid, const GridReloadState& state);

// A caption of dbListFieldsNames as shown: "\r\n" written out (backslash r
// backslash n) becomes a line break, and with `commas` ";comma" a comma.
QString CaptionText(QString caption, bool commas);

} // namespace zentra::controls
