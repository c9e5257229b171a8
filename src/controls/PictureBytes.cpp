#include "controls/PictureBytes.h"

#include <QBuffer>
#include <QFileInfo>

namespace zentra::controls {

PictureFormat PictureFormatOf(const QByteArray& bytes)
{
    if (bytes.startsWith("BM"))
        return PictureFormat::Bitmap;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (bytes.startsWith("GIF8"))
        return PictureFormat::Gif;
    if (bytes.startsWith(QByteArray("II*\0", 4)))
        return PictureFormat::Tiff;
    if (bytes.startsWith("\x89PNG\r\n"))
        return PictureFormat::Png;
    return PictureFormat::None;
}

PictureFormat PictureFormatOfFileName(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return PictureFormat::Bitmap;
    if (extension == QLatin1String("png"))
        return PictureFormat::Png;
    if (extension == QLatin1String("gif"))
        return PictureFormat::Gif;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return PictureFormat::Jpeg;
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        return PictureFormat::Tiff;
    return PictureFormat::None;
}

const char* PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bitmap:
        return "BMP";
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Tiff:
        return "TIFF";
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::None:
        break;
    }
    return "";
}

QImage DecodePicture(const QByteArray& bytes)
{
    const PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::None)
        return {};
    QImage image = QImage::fromData(bytes, PictureFormatName(format));
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return {};
    return image;
}

QByteArray EncodePicture(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace zentra::controls
