#pragma once
// The grid's data: columns with their cells, rows in shown order (optionally
// nested as a tree), sorting and footer values, offered to Qt views as an
// item model. Rows are addressed by their index in shown order (for a tree:
// depth first, collapsed rows included), columns by position.
#include "platform/grid/GridColumn.h"
#include "platform/grid/RowIds.h"
#include "platform/grid/RowTree.h"

#include <QAbstractItemModel>
#include <QColor>
#include <functional>
#include <memory>
#include <vector>

namespace grid {

class GridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // Columns.
    int columnTotal() const { return int(m_columns.size()); }
    // nullptr when index is out of range.
    GridColumn* column(int index) const;
    GridColumn& addColumn(ColumnKind kind);
    void deleteColumn(int index);
    // Removes every row and every column.
    void clearColumns();

    // Rows.
    int rowTotal() const { return int(m_rows.size()); }
    // Appends a top-level row; returns its index.
    int addRow();
    // Appends a row as the last child of parentRow; returns its index, or -1
    // when parentRow does not exist.
    int addChildRow(int parentRow);
    // Adds empty rows at the end or removes rows from the end.
    void setRowCount(int count);
    void clearRows();
    // Between these, changes are not reported one by one; endUpdate resets
    // the views once. Calls nest.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    // Nests the rows added so far (all at the top level) as a tree: row r
    // goes under row parentOf[r], or to the top level for -1; rows given -2
    // are removed. Siblings follow `order`, which lists every row kept,
    // parents before children.
    void arrangeTree(std::vector<int64_t> parentOf, std::vector<uint32_t> order);

    // Single rows. insertRow adds an empty row shown at position pos: at the
    // top level of a flat grid, before the row at pos as its sibling in a
    // tree (at the end for pos == rowTotal()); answers its index, or -1.
    int insertRow(int pos);
    // Removes a row and every row below it; false when there is no such row.
    bool deleteRow(int row);
    // Moves a row (with the rows below it) to the place of the row at `to`,
    // among that row's siblings; answers the moved row's new index, or -1
    // when either row is missing or `to` lies below the moved row.
    int moveRow(int from, int to);

    // Looks of single rows and cells. A height of 0 is the grid's own.
    void setRowHeight(int row, int height);
    int rowHeight(int row) const;
    void setRowHidden(int row, bool hidden);
    bool isRowHidden(int row) const;
    bool hasHiddenRows() const { return !m_hiddenRows.empty(); }
    bool hasRowHeights() const { return !m_rowHeights.empty(); }
    // Font style bits: bold 1, italic 2, underline 4, strike-out 8.
    struct CellStyle {
        QColor color;
        QColor textColor;
        int fontStyle = 0;
        QString hint;
        quintptr reference = 0; // an object the program hung on the cell; the grid only keeps it
    };
    CellStyle cellStyle(int col, int row) const;
    void setCellStyle(int col, int row, const CellStyle& style);

    // Tree rows; -1 for a top-level row or an unknown one.
    int parentRow(int row) const;
    int rowLevel(int row) const;
    bool rowHasChildren(int row) const;
    bool isTree() const { return m_rows.isTree(); }

    // Cells. Out-of-range addresses read as empty and are not written.
    bool cellIsEmpty(int col, int row) const;
    void setCellEmpty(int col, int row);
    // The stored value as text: numbers in general form with a full stop,
    // dates as "yyyy-mm-dd hh:nn:ss", a list cell as its item number, a check
    // box as "1" or "0".
    QString cellText(int col, int row) const;
    // The text as shown: masks, item texts, prefix and suffix applied.
    QString displayText(int col, int row) const;
    // Reads text into the column's kind; false (cell unchanged) when it does
    // not read as one. Empty text empties the cell.
    bool setCellText(int col, int row, QStringView text);
    // The loading path for texts from a database: no intermediate string.
    void setCellTextUtf8(int col, int row, QByteArrayView utf8);
    void setCellInt(int col, int row, int64_t value);
    void setCellDouble(int col, int row, double value);
    void setCellDateTime(int col, int row, DateTimeValue value);
    int64_t cellInt(int col, int row) const;
    double cellDouble(int col, int row) const;
    DateTimeValue cellDateTime(int col, int row) const;
    // The record id of a list cell's item, -1 when none.
    int64_t cellItemId(int col, int row) const;
    void setCellPicture(int col, int row, const QImage& picture);
    // nullptr when the cell holds no picture.
    const QImage* cellPicture(int col, int row) const;
    // Frees the pictures of every picture cell.
    void clearPictures();

    // A record id carried by the row itself (tree rows); -1 when none.
    void setRowId(int row, int64_t id);
    int64_t rowId(int row) const;
    // The first row, in shown order, carrying id, or -1.
    int findRowById(int64_t id) const;
    // The first row whose cell in col holds the integer id (a key column), or -1.
    int findRowByKey(int col, int64_t id) const;
    // Text colour of a whole row (an invalid colour restores the default).
    void setRowTextColor(int row, const QColor& color);

    // Sorting. SortDirection::None restores the order the rows were added in.
    void sortByColumn(int col, SortDirection direction);
    int sortedColumn() const { return m_sortColumn; }
    SortDirection sortDirection() const { return m_sortDirection; }

    // Footers: recalculates every column's footer text.
    void recalculateFooters();

    // Model index of a row and column (column 0 when col is out of range), and back.
    QModelIndex indexOfRow(int row, int col = 0) const;
    int rowOfIndex(const QModelIndex& index) const;

    // A value typed into a cell: runs editHook, then stores the (possibly
    // changed) text; a date editor's value is stored as given when the hook
    // left the text alone. Returns whether the cell took it.
    bool applyEdit(int col, int row, QString text, const QVariant& dateTime = {});
    // Decides whether a typed value is taken and may change it. Set by the
    // grid widget to run its edit events.
    std::function<bool(int col, int row, QString& value)> editHook;
    // While read-only no cell is editable or checkable, whatever its column allows.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Bytes held by the cells and the row order (what grows with the rows).
    size_t memoryBytes() const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    // A column's width, visibility or tree settings changed.
    void columnLayoutChanged(int col);
    void footersChanged();
    void inputValuesChanged();
    void rowsSorted(int col);
    // A typed value was taken into a cell (after applyEdit stored it).
    void cellEdited(int col, int row);
    // A row was hidden or shown, or its height changed.
    void rowLookChanged(int row);

private:
    friend class FooterCalculator;
    friend class RowSorter;
    bool valid(int col, int row) const;
    uint32_t storageRow(int row) const { return m_rows.storageAt(size_t(row)); }
    void attach(GridColumn& column);
    void growCells(size_t rows);
    void cellChanged(int col, int row);
    QString displayTextAt(const GridColumn& column, uint32_t storage) const;
    QString storedTextAt(const GridColumn& column, uint32_t storage) const;
    void storeInt(GridColumn& column, uint32_t storage, int64_t value);
    void storeDouble(GridColumn& column, uint32_t storage, double value);
    // Keeps only the storage rows listed, renumbered in that order (parents before children).
    void keepRows(const std::vector<uint32_t>& kept);
    void forgetRowLooks();
    static uint64_t cellKey(int col, uint32_t storage) { return (uint64_t(storage) << 16) | uint32_t(col); }

    std::vector<std::unique_ptr<GridColumn>> m_columns;
    RowTree m_rows;
    RowIds m_rowIds;
    std::unordered_map<uint32_t, QColor> m_rowColors;
    std::unordered_map<uint32_t, int> m_rowHeights;
    std::unordered_map<uint32_t, bool> m_hiddenRows;
    std::unordered_map<uint64_t, CellStyle> m_cellStyles;
    int m_updateDepth = 0;
    bool m_readOnly = false;
    int m_sortColumn = -1;
    SortDirection m_sortDirection = SortDirection::None;
};

} // namespace grid
