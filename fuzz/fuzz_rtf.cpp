// The RTF reader must take any bytes without crashing: what it read is
// written, and that reads back to a document that writes the same bytes.
#include "platform/document/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name};
    static QGuiApplication app(argc, argv);

    QTextDocument first;
    document::readRtf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), first);
    const QByteArray written = document::writeRtf(first);
    QTextDocument second;
    if (!document::readRtf(written, second) || document::writeRtf(second) != written)
        std::abort();
    return 0;
}
