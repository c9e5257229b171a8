/*
 * Reads the picture pack entry by entry and hands each entry's bytes to LoadPicture. LoadPicture
 * splits the entry name into form, control and type, finds the matching TdbImage by
 * case-insensitive names, and decodes the bytes with the decoder chosen for the type. Problems are
 * gathered as texts rather than shown, so the caller decides how to report them.
 */
#include "app/PicturePack.h"

#include "controls/ImageControls.h"
#include "forms/TAForm.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"
#include "util/FilePack.h"

#include <QImage>

namespace zentra {

namespace {

// The decoder name of a pack entry's type; null for a type that is not loaded.
const char* decoderOfType(const QString& type)
{
    if (type == QLatin1String("bmp"))
        return "BMP";
    if (type == QLatin1String("png"))
        return "PNG";
    if (type == QLatin1String("jpg") || type == QLatin1String("jpeg"))
        return "JPEG";
    if (type == QLatin1String("gif"))
        return "GIF";
    if (type == QLatin1String("tif"))
        return "TIFF";
    return nullptr;
}

} // namespace

QString LoadPicture(const QList<forms::TAForm*>& forms, const QByteArray& bytes, const QString& entryName)
{
    const QStringList parts = entryName.split(QLatin1Char('.'));
    // Example: "\x.frmMain.imgLogo.PNG" gives four parts; the first is ignored and the type
    // becomes "png". A name whose first part holds a dot has five parts and is skipped.
    if (parts.size() != 4)
        return {};
    const QString type = parts[3].toLower();
    const QString& formName = parts[1];
    const QString& controlName = parts[2];

    controls::TdbImage* target = nullptr;
    for (forms::TAForm* form : forms) {
        if (form->Name().compare(formName, Qt::CaseInsensitive) != 0)
            continue;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            // The loop does not stop at a match, so with several matching controls the last one
            // found wins, across forms of the same name too.
            auto* image = qobject_cast<controls::TdbImage*>(form->Components(i));
            if (image && image->Name().compare(controlName, Qt::CaseInsensitive) == 0)
                target = image;
        }
    }
    const char* decoder = decoderOfType(type);
    // An unknown form, control or type is not reported as a problem.
    if (!target || !decoder)
        return {};
    if (!target->Picture()->LoadFromData(bytes, decoder))
        return QStringLiteral("The picture \"%1\" cannot be read as %2.").arg(entryName, type);
    return {};
}

QStringList UnpackPictures(const QString& packFile, const QList<forms::TAForm*>& forms)
{
    QStringList problems;
    try {
        rtl::TFileStream pack(packFile.toStdU16String(), rtl::fmOpenRead);
        util::readFilePack(pack, [&](const util::FilePackEntry& entry) {
            if (!entry.hasData)
                return;
            // The backslash only prefixes the first name part, which LoadPicture ignores.
            const QString name = QLatin1Char('\\') + QString::fromStdU16String(entry.name);
            const QString problem =
                LoadPicture(forms, QByteArray(entry.data.data(), qsizetype(entry.data.size())), name);
            if (!problem.isEmpty())
                problems << problem;
        });
    } catch (const std::exception& e) {
        // The exception ends the whole pack; problems gathered from earlier entries stay ahead of
        // this one.
        problems << QStringLiteral("The picture pack %1 is damaged: %2").arg(packFile, QString::fromUtf8(e.what()));
    }
    return problems;
}

} // namespace zentra
