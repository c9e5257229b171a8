#pragma once
// Running the statements a user's action causes. Every SQL error is caught,
// offered first to the project script's "OnSQLException" function and, when
// the script does not handle it, shown in the standard SQL error box. The
// boolean result tells the caller whether the statement succeeded.
#include "sql/Connection.h"

#include <QList>
#include <QPair>
#include <memory>

class QObject;
class QWidget;

namespace sql {

// `form` holds `control`, the button, grid, tree or map that caused the statement.
bool ExecSQL(const QString& sqlText, QWidget* form, QObject* control,
             const Params& mysqlParams = {}, const Params& sqliteParams = {});
// On success `result` holds the rows (owned by the caller); on failure it is empty.
bool OpenQuery(const QString& sqlText, QWidget* form, QObject* control, std::unique_ptr<ResultSet>& result);
// As OpenQuery, but the rows replace those of the report data holder.
bool OpenReportQuery(const QString& sqlText, QWidget* form, QObject* control);
// The rows of the last successful report query, or null.
ResultSet* ReportData();
void FreeReportData();

// Offers an error to the script's "OnSQLException" (control, message, SQL);
// true when the script ran and answered true.
bool ScriptHandlesSQLError(QObject* control, const QString& message, const QString& sqlText);
// The standard SQL error box: "Error message: " and the engine's text, then
// each place of the failure as a heading and its text on the next line
// ("Component: " form "." control, "Action (Search): " form, "Script: "
// function), then the offer to show the SQL, which Yes shows. Every SQL
// error box of the runtime is this one.
void ShowSQLErrorBox(QWidget* owner, const QString& message, const QList<QPair<QString, QString>>& places,
                     const QString& sqlText);
// The box for `control` on `form`, its place being "Component: " form "."
// control (left out when either is missing).
void ShowSQLErrorBox(const QString& message, const QString& sqlText, QWidget* form, QObject* control);
// Both in turn, as every execution function does on failure.
void ReportSQLError(const QString& message, const QString& sqlText, QWidget* form, QObject* control);

} // namespace sql
