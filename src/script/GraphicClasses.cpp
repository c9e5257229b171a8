#include "script/GraphicClasses.h"
#include "script/ControlMemberHelpers.h"

#include "platform/pascal/Engine.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Image.h"
#include "script/functions/FunctionFamilies.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace zentra {

namespace {

using pascal::CallContext;
using pascal::Value;

// A picture of one file kind held by the script: an icon (TIcon), a JPEG
// (TJPEGImage) or a PNG (TPngImage). Any picture Qt reads loads into it; it
// saves in its own kind.
class ScriptImage : public rtl::TObject {
public:
    explicit ScriptImage(const char* format) : format(format) {}
    const char* format;
    QImage image;
};

struct ImageClass {
    const char16_t* name;
    const char* format; // Qt's name of the format it saves in
};

const ImageClass kImageClasses[] = {{u"TIcon", "ICO"}, {u"TJPEGImage", "JPEG"}, {u"TPngImage", "PNG"}};

// Windows metafiles are vector drawings Qt has no reader for: the class
// exists so scripts that declare one compile, and loading one says why it
// cannot be shown.
class ScriptMetafile : public rtl::TObject {
public:
    const char* ClassName() const override { return "TMetafile"; }
};

const char* kNoMetafiles = "Windows metafile pictures (.emf, .wmf) cannot be shown here: convert the picture to PNG, "
                           "JPEG or BMP";

template <class T>
T& vclSelf(void* instance)
{
    return *static_cast<T*>(static_cast<vcl::TPersistent*>(instance));
}

// The bytes of a stream argument from its position to its end.
QByteArray streamRest(const CallContext& c, int i)
{
    const std::string bytes = functions::libraryObject<rtl::TStream>(c, i, u"TSTREAM").ReadRemaining();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Writes a picture to a stream argument at its position, in `format`.
void writePicture(const CallContext& c, int i, const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.isNull() && !image.save(&buffer, format))
        throw pascal::ScriptError(std::string("The picture cannot be written as ") + format, "EInvalidGraphic");
    functions::libraryObject<rtl::TStream>(c, i, u"TSTREAM").WriteBuffer(bytes.constData(), bytes.size());
}

[[noreturn]] void noPicture(const std::string& where)
{
    throw pascal::ScriptError(where + " holds no picture of a known kind", "EInvalidGraphic");
}

QImage readPicture(const QByteArray& bytes, const std::string& where)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        noPicture(where);
    return image;
}

QByteArray fileBytes(const CallContext& c, int i)
{
    const QString path = functions::filePath(c, i);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw pascal::ScriptError("Cannot open file \"" + path.toStdString() + "\". " + file.errorString().toStdString(),
                                  "EFOpenError");
    return file.readAll();
}


// The picture at the list index of argument 0; a list error outside it.
QImage listImage(const CallContext& c)
{
    const auto& list = vclSelf<vcl::TImageList>(c.instance);
    const qint64 index = functions::integer(c, 0);
    if (index < 0 || index >= list.Count())
        throw pascal::ScriptError("List index out of bounds (" + std::to_string(index) + ")", "EListError");
    return list.Image(static_cast<int>(index));
}

void registerPictureStreams(pascal::Engine& engine)
{
    if (pascal::ClassInfo* picture = scriptClass(engine, u"TPicture")) {
        picture->addMethod(u"procedure LoadFromStream(Stream: TStream)", [](CallContext& c) {
            if (!vclSelf<vcl::TPicture>(c.instance).LoadFromData(streamRest(c, 0)))
                noPicture("The stream");
            return Value();
        });
        picture->addMethod(u"procedure SaveToStream(Stream: TStream)", [](CallContext& c) {
            writePicture(c, 0, vclSelf<vcl::TPicture>(c.instance).Image(), "PNG");
            return Value();
        });
    }
    if (pascal::ClassInfo* bitmap = scriptClass(engine, u"TBitmap")) {
        bitmap->addMethod(u"procedure LoadFromStream(Stream: TStream)", [](CallContext& c) {
            if (!vclSelf<vcl::TBitmap>(c.instance).LoadFromData(streamRest(c, 0)))
                noPicture("The stream");
            return Value();
        });
        bitmap->addMethod(u"procedure SaveToStream(Stream: TStream)", [](CallContext& c) {
            writePicture(c, 0, vclSelf<vcl::TBitmap>(c.instance).Image(), "BMP");
            return Value();
        });
    }
    if (pascal::ClassInfo* canvas = scriptClass(engine, u"TCanvas"))
        canvas->addMethod(u"procedure Draw(X, Y: Integer; Graphic: TObject)", [](CallContext& c) {
            vclSelf<vcl::TCanvas>(c.instance).DrawImage(static_cast<int>(functions::integer(c, 0)),
                                                  static_cast<int>(functions::integer(c, 1)), graphicImage(c, 2));
            return Value();
        });
}

// The image list's members that take the script's pictures: a bitmap or an
// icon in, a bitmap or an icon out, and drawing on a canvas.
void registerImageListMembers(pascal::Engine& engine)
{
    pascal::ClassInfo* list = scriptClass(engine, u"TImageList");
    if (!list)
        return;
    list->addMethod(u"function Add(Image, Mask: TObject): Integer", [](CallContext& c) {
        return Value::integer(vclSelf<vcl::TImageList>(c.instance).Add(graphicImage(c, 0)));
    });
    list->addMethod(u"function AddIcon(Image: TIcon): Integer", [](CallContext& c) {
        return Value::integer(vclSelf<vcl::TImageList>(c.instance).Add(graphicImage(c, 0)));
    });
    list->addMethod(u"procedure Delete(Index: Integer)", [](CallContext& c) {
        vclSelf<vcl::TImageList>(c.instance).Delete(static_cast<int>(functions::integer(c, 0)));
        return Value();
    });
    list->addMethod(u"procedure GetBitmap(Index: Integer; Image: TBitmap)", [](CallContext& c) {
        const QImage image = listImage(c);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        vclSelf<vcl::TBitmap>(functions::objectArgument(c, 1, u"TBITMAP")).LoadFromData(png);
        return Value();
    });
    list->addMethod(u"procedure GetIcon(Index: Integer; Image: TIcon)", [](CallContext& c) {
        functions::libraryObject<ScriptImage>(c, 1, u"TICON").image = listImage(c);
        return Value();
    });
    list->addMethod(u"procedure Draw(Canvas: TCanvas; X, Y, Index: Integer)", [](CallContext& c) {
        const QImage image = vclSelf<vcl::TImageList>(c.instance).Image(static_cast<int>(functions::integer(c, 3)));
        vclSelf<vcl::TCanvas>(functions::objectArgument(c, 0, u"TCANVAS"))
            .DrawImage(static_cast<int>(functions::integer(c, 1)), static_cast<int>(functions::integer(c, 2)), image);
        return Value();
    });
}

void registerImageClass(pascal::Engine& engine, const ImageClass& kind)
{
    pascal::ClassInfo& cls = engine.addClass(kind.name, u"TGraphic");
    using I = ScriptImage;
    cls.addConstructor(u"constructor Create", [format = kind.format](CallContext& c) {
        return functions::newScriptObject(c, std::make_shared<I>(format));
    });
    cls.addMethod(u"procedure LoadFromFile(const FileName: string)", [](CallContext& c) {
        functions::self<I>(c.instance).image =
            readPicture(fileBytes(c, 0), "The file \"" + functions::filePath(c, 0).toStdString() + "\"");
        return Value();
    });
    cls.addMethod(u"procedure LoadFromStream(Stream: TStream)", [](CallContext& c) {
        functions::self<I>(c.instance).image = readPicture(streamRest(c, 0), "The stream");
        return Value();
    });
    cls.addMethod(u"procedure SaveToStream(Stream: TStream)", [](CallContext& c) {
        const I& held = functions::self<I>(c.instance);
        writePicture(c, 0, held.image, held.format);
        return Value();
    });
    cls.addMethod(u"procedure SaveToFile(const FileName: string)", [](CallContext& c) {
        const I& held = functions::self<I>(c.instance);
        const QString path = functions::filePath(c, 0);
        if (!held.image.save(path, held.format))
            throw pascal::ScriptError("Cannot create file \"" + path.toStdString() + "\"", "EFCreateError");
        return Value();
    });
    cls.addMethod(u"procedure Assign(Source: TObject)", [](CallContext& c) {
        functions::self<I>(c.instance).image = graphicImage(c, 0);
        return Value();
    });
    cls.addProperty(u"Width", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(functions::self<I>(i).image.width());
    });
    cls.addProperty(u"Height", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(functions::self<I>(i).image.height());
    });
    cls.addProperty(u"Empty", u"Boolean", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::boolean(functions::self<I>(i).image.isNull());
    });
}

void registerMetafile(pascal::Engine& engine)
{
    pascal::ClassInfo& metafile = engine.addClass(u"TMetafile", u"TGraphic");
    using M = ScriptMetafile;
    metafile.addConstructor(u"constructor Create",
                            [](CallContext& c) { return functions::newScriptObject(c, std::make_shared<M>()); });
    metafile.addMethod(u"procedure LoadFromFile(const FileName: string)", [](CallContext& c) -> Value {
        const QString path = functions::filePath(c, 0);
        if (!QFileInfo::exists(path))
            throw pascal::ScriptError("Cannot open file \"" + path.toStdString() + "\"", "EFOpenError");
        throw pascal::ScriptError(std::string(kNoMetafiles) + " (\"" + path.toStdString() + "\")", "EInvalidGraphic");
    });
    metafile.addMethod(u"procedure LoadFromStream(Stream: TStream)", [](CallContext&) -> Value {
        throw pascal::ScriptError(kNoMetafiles, "EInvalidGraphic");
    });
    for (const char16_t* side : {u"Width", u"Height"})
        metafile.addProperty(side, u"Integer",
                             [](void*, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(0); });
    metafile.addProperty(u"Empty", u"Boolean",
                         [](void*, const pascal::ClassInfo*, const std::u16string&) { return Value::boolean(true); });
}

} // namespace

QImage graphicImage(const pascal::CallContext& c, int i)
{
    const uint32_t handle = c.args[i].type == pascal::VT::Object ? static_cast<uint32_t>(c.args[i].i) : 0;
    const pascal::ClassInfo* cls = c.engine.handles().classOf(handle);
    void* instance = c.engine.handles().instance(handle);
    if (!instance || !cls)
        throw pascal::ScriptError("Object reference is nil", "EAccessViolation");
    if (cls->inheritsFrom(u"TBITMAP"))
        return vclSelf<vcl::TBitmap>(instance).Image();
    if (cls->inheritsFrom(u"TPICTURE"))
        return vclSelf<vcl::TPicture>(instance).Image();
    if (auto* held = dynamic_cast<ScriptImage*>(static_cast<rtl::TObject*>(instance)))
        return held->image;
    if (cls->inheritsFrom(u"TMETAFILE"))
        return {};
    throw pascal::ScriptError("A canvas draws a bitmap, a picture or an icon, not a " + pascal::toUtf8(cls->name),
                              "EInvalidGraphicOperation");
}

std::optional<QImage> heldPicture(void* graphic)
{
    if (auto* held = dynamic_cast<ScriptImage*>(static_cast<rtl::TObject*>(graphic)))
        return held->image;
    return std::nullopt;
}

void registerGraphicClasses(pascal::Engine& engine)
{
    if (!engine.findClass(u"TGRAPHIC"))
        engine.addClass(u"TGraphic", u"TObject");
    registerPictureStreams(engine);
    for (const ImageClass& kind : kImageClasses)
        registerImageClass(engine, kind);
    registerMetafile(engine);
    registerImageListMembers(engine);
}

} // namespace zentra
