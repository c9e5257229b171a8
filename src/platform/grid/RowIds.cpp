#include "platform/grid/RowIds.h"

#include <algorithm>

namespace grid {

void RowIds::set(uint32_t row, int64_t id)
{
    if (row >= m_ids.size())
        m_ids.resize(size_t(row) + 1, -1);
    if (m_ids[row] == id)
        return;
    if (auto old = m_rowsById.find(m_ids[row]); old != m_rowsById.end()) {
        std::erase(old->second, row);
        if (old->second.empty())
            m_rowsById.erase(old);
    }
    m_ids[row] = id;
    m_rowsById[id].push_back(row);
}

const std::vector<uint32_t>* RowIds::rowsOf(int64_t id) const
{
    auto it = m_rowsById.find(id);
    return it == m_rowsById.end() ? nullptr : &it->second;
}

void RowIds::truncate(size_t count)
{
    if (count >= m_ids.size())
        return;
    m_ids.resize(count);
    for (auto it = m_rowsById.begin(); it != m_rowsById.end();) {
        std::erase_if(it->second, [count](uint32_t row) { return row >= count; });
        it = it->second.empty() ? m_rowsById.erase(it) : std::next(it);
    }
}

void RowIds::clear()
{
    m_ids.clear();
    m_rowsById.clear();
}

size_t RowIds::memoryBytes() const
{
    size_t bytes = m_ids.capacity() * sizeof(int64_t);
    for (const auto& [id, rows] : m_rowsById)
        bytes += sizeof(id) + sizeof(rows) + rows.capacity() * sizeof(uint32_t) + 2 * sizeof(void*);
    return bytes;
}

} // namespace grid
