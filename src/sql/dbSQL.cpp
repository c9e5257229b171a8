/*
 * Runs the statements a user's action causes on the active connection. Each SqlError takes one
 * reporting path: the script's OnSQLException handler first, and the standard error box when the
 * script does not handle it. Report queries keep their rows in a single process-wide holder.
 * ReportData reads that holder, and FreeReportData or the next successful report query replaces
 * its rows.
 */
#include "sql/dbSQL.h"

#include "app/state/AppState.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/SqlError.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <optional>

namespace sql {

namespace {

// CR breaks the lines of the error box text.
const QChar CR(13);

std::unique_ptr<ResultSet>& reportHolder()
{
    static std::unique_ptr<ResultSet> holder;
    return holder;
}

// Without a control the box has no owner, even when a form is given. A widget control gives its
// own top-level window, and any other object falls back to the form's window.
QWidget* ownerWindow(QWidget* form, QObject* control)
{
    if (!control)
        return nullptr;
    if (auto* widget = qobject_cast<QWidget*>(control))
        return widget->window();
    return form ? form->window() : nullptr;
}

// Shows the wait cursor while it lives, when there is a screen to show it on.
class WaitCursor {
public:
    // The cursor is touched only when the application is a QApplication, so a core-only
    // application never sets it.
    WaitCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (active_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Copying is forbidden so that each set cursor is restored exactly once.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor()
    {
        if (active_)
            QApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};

} // namespace

bool ScriptHandlesSQLError(QObject* control, const QString& message, const QString& sqlText)
{
    const zentra::AppState& state = zentra::appState();
    // A statement that fails inside the handler itself is shown, not offered
    // again: the handler would otherwise call itself without end.
    static bool handling = false;
    // Returns false when there is no script, when scripting is disabled, or while a handler call
    // is already running.
    if (!state.script || !state.scriptEnabled || handling)
        return false;
    QVariantList args{QVariant::fromValue<QObject*>(control), message, sqlText};
    handling = true;
    // The guard clears the flag even when callFunction throws.
    const auto done = qScopeGuard([] { handling = false; });
    const QVariant answer = state.script->callFunction(QStringLiteral("OnSQLException"), args);
    // Only a valid answer that converts to true counts as handled.
    return answer.isValid() && answer.toBool();
}

void ShowSQLErrorBox(QWidget* owner, const QString& message, const QList<QPair<QString, QString>>& places,
                     const QString& sqlText)
{
    QString text = QStringLiteral("Error message: ") + CR + message + CR + CR;
    for (const auto& [heading, place] : places)
        text += heading + CR + place + CR + CR;
    text += QStringLiteral("Display the SQL query for debugging?");
    // Yes shows the SQL text in a second message.
    if (vcl::messageBox(owner, text, QStringLiteral("Error"), vcl::MsgButtons::YesNo, vcl::MsgIcon::Error)
        == vcl::MsgResult::Yes)
        vcl::showMessage(sqlText);
}

void ShowSQLErrorBox(const QString& message, const QString& sqlText, QWidget* form, QObject* control)
{
    QList<QPair<QString, QString>> places;
    // The place is added only when both the form and the control are known.
    if (form && control) {
        // A form widget carries no name of its own; its component does.
        const vcl::TControl* formComponent = vcl::TControl::FromWidget(form);
        const QString formName = formComponent ? formComponent->Name() : form->objectName();
        places.append({QStringLiteral("Component: "), formName + QLatin1Char('.') + control->objectName()});
    }
    ShowSQLErrorBox(ownerWindow(form, control), message, places, sqlText);
}

void ReportSQLError(const QString& message, const QString& sqlText, QWidget* form, QObject* control)
{
    if (!ScriptHandlesSQLError(control, message, sqlText))
        ShowSQLErrorBox(message, sqlText, form, control);
}

bool ExecSQL(const QString& sqlText, QWidget* form, QObject* control, const Params& mysqlParams,
             const Params& sqliteParams)
{
    // The parameters are chosen by the engine in use; the other set is ignored.
    const Params& params = zentra::appState().isMySQL ? mysqlParams : sqliteParams;
    try {
        db().active().execute(sqlText, params);
        return true;
    } catch (const SqlError& error) {
        ReportSQLError(error.message(), sqlText, form, control);
        return false;
    }
}

bool OpenQuery(const QString& sqlText, QWidget* form, QObject* control, std::unique_ptr<ResultSet>& result)
{
    // Resetting first leaves the result empty when the query throws.
    result.reset();
    try {
        result = db().active().query(sqlText);
        return true;
    } catch (const SqlError& error) {
        ReportSQLError(error.message(), sqlText, form, control);
        return false;
    }
}

bool OpenReportQuery(const QString& sqlText, QWidget* form, QObject* control)
{
    // The message is copied out so the report runs after the try block. By then the wait cursor
    // has been restored, and the box appears with the normal cursor.
    QString failure;
    try {
        // SQLite runs in this process, so the user sees the wait while it works.
        std::optional<WaitCursor> wait;
        if (!zentra::appState().isMySQL)
            wait.emplace();
        // The holder is assigned only after the query returns, so a failed report query leaves the
        // previous rows in place.
        reportHolder() = db().active().query(sqlText);
        return true;
    } catch (const SqlError& error) {
        failure = error.message();
    }
    ReportSQLError(failure, sqlText, form, control);
    return false;
}

ResultSet* ReportData()
{
    return reportHolder().get();
}

void FreeReportData()
{
    reportHolder().reset();
}

} // namespace sql
