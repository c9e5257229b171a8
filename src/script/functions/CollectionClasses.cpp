// TCollection and TCollectionItem for scripts: an ordered list of items that
// belong to it, each with its Index and an ID that never repeats within its
// collection. Items are shared by the collection and the script's handles:
// an item the collection dropped stays readable (its Collection is nil), and
// an item the script frees leaves its collection. A collection of a script
// item class (TMyItem = class(TCollectionItem)) makes its items of that class.
// TOwnedCollection is a collection that also names the object it belongs to.
#include "script/functions/LibraryClasses.h"
#include "script/functions/FunctionFamilies.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

class ScriptCollection;

class ScriptCollectionItem : public rtl::TObject, public std::enable_shared_from_this<ScriptCollectionItem> {
public:
    const char* ClassName() const override { return "TCollectionItem"; }
    std::weak_ptr<ScriptCollection> collection;
    int id = 0;
    QString displayName;
};

class ScriptCollection : public rtl::TObject, public std::enable_shared_from_this<ScriptCollection> {
public:
    const char* ClassName() const override { return "TCollection"; }

    int count() const { return int(items.size()); }
    void checkIndex(int index) const
    {
        if (index < 0 || index >= count())
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
    }
    // A new item at `index`: `item` when the script made it, else a plain one.
    void checkInsertIndex(int index) const
    {
        if (index < 0 || index > count())
            throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
    }
    std::shared_ptr<ScriptCollectionItem> insert(int index, std::shared_ptr<ScriptCollectionItem> item = nullptr)
    {
        checkInsertIndex(index);
        if (!item)
            item = std::make_shared<ScriptCollectionItem>();
        item->collection = weak_from_this();
        item->id = nextId++;
        items.insert(items.begin() + index, item);
        return item;
    }
    void remove(const ScriptCollectionItem* item)
    {
        std::erase_if(items, [item](const auto& i) { return i.get() == item; });
    }
    int indexOf(const ScriptCollectionItem* item) const
    {
        for (int i = 0; i < count(); ++i)
            if (items[size_t(i)].get() == item)
                return i;
        return -1;
    }
    void move(const ScriptCollectionItem* item, int index)
    {
        const int from = indexOf(item);
        checkIndex(index);
        auto kept = items[size_t(from)];
        items.erase(items.begin() + from);
        items.insert(items.begin() + index, kept);
    }

    std::vector<std::shared_ptr<ScriptCollectionItem>> items;
    // The class reference the collection was made with; its items are of
    // that class when it is a script class.
    Value itemClass;
    Value owner; // of a TOwnedCollection
    int nextId = 0;
    int updateCount = 0;
};

// The script handle of an item; the handle shares the item.
Value itemValue(CallContext& c, const std::shared_ptr<ScriptCollectionItem>& item)
{
    if (!item)
        return Value::object(0);
    void* instance = static_cast<rtl::TObject*>(item.get());
    if (uint32_t handle = c.engine.handles().find(instance))
        return Value::object(handle);
    return Value::object(c.engine.handles().add(instance, c.engine.findClass(u"TCOLLECTIONITEM"),
                                                std::shared_ptr<void>(item, instance)));
}

int indexArg(const CallContext& c, int i)
{
    return static_cast<int>(integer(c, i));
}

// Add and Insert: an item of the collection's item class at `index`. An item
// of a script class is the script object, its collection item the host part.
Value insertItem(CallContext& c, int index)
{
    auto& col = self<ScriptCollection>(c.instance);
    col.checkInsertIndex(index);
    const std::optional<Value> made =
        col.itemClass.type == pascal::VT::Int && col.itemClass.i != 0 ? c.engine.newScriptInstance(col.itemClass) : std::nullopt;
    if (!made)
        return itemValue(c, col.insert(index));
    auto& item = self<ScriptCollectionItem>(c.engine.handles().instance(static_cast<uint32_t>(made->i)));
    col.insert(index, item.shared_from_this());
    return *made;
}

void registerItem(pascal::Engine& engine)
{
    using Item = ScriptCollectionItem;
    pascal::ClassInfo& cls = engine.addClass(u"TCollectionItem", u"TObject");
    cls.addConstructor(u"constructor Create(Collection: TCollection)", [](CallContext& c) {
        const Value& owner = c.args[0];
        if (owner.type != pascal::VT::Object || owner.i == 0)
            return newScriptObject(c, std::make_shared<Item>());
        auto& collection = libraryObject<ScriptCollection>(c, 0, u"TCOLLECTION");
        return itemValue(c, collection.insert(collection.count()));
    });
    // Freeing an item takes it out of its collection.
    cls.destroy = [](void* instance) {
        auto& item = self<Item>(instance);
        if (auto owner = item.collection.lock())
            owner->remove(&item);
    };
    // The collection's own script handle; nil once the item left it.
    cls.addProperty(u"Collection", u"TCollection", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        auto owner = self<Item>(i).collection.lock();
        return Value::object(owner ? engine.handles().find(static_cast<rtl::TObject*>(owner.get())) : 0);
    });
    cls.addProperty(u"ID", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(self<Item>(i).id);
    });
    cls.addProperty(
        u"Index", u"Integer",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) {
            auto& item = self<Item>(i);
            auto owner = item.collection.lock();
            return Value::integer(owner ? owner->indexOf(&item) : -1);
        },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            auto& item = self<Item>(i);
            if (auto owner = item.collection.lock())
                owner->move(&item, static_cast<int>(pascal::toInt(v)));
        });
    cls.addProperty(
        u"DisplayName", u"string",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) {
            auto& item = self<Item>(i);
            return textValue(item.displayName.isEmpty() ? QStringLiteral("TCollectionItem") : item.displayName);
        },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            self<Item>(i).displayName = QString::fromStdU16String(pascal::toStr(v));
        });
}

void registerCollection(pascal::Engine& engine)
{
    using Col = ScriptCollection;
    pascal::ClassInfo& cls = engine.addClass(u"TCollection", u"TObject");
    cls.addConstructor(u"constructor Create(ItemClass: Variant)", [](CallContext& c) {
        auto col = std::make_shared<Col>();
        col->itemClass = c.args[0];
        return newScriptObject(c, col);
    });
    cls.addMethod(u"function Add: TCollectionItem", [](CallContext& c) { return insertItem(c, self<Col>(c.instance).count()); });
    cls.addMethod(u"function Insert(Index: Integer): TCollectionItem",
                  [](CallContext& c) { return insertItem(c, indexArg(c, 0)); });
    cls.addMethod(u"procedure Delete(Index: Integer)", [](CallContext& c) {
        auto& col = self<Col>(c.instance);
        col.checkIndex(indexArg(c, 0));
        auto item = col.items[size_t(indexArg(c, 0))];
        item->collection.reset();
        col.remove(item.get());
        return Value();
    });
    cls.addMethod(u"procedure Clear", [](CallContext& c) {
        auto& col = self<Col>(c.instance);
        for (auto& item : col.items)
            item->collection.reset();
        col.items.clear();
        return Value();
    });
    cls.addMethod(u"procedure BeginUpdate", [](CallContext& c) {
        ++self<Col>(c.instance).updateCount;
        return Value();
    });
    cls.addMethod(u"procedure EndUpdate", [](CallContext& c) {
        auto& col = self<Col>(c.instance);
        col.updateCount = std::max(0, col.updateCount - 1);
        return Value();
    });
    cls.addMethod(u"function FindItemID(ID: Integer): TCollectionItem", [](CallContext& c) {
        auto& col = self<Col>(c.instance);
        const auto found = std::find_if(col.items.begin(), col.items.end(),
                                        [id = indexArg(c, 0)](const auto& item) { return item->id == id; });
        return itemValue(c, found == col.items.end() ? nullptr : *found);
    });
    cls.addProperty(u"Count", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(self<Col>(i).count());
    });
    cls.addDefaultProperty(u"Items", {u"Integer"}, u"TCollectionItem", [](CallContext& c) {
        auto& col = self<Col>(c.instance);
        col.checkIndex(indexArg(c, 0));
        return itemValue(c, col.items[size_t(indexArg(c, 0))]);
    });
}

void registerOwnedCollection(pascal::Engine& engine)
{
    using Col = ScriptCollection;
    pascal::ClassInfo& cls = engine.addClass(u"TOwnedCollection", u"TCollection");
    cls.addConstructor(u"constructor Create(AOwner: TObject; ItemClass: Variant)", [](CallContext& c) {
        auto col = std::make_shared<Col>();
        col->owner = c.args[0];
        col->itemClass = c.args[1];
        return newScriptObject(c, col);
    });
    cls.addProperty(u"Owner", u"TObject", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return self<Col>(i).owner;
    });
}

} // namespace

void registerCollectionClasses(pascal::Engine& engine)
{
    registerCollection(engine);
    registerOwnedCollection(engine);
    registerItem(engine);
}

} // namespace zentra::functions
