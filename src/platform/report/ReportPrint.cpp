/*
 * Sends a prepared report's pages to a QPrinter. printReport sets up the printer from the options,
 * optionally through the print dialog, and then calls printPages with the chosen range. printPages
 * gives each page its own paper size and scales its drawing to fit that paper.
 */
#include "platform/report/ReportPrint.h"
#include "platform/report/ReportPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

void printPages(const PreparedReport& report, QPrinter& printer, int fromPage, int toPage)
{
    // Page numbers start at 1. A toPage of 0 or less means the last page, and a larger toPage is
    // cut to the page count.
    const int last = toPage <= 0 ? int(report.pages.size()) : std::min(toPage, int(report.pages.size()));
    QPainter painter;
    bool started = false;
    for (int i = std::max(1, fromPage); i <= last; ++i) {
        const PreparedPage& page = report.pages[size_t(i - 1)];
        // The paper size is set from the page itself, converting report pixels to millimetres. A
        // report with mixed page sizes prints each page on matching paper.
        const QPageSize size(QSizeF(page.size.width() / kPixelsPerMm, page.size.height() / kPixelsPerMm), QPageSize::Millimeter);
        printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // The layout is set before begin or newPage so that it applies to the page being started.
        // If begin fails, nothing is printed and nothing is reported.
        if (!started) {
            if (!painter.begin(&printer))
                return;
            started = true;
        } else {
            printer.newPage();
        }
        const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
        // The smaller of the two ratios keeps the page's aspect ratio and fits it whole on the
        // paper.
        const double scale = std::min(paper.width() / page.size.width(), paper.height() / page.size.height());
        painter.save();
        painter.scale(scale, scale);
        drawPage(painter, page);
        painter.restore();
    }
    if (started)
        painter.end();
}

bool printReport(const PreparedReport& report, PrintOptions& options, QWidget* parent, QString* error)
{
    if (report.pages.empty()) {
        if (error)
            *error = QStringLiteral("The report has no pages to print.");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!options.printer.isEmpty())
        printer.setPrinterName(options.printer);
    // A copy count below 1 is raised to 1.
    printer.setCopyCount(std::max(1, options.copies));
    printer.setFromTo(1, int(report.pages.size()));
    if (options.showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, int(report.pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("No printer is available.");
        return false;
    }
    // The choice made in the dialog is remembered for quick printing.
    options.printer = printer.printerName();
    options.copies = printer.copyCount();
    // A from page of 0 is taken as page 1. A to page of 0 lets printPages run to the last page.
    printPages(report, printer, printer.fromPage() ? printer.fromPage() : 1, printer.toPage());
    return true;
}

} // namespace report
