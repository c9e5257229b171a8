#pragma once
// The script's web functions: GET and POST, download to a file, URL
// encoding and opening an address with the desktop's default handler.
#include <QString>
#include <QStringList>

namespace scriptlib {

// The response body as text; empty after an error, which is shown in an
// error box, or raised as ScriptError when `enableException`.
QString HTTPGet(const QString& url, bool enableException = false);
// The body written to `saveToFile`; true when no error occurred and the file
// exists afterwards. Errors as HTTPGet.
bool HTTPGetFile(const QString& url, const QString& saveToFile, bool enableException = false);
// POST of the lines name=value as form fields; the response body, empty after
// an error. Errors are swallowed except the missing-TLS question.
QString HTTPPost(const QString& url, const QStringList& source);
// The text in the system's 8-bit code page; ASCII letters, digits and
// ! $ ' ( ) * - . @ _ stay, a space becomes "+", every other byte "%xx"
// in lower-case hexadecimal.
QString HTTPEncode(const QString& text);
// Hands `url` to the desktop's default handler; headless runs only write
// to standard error what would open. True when it was handed over.
bool OpenURL(const QString& url);

// The page offered when TLS support is missing.
inline constexpr const char* kTlsDownloadPage = "https://www.openssl.org/source/";

// The second step of every HTTP failure: when the error says that TLS support
// is missing, asks whether to open the page that offers it.
void offerTlsDownload(const QString& error);

} // namespace scriptlib
