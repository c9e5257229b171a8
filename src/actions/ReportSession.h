#pragma once
// The host's report component: the report last loaded (which the designer
// command and scripts work on), its variables, the datasets it prints, the
// print options quick printing remembers, and the last prepared pages. The
// report actions and the script's report classes share this one instance.
#include "controls/TdbButton.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrint.h"

#include <QHash>
#include <functional>
#include <memory>

class QWidget;

namespace sql {
class ResultSet;
}

namespace zentra::actions {

class ReportSession {
public:
    static ReportSession& instance();

    report::Report report;
    QString fileName; // full path of the loaded report; empty for a new one
    report::PrintOptions print;
    report::PreparedReport prepared;
    // Set by the script host: the engine report scripts see as parent, and
    // the project script's "frxReportBeforePrint" for every printed component.
    pascal::Engine* parentEngine = nullptr;
    std::function<void(report::ReportScript&, void* component)> beforePrint;

    // Loads a report file; the variables set before stay (they are copied
    // across the load), the pages prepared before go.
    bool load(const QString& path, QString* error);
    // An empty report, variables kept.
    void clear();
    // The rows of the dataset "Report", as the actions hand it over.
    void setReportRows(const sql::ResultSet& rows);
    void setReportRows(std::unique_ptr<report::DataSource> rows);
    // Datasets a script adds by name (not owned).
    void addDataSet(const QString& userName, report::DataSource* rows);
    void clearDataSets();
    QHash<QString, report::DataSource*> dataSets() const;

    // Prepares the loaded report; problems are shown in one message box owned
    // by `owner`. False when no page came out.
    bool prepare(QWidget* owner);
    // Prepares the loaded report straight into a target's file: each page is
    // written as soon as it is laid out and then dropped, so a long report
    // does not stay in memory (the held prepared pages are cleared). Problems
    // are shown as by prepare(); false with `error` set when the file could
    // not be written, false with `error` empty when no page came out.
    bool exportTo(QWidget* owner, controls::TReportOpenIn target, const QString& path, QString* error,
                  bool separateFiles = false);
    void preview(QWidget* owner);
    bool printOut(QWidget* owner, bool showDialog);
    // Opens the report designer on the held report, with open and save in the
    // project's Report folder; the designed report is held when it closes.
    // Without a screen it says so on standard error.
    void design(QWidget* owner);

private:
    report::PrepareOptions prepareOptions() const;
    static void showProblems(QWidget* owner, const QStringList& problems);
    std::unique_ptr<report::DataSource> reportRows_;
    QHash<QString, report::DataSource*> scriptData_;
};

// The writer of an export target's file (rpoPDF, rpoExcel, ...), null for a
// target that writes none; the Excel target writes an .xlsx workbook, the
// picture targets one picture of all pages unless `separateFiles`.
std::unique_ptr<report::PageWriter> reportWriter(controls::TReportOpenIn target, const QString& path,
                                                 bool separateFiles = false);
// Writes prepared pages for an export target.
bool exportReport(const report::PreparedReport& prepared, controls::TReportOpenIn target, const QString& path,
                  QString* error, bool separateFiles = false);
// The extension a target's file gets (".pdf", ".xlsx"...).
QString reportExtension(controls::TReportOpenIn target);
// The exports the preview offers.
QList<report::PreviewExport> previewExports();
// The five functions the runtime adds to report expressions.
QList<report::ReportFunction> runtimeReportFunctions();

// Spreadsheet and text documents of report pages: texts laid out in rows and columns.
std::unique_ptr<report::PageWriter> xlsxReportWriter(const QString& path);
std::unique_ptr<report::PageWriter> odsReportWriter(const QString& path);
std::unique_ptr<report::PageWriter> odtReportWriter(const QString& path);

} // namespace zentra::actions
