/*
 * Keeps the shown order as sibling lists: the top-level list, a children list per parent for tree
 * grids, and each row's position in its list. A grid stays flat (m_parent empty) until the first
 * appendChild. From then on the depth-first walk and subtree sizes are kept, and storageAt and
 * indexOf go through the walk. Reordering renumbers every list it touches and, for trees, rebuilds
 * the walk from the lists.
 */
#include "platform/grid/RowTree.h"

#include <algorithm>

namespace grid {

namespace {
// A shared empty list for childrenOf, so a row with no entry still gets a reference that stays
// valid.
const std::vector<uint32_t> kNoChildren;
}

uint32_t RowTree::appendRoot()
{
    const auto row = uint32_t(size());
    m_positionInParent.push_back(uint32_t(m_roots.size()));
    m_roots.push_back(row);
    if (isTree()) {
        m_parent.push_back(-1);
        m_walk.insert(m_walk.size(), row);
        m_subtreeSize.push_back(1);
    }
    return row;
}

uint32_t RowTree::appendChild(uint32_t parent)
{
    const auto row = uint32_t(size());
    // First child: switch to tree mode, with every existing row at top level, walked in the
    // current top-level order.
    if (!isTree()) {
        m_parent.assign(size(), -1);
        m_walk.assign(m_roots, size());
        m_subtreeSize.assign(size(), 1);
    }
    auto& siblings = m_children[parent];
    m_positionInParent.push_back(uint32_t(siblings.size()));
    siblings.push_back(row);
    m_parent.push_back(int32_t(parent));

    // The new row follows the last row of its parent's subtree.
    const size_t at = m_walk.positionOf(parent) + m_subtreeSize[parent];
    for (int64_t a = parent; a >= 0; a = m_parent[size_t(a)])
        ++m_subtreeSize[size_t(a)];
    m_subtreeSize.push_back(1);
    m_walk.insert(at, row);
    return row;
}

void RowTree::clear()
{
    m_roots.clear();
    m_positionInParent.clear();
    m_parent.clear();
    m_children.clear();
    m_walk.clear();
    m_subtreeSize.clear();
}

void RowTree::truncate(size_t count)
{
    if (count >= size())
        return;
    auto drop = [count](std::vector<uint32_t>& rows) {
        rows.erase(std::remove_if(rows.begin(), rows.end(), [count](uint32_t r) { return r >= count; }),
                   rows.end());
    };
    m_positionInParent.resize(count);
    drop(m_roots);
    renumber(m_roots);
    if (isTree()) {
        m_parent.resize(count);
        for (auto it = m_children.begin(); it != m_children.end();) {
            // Lists keyed by a dropped row go with it; kept lists lose their dropped members.
            if (it->first >= count) {
                it = m_children.erase(it);
                continue;
            }
            drop(it->second);
            renumber(it->second);
            ++it;
        }
        rebuildWalk();
    }
}

const std::vector<uint32_t>& RowTree::childrenOf(int64_t row) const
{
    if (row < 0)
        return m_roots;
    auto it = m_children.find(uint32_t(row));
    return it == m_children.end() ? kNoChildren : it->second;
}

bool RowTree::hasChildren(uint32_t row) const
{
    auto it = m_children.find(row);
    // An entry can remain with an empty list, for example after place moves the last child out, so
    // emptiness is checked too.
    return it != m_children.end() && !it->second.empty();
}

int RowTree::level(uint32_t row) const
{
    int depth = 0;
    for (int64_t p = parentOf(row); p >= 0; p = parentOf(uint32_t(p)))
        ++depth;
    return depth;
}

uint32_t RowTree::storageAt(size_t index) const
{
    return isTree() ? m_walk.at(index) : m_roots[index];
}

size_t RowTree::indexOf(uint32_t row) const
{
    return isTree() ? m_walk.positionOf(row) : m_positionInParent[row];
}

void RowTree::assignTree(const std::vector<int64_t>& parentOf, const std::vector<uint32_t>& order)
{
    clear();
    m_positionInParent.assign(parentOf.size(), 0);
    m_parent.assign(parentOf.size(), -1);
    m_children.reserve(parentOf.size() / 2);
    // Rows join their parent's list in the order they come, so a row's position is the list's size
    // when it arrives.
    for (uint32_t row : order) {
        const int64_t parent = parentOf[row];
        std::vector<uint32_t>& siblings = siblingsOf(parent);
        m_positionInParent[row] = uint32_t(siblings.size());
        siblings.push_back(row);
        m_parent[row] = int32_t(parent);
    }
    rebuildWalk();
}

void RowTree::place(uint32_t row, int64_t newParent, size_t position)
{
    std::vector<uint32_t>& from = siblingsOf(parentOf(row));
    // The row is removed by its recorded position, and its old siblings close the gap before it is
    // inserted; a position past the end appends. E.g. siblings 7, 3, 9 with row 3 placed at 2 give
    // 7, 9, 3.
    from.erase(from.begin() + m_positionInParent[row]);
    renumber(from);
    std::vector<uint32_t>& to = siblingsOf(newParent);
    to.insert(to.begin() + std::min(position, to.size()), row);
    renumber(to);
    if (isTree()) {
        // Its children stay keyed by the row, so the subtree moves with it when the walk is
        // rebuilt.
        m_parent[row] = int32_t(newParent);
        rebuildWalk();
    }
}

void RowTree::sortSiblings(const std::function<bool(uint32_t, uint32_t)>& less)
{
    std::stable_sort(m_roots.begin(), m_roots.end(), less);
    renumber(m_roots);
    for (auto& [parent, siblings] : m_children) {
        std::stable_sort(siblings.begin(), siblings.end(), less);
        renumber(siblings);
    }
    if (isTree())
        rebuildWalk();
}

void RowTree::restoreStorageOrder()
{
    sortSiblings([](uint32_t a, uint32_t b) { return a < b; });
}

size_t RowTree::memoryBytes() const
{
    size_t bytes = (m_roots.capacity() + m_positionInParent.capacity() + m_subtreeSize.capacity()) * sizeof(uint32_t)
        + m_parent.capacity() * sizeof(int32_t) + m_walk.memoryBytes();
    for (const auto& [parent, children] : m_children)
        bytes += sizeof(parent) + sizeof(children) + children.capacity() * sizeof(uint32_t);
    return bytes;
}

void RowTree::renumber(const std::vector<uint32_t>& siblings)
{
    for (size_t i = 0; i < siblings.size(); ++i)
        m_positionInParent[siblings[i]] = uint32_t(i);
}

void RowTree::rebuildWalk()
{
    std::vector<uint32_t> walk;
    walk.reserve(size());
    // Depth-first walk with an explicit stack of (sibling list, next index), so deep trees need no
    // recursion; each row is emitted before its children.
    std::vector<std::pair<const std::vector<uint32_t>*, size_t>> stack{{&m_roots, 0}};
    while (!stack.empty()) {
        auto& [siblings, next] = stack.back();
        if (next == siblings->size()) {
            stack.pop_back();
            continue;
        }
        const uint32_t row = (*siblings)[next++];
        walk.push_back(row);
        const auto& children = childrenOf(row);
        if (!children.empty())
            stack.emplace_back(&children, 0);
    }
    // Subtree sizes, children before parents: walk the order backwards.
    m_subtreeSize.assign(size(), 1);
    // A child comes after its parent in the walk, so going backwards completes each subtree before
    // it is added to its parent's: a parent with two leaf children ends at 3.
    for (size_t i = walk.size(); i-- > 0;) {
        const int64_t p = m_parent[walk[i]];
        if (p >= 0)
            m_subtreeSize[size_t(p)] += m_subtreeSize[walk[i]];
    }
    m_walk.assign(walk, size());
}

} // namespace grid
