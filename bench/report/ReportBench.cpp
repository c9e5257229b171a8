// A 10,000-row list report with a group band and totals, prepared and
// exported to PDF, against writing the same rows as text lines to a PDF with
// QPdfWriter directly. Prints both times, their ratio and the memory the
// prepared pages take.
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/ReportReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

std::vector<std::vector<QVariant>> makeRows(int count)
{
    std::vector<std::vector<QVariant>> rows;
    const char* cities[] = {"Bergen", "Oslo", "Stavanger", "Tromso", "Trondheim"};
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::fromLatin1(cities[i * 5 / count]), QStringLiteral("Customer number %1").arg(i + 1),
                        double((i * 37) % 1000) + 0.25});
    return rows;
}

// The reference: the same rows as text lines, page by page, straight to QPdfWriter.
void directPdf(const std::vector<std::vector<QVariant>>& rows, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    const double pageHeight = 297 * 96 / 25.4;
    double y = 38;
    for (const auto& row : rows) {
        if (y + 20 > pageHeight - 38) {
            writer.newPage();
            y = 38;
        }
        p.drawText(QPointF(40, y + 14), row[1].toString());
        p.drawText(QPointF(440, y + 14), row[0].toString());
        p.drawText(QPointF(640, y + 14), QString::number(row[2].toDouble(), 'f', 2));
        y += 20;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const auto rows = makeRows(count);

    report::ReadResult read = report::readReportFile(QStringLiteral(ZENTRA_SOURCE_ROOT "/tests/report/reports/group_list.fr3"));
    if (!read.usable) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return 1;
    }
    // Warm the fonts up once so neither run pays for loading them.
    directPdf(makeRows(50), dir.filePath(QStringLiteral("warm.pdf")));

    QElapsedTimer timer;
    timer.start();
    directPdf(rows, dir.filePath(QStringLiteral("direct.pdf")));
    const double direct = timer.nsecsElapsed() / 1e6;

    report::TableData data({QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("amount")}, rows);
    report::PrepareOptions options;
    options.fileName = QStringLiteral("group_list.fr3");
    const QHash<QString, report::DataSource*> sources{{QStringLiteral("Report"), &data}};

    // Pages kept, then exported: what the preview and the exports of a button do.
    long before = residentKb();
    timer.restart();
    report::PreparedReport prepared = report::prepareReport(read.report, sources, options);
    const double prepareMs = timer.nsecsElapsed() / 1e6;
    const long keptKb = residentKb() - before;
    QString error;
    if (!report::exportPdf(prepared, dir.filePath(QStringLiteral("report.pdf")), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double keptMs = timer.nsecsElapsed() / 1e6;
    size_t items = 0;
    for (const auto& page : prepared.pages)
        items += page.items.size();
    const size_t pages = prepared.pages.size();
    prepared = {};

    // Pages written as they are finished and then dropped.
    before = residentKb();
    timer.restart();
    report::PdfStream stream(dir.filePath(QStringLiteral("streamed.pdf")));
    options.pageDone = [&stream](const report::PreparedPage& page) { stream.add(page); };
    report::prepareReport(read.report, sources, options);
    stream.finish(&error);
    const double streamedMs = timer.nsecsElapsed() / 1e6;
    const long streamedKb = residentKb() - before;

    std::printf("rows %d, pages %zu, items %zu\n", count, pages, items);
    std::printf("direct QPdfWriter: %.1f ms\n", direct);
    std::printf("report, pages kept: prepare %.1f ms + PDF %.1f ms = %.1f ms, ratio %.2f, memory +%ld KB\n", prepareMs,
                keptMs - prepareMs, keptMs, keptMs / direct, keptKb);
    std::printf("report, pages streamed: %.1f ms, ratio %.2f, memory +%ld KB\n", streamedMs, streamedMs / direct, streamedKb);
    std::printf("goal: ratio at most 2\n");
    return 0;
}
