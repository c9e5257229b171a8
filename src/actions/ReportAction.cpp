// The two report actions: the rows of the dataset "Report" from the button's
// SQL (adbReport) or from a SELECT built from its columns and the form's
// filter controls (adbReportNoSQL), the report file from the project's
// Report folder, and the report sent to the button's target.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "actions/ReportSession.h"
#include "actions/SqlPlaceholders.h"
#include "app/state/AppState.h"
#include "app/state/ProjectFiles.h"
#include "controls/DateControls.h"
#include "controls/GridControls.h"
#include "controls/GridQuery.h"
#include "platform/grid/DataGrid.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMemo.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "platform/rtl/DateFormat.h"
#include "platform/vcl/Dialogs.h"
#include "sql/dbSQL.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryFile>
#include <QUrl>
#include <iostream>

namespace zentra::actions {

using namespace controls;

namespace {

// One filter control's report variable: the control's name and the text it shows.
struct FilterValue {
    QString name, value;
};

// Gives the widget of the button's form, or null when the button has no form. Dialogs and messages
// use it as their owner.
QWidget* widgetOf(TdbButton* button)
{
    forms::TAForm* form = formOf(button);
    return form ? form->Widget() : nullptr;
}

// Saves the form's record first through its save button, so the report sees it.
void saveRecordFirst(ActionHost& host, TdbButton* button, bool sameTableOnly)
{
    forms::TAForm* form = formOf(button);
    // Nothing is saved when the form can't be found or is the main form.
    if (!form || form == host.mainForm())
        return;
    // Only the first save button that matches is clicked. With sameTableOnly, its general table
    // must equal the report button's, compared without case.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* save = dynamic_cast<TdbButton*>(form->Components(i));
        if (!save || save->dbActionType() != adbSaveRecord)
            continue;
        if (sameTableOnly && save->dbGeneralTable().compare(button->dbGeneralTable(), Qt::CaseInsensitive) != 0)
            continue;
        // The save keeps the form open and keeps the record id. After the click, the saved id goes
        // to the report button and the form is refilled from that record.
        save->SetdbDoCloseForm(false);
        save->SetdbDontResetID(true);
        host.OnButtonClick(save);
        button->SetdbGeneralTableId(save->dbGeneralTableId());
        host.FillForm2(save->dbGeneralTableId(), form, save->dbGeneralTable());
        return;
    }
}

// Splits the button's comma-separated list of control names, trims each name, and skips empty
// names and names that no component on the form has.
QList<vcl::TComponent*> filterControls(TdbButton* button)
{
    QList<vcl::TComponent*> controls;
    for (const QString& name : button->dbListControls().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (vcl::TComponent* c = componentNamed(formOf(button), name.trimmed()))
            controls << c;
    return controls;
}

// What a filter control shows, as its report variable carries it.
std::optional<QString> displayValue(vcl::TComponent* c)
{
    // Each known control kind gives a text. Any other component gives no value, and runReport then
    // sets no variable for it.
    if (auto* edit = dynamic_cast<TdbEdit*>(c))
        return edit->Text();
    if (auto* memo = dynamic_cast<TdbMemo*>(c))
        return memo->Text().replace(QLatin1Char('\r'), QLatin1Char(' ')).remove(QLatin1Char('\n'));
    if (auto* counter = dynamic_cast<TdbEditCount*>(c))
        return counter->Text();
    if (auto* box = dynamic_cast<TdbCheckBox*>(c))
        return box->State() == vcl::cbGrayed ? QString() : box->Checked() ? Lang().Yes : Lang().No;
    if (auto* combo = dynamic_cast<TdbComboBox*>(c))
        return combo->Text();
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(c)) {
        // An unchecked picker gives an empty text. Otherwise a time picker gives the time, a
        // month-year picker the month name and year, and any other picker the date.
        if (!picker->Checked())
            return QString();
        if (picker->Kind() == vcl::dtkTime)
            return QString::fromStdU16String(rtl::TimeToStr(picker->DateTime()));
        if (picker->dbKind() == QLatin1String("dtkMonthYear"))
            return QString::fromStdU16String(rtl::FormatDateTime(u"mmmm, yyyy", picker->DateTime()));
        return QString::fromStdU16String(rtl::DateToStr(picker->DateTime()));
    }
    if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(c))
        return QString::fromStdU16String(rtl::DateToStr(calendar->Date()));
    return std::nullopt;
}

// The SELECT of a report without SQL: the button's columns, joins, the
// conditions of its filled filter controls, parent record, filter and order.
QString reportSelect(TdbButton* button, const QList<vcl::TComponent*>& filters)
{
    // The query builder gets the button's table, field list, filter and sort settings, together
    // with the filter controls.
    GridQuerySettings settings;
    settings.generalTable = button->dbGeneralTable();
    settings.listFields = button->dbListFields();
    settings.filter = button->dbFilter();
    settings.sortField = button->dbSortField();
    settings.sortAsc = button->dbSortAsc();
    settings.customOrderBy = button->dbCustomOrderBy();
    QString sql = BuildGridQuery(settings, filters, widgetOf(button)).sql;
    // The record the button was handed restricts the report to it.
    if (button->dbGeneralTableId() != -1 && button->dbGeneralTable() == button->dbParentTable() && !sql.isEmpty()) {
        const QString q = appState().quoteChar;
        const QString condition = q + button->dbParentTable() + q + QStringLiteral(".id = ") + QString::number(button->dbGeneralTableId());
        // The condition goes before ORDER BY, joined with AND when the part before it already has
        // a WHERE. For example, "SELECT * FROM t ORDER BY n" with parent table t, id 7 and quote
        // character '"' becomes "SELECT * FROM t WHERE "t".id = 7 ORDER BY n".
        const qsizetype order = sql.indexOf(QLatin1String(" ORDER BY "));
        const qsizetype at = order < 0 ? sql.size() : order;
        sql.insert(at, (sql.left(at).contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition);
    }
    return sql;
}

// The " Components" category, then one variable per filter control holding
// its value as a quoted text (quotes doubled).
void setFilterVariables(report::Report& rep, const QList<FilterValue>& variables)
{
    // The category is set first as an empty text. A value O'Neil is then stored as 'O''Neil'.
    rep.setVariable(QStringLiteral(" Components"), QString());
    for (const FilterValue& v : variables)
        rep.setVariable(v.name, QLatin1Char('\'') + QString(v.value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
}

QString temporaryExportPath(TReportOpenIn target)
{
    // The name is reserved with its extension, so no empty placeholder is
    // left beside the export.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/reportXXXXXX") + reportExtension(target));
    // Auto-removal is off so the file stays after the QTemporaryFile object goes out of scope. An
    // empty path means the file could not be created, and the caller stops.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

// The export opens in the desktop's program for its type; headless runs say where it went.
void openResult(const QString& path)
{
    // When the desktop can't open the file, its path also goes to standard error.
    if (vcl::isHeadless() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        std::cerr << "Report written: " << path.toStdString() << std::endl;
}

// Sends the loaded report to the button's target. Preview and print prepare pages first, the
// designer opens directly, and every other target is exported to a file.
void sendReport(TdbButton* button, bool noSql, const report::PrintOptions& remembered)
{
    ReportSession& session = ReportSession::instance();
    QWidget* owner = widgetOf(button);
    const TReportOpenIn target = button->dbReportOpenIn();
    switch (target) {
    case rpoPreview:
        session.prepared = {};
        if (session.prepare(owner))
            session.preview(owner);
        return;
    case rpoPrint: {
        // A report with SQL prints even when no page was prepared, using the session's own dialog
        // choice. A report without SQL prints only prepared pages and always shows the print
        // dialog.
        const bool prepared = session.prepare(owner);
        if (prepared || !noSql)
            session.printOut(owner, noSql ? true : session.print.showDialog);
        return;
    }
    case rpoPrintQuick:
        if (!session.prepare(owner))
            return;
        // Quick printing puts back the printer and copies remembered in runReport when they were
        // set, and never shows the dialog.
        if (!remembered.printer.isEmpty())
            session.print.printer = remembered.printer;
        if (remembered.copies > 1)
            session.print.copies = remembered.copies;
        session.printOut(owner, false);
        return;
    case rpoDesigner:
        session.design(owner);
        return;
    default:
        break;
    }
    QString path;
    if (target == rpoJPEG || target == rpoTIFF) {
        // The picture exports let the user choose the file.
        path = vcl::isHeadless() ? temporaryExportPath(target) : QString();
        if (path.isEmpty()) {
            for (const report::PreviewExport& e : previewExports())
                if (e.filter.contains(reportExtension(target).mid(1), Qt::CaseInsensitive))
                    path = QFileDialog::getSaveFileName(owner, e.text, QString(), e.filter);
        }
    } else {
        // The other file targets write to a new temporary file, which is opened afterwards.
        path = temporaryExportPath(target);
    }
    if (path.isEmpty())
        return;
    // The pages go to the file as they are laid out, not kept.
    QString error;
    // An empty error after a failed export means no page was produced, so only a non-empty error
    // is shown.
    if (!session.exportTo(owner, target, path, &error)) {
        if (!error.isEmpty())
            showActionMessage(button, error, Lang().Error, vcl::MsgIcon::Error);
        return;
    }
    // Picture exports are not opened afterwards.
    if (target != rpoJPEG && target != rpoTIFF)
        openResult(path);
}

} // namespace

// Runs both report actions: it loads the rows, then either opens a new report in the designer or
// loads the report file and sends it. It returns false only when the rows could not be had; a
// missing or broken report file still returns true after its message.
bool runReport(ActionHost& host, TdbButton* button)
{
    ReportSession& session = ReportSession::instance();
    // What quick printing puts back: the printer and copies set before the click.
    report::PrintOptions remembered;
    // A printer that is empty or named "Default" counts as unset, and one copy counts as no copy
    // count (0). Quick printing therefore only overrides values that were changed.
    if (!session.print.printer.isEmpty() && session.print.printer != QLatin1String("Default"))
        remembered.printer = session.print.printer;
    remembered.copies = session.print.copies != 1 ? session.print.copies : 0;

    const bool noSql = button->dbActionType() == adbReportNoSQL;
    // A report without SQL saves only through a save button of the same table.
    saveRecordFirst(host, button, noSql);
    forms::TAForm* form = formOf(button);
    QWidget* owner = widgetOf(button);
    QList<FilterValue> variables;

    if (!noSql) {
        if (vcl::TComponent* result = componentNamed(form, button->dbResultControl())) {
            // When the result control is a query grid, it must have rows and a selected item. That
            // item's id is handed to the button before its SQL is filled.
            if (TdbStringGridEx* grid = asQueryGrid(result)) {
                if (grid->Grid()->rowCount() == 0) {
                    showActionMessage(button, Lang().Please_select_record_in_grid, Lang().Info);
                    return false;
                }
                if (grid->dbItemID() == -1) {
                    showActionMessage(button, Lang().Please_select_record_in_grid, Lang().Error);
                    return false;
                }
                button->SetdbGeneralTableId(grid->dbItemID());
            }
        }
        const FilledSql filled = fillButtonSql(button);
        if (!filled.ok()) {
            showActionMessage(button, filled.refusal, Lang().Error, vcl::MsgIcon::Error);
            return false;
        }
        // If the SQL is blank after filling, no query is opened, and the rows already in the
        // session stay the report's data.
        if (!filled.sql.trimmed().isEmpty()) {
            sql::FreeReportData();
            if (!sql::OpenReportQuery(filled.sql, owner, button))
                return false;
            session.setReportRows(*sql::ReportData());
        }
    } else {
        const QList<vcl::TComponent*> filters = filterControls(button);
        const QString select = reportSelect(button, filters);
        button->SetdbGetSqlStatement(select);
        // Filter values are collected before the query runs, but they become variables only after
        // the report is cleared or loaded.
        for (vcl::TComponent* c : filters)
            if (const auto value = displayValue(c))
                variables.append({c->Name(), *value});
        sql::FreeReportData();
        if (!sql::OpenReportQuery(select, owner, button))
            return false;
        session.setReportRows(*sql::ReportData());
    }

    const QString reportFile = button->dbReportFile().trimmed();
    if (reportFile.isEmpty()) {
        // A new report in the designer, over the dataset "Report" and the filter values.
        session.clear();
        if (noSql)
            setFilterVariables(session.report, variables);
        // The data set is registered under the user name "Report", the same name dataSets() gives
        // the session's own rows.
        session.report.dataSets.append({QStringLiteral("frxDBDataset"), QStringLiteral("Report")});
        session.design(owner);
        return true;
    }
    // The file is looked up under the project's Report folder, with backslashes turned into
    // slashes, e.g. "Sales\Month" becomes "Report/Sales/Month".
    const QString path = projectFile(QStringLiteral("Report/") + QString(reportFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!QFile::exists(path)) {
        showActionMessage(button, Lang().Report_file_not_found + QStringLiteral(":\r") + path, Lang().Error);
        return true;
    }
    QString problems;
    // A failed load shows its problems and stops. A successful load may still return warnings,
    // which are shown in a warning box before the report is sent.
    if (!session.load(path, &problems)) {
        showActionMessage(button, problems, Lang().Error, vcl::MsgIcon::Error);
        return true;
    }
    if (!problems.isEmpty())
        vcl::messageBox(owner, problems, Lang().Error, vcl::MsgButtons::Ok, vcl::MsgIcon::Warning);
    if (noSql)
        setFilterVariables(session.report, variables);
    sendReport(button, noSql, remembered);
    return true;
}

} // namespace zentra::actions
