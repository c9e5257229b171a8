#pragma once
// Order and nesting of the grid's rows. Cells live in storage order (the
// order rows were added); this class says where each storage row is shown:
// the order of the top-level rows, and for tree grids each row's parent and
// children. A row index seen from outside is the row's position when the
// whole tree is walked depth first, collapsed rows included; for a flat
// grid that is simply its position in the shown order.
#include "platform/grid/TreeOrder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace grid {

class RowTree {
public:
    size_t size() const { return m_positionInParent.size(); }
    bool isTree() const { return !m_parent.empty(); }

    // Both return the new storage row.
    uint32_t appendRoot();
    uint32_t appendChild(uint32_t parent);
    void clear();
    // Keeps the storage rows below count.
    void truncate(size_t count);

    // -1 for a top-level row.
    int64_t parentOf(uint32_t row) const { return m_parent.empty() ? -1 : m_parent[row]; }
    // The children of a storage row, or the top-level rows for -1.
    const std::vector<uint32_t>& childrenOf(int64_t row) const;
    bool hasChildren(uint32_t row) const;
    uint32_t positionInParent(uint32_t row) const { return m_positionInParent[row]; }
    int level(uint32_t row) const;

    uint32_t storageAt(size_t index) const;
    size_t indexOf(uint32_t row) const;

    // Replaces the nesting of rows 0..parentOf.size()-1 at once: each row
    // under parentOf[row] (-1: top level), siblings in the order the rows
    // come in `order`, which lists every row once, parents before children.
    void assignTree(const std::vector<int64_t>& parentOf, const std::vector<uint32_t>& order);

    // Moves a row (with its subtree) into the children of newParent (-1: the
    // top level) at position, counted among its new siblings without it. A
    // flat list only takes -1.
    void place(uint32_t row, int64_t newParent, size_t position);

    // Orders every list of siblings by less (stable), or back to storage order.
    void sortSiblings(const std::function<bool(uint32_t, uint32_t)>& less);
    void restoreStorageOrder();

    size_t memoryBytes() const;

private:
    std::vector<uint32_t>& siblingsOf(int64_t parent) { return parent < 0 ? m_roots : m_children[uint32_t(parent)]; }
    void renumber(const std::vector<uint32_t>& siblings);
    void rebuildWalk();

    std::vector<uint32_t> m_roots;
    std::vector<uint32_t> m_positionInParent;
    std::vector<int32_t> m_parent; // empty while no row has a parent
    std::unordered_map<uint32_t, std::vector<uint32_t>> m_children;
    // Tree grids only: the depth-first order and the number of rows in each
    // row's subtree (itself included). Kept up to date as rows are added, so
    // a loader can add a child and address it at once.
    TreeOrder m_walk;
    std::vector<uint32_t> m_subtreeSize;
};

} // namespace grid
