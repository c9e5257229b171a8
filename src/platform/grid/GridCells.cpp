// Reading and writing cells of the grid model, by kind.
#include "platform/grid/CellFormat.h"
#include "platform/grid/GridModel.h"

#include <cmath>

namespace grid {

namespace {

// Whole values under 1e15 in magnitude print without a decimal point, so 42.0 gives "42". Other
// values use 15 significant digits, so 0.1 gives "0.1".
QString plainNumber(double value)
{
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace

bool GridModel::valid(int col, int row) const
{
    return column(col) && row >= 0 && row < rowTotal();
}

void GridModel::cellChanged(int col, int row)
{
    // While the model is updating, no per-cell signal is sent.
    if (isUpdating())
        return;
    const QModelIndex changed = indexOfRow(row, col);
    emit dataChanged(changed, changed);
}

QString GridModel::displayTextAt(const GridColumn& column, uint32_t storage) const
{
    const CellStore& cells = column.cells();
    // Row numbers are never stored: they are the storage row's place in m_rows, counted from 1.
    if (column.kind() == ColumnKind::RowNumber)
        return QString::number(m_rows.indexOf(storage) + 1);
    if (column.kind() == ColumnKind::Picture || cells.isEmpty(storage))
        return {};
    switch (column.kind()) {
    case ColumnKind::Number:
        // The number is formatted with the column's mask and wrapped in the text before and after.
        return column.textBefore() + formatNumber(cells.realAt(storage), column.formatMask()) + column.textAfter();
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::DateTime:
        return formatDateTime(cells.realAt(storage), column.kind(), column.formatMask());
    case ColumnKind::List: {
        const int64_t item = cells.intAt(storage);
        // A stored item number outside the column's item list shows as empty.
        return item >= 0 && item < column.items().size() ? column.items()[int(item)].text : QString();
    }
    case ColumnKind::CheckBox:
        // Any non-zero value shows as "True".
        return cells.intAt(storage) ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return cells.textAt(storage).toString();
    }
}

// Unlike displayTextAt, this ignores masks and the texts around values. It goes by storage type,
// and reals in date kinds use one fixed pattern. FooterCalculator relies on this for Distinct, so
// equal values compare as equal text.
QString GridModel::storedTextAt(const GridColumn& column, uint32_t storage) const
{
    const CellStore& cells = column.cells();
    if (column.kind() == ColumnKind::RowNumber)
        return QString::number(m_rows.indexOf(storage) + 1);
    if (column.kind() == ColumnKind::Picture || cells.isEmpty(storage))
        return {};
    switch (cells.type()) {
    case StorageType::Integer: return QString::number(cells.intAt(storage));
    case StorageType::Text: return cells.textAt(storage).toString();
    case StorageType::Real:
        if (isDateKind(column.kind()))
            return formatDateTime(cells.realAt(storage), column.kind(), QStringLiteral("yyyy-mm-dd hh:nn:ss"));
        return plainNumber(cells.realAt(storage));
    case StorageType::None: return {};
    }
    return {};
}

bool GridModel::cellIsEmpty(int col, int row) const
{
    if (!valid(col, row))
        return true;
    const GridColumn& c = *column(col);
    // A picture cell is empty when its storage row has no image. A row-number cell is never empty.
    if (c.kind() == ColumnKind::Picture)
        return !c.pictures().count(storageRow(row));
    return c.kind() != ColumnKind::RowNumber && c.cells().isEmpty(storageRow(row));
}

void GridModel::setCellEmpty(int col, int row)
{
    if (!valid(col, row))
        return;
    GridColumn& c = *column(col);
    if (c.kind() == ColumnKind::Picture)
        c.pictures().erase(storageRow(row));
    else if (c.cells().type() != StorageType::None)
        c.cells().setEmpty(storageRow(row));
    cellChanged(col, row);
}

QString GridModel::cellText(int col, int row) const
{
    return valid(col, row) ? storedTextAt(*column(col), storageRow(row)) : QString();
}

QString GridModel::displayText(int col, int row) const
{
    return valid(col, row) ? displayTextAt(*column(col), storageRow(row)) : QString();
}

void GridModel::storeInt(GridColumn& column, uint32_t storage, int64_t value)
{
    CellStore& cells = column.cells();
    switch (cells.type()) {
    case StorageType::Integer:
        // Checkbox cells keep only 0 or 1, so -1 is stored as 1.
        cells.setInt(storage, column.kind() == ColumnKind::CheckBox ? (value != 0) : value);
        break;
    case StorageType::Real: cells.setReal(storage, double(value)); break;
    case StorageType::Text: cells.setText(storage, QString::number(value)); break;
    case StorageType::None: break;
    }
}

void GridModel::storeDouble(GridColumn& column, uint32_t storage, double value)
{
    CellStore& cells = column.cells();
    switch (cells.type()) {
    // Rounds half away from zero: 2.5 is stored as 3 and -2.5 as -3.
    case StorageType::Integer: storeInt(column, storage, int64_t(std::llround(value))); break;
    case StorageType::Real: cells.setReal(storage, value); break;
    case StorageType::Text: cells.setText(storage, plainNumber(value)); break;
    case StorageType::None: break;
    }
}

// Returns false, changing nothing and sending no signal, when the column is a picture or
// row-number column or the text is rejected. Empty text clears any other kind. Text kinds store
// the text as given, spaces included, while whitespace-only text clears other kinds.
bool GridModel::setCellText(int col, int row, QStringView text)
{
    if (!valid(col, row))
        return false;
    GridColumn& c = *column(col);
    const uint32_t storage = storageRow(row);
    if (c.kind() == ColumnKind::Picture || c.kind() == ColumnKind::RowNumber)
        return false;
    if (text.isEmpty()) {
        c.cells().setEmpty(storage);
    } else if (isTextKind(c.kind())) {
        c.cells().setText(storage, text);
    } else if (text.trimmed().isEmpty()) {
        c.cells().setEmpty(storage);
    } else if (c.kind() == ColumnKind::CheckBox) {
        const QString t = text.trimmed().toString().toLower();
        // Case is ignored, and "-1" counts as true alongside "1" and "true".
        if (t != u"1" && t != u"0" && t != u"true" && t != u"false" && t != u"-1")
            return false;
        storeInt(c, storage, t == u"1" || t == u"true" || t == u"-1");
    } else if (c.kind() == ColumnKind::List) {
        bool ok = false;
        // Takes the item number, not its id. The range is not checked here, and an out-of-range
        // number later displays as empty.
        const qlonglong item = text.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
        storeInt(c, storage, item);
    } else if (isDateKind(c.kind())) {
        DateTimeValue value = 0;
        if (!parseDateTime(text, c.kind(), value))
            return false;
        storeDouble(c, storage, value);
    } else {
        double value = 0;
        if (!parseNumber(text, value))
            return false;
        storeDouble(c, storage, value);
    }
    cellChanged(col, row);
    return true;
}

void GridModel::setCellTextUtf8(int col, int row, QByteArrayView utf8)
{
    if (!valid(col, row))
        return;
    GridColumn& c = *column(col);
    // Text storage takes the UTF-8 bytes directly. Other kinds decode and go through setCellText,
    // whose result is ignored.
    if (c.cells().type() == StorageType::Text) {
        c.cells().setTextUtf8(storageRow(row), utf8);
        cellChanged(col, row);
    } else {
        setCellText(col, row, QString::fromUtf8(utf8));
    }
}

void GridModel::setCellInt(int col, int row, int64_t value)
{
    if (!valid(col, row))
        return;
    storeInt(*column(col), storageRow(row), value);
    cellChanged(col, row);
}

void GridModel::setCellDouble(int col, int row, double value)
{
    if (!valid(col, row))
        return;
    storeDouble(*column(col), storageRow(row), value);
    cellChanged(col, row);
}

void GridModel::setCellDateTime(int col, int row, DateTimeValue value)
{
    if (!valid(col, row))
        return;
    GridColumn& c = *column(col);
    // Text kinds receive the date as text in the default DateTime look. Other kinds store the
    // number.
    if (isTextKind(c.kind()))
        c.cells().setText(storageRow(row), formatDateTime(value, ColumnKind::DateTime, {}));
    else
        storeDouble(c, storageRow(row), value);
    cellChanged(col, row);
}

int64_t GridModel::cellInt(int col, int row) const
{
    if (!valid(col, row))
        return 0;
    const GridColumn& c = *column(col);
    const uint32_t storage = storageRow(row);
    // Uses the visible position plus one, matching the displayed row number.
    if (c.kind() == ColumnKind::RowNumber)
        return row + 1;
    if (c.cells().isEmpty(storage))
        return 0;
    switch (c.cells().type()) {
    case StorageType::Integer: return c.cells().intAt(storage);
    // Reals are rounded, so 2.6 reads as 3.
    case StorageType::Real: return int64_t(std::llround(c.cells().realAt(storage)));
    // Trimmed text that does not parse as an integer reads as 0.
    case StorageType::Text: return c.cells().textAt(storage).trimmed().toLongLong();
    case StorageType::None: return 0;
    }
    return 0;
}

double GridModel::cellDouble(int col, int row) const
{
    if (!valid(col, row))
        return 0;
    const GridColumn& c = *column(col);
    const uint32_t storage = storageRow(row);
    if (c.kind() == ColumnKind::RowNumber)
        return row + 1;
    if (c.cells().isEmpty(storage))
        return 0;
    switch (c.cells().type()) {
    case StorageType::Integer: return double(c.cells().intAt(storage));
    case StorageType::Real: return c.cells().realAt(storage);
    case StorageType::Text: {
        double value = 0;
        return parseNumber(c.cells().textAt(storage), value) ? value : 0;
    }
    case StorageType::None: return 0;
    }
    return 0;
}

DateTimeValue GridModel::cellDateTime(int col, int row) const
{
    if (!valid(col, row))
        return 0;
    const GridColumn& c = *column(col);
    if (c.cells().type() == StorageType::Text) {
        DateTimeValue value = 0;
        // Text cells are parsed as date-times whatever the column kind. Anything else reads as its
        // numeric value.
        return parseDateTime(c.cells().textAt(storageRow(row)), ColumnKind::DateTime, value) ? value : 0;
    }
    return cellDouble(col, row);
}

int64_t GridModel::cellItemId(int col, int row) const
{
    // Returns -1 for a non-list column, an empty cell, or an item number outside the list.
    if (!valid(col, row) || column(col)->kind() != ColumnKind::List || cellIsEmpty(col, row))
        return -1;
    const auto& items = column(col)->items();
    const int64_t item = cellInt(col, row);
    return item >= 0 && item < items.size() ? items[int(item)].id : -1;
}

void GridModel::setCellPicture(int col, int row, const QImage& picture)
{
    if (!valid(col, row) || column(col)->kind() != ColumnKind::Picture)
        return;
    // A null image removes the cell's picture.
    if (picture.isNull())
        column(col)->pictures().erase(storageRow(row));
    else
        column(col)->pictures()[storageRow(row)] = picture;
    cellChanged(col, row);
}

const QImage* GridModel::cellPicture(int col, int row) const
{
    if (!valid(col, row))
        return nullptr;
    const auto& pictures = column(col)->pictures();
    auto it = pictures.find(storageRow(row));
    return it == pictures.end() ? nullptr : &it->second;
}

void GridModel::clearPictures()
{
    for (auto& c : m_columns)
        c->pictures().clear();
    // One signal covers the whole table rather than one per cell.
    if (!isUpdating() && rowTotal() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnTotal() - 1));
}

void GridModel::setRowId(int row, int64_t id)
{
    if (row >= 0 && row < rowTotal())
        m_rowIds.set(storageRow(row), id);
}

int64_t GridModel::rowId(int row) const
{
    return row >= 0 && row < rowTotal() ? m_rowIds.at(storageRow(row)) : -1;
}

int GridModel::findRowById(int64_t id) const
{
    // Rows never given an id read as -1 too, so -1 is looked for row by row.
    if (id == -1) {
        for (int row = 0; row < rowTotal(); ++row)
            if (rowId(row) == -1)
                return row;
        return -1;
    }
    // The answer is the smallest current position among all storage rows carrying the id.
    const std::vector<uint32_t>* rows = m_rowIds.rowsOf(id);
    if (!rows)
        return -1;
    size_t first = m_rows.size();
    for (uint32_t storage : *rows)
        first = std::min(first, m_rows.indexOf(storage));
    return int(first);
}

int GridModel::findRowByKey(int col, int64_t id) const
{
    const GridColumn* c = column(col);
    if (!c)
        return -1;
    for (int row = 0; row < rowTotal(); ++row) {
        const uint32_t storage = storageRow(row);
        if (c->cells().type() == StorageType::None || c->cells().isEmpty(storage))
            continue;
        // Text cells must parse as an integer to match. Other cells compare through cellInt, so a
        // real 2.6 matches id 3.
        if (c->cells().type() == StorageType::Text) {
            bool ok = false;
            const qlonglong value = c->cells().textAt(storage).trimmed().toLongLong(&ok);
            if (ok && value == id)
                return row;
        } else if (cellInt(col, row) == id) {
            return row;
        }
    }
    return -1;
}

void GridModel::setRowTextColor(int row, const QColor& color)
{
    if (row < 0 || row >= rowTotal())
        return;
    // An invalid colour removes the row's own colour.
    if (color.isValid())
        m_rowColors[storageRow(row)] = color;
    else
        m_rowColors.erase(storageRow(row));
    if (!isUpdating())
        emit dataChanged(indexOfRow(row, 0), indexOfRow(row, columnTotal() - 1));
}

} // namespace grid
