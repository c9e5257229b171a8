#pragma once
// Loading query results into a data grid: the columns chosen by field type
// (or by result column for free SQL), the cell rules, captions and footers.
// The grid's last column is the hidden key column holding each row's record
// id as text.
#include "controls/GridQuery.h"
#include "platform/grid/GridTypes.h"
#include "sql/RowStream.h"

#include <QStringList>
#include <QVector>
#include <functional>

namespace grid {
class DataGrid;
class GridModel;
} // namespace grid

namespace zentra::controls {

struct GridLoadSettings {
    QString captions;       // dbListFieldsNames: captions separated by ","
    bool allowEdit = false; // data columns editable in place
    bool rightToLeft = false;
    // A tree: the first list column is the tree column, each row carries its
    // record id itself (no key column) and no column sorts on a click.
    bool tree = false;
    bool showLines = true;
    bool expandLock = false;
};

// Loads the rows of a search into the grid as the engine delivers them: one
// column per list column of the query, by its field type, then the key
// column holding the main table's ids. The columns are built at the first
// row (a calculated column is a number column when that row delivers a
// number there), or by finish() when there is no row. The grid's views are
// reset once, when the loader is destroyed.
class SearchRowsLoader : public sql::RowReader {
public:
    SearchRowsLoader(grid::DataGrid& grid, const GridQuery& query, const GridLoadSettings& settings);
    SearchRowsLoader(const SearchRowsLoader&) = delete;
    SearchRowsLoader& operator=(const SearchRowsLoader&) = delete;
    ~SearchRowsLoader() override;

    void start(const sql::RowValues& columns) override;
    void row(const sql::RowValues& values) override;
    // After the last row.
    void finish();
    // Builds the columns now, judged by firstRow (may be null), unless built.
    void ensureColumns(const sql::RowValues* firstRow);
    // Where each new row goes (answers its index); by default the end.
    std::function<int(grid::GridModel&)> placeRow;
    int lastRow() const { return m_lastRow; }

private:
    void buildColumns(const sql::RowValues* firstRow);

    grid::DataGrid& m_grid;
    int m_lastRow = -1;
    const GridQuery& m_query;
    GridLoadSettings m_settings;
    QStringList m_names;
    QVector<int> m_rules;     // how each list column's cells are written
    QVector<int> m_lookupKeys; // result column of a lookup column's foreign key, or -1
    int m_listColumns = 0;
    int m_idColumn = -1;
    bool m_built = false;
    QChar m_separator;
};

// Loads the rows of free SQL: number or picture columns for result columns
// whose first row holds a number or binary data, text columns otherwise;
// the key column takes the result column named "id". finish() removes the
// columns whose caption holds "delete_col".
class FreeRowsLoader : public sql::RowReader {
public:
    FreeRowsLoader(grid::DataGrid& grid, const GridLoadSettings& settings);
    FreeRowsLoader(const FreeRowsLoader&) = delete;
    FreeRowsLoader& operator=(const FreeRowsLoader&) = delete;
    ~FreeRowsLoader() override;

    void start(const sql::RowValues& columns) override;
    void row(const sql::RowValues& values) override;
    void finish();

private:
    void buildColumns(const sql::RowValues* firstRow);

    grid::DataGrid& m_grid;
    GridLoadSettings m_settings;
    QStringList m_names;
    QVector<grid::ColumnKind> m_kinds;
    int m_idColumn = -1;
    bool m_built = false;
};

// Sets the footers from dbListFooters items (Kind ":" Before "^" After) and
// calculates them; the footer row shows when any formula is set.
void ApplyFooters(grid::DataGrid& grid, const QString& listFooters);

// A caption of dbListFieldsNames as shown: "\r\n" written out (backslash r
// backslash n) becomes a line break, and with `commas` ";comma" a comma.
QString CaptionText(QString caption, bool commas);

} // namespace zentra::controls
