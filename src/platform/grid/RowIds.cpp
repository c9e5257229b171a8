/*
 * Keeps one id per storage row in a vector and builds the id-to-rows map lazily: set and truncate
 * only mark it stale, and rowsOf rebuilds it in one pass at the next lookup.
 */
#include "platform/grid/RowIds.h"

#include <algorithm>

namespace grid {

void RowIds::set(uint32_t row, int64_t id)
{
    if (row >= m_ids.size())
        m_ids.resize(size_t(row) + 1, -1);
    // Setting the id a row already has leaves the index valid.
    if (m_ids[row] == id)
        return;
    m_ids[row] = id;
    m_indexed = false;
}

const std::vector<uint32_t>* RowIds::rowsOf(int64_t id) const
{
    if (!m_indexed) {
        m_rowsById.clear();
        for (uint32_t row = 0; row < m_ids.size(); ++row)
            if (m_ids[row] != -1)
                m_rowsById[m_ids[row]].push_back(row);
        m_indexed = true;
    }
    // The returned list lives in the map, so it holds only until the next rebuild after a change.
    auto it = m_rowsById.find(id);
    return it == m_rowsById.end() ? nullptr : &it->second;
}

void RowIds::truncate(size_t count)
{
    if (count >= m_ids.size())
        return;
    m_ids.resize(count);
    m_indexed = false;
}

void RowIds::clear()
{
    m_ids.clear();
    m_rowsById.clear();
    m_indexed = true;
}

size_t RowIds::memoryBytes() const
{
    size_t bytes = m_ids.capacity() * sizeof(int64_t);
    for (const auto& [id, rows] : m_rowsById)
        bytes += sizeof(id) + sizeof(rows) + rows.capacity() * sizeof(uint32_t) + 2 * sizeof(void*);
    return bytes;
}

} // namespace grid
