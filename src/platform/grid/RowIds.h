#pragma once
// Record ids carried by rows (tree grids keep each row's id here), indexed
// by id so that a row can be found among many at once. The index is made
// when first asked for after a change, so loading rows pays nothing for it.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace grid {

class RowIds {
public:
    // -1 for a row that was given none.
    int64_t at(uint32_t row) const { return row < m_ids.size() ? m_ids[row] : -1; }
    void set(uint32_t row, int64_t id);
    // The storage rows given this id, in no particular order.
    const std::vector<uint32_t>* rowsOf(int64_t id) const;
    void truncate(size_t count);
    void clear();
    bool empty() const { return m_ids.empty(); }
    size_t memoryBytes() const;

private:
    std::vector<int64_t> m_ids;
    mutable std::unordered_map<int64_t, std::vector<uint32_t>> m_rowsById;
    mutable bool m_indexed = true;
};

} // namespace grid
