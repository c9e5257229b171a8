#pragma once
// Delphi's TStringList: lines with object references kept in a vector,
// optionally sorted (binary search in Find and IndexOf, O(n log n) Sort),
// with duplicate handling, case sensitivity and change notifications that
// let a visual list mirror it.
#include <functional>
#include <vector>

#include "platform/rtl/Strings.h"

namespace rtl {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    const char* ClassName() const override { return "TStringList"; }
    // The objects of the lines are freed with them (Delete, Clear, the list
    // freed); the script layer, which can free them, does that part.
    bool OwnsObjects = false;

    int Count() const override { return static_cast<int>(items_.size()); }
    std::u16string Get(int index) const override;
    // Not allowed while Sorted (EStringListError).
    void Put(int index, std::u16string_view s) override;
    ObjectRef GetObject(int index) const override;
    void PutObject(int index, ObjectRef object) override;
    // Not allowed while Sorted (EStringListError).
    void InsertObject(int index, std::u16string_view s, ObjectRef object) override;
    void Delete(int index) override;
    void Clear() override;
    // While Sorted the line goes to its place; Duplicates decides about equal lines.
    int AddObject(std::u16string_view s, ObjectRef object) override;
    void Exchange(int index1, int index2) override;
    int IndexOf(std::u16string_view s) const override;

    // Binary search of a sorted list: true when found; `index` receives the
    // first equal line or the place where s would go.
    bool Find(std::u16string_view s, int& index) const;
    virtual void Sort();
    // `compare` answers negative, zero or positive for the lines at two indexes.
    void CustomSort(const std::function<int(TStringList&, int, int)>& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);
    TDuplicates Duplicates = dupIgnore;

    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity) { items_.reserve(capacity > 0 ? capacity : 0); }

    // Called before and after every change, unless an update is open.
    std::function<void(TStringList&)> OnChanging;
    std::function<void(TStringList&)> OnChange;

protected:
    int CompareStrings(std::u16string_view a, std::u16string_view b) const override;
    void SetUpdateState(bool updating) override;

private:
    struct Item {
        std::u16string text;
        ObjectRef object = 0;
    };
    void check(int index) const;
    void changing();
    void changed();
    void insertItem(int index, std::u16string_view s, ObjectRef object);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
};

} // namespace rtl
