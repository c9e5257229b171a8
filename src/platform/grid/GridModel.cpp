/*
 * A Qt item model over column-wise storage: each GridColumn owns a cell array indexed by storage
 * row, and m_rows keeps those storage rows in a flat or tree order. Each model index carries its
 * storage row in internalId, while its row() is only its position among siblings; rowOfIndex and
 * indexOfRow convert between an index and the grid row number that m_rows.indexOf gives.
 * Structural changes signal their own begin and end only outside a beginUpdate/endUpdate batch,
 * which wraps everything in one model reset. Cell styles, row colours, heights and hidden rows are
 * keyed by storage row, so deleting columns and shrinking rows rewrite or prune these maps.
 * Sorting reorders m_rows alone and remaps persistent indexes.
 */
#include "platform/grid/GridModel.h"

#include "platform/grid/RowSorter.h"

#include <QBrush>
#include <QFont>

namespace grid {

GridModel::GridModel(QObject* parent) : QAbstractItemModel(parent) {}

GridModel::~GridModel() = default;

GridColumn* GridModel::column(int index) const
{
    // Many callers rely on the null returned for an index out of range.
    return index >= 0 && index < columnTotal() ? m_columns[size_t(index)].get() : nullptr;
}

void GridModel::attach(GridColumn& column)
{
    GridColumn* target = &column;
    // The column is found by pointer on each call, because its position shifts when earlier
    // columns are deleted. Inside a batch only the layout signal is sent, since endUpdate's reset
    // covers the data.
    column.m_notify = [this, target](bool layout) {
        for (int c = 0; c < columnTotal(); ++c) {
            if (m_columns[size_t(c)].get() != target)
                continue;
            if (layout)
                emit columnLayoutChanged(c);
            if (!isUpdating()) {
                emit headerDataChanged(Qt::Horizontal, c, c);
                // The changed range covers top-level rows only.
                if (rowTotal() > 0)
                    emit dataChanged(index(0, c), index(rowCount() - 1, c));
                emit inputValuesChanged();
            }
            return;
        }
    };
}

GridColumn& GridModel::addColumn(ColumnKind kind)
{
    const int at = columnTotal();
    if (!isUpdating())
        beginInsertColumns({}, at, at);
    m_columns.push_back(std::make_unique<GridColumn>(kind));
    GridColumn& column = *m_columns.back();
    // The new column gets an empty cell for each existing storage row, which keeps every column's
    // array as long as m_rows.
    column.cells().appendEmpty(m_rows.size());
    attach(column);
    if (!isUpdating())
        endInsertColumns();
    return column;
}

void GridModel::deleteColumn(int index)
{
    if (!column(index))
        return;
    if (!isUpdating())
        beginRemoveColumns({}, index, index);
    m_columns.erase(m_columns.begin() + index);
    std::unordered_map<uint64_t, CellStyle> styles;
    // The style map is rebuilt because the column sits in the low 16 bits of each key. When column
    // 2 is deleted, a style at column 5, row 7 moves to column 4, row 7, and styles on column 2
    // are dropped.
    for (const auto& [key, style] : m_cellStyles) {
        const int col = int(key & 0xFFFF);
        if (col != index)
            styles.emplace(cellKey(col > index ? col - 1 : col, uint32_t(key >> 16)), style);
    }
    m_cellStyles = std::move(styles);
    // The sort column shifts the same way, and is cleared if it was the one deleted.
    if (m_sortColumn == index) {
        m_sortColumn = -1;
        m_sortDirection = SortDirection::None;
    } else if (m_sortColumn > index) {
        --m_sortColumn;
    }
    if (!isUpdating())
        endRemoveColumns();
}

void GridModel::clearColumns()
{
    if (!isUpdating())
        beginResetModel();
    m_columns.clear();
    // Cells live inside the columns, so rows are cleared together with them.
    m_rows.clear();
    m_rowIds.clear();
    m_rowColors.clear();
    forgetRowLooks();
    m_sortColumn = -1;
    m_sortDirection = SortDirection::None;
    if (!isUpdating())
        endResetModel();
}

void GridModel::growCells(size_t rows)
{
    for (auto& column : m_columns)
        column->cells().appendEmpty(rows);
}

int GridModel::addRow()
{
    // New rows are appended to the end of the top level. The returned value is the new row's grid
    // row number from indexOf, which may differ from its position among siblings.
    const int at = int(m_rows.childrenOf(-1).size());
    if (!isUpdating())
        beginInsertRows({}, at, at);
    const uint32_t storage = m_rows.appendRoot();
    growCells(1);
    if (!isUpdating())
        endInsertRows();
    return int(m_rows.indexOf(storage));
}

int GridModel::addChildRow(int parentRow)
{
    if (parentRow < 0 || parentRow >= rowTotal())
        return -1;
    const uint32_t parent = storageRow(parentRow);
    const int at = int(m_rows.childrenOf(parent).size());
    if (!isUpdating())
        beginInsertRows(createIndex(int(m_rows.positionInParent(parent)), 0, quintptr(parent)), at, at);
    const uint32_t storage = m_rows.appendChild(parent);
    growCells(1);
    if (!isUpdating())
        endInsertRows();
    return int(m_rows.indexOf(storage));
}

void GridModel::setRowCount(int count)
{
    count = std::max(count, 0);
    if (count == rowTotal())
        return;
    if (!isUpdating())
        beginResetModel();
    if (count > rowTotal()) {
        const size_t added = size_t(count - rowTotal());
        for (size_t i = 0; i < added; ++i)
            m_rows.appendRoot();
        growCells(added);
    } else {
        // Everything keyed by a storage row of count or more is pruned. With count 10, a style at
        // row 12 (key >> 16 is 12) is removed.
        m_rows.truncate(size_t(count));
        for (auto& column : m_columns) {
            column->cells().truncate(size_t(count));
            std::erase_if(column->pictures(), [count](const auto& p) { return p.first >= uint32_t(count); });
        }
        m_rowIds.truncate(size_t(count));
        std::erase_if(m_rowColors, [count](const auto& p) { return p.first >= uint32_t(count); });
        std::erase_if(m_rowHeights, [count](const auto& p) { return p.first >= uint32_t(count); });
        std::erase_if(m_hiddenRows, [count](const auto& p) { return p.first >= uint32_t(count); });
        std::erase_if(m_cellStyles, [count](const auto& p) { return (p.first >> 16) >= uint64_t(count); });
    }
    if (!isUpdating())
        endResetModel();
}

void GridModel::clearRows()
{
    setRowCount(0);
    // Truncating alone keeps the arrays' capacity; squeezing gives that memory back.
    for (auto& column : m_columns)
        column->cells().squeeze();
}

void GridModel::beginUpdate()
{
    // Calls can nest: only the outermost beginUpdate starts the reset. For example, begin, begin,
    // end, end gives a single reset pair.
    if (m_updateDepth++ == 0)
        beginResetModel();
}

void GridModel::endUpdate()
{
    // An endUpdate with no matching beginUpdate is ignored. Only the outermost endUpdate finishes
    // the reset.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // A load grows the cell arrays by doubling; give back what it left unused.
    for (auto& column : m_columns)
        column->cells().squeeze();
    endResetModel();
    emit inputValuesChanged();
}

int GridModel::parentRow(int row) const
{
    if (row < 0 || row >= rowTotal())
        return -1;
    const int64_t parent = m_rows.parentOf(storageRow(row));
    // Top-level rows have a negative parent, and that gives -1.
    return parent < 0 ? -1 : int(m_rows.indexOf(uint32_t(parent)));
}

int GridModel::rowLevel(int row) const
{
    return row < 0 || row >= rowTotal() ? 0 : m_rows.level(storageRow(row));
}

bool GridModel::rowHasChildren(int row) const
{
    return row >= 0 && row < rowTotal() && m_rows.hasChildren(storageRow(row));
}

void GridModel::sortByColumn(int col, SortDirection direction)
{
    // SortDirection::None restores storage order whatever col is.
    if (direction != SortDirection::None && !column(col))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    if (direction == SortDirection::None)
        m_rows.restoreStorageOrder();
    else
        RowSorter(*this, *column(col), direction == SortDirection::Descending).sort(m_rows);
    QModelIndexList after;
    after.reserve(before.size());
    // Each persistent index keeps its storage row; only its position is recomputed. An id beyond
    // the storage becomes an invalid index.
    for (const QModelIndex& old : before) {
        const auto storage = uint32_t(old.internalId());
        after.append(storage < m_rows.size()
                         ? createIndex(int(m_rows.positionInParent(storage)), old.column(), old.internalId())
                         : QModelIndex());
    }
    changePersistentIndexList(before, after);
    m_sortColumn = direction == SortDirection::None ? -1 : col;
    m_sortDirection = direction;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // After a restore, the signal carries -1.
    emit rowsSorted(m_sortColumn);
}

QModelIndex GridModel::indexOfRow(int row, int col) const
{
    if (row < 0 || row >= rowTotal())
        return {};
    const uint32_t storage = storageRow(row);
    // A column index out of range falls back to column 0 rather than giving an invalid index.
    return createIndex(int(m_rows.positionInParent(storage)), column(col) ? col : 0, quintptr(storage));
}

int GridModel::rowOfIndex(const QModelIndex& index) const
{
    // An index from another model, or one whose storage row no longer exists, gives -1.
    if (!index.isValid() || index.model() != this || index.internalId() >= m_rows.size())
        return -1;
    return int(m_rows.indexOf(uint32_t(index.internalId())));
}

size_t GridModel::memoryBytes() const
{
    size_t bytes = m_rows.memoryBytes() + m_rowIds.memoryBytes();
    for (const auto& column : m_columns)
        bytes += column->cells().memoryBytes();
    return bytes;
}

QModelIndex GridModel::index(int row, int col, const QModelIndex& parent) const
{
    // Only column-0 indexes can be parents, matching parent(), which always answers with column 0.
    if (col < 0 || col >= columnTotal() || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const auto& children = m_rows.childrenOf(parent.isValid() ? int64_t(parent.internalId()) : -1);
    if (size_t(row) >= children.size())
        return {};
    return createIndex(row, col, quintptr(children[size_t(row)]));
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    // Flat lists report no parents at all.
    if (!child.isValid() || !m_rows.isTree())
        return {};
    const int64_t parent = m_rows.parentOf(uint32_t(child.internalId()));
    if (parent < 0)
        return {};
    return createIndex(int(m_rows.positionInParent(uint32_t(parent))), 0, quintptr(parent));
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_rows.childrenOf(-1).size());
    if (parent.column() != 0 || !m_rows.isTree())
        return 0;
    return int(m_rows.childrenOf(int64_t(parent.internalId())).size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // In a flat list no row has child columns. In tree mode every level has all the columns.
    return parent.isValid() && !m_rows.isTree() ? 0 : columnTotal();
}

bool GridModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_rows.size() > 0 && columnTotal() > 0;
    return parent.column() == 0 && m_rows.isTree() && m_rows.hasChildren(uint32_t(parent.internalId()));
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const GridColumn* col = index.isValid() ? column(index.column()) : nullptr;
    if (!col)
        return {};
    const auto storage = uint32_t(index.internalId());
    switch (role) {
    case Qt::DisplayRole:
        // Checkbox columns show no text; their value comes through CheckStateRole.
        return col->kind() == ColumnKind::CheckBox ? QVariant() : QVariant(displayTextAt(*col, storage));
    case Qt::EditRole:
        return storedTextAt(*col, storage);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col->alignment());
    case Qt::CheckStateRole:
        if (col->kind() != ColumnKind::CheckBox)
            return {};
        // An empty cell counts as unchecked, and any nonzero value as checked.
        return !col->cells().isEmpty(storage) && col->cells().intAt(storage) ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole: {
        // Text colour falls back in order: the cell's style, then the row colour, then the column
        // colour, otherwise none.
        if (auto style = m_cellStyles.find(cellKey(index.column(), storage));
            style != m_cellStyles.end() && style->second.textColor.isValid())
            return QBrush(style->second.textColor);
        auto it = m_rowColors.find(storage);
        if (it != m_rowColors.end())
            return QBrush(it->second);
        return col->textColor().isValid() ? QVariant(QBrush(col->textColor())) : QVariant();
    }
    case Qt::BackgroundRole: {
        // The background takes no row colour: only the cell's style, then the column colour.
        auto style = m_cellStyles.find(cellKey(index.column(), storage));
        if (style != m_cellStyles.end() && style->second.color.isValid())
            return QBrush(style->second.color);
        return col->color().isValid() ? QVariant(QBrush(col->color())) : QVariant();
    }
    case Qt::FontRole: {
        auto style = m_cellStyles.find(cellKey(index.column(), storage));
        // fontStyle is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out. A value of 5 gives
        // bold and underlined text, and 0 leaves the column font alone.
        if (style == m_cellStyles.end() || style->second.fontStyle == 0)
            return col->font() ? QVariant(*col->font()) : QVariant();
        QFont font = col->font().value_or(QFont());
        font.setBold(style->second.fontStyle & 1);
        font.setItalic(style->second.fontStyle & 2);
        font.setUnderline(style->second.fontStyle & 4);
        font.setStrikeOut(style->second.fontStyle & 8);
        return font;
    }
    case Qt::ToolTipRole: {
        auto style = m_cellStyles.find(cellKey(index.column(), storage));
        return style == m_cellStyles.end() || style->second.hint.isEmpty() ? QVariant() : QVariant(style->second.hint);
    }
    case Qt::SizeHintRole: {
        auto it = m_rowHeights.find(storage);
        // The width of -1 leaves the width to the view; GridDelegate reads only the height.
        return it == m_rowHeights.end() ? QVariant() : QVariant(QSize(-1, it->second));
    }
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Read-only models and non-editing columns lack both flags, so they refuse writes here too.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role == Qt::CheckStateRole)
        return applyEdit(index.column(), rowOfIndex(index),
                         value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    if (role == Qt::EditRole)
        return applyEdit(index.column(), rowOfIndex(index), value.toString());
    return false;
}

bool GridModel::applyEdit(int col, int row, QString text, const QVariant& dateTime)
{
    if (!valid(col, row))
        return false;
    const QString typed = text;
    // editHook may rewrite the text in place or refuse the edit.
    if (editHook && !editHook(col, row, text))
        return false;
    // The date value is stored only when the hook left the text unchanged and the text is not
    // empty. Otherwise the possibly rewritten text is stored, even when it is empty.
    const bool stored = dateTime.isValid() && text == typed && !text.isEmpty()
        ? (setCellDateTime(col, row, dateTime.toDouble()), true)
        : setCellText(col, row, text);
    // cellEdited fires only for stored edits; DataGrid::editorKey depends on this to decide
    // whether Enter moves.
    if (stored)
        emit cellEdited(col, row);
    return stored;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    const GridColumn* col = index.isValid() ? column(index.column()) : nullptr;
    if (!col)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // In tree mode any row may get children, so the flag that promises none is removed.
    if (m_rows.isTree())
        result &= ~Qt::ItemNeverHasChildren;
    if (!m_readOnly && col->hasOption(coEditing) && col->kindIsEditable())
        result |= col->kind() == ColumnKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const GridColumn* col = orientation == Qt::Horizontal ? column(section) : nullptr;
    if (!col)
        return {};
    if (role == Qt::DisplayRole) {
        QString caption = col->caption();
        // Line breaks are unified to a single newline. CRLF must be replaced first, or it would
        // turn into two newlines.
        caption.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return caption;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(col->headerAlignment());
    return {};
}

void GridModel::sort(int col, Qt::SortOrder order)
{
    // Qt's own sort entry point never clears sorting; only sortByColumn with None does.
    sortByColumn(col, order == Qt::AscendingOrder ? SortDirection::Ascending : SortDirection::Descending);
}

} // namespace grid
