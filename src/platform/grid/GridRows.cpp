// Single-row changes of the grid's model (insert, delete, move) and the
// looks scripts give single rows and cells.
#include "platform/grid/GridModel.h"

namespace grid {

// Example: top-level A with children a1 and a2, then top-level B (indexes 0 to 3): insertRow(1)
// takes a1's place under A, insertRow(3) lands before B at the top level, and insertRow(4) goes
// last at the top level.
int GridModel::insertRow(int pos)
{
    if (pos < 0 || pos > rowTotal())
        return -1;
    int64_t parent = -1;
    size_t position = m_rows.childrenOf(-1).size();
    if (pos < rowTotal()) {
        const uint32_t before = storageRow(pos);
        parent = m_rows.parentOf(before);
        position = m_rows.positionInParent(before);
    }
    if (!isUpdating())
        beginResetModel();
    const uint32_t storage = parent < 0 ? m_rows.appendRoot() : m_rows.appendChild(uint32_t(parent));
    growCells(1);
    m_rows.place(storage, parent, position);
    if (!isUpdating())
        endResetModel();
    return int(m_rows.indexOf(storage));
}

void GridModel::arrangeTree(std::vector<int64_t> parentOf, std::vector<uint32_t> order)
{
    // Runs only while the grid is flat and parentOf has one entry per row; otherwise nothing
    // changes and no reset is sent.
    if (parentOf.size() != m_rows.size() || m_rows.isTree())
        return;
    if (!isUpdating())
        beginResetModel();
    std::vector<uint32_t> kept;
    for (uint32_t row = 0; row < parentOf.size(); ++row)
        if (parentOf[row] != -2)
            kept.push_back(row);
    // Example: parentOf {-1, 0, -2, 1} keeps storage rows 0, 1 and 3 as 0, 1 and 2, giving parents
    // {-1, 0, 1}; order entries for row 2 are dropped, and a child of a removed row becomes
    // top-level.
    if (kept.size() != parentOf.size()) {
        // The rows left out go first; the others are numbered anew.
        std::vector<int64_t> newOf(parentOf.size(), -1);
        for (size_t i = 0; i < kept.size(); ++i)
            newOf[kept[i]] = int64_t(i);
        // The tree is still flat here, so keepRows hands back every kept row at the top level for
        // assignTree to nest.
        keepRows(kept);
        std::vector<int64_t> parents(kept.size(), -1);
        for (size_t i = 0; i < kept.size(); ++i)
            parents[i] = parentOf[kept[i]] < 0 ? -1 : newOf[size_t(parentOf[kept[i]])];
        std::vector<uint32_t> keptOrder;
        keptOrder.reserve(kept.size());
        for (uint32_t row : order)
            if (newOf[row] >= 0)
                keptOrder.push_back(uint32_t(newOf[row]));
        parentOf = std::move(parents);
        order = std::move(keptOrder);
    }
    m_rows.assignTree(parentOf, order);
    if (!isUpdating())
        endResetModel();
}

bool GridModel::deleteRow(int row)
{
    if (row < 0 || row >= rowTotal())
        return false;
    // A row's descendants follow it directly in shown order at deeper levels, so end stops at the
    // first later row that is not deeper; in a flat grid that is the next row.
    const int level = rowLevel(row);
    int end = row + 1;
    while (end < rowTotal() && rowLevel(end) > level)
        ++end;
    // Shown order lists each parent before its children, as keepRows requires.
    std::vector<uint32_t> kept;
    kept.reserve(size_t(rowTotal() - (end - row)));
    for (int r = 0; r < rowTotal(); ++r)
        if (r < row || r >= end)
            kept.push_back(storageRow(r));
    if (!isUpdating())
        beginResetModel();
    keepRows(kept);
    if (!isUpdating())
        endResetModel();
    return true;
}

// Renumbers every per-row store to the order of kept: the tree, cells, pictures, row colours,
// heights, hidden flags, cell styles and row ids. Each kept row's parent must also be kept and
// come earlier in kept; siblings keep their relative order.
void GridModel::keepRows(const std::vector<uint32_t>& kept)
{
    std::vector<int64_t> newOf(m_rows.size(), -1);
    for (size_t i = 0; i < kept.size(); ++i)
        newOf[kept[i]] = int64_t(i);
    RowTree rows;
    for (uint32_t old : kept) {
        const int64_t parent = m_rows.parentOf(old);
        if (parent < 0)
            rows.appendRoot();
        else
            rows.appendChild(uint32_t(newOf[size_t(parent)]));
    }
    for (auto& column : m_columns) {
        CellStore cells(column->cells().type());
        std::unordered_map<uint32_t, QImage> pictures;
        for (size_t i = 0; i < kept.size(); ++i) {
            cells.appendCopyOf(column->cells(), kept[i]);
            if (auto it = column->pictures().find(kept[i]); it != column->pictures().end())
                pictures.emplace(uint32_t(i), it->second);
        }
        column->cells() = std::move(cells);
        column->pictures() = std::move(pictures);
    }
    const auto remapRows = [&newOf](auto& map) {
        std::remove_reference_t<decltype(map)> moved;
        for (const auto& [old, value] : map)
            if (const int64_t now = newOf[old]; now >= 0)
                moved.emplace(uint32_t(now), value);
        map = std::move(moved);
    };
    remapRows(m_rowColors);
    remapRows(m_rowHeights);
    remapRows(m_hiddenRows);
    std::unordered_map<uint64_t, CellStyle> styles;
    // A style key holds the storage row above bit 16 and the column in the low 16 bits, so only
    // the row part is remapped.
    for (const auto& [key, style] : m_cellStyles)
        if (const int64_t now = newOf[size_t(key >> 16)]; now >= 0)
            styles.emplace(cellKey(int(key & 0xFFFF), uint32_t(now)), style);
    m_cellStyles = std::move(styles);
    RowIds ids;
    for (size_t i = 0; i < kept.size(); ++i)
        if (const int64_t id = m_rowIds.at(kept[i]); id != -1)
            ids.set(uint32_t(i), id);
    m_rowIds = std::move(ids);
    // The old tree was read while building the new one, so it is swapped in last.
    m_rows = std::move(rows);
}

int GridModel::moveRow(int from, int to)
{
    if (from < 0 || from >= rowTotal() || to < 0 || to >= rowTotal())
        return -1;
    if (from == to)
        return from;
    const uint32_t moved = storageRow(from);
    const uint32_t target = storageRow(to);
    // Walks from the target up through its parents; reaching the moved row means the target is
    // that row or lies below it. Example: with A over a1, moveRow(0, 1) answers -1.
    for (int64_t a = int64_t(target); a >= 0; a = m_rows.parentOf(uint32_t(a)))
        if (uint32_t(a) == moved)
            return -1;
    if (!isUpdating())
        beginResetModel();
    // The row takes the target's parent and the target's place among its siblings, so its level
    // may change.
    m_rows.place(moved, m_rows.parentOf(target), m_rows.positionInParent(target));
    if (!isUpdating())
        endResetModel();
    return int(m_rows.indexOf(moved));
}

void GridModel::setRowHeight(int row, int height)
{
    if (row < 0 || row >= rowTotal())
        return;
    // Looks are keyed by storage row, so they follow the row when sorting or moving changes its
    // index; a height of 0 or less drops the entry.
    if (height > 0)
        m_rowHeights[storageRow(row)] = height;
    else
        m_rowHeights.erase(storageRow(row));
    emit rowLookChanged(row);
}

int GridModel::rowHeight(int row) const
{
    if (row < 0 || row >= rowTotal())
        return 0;
    auto it = m_rowHeights.find(storageRow(row));
    return it == m_rowHeights.end() ? 0 : it->second;
}

void GridModel::setRowHidden(int row, bool hidden)
{
    if (row < 0 || row >= rowTotal())
        return;
    if (hidden)
        m_hiddenRows[storageRow(row)] = true;
    else
        m_hiddenRows.erase(storageRow(row));
    emit rowLookChanged(row);
}

bool GridModel::isRowHidden(int row) const
{
    return row >= 0 && row < rowTotal() && m_hiddenRows.count(storageRow(row)) > 0;
}

GridModel::CellStyle GridModel::cellStyle(int col, int row) const
{
    if (!valid(col, row))
        return {};
    auto it = m_cellStyles.find(cellKey(col, storageRow(row)));
    return it == m_cellStyles.end() ? CellStyle() : it->second;
}

void GridModel::setCellStyle(int col, int row, const CellStyle& style)
{
    if (!valid(col, row))
        return;
    // The whole style is replaced; no dataChanged goes out during an update, since endUpdate
    // resets the views.
    m_cellStyles[cellKey(col, storageRow(row))] = style;
    if (!isUpdating())
        emit dataChanged(indexOfRow(row, col), indexOfRow(row, col));
}

void GridModel::forgetRowLooks()
{
    // Row colours and row ids are kept.
    m_rowHeights.clear();
    m_hiddenRows.clear();
    m_cellStyles.clear();
}

} // namespace grid
