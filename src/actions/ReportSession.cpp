#include "actions/ReportSession.h"

#include "lang/uLang.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportReader.h"
#include "platform/vcl/Dialogs.h"
#include "sql/ResultSet.h"

#include <iostream>

namespace zentra::actions {

using namespace controls;

ReportSession& ReportSession::instance()
{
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
    const QList<report::Variable> kept = report.variables;
    report = std::move(read.report);
    for (const report::Variable& v : kept)
        report.setVariable(v.name, v.value);
    fileName = path;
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
    QStringList fields;
    for (int c = 0; c < rows.columnCount(); ++c)
        fields << rows.columnName(c);
    // The rows are copied so that groups can step back to a row already printed.
    sql::ResultSet copy = rows;
    std::vector<std::vector<QVariant>> values;
    values.reserve(size_t(copy.rowCount()));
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

void ReportSession::addDataSet(const QString& userName, report::DataSource* rows) { scriptData_.insert(userName, rows); }

void ReportSession::clearDataSets() { scriptData_.clear(); }

QHash<QString, report::DataSource*> ReportSession::dataSets() const
{
    QHash<QString, report::DataSource*> all = scriptData_;
    if (reportRows_ && !all.contains(QStringLiteral("Report")))
        all.insert(QStringLiteral("Report"), reportRows_.get());
    return all;
}

bool ReportSession::prepare(QWidget* owner)
{
    report::PrepareOptions options;
    options.fileName = fileName.section(QLatin1Char('/'), -1);
    options.parentEngine = parentEngine;
    options.functions = runtimeReportFunctions();
    options.beforePrint = beforePrint;
    prepared = report::prepareReport(report, dataSets(), options);
    if (!prepared.errors.isEmpty())
        vcl::messageBox(owner, prepared.errors.join(QLatin1Char('\n')), Lang().Error, vcl::MsgButtons::Ok, vcl::MsgIcon::Error);
    return !prepared.pages.empty();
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

bool exportReport(const report::PreparedReport& prepared, TReportOpenIn target, const QString& path, QString* error)
{
    switch (target) {
    case rpoExcel: return exportXlsxReport(prepared, path, error);
    case rpoWord: return report::exportRtf(prepared, path, error);
    case rpoPDF: return report::exportPdf(prepared, path, error);
    case rpoHTML: return report::exportHtml(prepared, path, error);
    case rpoODT: return exportOdtReport(prepared, path, error);
    case rpoODS: return exportOdsReport(prepared, path, error);
    case rpoJPEG: return report::exportImages(prepared, path, "JPEG", false, 150, error);
    case rpoTIFF: return report::exportImages(prepared, path, "TIFF", false, 150, error);
    default:
        if (error)
            *error = QStringLiteral("This target writes no file.");
        return false;
    }
}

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
