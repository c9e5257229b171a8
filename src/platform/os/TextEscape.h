#pragma once
// Any UTF-16 text (lone surrogates and control characters included) as plain
// printable ASCII and back. The key store and the keyring hold text this way,
// so values that are not valid Unicode (a scrambled password) survive intact.
#include <QString>

namespace os {

// Printable ASCII other than '\\', ' ', '[', ']', '=', ';' and '"' stays as it
// is; every other code unit becomes "\uXXXX" (four hex digits).
QString escapeText(const QString& text);
// The inverse; a malformed escape is taken literally.
QString unescapeText(const QString& text);

} // namespace os
