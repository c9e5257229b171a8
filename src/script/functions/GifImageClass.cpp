// TGIFImage for scripts: frames added from pictures, bitmaps, images or
// other GIF pictures, a loop count, and GIF files read and written; a
// picture that a GIF picture is assigned to plays it, following its Animate
// and AnimationSpeed; and LoadPicture, which fills a picture from a file or from the project's
// picture pack by entry name.
#include "script/functions/FunctionFamilies.h"

#include "app/state/AppState.h"
#include "controls/PictureBytes.h"
#include "script/GraphicClasses.h"
#include "platform/media/GifWriter.h"
#include "platform/rtl/PathLookup.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Image.h"
#include "util/FilePack.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>

#include <memory>
#include <optional>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

class ScriptGif : public rtl::TObject {
public:
    QList<media::GifFrame> frames;
    int loops = -1;
    int animationSpeed = 100;
    bool animate = true;
    // The pictures it was assigned to, while they still play its frames.
    QList<QPointer<vcl::TPicture>> shownIn;

    void applyToPictures()
    {
        for (const QPointer<vcl::TPicture>& picture : shownIn)
            if (picture && picture->Animation()) {
                picture->Animation()->SetSpeed(animationSpeed);
                picture->Animation()->SetAnimate(animate);
            }
    }
};

class ScriptGifFrame : public rtl::TObject {};

ScriptGif& self(void* instance) { return functions::self<ScriptGif>(instance); }

// The frames an Add source stands for: one picture, or all of a GIF's.
QList<media::GifFrame> framesOf(const CallContext& c, int i, int delayMs)
{
    const uint32_t handle = c.args[i].type == pascal::VT::Object ? static_cast<uint32_t>(c.args[i].i) : 0;
    const pascal::ClassInfo* cls = c.engine.handles().classOf(handle);
    void* instance = c.engine.handles().instance(handle);
    if (!instance || !cls)
        throw pascal::ScriptError("Object reference is nil", "EAccessViolation");
    if (cls->inheritsFrom(u"TGIFIMAGE"))
        return self(instance).frames;
    QImage image;
    auto* persistent = static_cast<vcl::TPersistent*>(instance);
    if (cls->inheritsFrom(u"TBITMAP"))
        image = static_cast<vcl::TBitmap*>(persistent)->Image();
    else if (cls->inheritsFrom(u"TPICTURE"))
        image = static_cast<vcl::TPicture*>(persistent)->Image();
    else if (cls->inheritsFrom(u"TIMAGE"))
        image = static_cast<vcl::TImage*>(persistent)->Picture()->Image();
    else
        throw pascal::ScriptError("A GIF frame is made from a picture, a bitmap, an image or a GIF picture, not from "
                                      + pascal::toUtf8(cls->name),
                                  "EInvalidGraphicOperation");
    if (image.isNull())
        throw pascal::ScriptError("The picture added to the GIF picture is empty", "EInvalidGraphic");
    return {{image, delayMs}};
}

void loadGif(ScriptGif& gif, QIODevice& device, const QString& what)
{
    QImageReader reader(&device, "gif");
    QList<media::GifFrame> frames;
    QImage image;
    while (reader.read(&image))
        frames.append({image, reader.nextImageDelay()});
    if (frames.isEmpty())
        throw pascal::ScriptError(what.toStdString() + " holds no readable GIF picture", "EInvalidGraphic");
    gif.frames = frames;
    gif.loops = reader.loopCount() < 0 ? 0 : frames.size() > 1 ? reader.loopCount() : -1;
}

QByteArray encoded(const ScriptGif& gif)
{
    if (gif.frames.isEmpty())
        throw pascal::ScriptError("The GIF picture has no frames to save", "EInvalidGraphicOperation");
    return media::writeGif(gif.frames, gif.loops);
}

QString projectPath(const QString& name)
{
    const QString full = QFileInfo(name).isRelative() ? appState().projectFolder + name : name;
    return QString::fromStdString(rtl::findPathIgnoringCase(full.toStdU16String()));
}

// The bytes of the pack entry that Name names: its whole name, the name
// after the leading part ("Form1.Image1.png"), or that without the type.
std::optional<QByteArray> packEntry(const QString& name)
{
    const QString pack = projectPath(QStringLiteral("graphics.dll"));
    if (!QFileInfo(pack).isFile())
        return std::nullopt;
    std::optional<QByteArray> found;
    try {
        rtl::TFileStream stream(pack.toStdU16String(), rtl::fmOpenRead);
        util::readFilePack(stream, [&](const util::FilePackEntry& entry) {
            const QString full = QString::fromStdU16String(entry.name);
            const QString withoutLead = full.section(QLatin1Char('.'), 1);
            const QString withoutType = withoutLead.section(QLatin1Char('.'), 0, -2);
            if (!found && entry.hasData
                && (full.compare(name, Qt::CaseInsensitive) == 0 || withoutLead.compare(name, Qt::CaseInsensitive) == 0
                    || withoutType.compare(name, Qt::CaseInsensitive) == 0))
                found = QByteArray(entry.data.data(), qsizetype(entry.data.size()));
        });
    } catch (const std::exception& e) {
        if (!found)
            throw pascal::ScriptError("The picture pack " + pack.toStdString() + " is damaged: " + e.what(), "EFilePackError");
    }
    return found;
}

// Our loop counts (-1 once, 0 for ever) as the picture's animation counts them.
int animationLoops(int loops)
{
    return loops < 0 ? 0 : loops == 0 ? -1 : loops;
}

void assignToPicture(vcl::TPicture& picture, ScriptGif& gif)
{
    QList<vcl::PictureFrame> frames;
    for (const media::GifFrame& frame : gif.frames)
        frames.append({frame.image, frame.delayMs});
    picture.SetFrames(frames, animationLoops(gif.loops));
    gif.shownIn.removeAll(nullptr);
    if (!gif.shownIn.contains(&picture))
        gif.shownIn.append(&picture);
    gif.applyToPictures();
}

Value assignPicture(CallContext& c)
{
    auto& target = *static_cast<vcl::TPicture*>(static_cast<vcl::TPersistent*>(c.instance));
    const uint32_t handle = c.args[0].type == pascal::VT::Object ? static_cast<uint32_t>(c.args[0].i) : 0;
    const pascal::ClassInfo* cls = c.engine.handles().classOf(handle);
    void* instance = c.engine.handles().instance(handle);
    if (!instance || !cls)
        target.Clear();
    else if (cls->inheritsFrom(u"TGIFIMAGE"))
        assignToPicture(target, self(instance));
    else if (cls->inheritsFrom(u"TPICTURE"))
        target.Assign(static_cast<vcl::TPicture*>(static_cast<vcl::TPersistent*>(instance)));
    else if (cls->inheritsFrom(u"TBITMAP"))
        target.SetImage(static_cast<vcl::TBitmap*>(static_cast<vcl::TPersistent*>(instance))->Image());
    else if (cls->inheritsFrom(u"TGRAPHIC"))
        target.SetImage(heldPicture(instance).value_or(QImage()));
    else
        throw pascal::ScriptError("Cannot assign a " + pascal::toUtf8(cls->name) + " to a TPicture", "EConvertError");
    return Value();
}

Value loadPicture(CallContext& c)
{
    auto& picture = *static_cast<vcl::TPicture*>(static_cast<vcl::TPersistent*>(objectArgument(c, 0, u"TPICTURE")));
    const QString name = text(c, 1);
    const QString file = projectPath(name);
    QByteArray bytes;
    QString where;
    if (QFileInfo(file).isFile()) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            throw pascal::ScriptError("Cannot open file \"" + file.toStdString() + "\". " + in.errorString().toStdString(),
                                      "EFOpenError");
        bytes = in.readAll();
        where = QStringLiteral("The file \"%1\"").arg(file);
    } else if (std::optional<QByteArray> entry = packEntry(name)) {
        bytes = *entry;
        where = QStringLiteral("The picture \"%1\" of the picture pack").arg(name);
    } else
        throw pascal::ScriptError("There is no picture file or picture pack entry named \"" + name.toStdString() + "\"",
                                  "EFOpenError");
    if (controls::DecodePicture(bytes).isNull()
        || !picture.LoadFromData(bytes, controls::PictureFormatName(controls::PictureFormatOf(bytes))))
        throw pascal::ScriptError(where.toStdString() + " holds no picture of a known kind", "EInvalidGraphic");
    return Value();
}

} // namespace

void registerGifImageClass(pascal::Engine& engine)
{
    // A root class of script objects: the component model's TPersistent
    // would have its members treat a GIF picture as one of its own.
    if (!engine.findClass(u"TGRAPHIC"))
        engine.addClass(u"TGraphic", u"TObject");
    engine.addClass(u"TGIFFrame", u"TObject");
    pascal::ClassInfo& cls = engine.addClass(u"TGIFImage", u"TGraphic");
    cls.addConstructor(u"constructor Create", [](CallContext& c) { return newScriptObject(c, std::make_shared<ScriptGif>()); });
    cls.addMethod(u"function Add(Source: TPersistent; Delay: Integer = 0): TGIFFrame", [](CallContext& c) {
        ScriptGif& gif = self(c.instance);
        gif.frames += framesOf(c, 0, c.argc > 1 ? int(integer(c, 1)) : 0);
        auto frame = std::make_shared<ScriptGifFrame>();
        void* instance = static_cast<rtl::TObject*>(frame.get());
        return Value::object(
            c.engine.handles().add(instance, c.engine.findClass(u"TGIFFRAME"), std::shared_ptr<void>(frame, instance)));
    });
    cls.addMethod(u"procedure Loops(i: word)", [](CallContext& c) {
        self(c.instance).loops = int(integer(c, 0)) & 0xffff;
        return Value();
    });
    cls.addMethod(u"procedure SaveToFile(const Filename: string)", [](CallContext& c) {
        const QByteArray bytes = encoded(self(c.instance));
        QSaveFile file(QString::fromStdU16String(pascal::toStr(c.args[0])));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw pascal::ScriptError("Cannot create file \"" + file.fileName().toStdString() + "\". "
                                          + file.errorString().toStdString(),
                                      "EFCreateError");
        return Value();
    });
    cls.addMethod(u"procedure SaveToStream(Stream: TStream)", [](CallContext& c) {
        const QByteArray bytes = encoded(self(c.instance));
        libraryObject<rtl::TStream>(c, 0, u"TSTREAM").WriteBuffer(bytes.constData(), bytes.size());
        return Value();
    });
    cls.addMethod(u"procedure LoadFromFile(const Filename: string)", [](CallContext& c) {
        const QString path = filePath(c, 0);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw pascal::ScriptError("Cannot open file \"" + path.toStdString() + "\". " + file.errorString().toStdString(),
                                      "EFOpenError");
        loadGif(self(c.instance), file, QStringLiteral("The file \"%1\"").arg(path));
        return Value();
    });
    cls.addProperty(
        u"AnimationSpeed", u"Integer",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(self(i).animationSpeed); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            self(i).animationSpeed = std::max(1, int(pascal::toInt(v)));
            self(i).applyToPictures();
        });
    cls.addProperty(
        u"Animate", u"Boolean",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::boolean(self(i).animate); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            self(i).animate = pascal::toBool(v);
            self(i).applyToPictures();
        });
    for (const auto& [name, side] : {std::pair{u"Width", 0}, std::pair{u"Height", 1}})
        cls.addProperty(name, u"Integer", [side = side](void* i, const pascal::ClassInfo*, const std::u16string&) {
            const ScriptGif& gif = self(i);
            const QSize size = gif.frames.isEmpty() ? QSize() : gif.frames.first().image.size();
            return Value::integer(side == 0 ? size.width() : size.height());
        });
    engine.addMethod(u"procedure LoadPicture(Picture: TPicture; const Name: string)", loadPicture);
    // The component model registered the picture class; it gets the member
    // that also takes a GIF picture or a bitmap, which are no components.
    if (const pascal::ClassInfo* picture = engine.findClass(u"TPICTURE"))
        const_cast<pascal::ClassInfo*>(picture)->addMethod(u"procedure Assign(Source: TObject)", assignPicture);
}

} // namespace zentra::functions
