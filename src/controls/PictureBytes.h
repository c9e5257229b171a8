#pragma once
// Pictures kept as bytes (a BLOB value, a file's content): the format is
// taken from the first bytes, never from a name, so that icons, sounds and
// any other data in a picture column show nothing instead of failing.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace zentra::controls {

enum class PictureFormat { None, Bitmap, Jpeg, Gif, Tiff, Png };

// "BM" bitmap, FF D8 FF JPEG, "GIF8" GIF, 49 49 2A 00 TIFF (little-endian),
// 89 "PNG" 0D 0A PNG; anything else None.
PictureFormat PictureFormatOf(const QByteArray& bytes);
// By the file name's extension (".bmp", ".png", ".gif", ".jpg"/".jpeg",
// ".tif"/".tiff", any letter case); None for any other.
PictureFormat PictureFormatOfFileName(const QString& fileName);
// The image reader's name of the format ("BMP", "JPEG", ...), empty for None.
const char* PictureFormatName(PictureFormat format);

// The picture the bytes hold; a null image for an unknown format, damaged
// data or a picture that decodes empty.
QImage DecodePicture(const QByteArray& bytes);
// The picture written in the image writer's format ("PNG", "BMP", ...).
QByteArray EncodePicture(const QImage& image, const char* format);

} // namespace zentra::controls
