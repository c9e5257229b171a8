/*
 * Keeps one shared session holding the report, its file name, the rows of the dataset "Report",
 * other named data sets, print settings and the last prepared pages. Loading or clearing replaces
 * the report but keeps its variables. Preparing lays out pages from the report and every data set,
 * and preview and printing then use those pages. Exports instead prepare again and hand each page
 * to a file writer as it is done. The free functions map each target to its extension, its writer
 * and its preview export entry.
 */
#include "actions/ReportSession.h"

#include "lang/uLang.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportReader.h"
#include "platform/vcl/Dialogs.h"
#include "sql/ResultSet.h"

#include <iostream>

namespace zentra::actions {

using namespace controls;

namespace {

// The target's writer, or null with `error` saying the target writes no file.
std::unique_ptr<report::PageWriter> fileWriter(TReportOpenIn target, const QString& path, bool separateFiles, QString* error)
{
    // Targets without a writer, such as preview or print, give null.
    std::unique_ptr<report::PageWriter> writer = reportWriter(target, path, separateFiles);
    if (!writer && error)
        *error = QStringLiteral("This target writes no file.");
    return writer;
}

} // namespace

ReportSession& ReportSession::instance()
{
    // A function-local static, created on first use and shared by every caller.
    static ReportSession session;
    return session;
}

bool ReportSession::load(const QString& path, QString* error)
{
    report::ReadResult read = report::readReportFile(path);
    if (!read.usable) {
        if (error)
            *error = read.error;
        return false;
    }
    // Variables already in the session survive the load and are set again on the newly read
    // report.
    const QList<report::Variable> kept = report.variables;
    report = std::move(read.report);
    prepared = {}; // the pages of the report loaded before
    for (const report::Variable& v : kept)
        report.setVariable(v.name, v.value);
    fileName = path;
    // A usable read can still carry an error, listed first, and warnings. These come back through
    // error while the result stays true.
    QStringList problems = read.warnings;
    if (!read.error.isEmpty())
        problems.prepend(read.error);
    if (error)
        *error = problems.join(QLatin1Char('\n'));
    return true;
}

void ReportSession::clear()
{
    const QList<report::Variable> kept = report.variables;
    report = report::Report();
    report.variables = kept;
    fileName.clear();
    prepared = {};
}

void ReportSession::setReportRows(const sql::ResultSet& rows)
{
    // Field names come from the result's columns, and the TableData gets its own copy of every
    // value.
    QStringList fields;
    for (int c = 0; c < rows.columnCount(); ++c)
        fields << rows.columnName(c);
    // The rows are copied so that groups can step back to a row already printed.
    sql::ResultSet copy = rows;
    std::vector<std::vector<QVariant>> values;
    values.reserve(size_t(copy.rowCount()));
    // Reading stops when first() or next() returns false or eof is reached, so an empty result
    // gives a table with fields and no rows.
    for (bool more = copy.first(); more && !copy.eof(); more = copy.next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(fields.size()));
        for (int c = 0; c < copy.columnCount(); ++c)
            row.push_back(copy.value(c));
        values.push_back(std::move(row));
    }
    setReportRows(std::make_unique<report::TableData>(fields, std::move(values)));
}

void ReportSession::setReportRows(std::unique_ptr<report::DataSource> rows) { reportRows_ = std::move(rows); }

// Only the pointer is stored; clearDataSets drops the pointers without deleting anything.
void ReportSession::addDataSet(const QString& userName, report::DataSource* rows) { scriptData_.insert(userName, rows); }

void ReportSession::clearDataSets() { scriptData_.clear(); }

QHash<QString, report::DataSource*> ReportSession::dataSets() const
{
    QHash<QString, report::DataSource*> all = scriptData_;
    // Data sets added by name win: a script data set called "Report" hides the session's own rows.
    if (reportRows_ && !all.contains(QStringLiteral("Report")))
        all.insert(QStringLiteral("Report"), reportRows_.get());
    return all;
}

report::PrepareOptions ReportSession::prepareOptions() const
{
    report::PrepareOptions options;
    // Only the part after the last slash is passed, e.g. "/p/Report/sales" gives "sales".
    options.fileName = fileName.section(QLatin1Char('/'), -1);
    options.parentEngine = parentEngine;
    options.functions = runtimeReportFunctions();
    options.beforePrint = beforePrint;
    return options;
}

bool ReportSession::prepare(QWidget* owner)
{
    prepared = report::prepareReport(report, dataSets(), prepareOptions());
    showProblems(owner, prepared.errors);
    // Problems are shown even when pages were made. The result is true only when at least one page
    // exists.
    return !prepared.pages.empty();
}

bool ReportSession::exportTo(QWidget* owner, TReportOpenIn target, const QString& path, QString* error, bool separateFiles)
{
    // Earlier pages are dropped. The pages made here go to the writer through pageDone and are not
    // stored in prepared.
    prepared = {};
    const std::unique_ptr<report::PageWriter> writer = fileWriter(target, path, separateFiles, error);
    if (!writer)
        return false;
    report::PrepareOptions options = prepareOptions();
    options.pageDone = [&writer](const report::PreparedPage& page) { writer->add(page); };
    const report::PreparedReport streamed = report::prepareReport(report, dataSets(), options);
    showProblems(owner, streamed.errors);
    // With no pages, error is cleared, so callers such as sendReport show no message for an empty
    // report.
    if (streamed.pages.empty()) {
        if (error)
            error->clear();
        return false;
    }
    return writer->finish(error);
}

void ReportSession::showProblems(QWidget* owner, const QStringList& problems)
{
    if (!problems.isEmpty())
        vcl::messageBox(owner, problems.join(QLatin1Char('\n')), Lang().Error, vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
}

void ReportSession::preview(QWidget* owner)
{
    if (vcl::isHeadless()) {
        std::cerr << "Report prepared: " << prepared.pages.size() << " pages (no preview without a screen)" << std::endl;
        return;
    }
    report::ReportPreview window(prepared, print, previewExports(), owner);
    window.exec();
}

bool ReportSession::printOut(QWidget* owner, bool showDialog)
{
    if (vcl::isHeadless())
        return false;
    report::PrintOptions options = print;
    // A copy of the session's print options is used, so the showDialog set here leaves the stored
    // options unchanged.
    options.showDialog = showDialog;
    QString error;
    const bool printed = report::printReport(prepared, options, owner, &error);
    if (!printed && !error.isEmpty())
        vcl::messageBox(owner, error, Lang().Error, vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    return printed;
}

QString reportExtension(TReportOpenIn target)
{
    switch (target) {
    case rpoExcel: return QStringLiteral(".xlsx");
    case rpoWord: return QStringLiteral(".rtf");
    case rpoPDF: return QStringLiteral(".pdf");
    case rpoHTML: return QStringLiteral(".html");
    case rpoODT: return QStringLiteral(".odt");
    case rpoODS: return QStringLiteral(".ods");
    case rpoJPEG: return QStringLiteral(".jpg");
    case rpoTIFF: return QStringLiteral(".tiff");
    default: return {};
    }
}

// Each file target has a writer: xlsxReportWriter, odsReportWriter and odtReportWriter for the
// office formats, and report platform streams for the rest. Any other target gives null.
std::unique_ptr<report::PageWriter> reportWriter(TReportOpenIn target, const QString& path, bool separateFiles)
{
    switch (target) {
    case rpoExcel: return xlsxReportWriter(path);
    case rpoWord: return std::make_unique<report::RtfStream>(path);
    case rpoPDF: return std::make_unique<report::PdfStream>(path);
    case rpoHTML: return std::make_unique<report::HtmlStream>(path);
    case rpoODT: return odtReportWriter(path);
    case rpoODS: return odsReportWriter(path);
    case rpoJPEG: return std::make_unique<report::ImageStream>(path, "JPEG", separateFiles);
    case rpoTIFF: return std::make_unique<report::ImageStream>(path, "TIFF", separateFiles);
    default: return nullptr;
    }
}

// Unlike exportTo, this writes pages that are already prepared, in one pass through writeAll.
bool exportReport(const report::PreparedReport& prepared, TReportOpenIn target, const QString& path, QString* error,
                  bool separateFiles)
{
    const std::unique_ptr<report::PageWriter> writer = fileWriter(target, path, separateFiles, error);
    return writer && writer->writeAll(prepared, error);
}

// Builds eight entries, one per file target. Each callable exports a prepared report through
// exportReport to the path its caller chooses.
QList<report::PreviewExport> previewExports()
{
    struct Entry {
        TReportOpenIn target;
        const char* text;
        const char* filter;
    };
    const Entry entries[] = {
        {rpoPDF, "PDF file", "PDF (*.pdf)"},           {rpoExcel, "Excel workbook", "Excel (*.xlsx)"},
        {rpoWord, "RTF document", "RTF (*.rtf)"},      {rpoHTML, "HTML page", "HTML (*.html)"},
        {rpoODT, "OpenDocument text", "ODT (*.odt)"},  {rpoODS, "OpenDocument spreadsheet", "ODS (*.ods)"},
        {rpoJPEG, "JPEG picture", "JPEG (*.jpg)"},     {rpoTIFF, "TIFF picture", "TIFF (*.tiff)"},
    };
    QList<report::PreviewExport> exports;
    for (const Entry& e : entries)
        exports.append({QString::fromLatin1(e.text), QString::fromLatin1(e.filter),
                        [target = e.target](const report::PreparedReport& r, const QString& path, QString* error) {
                            return exportReport(r, target, path, error);
                        }});
    return exports;
}

} // namespace zentra::actions
