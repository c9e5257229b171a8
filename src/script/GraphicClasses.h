#pragma once
// Pictures in and out of streams (TPicture, TBitmap); TIcon, TJPEGImage and
// TPngImage for pictures kept in their file kind; TMetafile, which explains
// that Windows metafiles cannot be shown; Canvas.Draw for any of them; and
// the image list's members that take them. After the component model is
// published.
#include <QImage>

#include <optional>

namespace pascal {
class Engine;
struct CallContext;
}

namespace zentra {

void registerGraphicClasses(pascal::Engine& engine);

// The picture a TIcon, TJPEGImage or TPngImage holds, given the instance of
// a script object of a TGraphic class; none for the other graphic classes.
std::optional<QImage> heldPicture(void* graphic);

// The picture argument i of a drawing call holds: a bitmap, a picture, an
// icon, a JPEG or PNG image; empty for a metafile. A script error for nil
// or another class.
QImage graphicImage(const pascal::CallContext& c, int i);

} // namespace zentra
