#include "controls/PictureBytes.h"

namespace zentra::controls {

namespace {

struct Signature {
    QByteArrayView prefix;
    const char* format;
};

const Signature kSignatures[] = {
    {QByteArrayView("BM", 2), "BMP"},
    {QByteArrayView("\xFF\xD8\xFF", 3), "JPEG"},
    {QByteArrayView("GIF8", 4), "GIF"},
    {QByteArrayView("II*\0", 4), "TIFF"},
    {QByteArrayView("\x89PNG\r\n", 6), "PNG"},
};

} // namespace

QImage DecodePicture(const QByteArray& bytes)
{
    for (const Signature& signature : kSignatures) {
        if (!bytes.startsWith(signature.prefix))
            continue;
        QImage picture = QImage::fromData(bytes, signature.format);
        if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
            return {};
        return picture;
    }
    return {};
}

} // namespace zentra::controls
