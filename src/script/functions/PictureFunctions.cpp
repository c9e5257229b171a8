// The script's picture scaling: a picture read, scaled and written as JPEG.
#include "script/functions/FunctionFamilies.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <cmath>
#include <optional>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

// The decoder for the kinds the first bytes identify: bitmap, JPEG, GIF, PNG, TIFF.
std::optional<QByteArray> pictureFormat(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw pascal::ScriptError("Cannot open file \"" + fileName.toStdString() + "\". " + file.errorString().toStdString(),
                                  "EFOpenError");
    const QByteArray head = file.read(8);
    if (head.startsWith("BM"))
        return QByteArray("bmp");
    if (head.startsWith("\xFF\xD8"))
        return QByteArray("jpeg");
    if (head.startsWith("GIF8"))
        return QByteArray("gif");
    if (head.startsWith("\x89PNG"))
        return QByteArray("png");
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return QByteArray("tiff");
    return std::nullopt;
}

QImage readPicture(const QString& fileName, const QByteArray& format)
{
    QImage image;
    if (!image.load(fileName, format.constData()) || image.isNull())
        throw pascal::ScriptError("The file \"" + fileName.toStdString() + "\" holds no readable " + format.toStdString()
                                      + " picture",
                                  "EInvalidGraphic");
    return image;
}

// -1 for both keeps the size; -1 for one follows the picture's proportions,
// rounded to the nearest integer with halves going to the even neighbour.
QSize targetSize(const QSize& size, int newWidth, int newHeight)
{
    const double ratio = static_cast<double>(size.width()) / size.height();
    if (newWidth == -1 && newHeight == -1)
        return size;
    if (newHeight == -1)
        return {newWidth, static_cast<int>(std::nearbyint(newWidth / ratio))};
    if (newWidth == -1)
        return {static_cast<int>(std::nearbyint(newHeight * ratio)), newHeight};
    return {newWidth, newHeight};
}

bool writeScaled(const QImage& picture, const CallContext& c)
{
    const QSize size = targetSize(picture.size(), static_cast<int>(integer(c, 2)), static_cast<int>(integer(c, 3)));
    if (size.width() <= 0 || size.height() <= 0)
        throw pascal::ScriptError("Invalid picture size " + std::to_string(size.width()) + " x "
                                      + std::to_string(size.height()),
                                  "EInvalidGraphic");
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB888)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImageWriter writer(filePath(c, 1), "jpeg");
    writer.setQuality(static_cast<int>(std::clamp<qint64>(integer(c, 4), 1, 100)));
    return writer.write(scaled);
}

Value JpegResize(CallContext& c)
{
    return Value::boolean(writeScaled(readPicture(filePath(c, 0), "jpeg"), c));
}

Value PictureResizeToJpg(CallContext& c)
{
    const QString fileName = filePath(c, 0);
    const std::optional<QByteArray> format = pictureFormat(fileName);
    if (!format)
        return Value::boolean(false);
    return Value::boolean(writeScaled(readPicture(fileName, *format), c));
}

} // namespace

FunctionTable pictureFunctions()
{
    return {
        {u"function JpegResize(InJpgFile, OutJpgFile: string; NewWidth: integer = -1; NewHeight: integer = -1; "
         u"Quality: integer = 80)",
         JpegResize},
        {u"function PictureResizeToJpg(InFile, OutFile: string; NewWidth: integer = -1; NewHeight: integer = -1; "
         u"Quality: integer = 80)",
         PictureResizeToJpg},
    };
}

} // namespace zentra::functions
