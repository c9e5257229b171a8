#include "script/StandardControlMembers.h"
#include "script/ControlMemberHelpers.h"

#include "script/ScriptBridge.h"
#include "script/functions/ScriptDataSet.h"

#include "platform/pascal/Engine.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/CheckListBox.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/DataSource.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/ValueListEditor.h"

#include <functional>
#include <stdexcept>

namespace zentra {

namespace {

using pascal::Value;

// The control behind a script instance of one of the classes below.
template <class T>
T& self(pascal::CallContext& c)
{
    return *static_cast<T*>(static_cast<QObject*>(c.instance));
}

int intArg(pascal::CallContext& c, int i) { return static_cast<int>(pascal::toInt(c.args[i])); }

// Index errors of the component model reach the script as script errors with a position.
template <class F>
Value guarded(F&& f)
{
    try {
        return f();
    } catch (const pascal::ScriptError&) {
        throw;
    } catch (const std::exception& e) {
        throw pascal::ScriptError(e.what(), "EListError");
    }
}

// An index property of one Integer index over a control of class T; without
// a setter it is read-only.
template <class T>
void addIndexed(pascal::ClassInfo* cls, const char16_t* name, const char16_t* type,
                std::function<Value(T&, int)> get, std::function<void(T&, int, const Value&)> set = {})
{
    if (!cls)
        return;
    const std::u16string setter = pascal::upper(name) + u".SET";
    cls->addIndexProperty(name, {u"Integer"}, type, [get, set, setter](pascal::CallContext& c) {
        return guarded([&] {
            T& control = self<T>(c);
            if (set && c.name == setter) {
                set(control, intArg(c, 0), c.args[1]);
                return Value();
            }
            return get(control, intArg(c, 0));
        });
    });
}

constexpr const char* kDataSetInstance = "zentraDataSetInstance";
constexpr const char* kDataSetHandle = "zentraDataSetHandle";

} // namespace

void registerStandardControlMembers(pascal::Engine& engine, ScriptBridge& bridge)
{
    // The menu shortcut functions take the shift state the component model registers.
    engine.addMethod(u"function ShortCut(Key: Word; Shift: TShiftState): Integer", [&bridge](pascal::CallContext& c) {
        return Value::integer(vcl::ShortCut(intArg(c, 0), bridge.toVariant(c.args[1]).toUInt()));
    });
    engine.addMethod(u"function ShortCutToText(ShortCut: Integer): string", [](pascal::CallContext& c) {
        return Value::str(vcl::ShortCutToText(intArg(c, 0)).toStdU16String());
    });
    engine.addMethod(u"function TextToShortCut(Text: string): Integer", [](pascal::CallContext& c) {
        return Value::integer(vcl::TextToShortCut(QString::fromStdU16String(pascal::toStr(c.args[0]))));
    });

    if (pascal::ClassInfo* grid = scriptClass(engine, u"TStringGrid"))
        grid->addIndexProperty(u"Cells", {u"Integer", u"Integer"}, u"string", [](pascal::CallContext& c) {
            return guarded([&] {
                auto& g = self<vcl::TStringGrid>(c);
                if (c.name == u"CELLS.SET") {
                    g.SetCell(intArg(c, 0), intArg(c, 1), QString::fromStdU16String(pascal::toStr(c.args[2])));
                    return Value();
                }
                return Value::str(g.Cell(intArg(c, 0), intArg(c, 1)).toStdU16String());
            });
        });

    using vcl::TDrawGrid;
    pascal::ClassInfo* grid = scriptClass(engine, u"TDrawGrid");
    addIndexed<TDrawGrid>(
        grid, u"ColWidths", u"Integer", [](TDrawGrid& g, int i) { return Value::integer(g.ColWidth(i)); },
        [](TDrawGrid& g, int i, const Value& v) { g.SetColWidth(i, static_cast<int>(pascal::toInt(v))); });
    addIndexed<TDrawGrid>(
        grid, u"RowHeights", u"Integer", [](TDrawGrid& g, int i) { return Value::integer(g.RowHeight(i)); },
        [](TDrawGrid& g, int i, const Value& v) { g.SetRowHeight(i, static_cast<int>(pascal::toInt(v))); });

    using vcl::TParaAttributes;
    addIndexed<TParaAttributes>(
        scriptClass(engine, u"TParaAttributes"), u"Tab", u"Integer",
        [](TParaAttributes& p, int i) { return Value::integer(p.Tab(i)); },
        [](TParaAttributes& p, int i, const Value& v) { p.SetTab(i, static_cast<int>(pascal::toInt(v))); });

    using vcl::TListBox;
    // Selected[i] of an item that is not there is an error, as reading its text would be.
    auto listItem = [](const TListBox& l, int i) {
        if (i < 0 || i >= l.Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
        return i;
    };
    addIndexed<TListBox>(
        scriptClass(engine, u"TListBox"), u"Selected", u"Boolean",
        [listItem](TListBox& l, int i) { return Value::boolean(l.Selected(listItem(l, i))); },
        [listItem](TListBox& l, int i, const Value& v) { l.SetSelected(listItem(l, i), pascal::toBool(v)); });

    using vcl::TCheckListBox;
    pascal::ClassInfo* list = scriptClass(engine, u"TCheckListBox");
    addIndexed<TCheckListBox>(
        list, u"Checked", u"Boolean", [](TCheckListBox& l, int i) { return Value::boolean(l.Checked(i)); },
        [](TCheckListBox& l, int i, const Value& v) { l.SetChecked(i, pascal::toBool(v)); });
    addIndexed<TCheckListBox>(
        list, u"State", u"TCheckBoxState", [](TCheckListBox& l, int i) { return Value::integer(l.State(i)); },
        [](TCheckListBox& l, int i, const Value& v) {
            l.SetState(i, static_cast<vcl::TCheckBoxState>(pascal::toInt(v)));
        });
    addIndexed<TCheckListBox>(
        list, u"ItemEnabled", u"Boolean", [](TCheckListBox& l, int i) { return Value::boolean(l.ItemEnabled(i)); },
        [](TCheckListBox& l, int i, const Value& v) { l.SetItemEnabled(i, pascal::toBool(v)); });

    using vcl::TColorBox;
    pascal::ClassInfo* box = scriptClass(engine, u"TColorBox");
    addIndexed<TColorBox>(box, u"Colors", u"TColor",
                          [](TColorBox& b, int i) { return Value::integer(b.Colors(i)); });
    addIndexed<TColorBox>(box, u"ColorNames", u"string",
                          [](TColorBox& b, int i) { return Value::str(b.ColorNames(i).toStdU16String()); });

    if (pascal::ClassInfo* actions = scriptClass(engine, u"TActionList"))
        actions->addDefaultProperty(u"Actions", {u"Integer"}, u"TAction", [&bridge](pascal::CallContext& c) {
            return guarded([&] { return bridge.objectValue(self<vcl::TActionList>(c).Actions(intArg(c, 0))); });
        });

    // Collections that scripts index directly (StatusBar1.Panels[0]): their
    // Items method is the default property.
    const struct {
        const char16_t* list;
        const char16_t* item;
    } itemLists[] = {
        {u"TStatusPanels", u"TStatusPanel"}, {u"THeaderSections", u"THeaderSection"}, {u"TCoolBands", u"TCoolBand"},
        {u"TComboExItems", u"TComboExItem"}};
    for (const auto& list : itemLists) {
        pascal::ClassInfo* cls = scriptClass(engine, list.list);
        const vcl::ClassInfo* info = vcl::findClass(QString::fromStdU16String(list.list));
        const vcl::MethodInfo* items = info ? info->findMethod(u"Items") : nullptr;
        if (!cls || !items)
            continue;
        cls->addDefaultProperty(u"Items", {u"Integer"}, list.item, [&bridge, invoke = items->invoke](pascal::CallContext& c) {
            return guarded([&] {
                QVariantList args{intArg(c, 0)};
                return bridge.toValue(invoke(static_cast<vcl::TPersistent*>(c.instance), args));
            });
        });
    }

    using vcl::TValueListEditor;
    pascal::ClassInfo* editor = scriptClass(engine, u"TValueListEditor");
    addIndexed<TValueListEditor>(
        editor, u"Keys", u"string", [](TValueListEditor& e, int row) { return Value::str(e.Key(row).toStdU16String()); },
        [](TValueListEditor& e, int row, const Value& v) { e.SetKey(row, QString::fromStdU16String(pascal::toStr(v))); });
    if (editor)
        editor->addIndexProperty(u"Values", {u"string"}, u"string", [](pascal::CallContext& c) {
            auto& e = self<TValueListEditor>(c);
            const QString key = QString::fromStdU16String(pascal::toStr(c.args[0]));
            if (c.name == u"VALUES.SET") {
                e.SetValue(key, QString::fromStdU16String(pascal::toStr(c.args[1])));
                return Value();
            }
            return Value::str(e.Value(key).toStdU16String());
        });

    addIndexed<vcl::TToolBar>(scriptClass(engine, u"TToolBar"), u"Buttons", u"TToolButton",
                              [&bridge](vcl::TToolBar& t, int i) { return bridge.objectValue(t.Buttons(i)); });

    // The data set is a script object: the source keeps its handle and
    // answers nil once that object is gone.
    if (pascal::ClassInfo* source = scriptClass(engine, u"TDataSource"))
        source->addProperty(
            u"DataSet", u"TDataSet",
            [&engine](void* instance, const pascal::ClassInfo*, const std::u16string&) {
                auto* s = static_cast<vcl::TDataSource*>(static_cast<QObject*>(instance));
                const auto handle = s->property(kDataSetHandle).toUInt();
                void* target = s->property(kDataSetInstance).value<void*>();
                return Value::object(handle && target && engine.handles().instance(handle) == target ? handle : 0);
            },
            [&engine](void* instance, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
                auto* s = static_cast<vcl::TDataSource*>(static_cast<QObject*>(instance));
                const bool isObject = v.type == pascal::VT::Object && v.i != 0;
                const auto handle = isObject ? static_cast<uint32_t>(v.i) : 0u;
                functions::linkDataSource(engine, *s, s->property(kDataSetHandle).toUInt(), handle);
                s->setProperty(kDataSetHandle, handle);
                s->setProperty(kDataSetInstance, QVariant::fromValue(isObject ? engine.handles().instance(handle) : nullptr));
            });
}

} // namespace zentra
