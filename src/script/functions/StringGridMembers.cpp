// The TStringGrid members with two indexes or a list per row and column,
// which the component model's tables cannot carry: Objects[ACol, ARow],
// Cols[Index] and Rows[Index].
#include "script/functions/LibraryClasses.h"
#include "script/functions/FunctionFamilies.h"

#include "platform/vcl/StringGrid.h"

#include <QObject>
#include <memory>
#include <stdexcept>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

vcl::TStringGrid& grid(CallContext& c)
{
    return *static_cast<vcl::TStringGrid*>(static_cast<QObject*>(c.instance));
}

int index(CallContext& c, int i)
{
    return static_cast<int>(pascal::toInt(c.args[i]));
}

// Index errors of the grid reach the script as list errors at the script's line.
template <class F>
Value guarded(F&& f)
{
    try {
        return f();
    } catch (const std::out_of_range& e) {
        throw pascal::ScriptError(e.what(), "EListError");
    }
}

// A row or column list as a script object; its handle goes with the grid.
// The connection lives on `context`, which dies with the engine's classes, so
// a grid destroyed after the engine touches nothing.
Value linesValue(CallContext& c, const QObject* context, vcl::TStringGrid& owner, rtl::TStrings* lines)
{
    pascal::HandleTable& handles = c.engine.handles();
    rtl::TObject* object = lines;
    if (uint32_t handle = handles.find(object))
        return Value::object(handle);
    const uint32_t handle = handles.add(object, c.engine.findClass(u"TSTRINGS"));
    QObject::connect(&owner, &QObject::destroyed, context, [&engine = c.engine, handle] { engine.handles().remove(handle); });
    return Value::object(handle);
}

} // namespace

void registerStringGridMembers(pascal::Engine& engine)
{
    auto* cls = const_cast<pascal::ClassInfo*>(engine.findClass(u"TSTRINGGRID"));
    if (!cls)
        return;
    cls->addIndexProperty(u"Objects", {u"Integer", u"Integer"}, u"TObject", [](CallContext& c) {
        return guarded([&] {
            if (c.name == u"OBJECTS.SET") {
                const Value& v = c.args[2];
                grid(c).SetObject(index(c, 0), index(c, 1), v.type == pascal::VT::Object ? v.i : 0);
                return Value();
            }
            return Value::object(static_cast<uint32_t>(grid(c).Object(index(c, 0), index(c, 1))));
        });
    });
    const auto context = std::make_shared<QObject>();
    cls->addIndexProperty(u"Cols", {u"Integer"}, u"TStrings", [context](CallContext& c) {
        return guarded([&] { return linesValue(c, context.get(), grid(c), grid(c).Cols(index(c, 0))); });
    });
    cls->addIndexProperty(u"Rows", {u"Integer"}, u"TStrings", [context](CallContext& c) {
        return guarded([&] { return linesValue(c, context.get(), grid(c), grid(c).Rows(index(c, 0))); });
    });
}

} // namespace zentra::functions
