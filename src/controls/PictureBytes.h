#pragma once
// Pictures kept as bytes in the database (grid cells, picture controls): the
// format is told by the first bytes, never by a file name.
#include <QByteArray>
#include <QImage>

namespace zentra::controls {

// BMP ("BM"), JPEG (FF D8 FF), GIF ("GIF8"), little-endian TIFF (49 49 2A 00)
// and PNG (89 "PNG" 0D 0A) decode; anything else, or a picture that decodes
// empty, gives a null image.
QImage DecodePicture(const QByteArray& bytes);

} // namespace zentra::controls
