#pragma once
// The shown order of a tree grid's rows: a sequence of storage rows that
// takes an insertion anywhere and answers "which row is at position p" and
// "at which position is row r" without moving the whole sequence. Rows are
// kept in blocks of a few hundred, so an insertion touches one block and
// the start positions of the blocks after it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace grid {

class TreeOrder {
public:
    // Replaces the sequence; every row must be below rowCount.
    void assign(const std::vector<uint32_t>& rows, size_t rowCount);
    // Inserts a row not yet in the sequence at position (0..size()).
    void insert(size_t position, uint32_t row);
    uint32_t at(size_t position) const;
    size_t positionOf(uint32_t row) const { return m_blockStart[m_blockOf[row]] + m_offset[row]; }
    size_t size() const { return m_size; }
    void clear();
    size_t memoryBytes() const;

private:
    size_t blockAt(size_t position) const;
    void renumber(size_t block, size_t from);

    std::vector<std::vector<uint32_t>> m_blocks;
    std::vector<size_t> m_blockStart; // position of each block's first row
    std::vector<uint32_t> m_blockOf;  // by storage row
    std::vector<uint32_t> m_offset;   // by storage row: place within its block
    size_t m_size = 0;
};

} // namespace grid
