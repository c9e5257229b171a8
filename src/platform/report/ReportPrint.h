#pragma once
// Printing a prepared report through the system's printers.
#include "platform/report/PreparedReport.h"

#include <QString>

class QPrinter;
class QWidget;

namespace report {

struct PrintOptions {
    QString printer; // empty: the default printer
    int copies = 1;
    bool showDialog = true;
};

// Prints every page, each scaled to the printer's page. With `showDialog` the
// print dialog comes first (and a cancel prints nothing). False with `error`
// set when nothing was printed.
bool printReport(const PreparedReport& report, PrintOptions& options, QWidget* parent, QString* error = nullptr);
void printPages(const PreparedReport& report, QPrinter& printer, int fromPage = 1, int toPage = 0);

} // namespace report
