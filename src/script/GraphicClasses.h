#pragma once
// Pictures in and out of streams (TPicture, TBitmap); TIcon, TJPEGImage and
// TPngImage for pictures kept in their file kind; TMetafile, which explains
// that Windows metafiles cannot be shown; Canvas.Draw for any of them; and
// the image list's members that take them. After the component model is
// published.
namespace pascal {
class Engine;
}

namespace zentra {

void registerGraphicClasses(pascal::Engine& engine);

} // namespace zentra
