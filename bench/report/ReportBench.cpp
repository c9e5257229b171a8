// A 10,000-row list report with a group band and totals, prepared and
// exported to PDF, against writing the same rows as text lines to a PDF with
// QPdfWriter directly. Prints both times, their ratio and the memory the
// prepared pages take. Each time is the best of a few runs (the processor
// time of the run, so other work on the machine counts little).
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/ReportReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// Bytes the heap holds in use now.
size_t heapInUse() { return mallinfo2().uordblks; }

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

// Processor time of this thread in milliseconds.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

constexpr int kRuns = 5;

// The least processor time `work` took over kRuns runs.
template <class Work>
double best(Work&& work)
{
    double least = 0;
    for (int i = 0; i < kRuns; ++i) {
        const double start = cpuMs();
        work();
        const double took = cpuMs() - start;
        least = i == 0 ? took : std::min(least, took);
    }
    return least;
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

    const double direct = best([&] { directPdf(rows, dir.filePath(QStringLiteral("direct.pdf"))); });

    report::TableData data({QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("amount")}, rows);
    report::PrepareOptions options;
    options.fileName = QStringLiteral("group_list.fr3");
    const QHash<QString, report::DataSource*> sources{{QStringLiteral("Report"), &data}};

    // Pages kept, then exported: what the preview and the exports of a button do.
    long keptKb = 0;
    size_t items = 0, pages = 0, keptBytes = 0;
    double prepareMs = 0;
    QString error;
    const double keptMs = best([&] {
        const long before = residentKb();
        const size_t heapBefore = heapInUse();
        const double start = cpuMs();
        report::PreparedReport prepared = report::prepareReport(read.report, sources, options);
        prepareMs = cpuMs() - start;
        keptKb = std::max(keptKb, residentKb() - before);
        keptBytes = heapInUse() - heapBefore;
        if (!report::exportPdf(prepared, dir.filePath(QStringLiteral("report.pdf")), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
        items = 0;
        for (const auto& page : prepared.pages)
            items += page.items.size();
        pages = prepared.pages.size();
    });

    // Pages written as they are finished and then dropped.
    long streamedKb = 0;
    const double streamedMs = best([&] {
        const long before = residentKb();
        report::PdfStream stream(dir.filePath(QStringLiteral("streamed.pdf")));
        report::PrepareOptions streaming = options;
        streaming.pageDone = [&stream](const report::PreparedPage& page) { stream.add(page); };
        report::prepareReport(read.report, sources, streaming);
        stream.finish(&error);
        streamedKb = std::max(streamedKb, residentKb() - before);
    });

    std::printf("rows %d, pages %zu, items %zu\n", count, pages, items);
    std::printf("direct QPdfWriter: %.1f ms\n", direct);
    std::printf("report, pages kept: %.1f ms (last prepare %.1f ms), ratio %.2f, memory +%ld KB\n", keptMs, prepareMs,
                keptMs / direct, keptKb);
    std::printf("kept pages: %.1f KB a page, %.0f bytes an item\n", keptBytes / 1024.0 / double(pages),
                double(keptBytes) / double(items));
    std::printf("report, pages streamed: %.1f ms, ratio %.2f, memory +%ld KB\n", streamedMs, streamedMs / direct, streamedKb);
    std::printf("goal: ratio at most 2\n");
    return 0;
}
