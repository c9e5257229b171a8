/*
 * Builds one sort key per storage row from a single column, then hands RowTree a comparison that
 * orders each list of siblings by those keys. Numeric, date and row-number columns get double
 * keys, and text columns get locale collation keys. Which cells count as empty is settled first,
 * and the numeric path adds to it when a text fails to parse.
 */
#include "platform/grid/RowSorter.h"

#include "platform/grid/CellFormat.h"

#include <QCollator>

namespace grid {

namespace {

// Empty cells compare below every value.
template <typename Key, typename Less>
std::function<bool(uint32_t, uint32_t)> ordering(const std::vector<Key>& keys, const std::vector<bool>& empty,
                                                 bool descending, Less less)
{
    // Descending swaps the operands, which puts empty cells last; equal keys keep their order,
    // since the sort is stable and neither call returns true for them.
    return [&keys, &empty, descending, less](uint32_t a, uint32_t b) {
        if (descending)
            std::swap(a, b);
        if (empty[a] || empty[b])
            return empty[a] && !empty[b];
        return less(keys[a], keys[b]);
    };
}

} // namespace

RowSorter::RowSorter(const GridModel& model, const GridColumn& column, bool descending)
    : m_model(model), m_column(column), m_descending(descending)
{
}

void RowSorter::sort(RowTree& rows)
{
    const size_t count = rows.size();
    const CellStore& cells = m_column.cells();
    std::vector<bool> empty(count);
    // Row-number columns have no empty cells; picture columns are empty where no picture is stored
    // for the row.
    for (uint32_t s = 0; s < count; ++s)
        empty[s] = m_column.kind() != ColumnKind::RowNumber
            && (m_column.kind() == ColumnKind::Picture ? !m_column.pictures().count(s) : cells.isEmpty(s));

    if (m_column.sortType() != SortType::Text || m_column.kind() == ColumnKind::RowNumber) {
        std::vector<double> keys(count, 0.0);
        for (uint32_t s = 0; s < count; ++s) {
            if (empty[s])
                continue;
            switch (cells.type()) {
            case StorageType::Integer: keys[s] = double(cells.intAt(s)); break;
            case StorageType::Real: keys[s] = cells.realAt(s); break;
            case StorageType::Text: {
                double value = 0;
                const bool read = m_column.sortType() == SortType::Date
                    ? parseDateTime(cells.textAt(s), ColumnKind::DateTime, value)
                    : parseNumber(cells.textAt(s), value);
                // A text that does not parse as a number or date sorts with the empty cells rather
                // than as zero.
                if (read)
                    keys[s] = value;
                else
                    empty[s] = true;
                break;
            }
            // With no stored value the key is the row's current shown index, so such rows keep
            // their present order.
            case StorageType::None: keys[s] = double(rows.indexOf(s)); break;
            }
        }
        rows.sortSiblings(ordering(keys, empty, m_descending, std::less<double>()));
        return;
    }

    // Texts compare by the user's locale, case aside. One collation key per
    // row turns each comparison into a byte compare. Kinds that store no
    // text compare what they show.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    for (uint32_t s = 0; s < count; ++s)
        keys.push_back(collator.sortKey(empty[s]                               ? QString()
                                            : cells.type() == StorageType::Text ? cells.textAt(s).toString()
                                                                                : m_model.displayTextAt(m_column, s)));
    rows.sortSiblings(ordering(keys, empty, m_descending,
                               [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; }));
}

} // namespace grid
