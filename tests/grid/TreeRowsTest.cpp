#include "platform/grid/GridModel.h"
#include "platform/grid/RowTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace grid;

namespace {

// Root A with children A1 (with child A1a) and A2; root B. Built in the
// order a loader meets them: roots first, then deeper levels.
struct SmallTree {
    SmallTree()
    {
        model.addColumn(ColumnKind::Tree);
        add(-1, u"A"_qs);
        add(-1, u"B"_qs);
        add(model.findRowById(1), u"A1"_qs);
        add(model.findRowById(1), u"A2"_qs);
        add(model.findRowById(3), u"A1a"_qs);
    }
    void add(int parent, const QString& text)
    {
        const int row = parent < 0 ? model.addRow() : model.addChildRow(parent);
        model.setCellText(0, row, text);
        model.setRowId(row, ++lastId);
    }
    QStringList order() const
    {
        QStringList texts;
        for (int row = 0; row < model.rowTotal(); ++row)
            texts << model.cellText(0, row);
        return texts;
    }
    GridModel model;
    int lastId = 0;
};

} // namespace

TEST(TreeRows, RowIndexesFollowTheTreeDepthFirst)
{
    SmallTree tree;
    EXPECT_EQ(tree.order(), (QStringList{u"A"_qs, u"A1"_qs, u"A1a"_qs, u"A2"_qs, u"B"_qs}));
    const int a1a = tree.model.findRowById(5);
    EXPECT_EQ(a1a, 2);
    EXPECT_EQ(tree.model.rowLevel(a1a), 2);
    EXPECT_EQ(tree.model.parentRow(a1a), 1);
    EXPECT_EQ(tree.model.parentRow(0), -1);
    EXPECT_TRUE(tree.model.rowHasChildren(0));
    EXPECT_FALSE(tree.model.rowHasChildren(4));

    // The item model sees the same nesting.
    const QModelIndex a = tree.model.index(0, 0);
    EXPECT_EQ(tree.model.rowCount(), 2);
    EXPECT_EQ(tree.model.rowCount(a), 2);
    const QModelIndex a1 = tree.model.index(0, 0, a);
    EXPECT_EQ(tree.model.parent(a1), a);
    EXPECT_EQ(tree.model.data(tree.model.index(0, 0, a1)).toString(), u"A1a"_qs);
}

TEST(TreeRows, SortingKeepsChildrenUnderTheirParents)
{
    SmallTree tree;
    tree.model.sortByColumn(0, SortDirection::Descending);
    EXPECT_EQ(tree.order(), (QStringList{u"B"_qs, u"A"_qs, u"A2"_qs, u"A1"_qs, u"A1a"_qs}));
    tree.add(tree.model.findRowById(2), u"B1"_qs);
    EXPECT_EQ(tree.order(), (QStringList{u"B"_qs, u"B1"_qs, u"A"_qs, u"A2"_qs, u"A1"_qs, u"A1a"_qs}));
}

TEST(TreeRows, RowCountCanShrinkATree)
{
    SmallTree tree;
    tree.model.setRowCount(3); // keeps A, B, A1 (storage order)
    EXPECT_EQ(tree.order(), (QStringList{u"A"_qs, u"A1"_qs, u"B"_qs}));
    EXPECT_FALSE(tree.model.rowHasChildren(1));
}

TEST(TreeRows, RandomTreesMatchAPlainDepthFirstWalk)
{
    std::mt19937 random(11);
    for (size_t count : {50u, 3000u}) {
        RowTree rows;
        std::vector<std::vector<uint32_t>> children(count);
        std::vector<uint32_t> roots;
        for (uint32_t row = 0; row < count; ++row) {
            if (row < 3 || random() % 10 == 0) {
                ASSERT_EQ(rows.appendRoot(), row);
                roots.push_back(row);
            } else {
                const uint32_t parent = random() % row;
                ASSERT_EQ(rows.appendChild(parent), row);
                children[parent].push_back(row);
            }
        }
        std::vector<uint32_t> expected;
        std::function<void(uint32_t)> visit = [&](uint32_t row) {
            expected.push_back(row);
            for (uint32_t child : children[row])
                visit(child);
        };
        for (uint32_t root : roots)
            visit(root);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(rows.storageAt(i), expected[i]) << count << " rows, position " << i;
            ASSERT_EQ(rows.indexOf(expected[i]), i);
        }
    }
}
