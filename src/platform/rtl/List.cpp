#include "platform/rtl/List.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

namespace rtl {

void TList::check(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
}

int TList::Add(ObjectRef item)
{
    items_.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, ObjectRef item)
{
    if (index != Count())
        check(index);
    items_.insert(items_.begin() + index, item);
}

void TList::Delete(int index)
{
    check(index);
    items_.erase(items_.begin() + index);
}

int TList::Remove(ObjectRef item)
{
    int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

ObjectRef TList::Extract(ObjectRef item)
{
    return Remove(item) >= 0 ? item : 0;
}

void TList::Clear() { items_.clear(); }

int TList::IndexOf(ObjectRef item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

ObjectRef TList::First() const { return Get(0); }
ObjectRef TList::Last() const { return Get(Count() - 1); }

void TList::Exchange(int index1, int index2)
{
    check(index1);
    check(index2);
    std::swap(items_[index1], items_[index2]);
}

void TList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    check(curIndex);
    check(newIndex);
    ObjectRef item = items_[curIndex];
    items_.erase(items_.begin() + curIndex);
    items_.insert(items_.begin() + newIndex, item);
}

void TList::Pack() { std::erase(items_, 0); }

void TList::Sort(const std::function<int(ObjectRef, ObjectRef)>& compare)
{
    std::stable_sort(items_.begin(), items_.end(), [&](ObjectRef a, ObjectRef b) { return compare(a, b) < 0; });
}

void TList::SetCount(int count)
{
    if (count < 0)
        throw EListError(u"List count out of bounds (" + IntToStr(count) + u")");
    items_.resize(count, 0);
}

void TList::SetCapacity(int capacity)
{
    if (capacity < Count())
        throw EListError(u"List capacity out of bounds (" + IntToStr(capacity) + u")");
    items_.reserve(capacity);
}

ObjectRef TList::Get(int index) const
{
    check(index);
    return items_[index];
}

void TList::Put(int index, ObjectRef item)
{
    check(index);
    items_[index] = item;
}

} // namespace rtl
