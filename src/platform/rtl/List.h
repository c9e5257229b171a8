#pragma once
// Delphi's TList: an ordered list of references (pointers or interpreter
// handles, 0 standing for nil). Bad indexes raise EListError.
#include <functional>
#include <vector>

#include "platform/rtl/TObject.h"

namespace rtl {

class TList : public TObject {
public:
    const char* ClassName() const override { return "TList"; }

    int Add(ObjectRef item);
    void Insert(int index, ObjectRef item);
    void Delete(int index);
    // Removes the first occurrence; its former index, or -1.
    int Remove(ObjectRef item);
    // Removes the first occurrence and returns it, 0 when absent.
    ObjectRef Extract(ObjectRef item);
    void Clear();
    int IndexOf(ObjectRef item) const;
    ObjectRef First() const;
    ObjectRef Last() const;
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    // Removes every 0 item.
    void Pack();
    // `compare` answers negative, zero or positive as for Delphi's TListSortCompare.
    void Sort(const std::function<int(ObjectRef, ObjectRef)>& compare);

    int Count() const { return static_cast<int>(items_.size()); }
    // Growing the count adds 0 items; shrinking drops the last ones.
    void SetCount(int count);
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity);
    ObjectRef Get(int index) const;
    void Put(int index, ObjectRef item);

private:
    void check(int index) const;
    std::vector<ObjectRef> items_;
};

// A TList of objects. With OwnsObjects, the objects it lets go of (Delete,
// Remove, Clear, an item replaced, the list freed) are freed as well; the
// script layer, which can free them, does that part.
class TObjectList : public TList {
public:
    const char* ClassName() const override { return "TObjectList"; }
    bool OwnsObjects = true;
};

} // namespace rtl
