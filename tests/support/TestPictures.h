#pragma once
// Pictures a test makes in memory.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace testsupport {

// A width x height picture of one colour, encoded by Qt in `format`
// ("PNG", "JPEG", "BMP", ...).
inline QByteArray encodedPicture(int width, int height, const QColor& color, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace testsupport
