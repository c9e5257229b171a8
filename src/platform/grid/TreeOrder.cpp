/*
 * Holds a sequence of row numbers in blocks of at most 511, with each row's block and offset
 * inside it, so finding the row at a position and the position of a row both stay cheap. at()
 * binary searches the block starts; insert shifts one block, bumps the later starts, and splits a
 * block that grows to 512.
 */
#include "platform/grid/TreeOrder.h"

#include <algorithm>

namespace grid {

namespace {
// Blocks are split when they reach twice this size.
constexpr size_t kBlockSize = 256;
} // namespace

void TreeOrder::assign(const std::vector<uint32_t>& rows, size_t rowCount)
{
    clear();
    // Sized by rowCount, not by rows.size(): rows left out of the order keep block 0, offset 0.
    m_blockOf.assign(rowCount, 0);
    m_offset.assign(rowCount, 0);
    for (size_t start = 0; start < rows.size(); start += kBlockSize) {
        const size_t end = std::min(rows.size(), start + kBlockSize);
        m_blockStart.push_back(start);
        m_blocks.emplace_back(rows.begin() + ptrdiff_t(start), rows.begin() + ptrdiff_t(end));
        renumber(m_blocks.size() - 1, 0);
    }
    m_size = rows.size();
}

void TreeOrder::insert(size_t position, uint32_t row)
{
    if (row >= m_blockOf.size()) {
        m_blockOf.resize(size_t(row) + 1, 0);
        m_offset.resize(size_t(row) + 1, 0);
    }
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_blockStart.push_back(0);
    }
    // Appending goes to the last block.
    const size_t block = position == m_size ? m_blocks.size() - 1 : blockAt(position);
    const size_t local = position - m_blockStart[block];
    auto& rows = m_blocks[block];
    rows.insert(rows.begin() + ptrdiff_t(local), row);
    // Only rows at or after the insertion point change offset.
    renumber(block, local);
    for (size_t b = block + 1; b < m_blocks.size(); ++b)
        ++m_blockStart[b];
    ++m_size;

    if (rows.size() >= 2 * kBlockSize) {
        std::vector<uint32_t> tail(rows.begin() + ptrdiff_t(kBlockSize), rows.end());
        rows.resize(kBlockSize);
        m_blocks.insert(m_blocks.begin() + ptrdiff_t(block) + 1, std::move(tail));
        // A 512-row block starting at 1000 becomes blocks starting at 1000 and 1256; every later
        // block's index has moved, so all of them are renumbered.
        m_blockStart.insert(m_blockStart.begin() + ptrdiff_t(block) + 1, m_blockStart[block] + kBlockSize);
        for (size_t b = block + 1; b < m_blocks.size(); ++b)
            renumber(b, 0);
    }
}

uint32_t TreeOrder::at(size_t position) const
{
    const size_t block = blockAt(position);
    return m_blocks[block][position - m_blockStart[block]];
}

void TreeOrder::clear()
{
    m_blocks.clear();
    m_blockStart.clear();
    m_blockOf.clear();
    m_offset.clear();
    m_size = 0;
}

size_t TreeOrder::memoryBytes() const
{
    size_t bytes = m_blockStart.capacity() * sizeof(size_t)
        + (m_blockOf.capacity() + m_offset.capacity()) * sizeof(uint32_t);
    for (const auto& rows : m_blocks)
        bytes += sizeof(rows) + rows.capacity() * sizeof(uint32_t);
    return bytes;
}

// The block holding position: the last block starting at or before it.
size_t TreeOrder::blockAt(size_t position) const
{
    // E.g. with starts 0, 256 and 600, position 300 finds 600 at index 2, so block 1.
    return size_t(std::upper_bound(m_blockStart.begin(), m_blockStart.end(), position) - m_blockStart.begin()) - 1;
}

void TreeOrder::renumber(size_t block, size_t from)
{
    const auto& rows = m_blocks[block];
    for (size_t i = from; i < rows.size(); ++i) {
        m_blockOf[rows[i]] = uint32_t(block);
        m_offset[rows[i]] = uint32_t(i);
    }
}

} // namespace grid
