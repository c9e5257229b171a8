#pragma once
// The host's report component: the report last loaded (which the designer
// command and scripts work on), its variables, the datasets it prints, the
// print options quick printing remembers, and the last prepared pages. The
// report actions and the script's report classes share this one instance.
#include "controls/TdbButton.h"
#include "platform/report/PreparedReport.h"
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

    // Loads a report file; the variables set before stay (they are copied across the load).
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
    void preview(QWidget* owner);
    bool printOut(QWidget* owner, bool showDialog);
    // Opens the report designer on the held report, with open and save in the
    // project's Report folder; the designed report is held when it closes.
    // Without a screen it says so on standard error.
    void design(QWidget* owner);

private:
    std::unique_ptr<report::DataSource> reportRows_;
    QHash<QString, report::DataSource*> scriptData_;
};

// Writes prepared pages for an export target (rpoPDF, rpoExcel, ...); the
// Excel target writes an .xlsx workbook.
bool exportReport(const report::PreparedReport& prepared, controls::TReportOpenIn target, const QString& path,
                  QString* error);
// The extension a target's file gets (".pdf", ".xlsx"...).
QString reportExtension(controls::TReportOpenIn target);
// The exports the preview offers.
QList<report::PreviewExport> previewExports();
// The five functions the runtime adds to report expressions.
QList<report::ReportFunction> runtimeReportFunctions();

// Spreadsheet and text documents of prepared pages: texts laid out in rows and columns.
bool exportXlsxReport(const report::PreparedReport& prepared, const QString& path, QString* error);
bool exportOdsReport(const report::PreparedReport& prepared, const QString& path, QString* error);
bool exportOdtReport(const report::PreparedReport& prepared, const QString& path, QString* error);

} // namespace zentra::actions
