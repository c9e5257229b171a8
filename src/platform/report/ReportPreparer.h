#pragma once
// Preparing a report: the bands of each page printed over the rows of their
// datasets into pages, with expressions evaluated by the report's script
// engine, aggregates, groups, stretching, keep-together and page breaks, and
// a second pass when a text shows the total page count.
#include "platform/pascal/Registry.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportData.h"

#include <QDateTime>
#include <QHash>
#include <functional>

namespace pascal {
class Engine;
}

namespace report {

class ReportScript;

struct ReportFunction {
    QString declaration; // "function ToWords(value: real; ...): string"
    QString category, description;
    pascal::CallHandler handler;
};

struct PrepareOptions {
    QString fileName;                      // names the report in messages
    pascal::Engine* parentEngine = nullptr; // functions and constants the report's script sees
    QList<ReportFunction> functions;       // added to the report's expression language
    // Called for every band and object about to be printed, with its script object.
    std::function<void(ReportScript& script, void* component)> beforePrint;
    // A report that runs past this many pages stops there with an error
    // (a data band printing a billion empty rows must not hang the program).
    int maxPages = 100000;
    // Called with each page as soon as it is complete. With it set, the
    // prepared report keeps only the pages' sizes: a long report is written
    // page by page without holding every page in memory.
    std::function<void(const PreparedPage& page)> pageDone;
};

// `data` maps dataset user names ("Report") to their rows; the rows are read
// from the first and may be read again.
PreparedReport prepareReport(const Report& report, const QHash<QString, DataSource*>& data,
                             const PrepareOptions& options = {});

// A value as a memo shows it with a display format.
QString formatValue(const pascal::Value& value, const DisplayFormat& format);

} // namespace report
