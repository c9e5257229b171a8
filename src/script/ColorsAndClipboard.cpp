#include "script/ColorsAndClipboard.h"

#include "platform/pascal/Engine.h"
#include "platform/rtl/TObject.h"
#include "platform/vcl/Colors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdint>

namespace zentra {

namespace {

using pascal::CallContext;
using pascal::Value;

QString qs(const Value& v) { return QString::fromStdU16String(pascal::toStr(v)); }

// "clRed" for a named colour, else the value as "$00BBGGRR".
QString colorToString(vcl::TColor color)
{
    for (const vcl::ColorName& named : vcl::colorNames())
        if (named.value == color)
            return QString::fromLatin1(named.name);
    return QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}

// A colour name in any letter case, or a number ("$0000FF", "255", "-16777201").
vcl::TColor stringToColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const vcl::ColorName& named : vcl::colorNames())
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.value;
    bool ok = false;
    const qlonglong n = trimmed.startsWith(QLatin1Char('$')) ? trimmed.mid(1).toLongLong(&ok, 16) : trimmed.toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > UINT32_MAX)
        throw pascal::ScriptError("'" + text.toStdString() + "' is not a valid colour", "EConvertError");
    return static_cast<vcl::TColor>(static_cast<qint32>(static_cast<quint32>(n)));
}

// The desktop's clipboard; without a graphical session there is none, which
// reading and writing say.
QClipboard& clipboard()
{
    QClipboard* board = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::clipboard()
        : nullptr;
    if (!board)
        throw pascal::ScriptError("There is no clipboard: the program runs without a desktop", "EClipboardException");
    return *board;
}

class ScriptClipboard : public rtl::TObject {
public:
    const char* ClassName() const override { return "TClipboard"; }
};

constexpr int CF_TEXT = 1;
constexpr int CF_BITMAP = 2;
constexpr int CF_UNICODETEXT = 13;

void registerClipboard(pascal::Engine& engine)
{
    engine.addConst(u"CF_TEXT", u"Integer", Value::integer(CF_TEXT));
    engine.addConst(u"CF_BITMAP", u"Integer", Value::integer(CF_BITMAP));
    engine.addConst(u"CF_UNICODETEXT", u"Integer", Value::integer(CF_UNICODETEXT));
    pascal::ClassInfo& cls = engine.addClass(u"TClipboard", u"TObject");
    cls.addProperty(
        u"AsText", u"string",
        [](void*, const pascal::ClassInfo*, const std::u16string&) {
            return Value::str(clipboard().text().toStdU16String());
        },
        [](void*, const pascal::ClassInfo*, const std::u16string&, const Value& v) { clipboard().setText(qs(v)); });
    cls.addMethod(u"procedure Clear", [](CallContext&) {
        clipboard().clear();
        return Value();
    });
    cls.addMethod(u"function HasFormat(Format: Word): Boolean", [](CallContext& c) {
        const QMimeData* data = clipboard().mimeData();
        const int64_t format = pascal::toInt(c.args[0]);
        if (!data)
            return Value::boolean(false);
        if (format == CF_TEXT || format == CF_UNICODETEXT)
            return Value::boolean(data->hasText());
        return Value::boolean(format == CF_BITMAP && data->hasImage());
    });
    static ScriptClipboard board;
    engine.addObject(u"Clipboard", static_cast<rtl::TObject*>(&board), &cls);
}

} // namespace

void registerColorsAndClipboard(pascal::Engine& engine)
{
    engine.addMethod(u"function ColorToRGB(Color: Integer): Longint", [](CallContext& c) {
        return Value::integer(vcl::ColorToRGB(static_cast<vcl::TColor>(pascal::toInt(c.args[0]))));
    });
    const std::pair<const char16_t*, int> channels[] = {
        {u"function GetRValue(RGB: Longint): Byte", 0},
        {u"function GetGValue(RGB: Longint): Byte", 8},
        {u"function GetBValue(RGB: Longint): Byte", 16},
    };
    for (const auto& [declaration, shift] : channels)
        engine.addMethod(declaration, [shift = shift](CallContext& c) {
            return Value::integer((pascal::toInt(c.args[0]) >> shift) & 0xFF);
        });
    engine.addMethod(u"function ColorToString(Color: Integer): string", [](CallContext& c) {
        return Value::str(colorToString(static_cast<vcl::TColor>(pascal::toInt(c.args[0]))).toStdU16String());
    });
    engine.addMethod(u"function StringToColor(const S: string): Integer",
                     [](CallContext& c) { return Value::integer(stringToColor(qs(c.args[0]))); });
    registerClipboard(engine);
}

} // namespace zentra
