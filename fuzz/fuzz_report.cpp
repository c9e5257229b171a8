// The report reader must take any bytes without crashing: a damaged file is
// an error, what it read is written back and read again, and a readable
// report is prepared (a few pages at most) over a small dataset.
#include "platform/report/ReportData.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/ReportReader.h"
#include "platform/report/ReportWriter.h"

#include <QGuiApplication>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_report";
    static char* argv[] = {name};
    static QGuiApplication app(argc, argv);

    const report::ReadResult read =
        report::readReport(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("fuzz.fr3"));
    if (!read.usable)
        return 0;
    const report::ReadResult again = report::readReport(report::writeReport(read.report), QStringLiteral("again.fr3"));
    if (!again.usable)
        abort(); // what was written must read back
    report::TableData rows({QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("amount")},
                           {{QStringLiteral("Oslo"), QStringLiteral("A"), 1.5}, {QStringLiteral("Bergen"), QStringLiteral("B"), 2.0}});
    report::PrepareOptions options;
    options.fileName = QStringLiteral("fuzz.fr3");
    options.maxPages = 3;
    report::prepareReport(read.report, {{QStringLiteral("Report"), &rows}}, options);
    return 0;
}
