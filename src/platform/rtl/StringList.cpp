#include "platform/rtl/StringList.h"

#include <algorithm>
#include <numeric>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringFunctions.h"

namespace rtl {

namespace {

[[noreturn]] void sortedListError() { throw EStringListError(u"Operation not allowed on sorted list"); }

} // namespace

void TStringList::check(int index) const
{
    if (index < 0 || index >= Count())
        indexError(index);
}

void TStringList::changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(*this);
}

void TStringList::changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(*this);
}

void TStringList::SetUpdateState(bool updating)
{
    if (updating) {
        if (OnChanging)
            OnChanging(*this);
    } else if (OnChange) {
        OnChange(*this);
    }
}

std::u16string TStringList::Get(int index) const
{
    check(index);
    return items_[index].text;
}

void TStringList::Put(int index, std::u16string_view s)
{
    if (sorted_)
        sortedListError();
    check(index);
    changing();
    items_[index].text = s;
    changed();
}

ObjectRef TStringList::GetObject(int index) const
{
    check(index);
    return items_[index].object;
}

void TStringList::PutObject(int index, ObjectRef object)
{
    check(index);
    changing();
    items_[index].object = object;
    changed();
}

void TStringList::insertItem(int index, std::u16string_view s, ObjectRef object)
{
    changing();
    items_.insert(items_.begin() + index, Item{std::u16string(s), object});
    changed();
}

void TStringList::InsertObject(int index, std::u16string_view s, ObjectRef object)
{
    if (sorted_)
        sortedListError();
    if (index != Count())
        check(index);
    insertItem(index, s, object);
}

int TStringList::AddObject(std::u16string_view s, ObjectRef object)
{
    if (!sorted_) {
        insertItem(Count(), s, object);
        return Count() - 1;
    }
    int index;
    if (Find(s, index)) {
        if (Duplicates == dupIgnore)
            return index;
        if (Duplicates == dupError)
            throw EStringListError(u"String list does not allow duplicates");
    }
    insertItem(index, s, object);
    return index;
}

void TStringList::Delete(int index)
{
    check(index);
    changing();
    items_.erase(items_.begin() + index);
    changed();
}

void TStringList::Clear()
{
    if (items_.empty())
        return;
    changing();
    items_.clear();
    changed();
}

void TStringList::Exchange(int index1, int index2)
{
    check(index1);
    check(index2);
    changing();
    std::swap(items_[index1], items_[index2]);
    changed();
}

int TStringList::CompareStrings(std::u16string_view a, std::u16string_view b) const
{
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

bool TStringList::Find(std::u16string_view s, int& index) const
{
    auto it = std::lower_bound(items_.begin(), items_.end(), s,
                               [this](const Item& item, std::u16string_view key) { return CompareStrings(item.text, key) < 0; });
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && CompareStrings(it->text, s) == 0;
}

int TStringList::IndexOf(std::u16string_view s) const
{
    if (!sorted_) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (CompareStrings(items_[i].text, s) == 0)
                return static_cast<int>(i);
        return -1;
    }
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::CustomSort(const std::function<int(TStringList&, int, int)>& compare)
{
    if (items_.size() < 2)
        return;
    changing();
    // The comparison sees lines by index, so an index order is sorted and then applied.
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(std::move(items_[i]));
    items_ = std::move(sorted);
    changed();
}

void TStringList::Sort()
{
    if (items_.size() < 2)
        return;
    changing();
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    changed();
}

void TStringList::SetSorted(bool sorted)
{
    if (sorted == sorted_)
        return;
    if (sorted)
        Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == caseSensitive_)
        return;
    caseSensitive_ = caseSensitive;
    if (sorted_)
        Sort();
}

} // namespace rtl
