#include "platform/rtl/Exceptions.h"
#include "platform/rtl/List.h"
#include "rtl/RtlTestText.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

std::vector<ObjectRef> items(const TList& list)
{
    std::vector<ObjectRef> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Get(i));
    return out;
}

} // namespace

TEST(TList, EditingKeepsOrder)
{
    TList list;
    EXPECT_EQ(list.Add(10), 0);
    EXPECT_EQ(list.Add(20), 1);
    list.Insert(0, 5);
    list.Insert(3, 30);
    EXPECT_EQ(items(list), (std::vector<ObjectRef>{5, 10, 20, 30}));
    EXPECT_EQ(list.Remove(20), 2);
    EXPECT_EQ(list.Remove(99), -1);
    EXPECT_EQ(list.Extract(5), 5);
    EXPECT_EQ(list.Extract(5), 0);
    list.Move(0, 1);
    EXPECT_EQ(items(list), (std::vector<ObjectRef>{30, 10}));
    list.Exchange(0, 1);
    EXPECT_EQ(list.First(), 10);
    EXPECT_EQ(list.Last(), 30);
    list.SetCount(4);
    list.Put(3, 7);
    list.Pack();
    EXPECT_EQ(items(list), (std::vector<ObjectRef>{10, 30, 7}));
    list.Sort([](ObjectRef a, ObjectRef b) { return static_cast<int>(a - b); });
    EXPECT_EQ(items(list), (std::vector<ObjectRef>{7, 10, 30}));
}

TEST(TList, BadIndexesRaiseEListError)
{
    TList list;
    list.Add(1);
    EXPECT_THROW(list.Get(1), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Insert(3, 1), EListError);
    list.Clear();
    try {
        list.Last();
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(u8(e.message()), "List index out of bounds (-1)");
    }
}
