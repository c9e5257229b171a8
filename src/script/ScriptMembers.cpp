// Members scripts reach beyond what the component model's reflection tables
// publish: lists read with brackets, graphics objects a script creates and
// frees, a modal show that cannot wait for a user when there is no screen, a
// parent that would make a loop, window handles, the runtime controls' extras
// (a memo saved as UTF-8, a calendar's bold days, a panel's canvas) and the
// global media player; the data controls' rows and cells are in DataControlMembers.
#include "script/ControlMemberHelpers.h"
#include "script/DataControlMembers.h"
#include "script/ChartClasses.h"
#include "script/MapClasses.h"
#include "script/GridMembers.h"
#include "script/MediaPlayer.h"
#include "script/Printer.h"
#include "script/RectMembers.h"
#include "script/WebBrowserClass.h"
#include "script/functions/FunctionFamilies.h"
#include "script/functions/LibraryClasses.h"
#include "script/ScriptBridge.h"
#include "script/GraphicClasses.h"
#include "script/StandardControlMembers.h"
#include "script/lib/WindowFunctions.h"

#include "controls/TdbMemo.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/Reflection.h"
#include "platform/vcl/WinControl.h"

#include <QCoreApplication>

namespace zentra {

namespace {

// Methods of one Integer argument that scripts also read as index
// properties: Form.Components[i], Panel.Controls[i], Screen.Forms[i].
struct IndexedList {
    const char16_t* className;
    const char* method;
    const char16_t* itemType;
};

const IndexedList kIndexedLists[] = {
    {u"TComponent", "Components", u"TComponent"},
    {u"TWinControl", "Controls", u"TControl"},
    {u"TScreen", "Forms", u"TForm"},
};

// Sets in MonthBoldInfo the bit of every day number in Days (bit 0 for day 1).
pascal::Value boldDays(pascal::CallContext& c)
{
    int64_t mask = pascal::toInt(c.args[1]);
    if (c.args[0].type == pascal::VT::Array)
        for (const pascal::Value& day : c.args[0].arr()->items) {
            const int64_t d = pascal::toInt(day);
            if (d >= 1 && d <= 31)
                mask |= int64_t(1) << (d - 1);
        }
    c.args[1] = pascal::Value::integer(mask);
    return {};
}

// Graphics objects scripts create with a plain Create and free themselves.
struct GraphicsFactory {
    const char16_t* className;
    vcl::TPersistent* (*create)();
};

const GraphicsFactory kGraphicsFactories[] = {
    {u"TBitmap", [] { return static_cast<vcl::TPersistent*>(new vcl::TBitmap); }},
    {u"TPicture", [] { return static_cast<vcl::TPersistent*>(new vcl::TPicture); }},
    {u"TFont", [] { return static_cast<vcl::TPersistent*>(new vcl::TFont); }},
    {u"TBrush", [] { return static_cast<vcl::TPersistent*>(new vcl::TBrush); }},
    {u"TPen", [] { return static_cast<vcl::TPersistent*>(new vcl::TPen); }},
};

} // namespace

void ScriptBridge::registerScriptMembers()
{
    for (const IndexedList& list : kIndexedLists) {
        pascal::ClassInfo* cls = scriptClass(engine_, list.className);
        const vcl::ClassInfo* info = vcl::findClass(QString::fromStdU16String(list.className));
        const vcl::MethodInfo* method = info ? info->findMethod(QString::fromLatin1(list.method)) : nullptr;
        if (!cls || !method)
            continue;
        cls->addIndexProperty(pascal::ascii(list.method), {u"Integer"}, list.itemType,
                              [this, invoke = method->invoke](pascal::CallContext& c) {
                                  QVariantList args{static_cast<int>(pascal::toInt(c.args[0]))};
                                  return toValue(invoke(static_cast<vcl::TPersistent*>(c.instance), args));
                              });
    }

    for (const GraphicsFactory& factory : kGraphicsFactories)
        if (pascal::ClassInfo* cls = scriptClass(engine_, factory.className))
            cls->addConstructor(u"constructor Create", [this, create = factory.create](pascal::CallContext&) {
                vcl::TPersistent* object = create();
                object->setProperty(kCreatedByScript, true);
                return objectValue(object);
            });
    if (pascal::ClassInfo* persistent = scriptClass(engine_, u"TPersistent"))
        persistent->destroy = [](void* instance) {
            // Nested objects (a control's Font) belong to their holder.
            auto* object = static_cast<vcl::TPersistent*>(instance);
            if (object->property(kCreatedByScript).toBool())
                object->deleteLater();
        };
    // The handle the window functions (SetWindowPos, PostMessage, ...) take.
    if (pascal::ClassInfo* windowed = scriptClass(engine_, u"TWinControl"); windowed && !windowed->findProperty(u"HANDLE"))
        windowed->addProperty(u"Handle", u"Integer", [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            return pascal::Value::integer(scriptlib::handleOfWindow(static_cast<vcl::TWinControl*>(instance)->Widget()));
        });
    if (pascal::ClassInfo* panel = scriptClass(engine_, u"TdbPanel"))
        panel->addProperty(u"Canvas", u"TCanvas", [this](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            return objectValue(panelCanvas(*static_cast<vcl::TPanel*>(static_cast<QObject*>(instance))));
        });
    if (pascal::ClassInfo* canvas = scriptClass(engine_, u"TCanvas"))
        canvas->addIndexProperty(u"Pixels", {u"Integer", u"Integer"}, u"TColor", [](pascal::CallContext& c) {
            auto& target = *static_cast<vcl::TCanvas*>(c.instance);
            const int x = static_cast<int>(pascal::toInt(c.args[0]));
            const int y = static_cast<int>(pascal::toInt(c.args[1]));
            if (c.name == u"PIXELS.SET") {
                target.SetPixel(x, y, static_cast<vcl::TColor>(pascal::toInt(c.args[2])));
                return pascal::Value();
            }
            return pascal::Value::integer(target.Pixel(x, y));
        });

    // A control placed inside itself or one of its own children would make
    // the parent chain a loop; the script gets an error instead.
    if (pascal::ClassInfo* control = scriptClass(engine_, u"TControl")) {
        auto parent = control->properties.find(u"PARENT");
        if (parent != control->properties.end() && parent->second.setter) {
            pascal::PropSetter set = parent->second.setter;
            parent->second.setter = [this, set](void* instance, const pascal::ClassInfo* cls,
                                                const std::u16string& name, const pascal::Value& v) {
                auto* self = static_cast<vcl::TControl*>(instance);
                auto* target = qobject_cast<vcl::TWinControl*>(toVariant(v).value<QObject*>());
                for (vcl::TControl* up = target; up; up = up->Parent())
                    if (up == self)
                        throw pascal::ScriptError("Control '" + self->Name().toStdString()
                                                  + "' cannot be placed inside itself or one of its children");
                set(instance, cls, name, v);
            };
        }
    }

    if (pascal::ClassInfo* item = scriptClass(engine_, u"TMenuItem"))
        item->addDefaultProperty(u"Items", {u"Integer"}, u"TMenuItem", [this](pascal::CallContext& c) {
            auto& menu = *static_cast<vcl::TMenuItem*>(c.instance);
            const int index = static_cast<int>(pascal::toInt(c.args[0]));
            if (index < 0 || index >= menu.Count())
                throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
            return objectValue(menu.Items(index));
        });

    if (pascal::ClassInfo* memo = scriptClass(engine_, u"TdbMemo"))
        memo->addMethod(u"procedure SaveToFileUTF8(const FileName: string)", [](pascal::CallContext& c) {
            rtl::TStrings* lines = static_cast<controls::TdbMemo*>(c.instance)->Lines();
            const bool withMark = lines->WriteBOM;
            lines->WriteBOM = true;
            try {
                lines->SaveToFile(pascal::toStr(c.args[0]));
            } catch (const std::exception& e) {
                lines->WriteBOM = withMark;
                throw pascal::ScriptError(e.what());
            }
            lines->WriteBOM = withMark;
            return pascal::Value();
        });
    if (pascal::ClassInfo* calendar = scriptClass(engine_, u"TdbMonthCalendar"))
        calendar->addMethod(u"procedure BoldDays(Days: array of Integer; var MonthBoldInfo: Cardinal)", boldDays);

    registerDataControlMembers(engine_);
    registerStandardControlMembers(engine_, *this);
    registerGraphicClasses(engine_);
    registerGridObjectMembers(*this, engine_);
    registerMediaPlayer(engine_);
    if (const pascal::ClassInfo* printer = scriptClass(engine_, u"TPrinter"))
        engine_.addObject(u"Printer", static_cast<vcl::TPersistent*>(&TPrinter::instance()), printer);
    functions::registerComPortMembers(engine_);
    functions::registerStringGridMembers(engine_);
    registerChartClasses(engine_);
    registerWebBrowserClass(engine_);
    registerMapClasses(engine_, *this);
    registerRectMembers(engine_);
}

} // namespace zentra
