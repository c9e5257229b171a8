// Members that take or return the script's TRect and TPoint: the canvas's
// rectangle forms, a control's bounds and client area, the screen position
// of the mouse pointer.
#include "script/RectMembers.h"

#include "script/ControlMemberHelpers.h"
#include "script/GraphicClasses.h"
#include "script/RectValues.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Graphics.h"

#include <QCursor>
#include <QGuiApplication>

namespace zentra {

namespace {

using pascal::CallContext;
using pascal::Value;

vcl::TCanvas& canvas(void* instance) { return self<vcl::TCanvas>(instance); }

int intArg(const CallContext& c, int i) { return static_cast<int>(pascal::toInt(c.args[i])); }

// Rectangle(R) or Rectangle(X1, Y1, X2, Y2): a record first means the first form.
pascal::RectFields rectOrCorners(const CallContext& c)
{
    if (c.args[0].type == pascal::VT::Record)
        return pascal::rectFields(c.args[0]);
    return {pascal::toInt(c.args[0]), pascal::toInt(c.args[1]), pascal::toInt(c.args[2]), pascal::toInt(c.args[3])};
}

// The dialect's Mouse object: it holds no state of its own.
struct MouseObject {};
MouseObject mouseObject;

void registerCanvasMembers(pascal::ClassInfo& cls)
{
    const char16_t* corners = u"(RectOrX1: Variant; Y1: Integer = 0; X2: Integer = 0; Y2: Integer = 0)";
    cls.addMethod(std::u16string(u"procedure FillRect") + corners, [](CallContext& c) {
        const pascal::RectFields r = rectOrCorners(c);
        canvas(c.instance).FillRect(int(r.left), int(r.top), int(r.right), int(r.bottom));
        return Value();
    });
    cls.addMethod(std::u16string(u"procedure Rectangle") + corners, [](CallContext& c) {
        const pascal::RectFields r = rectOrCorners(c);
        canvas(c.instance).Rectangle(int(r.left), int(r.top), int(r.right), int(r.bottom));
        return Value();
    });
    cls.addMethod(std::u16string(u"procedure Ellipse") + corners, [](CallContext& c) {
        const pascal::RectFields r = rectOrCorners(c);
        canvas(c.instance).Ellipse(int(r.left), int(r.top), int(r.right), int(r.bottom));
        return Value();
    });
    cls.addMethod(u"procedure TextRect(const Rect: TRect; X, Y: Integer; const Text: string)", [](CallContext& c) {
        canvas(c.instance).TextRect(rectFromValue(c.args[0]), intArg(c, 1), intArg(c, 2),
                                    QString::fromStdU16String(pascal::toStr(c.args[3])));
        return Value();
    });
    cls.addMethod(u"procedure CopyRect(const Dest: TRect; Canvas: TCanvas; const Source: TRect)", [](CallContext& c) {
        const Value& from = c.args[1];
        const pascal::ClassInfo* fromClass = from.type == pascal::VT::Object
                                                 ? c.engine.handles().classOf(static_cast<uint32_t>(from.i))
                                                 : nullptr;
        if (!fromClass || !fromClass->inheritsFrom(u"TCANVAS"))
            throw pascal::ScriptError("A TCanvas expected");
        canvas(c.instance).CopyRect(rectFromValue(c.args[0]),
                                    canvas(c.engine.handles().instance(static_cast<uint32_t>(from.i))),
                                    rectFromValue(c.args[2]));
        return Value();
    });
    cls.addMethod(u"procedure StretchDraw(const Rect: TRect; Graphic: TObject)", [](CallContext& c) {
        canvas(c.instance).StretchDraw(rectFromValue(c.args[0]), graphicImage(c, 1));
        return Value();
    });
    cls.addProperty(u"ClipRect", u"TRect", [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
        return rectToValue(canvas(instance).ClipRect());
    });
}

void registerControlMembers(pascal::ClassInfo& cls)
{
    cls.addProperty(
        u"BoundsRect", u"TRect",
        [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
            return rectToValue(self<vcl::TControl>(instance).BoundsRect());
        },
        [](void* instance, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            const QRect r = rectFromValue(v);
            self<vcl::TControl>(instance).SetBounds(r.x(), r.y(), r.width(), r.height());
        });
    cls.addProperty(u"ClientRect", u"TRect", [](void* instance, const pascal::ClassInfo*, const std::u16string&) {
        const vcl::TControl& control = self<vcl::TControl>(instance);
        return rectToValue(QRect(0, 0, control.ClientWidth(), control.ClientHeight()));
    });
    cls.addMethod(u"function ClientToScreen(const Point: TPoint): TPoint", [](CallContext& c) {
        return pointToValue(self<vcl::TControl>(c.instance).ClientToScreen(pointFromValue(c.args[0])));
    });
    cls.addMethod(u"function ScreenToClient(const Point: TPoint): TPoint", [](CallContext& c) {
        return pointToValue(self<vcl::TControl>(c.instance).ScreenToClient(pointFromValue(c.args[0])));
    });
}

bool hasScreen() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

} // namespace

void registerRectMembers(pascal::Engine& engine)
{
    if (pascal::ClassInfo* cls = scriptClass(engine, u"TCanvas"))
        registerCanvasMembers(*cls);
    if (pascal::ClassInfo* cls = scriptClass(engine, u"TControl"))
        registerControlMembers(*cls);
    pascal::ClassInfo& mouse = engine.addClass(u"TMouse", u"TObject");
    mouse.addProperty(
        u"CursorPos", u"TPoint",
        [](void*, const pascal::ClassInfo*, const std::u16string&) {
            return pointToValue(hasScreen() ? QCursor::pos() : QPoint());
        },
        [](void*, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            const QPoint p = pointFromValue(v);
            if (hasScreen())
                QCursor::setPos(p);
        });
    engine.addObject(u"Mouse", &mouseObject, &mouse);
}

} // namespace zentra
