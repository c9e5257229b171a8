// Reading one record into its edit form: one SELECT with the looked-up
// values of other tables, every data control emptied and then filled by
// class, the record handed to the form's buttons and child lists, the form
// shown modally.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/FileFields.h"
#include "actions/FormFilling.h"
#include "app/state/AppState.h"
#include "controls/DateControls.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMap.h"
#include "controls/TdbMemo.h"
#include "forms/TAForm.h"
#include "platform/rtl/DateTime.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"
#include "sql/dbSQL.h"

#include <QWidget>

namespace zentra::actions {

using namespace zentra::controls;

namespace {


using BoundColumn = FileColumn;

// The table/field pairs a data control reads. Edits, memos, check boxes, pickers and calendars
// give one pair each, pictures and files give two, and all other components give none.
QList<BoundColumn> boundColumns(vcl::TComponent* component)
{
    if (auto* edit = dynamic_cast<TdbEdit*>(component))
        return {{edit->dbTable(), edit->dbField()}};
    if (auto* memo = dynamic_cast<TdbMemo*>(component))
        return {{memo->dbTable(), memo->dbField()}};
    if (auto* box = dynamic_cast<TdbCheckBox*>(component))
        return {{box->dbTable(), box->dbField()}};
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component))
        return {{picker->dbTable(), picker->dbField()}};
    if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component))
        return {{calendar->dbTable(), calendar->dbField()}};
    return fileColumns(component);
}

// Sorted, without duplicates, ignoring case.
void insertSorted(QStringList& list, const QString& item)
{
    // A linear, case-insensitive duplicate check, then a full re-sort after each insertion. For
    // example, adding "b" and then "A" gives "A", "b".
    for (const QString& present : list)
        if (present.compare(item, Qt::CaseInsensitive) == 0)
            return;
    list << item;
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

// Columns that controls bind from other tables are added to G's own columns and joined through G's
// id_<table> key.
QString selectStatement(forms::TAForm* target, const QString& g, const QString& q, int id)
{
    QStringList tables;
    QStringList columns;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        for (const BoundColumn& bound : boundColumns(target->Components(i))) {
            // Unbound controls are skipped, and so are G's own columns, which the column list
            // already holds.
            if (bound.table.isEmpty() || bound.field.isEmpty() || bound.table.compare(g, Qt::CaseInsensitive) == 0)
                continue;
            // Only a table that G points to through an id_<table> column can be joined. Controls
            // on any other table get no column and stay emptied.
            if (!sql::FieldExists(g, QStringLiteral("id_") + bound.table))
                continue;
            insertSorted(tables, bound.table);
            insertSorted(columns, q + bound.table + q + QLatin1Char('.') + q + bound.field + q);
        }
    }
    QString extra;
    QString joins;
    if (!tables.isEmpty() && !columns.isEmpty()) {
        for (const QString& column : columns)
            extra += QLatin1Char(',') + column + QStringLiteral(" AS '") + QString(column).remove(q) + QLatin1Char('\'');
        for (const QString& table : tables)
            joins += QStringLiteral(" LEFT OUTER JOIN ") + q + table + q + QStringLiteral(" ON ") + q + g + q
                + QLatin1Char('.') + q + QStringLiteral("id_") + table + q + QStringLiteral(" = ") + q + table + q
                + QStringLiteral(".id");
    }
    // G's column list goes through ExpandCalcColumns before the joined columns are appended, and
    // the WHERE clause picks the single record by its id.
    return QStringLiteral("SELECT ") + sql::ExpandCalcColumns(sql::TableColumnList(g, q), true, q) + extra
        + QStringLiteral(" FROM ") + q + g + q + joins + QStringLiteral(" WHERE ") + q + g + q + QStringLiteral(".id=")
        + QString::number(id);
}

void reportSelectError(forms::TAForm* target, const QString& message, const QString& statement)
{
    // A form script that handles the error suppresses the error box. Otherwise the box names the
    // show-record action and the form.
    if (sql::ScriptHandlesSQLError(target, message, statement))
        return;
    sql::ShowSQLErrorBox(target->Widget(), message, {{QStringLiteral("Action (Show Record): "), target->Name()}},
                         statement);
}

} // namespace

void emptyDataControls(forms::TAForm* target)
{
    for (int i = 0; i < target->ComponentCount(); ++i) {
        vcl::TComponent* component = target->Components(i);
        if (auto* edit = dynamic_cast<TdbEdit*>(component))
            edit->SetText(QString());
        else if (auto* counter = dynamic_cast<TdbEditCount*>(component))
            counter->SetText(QString());
        else if (auto* memo = dynamic_cast<TdbMemo*>(component))
            memo->SetText(QString());
        else if (auto* combo = dynamic_cast<TdbComboBox*>(component))
            combo->SetdbItemID(-1);
        else if (auto* tree = dynamic_cast<TdbTreeView*>(component))
            tree->SetdbItemID(-1);
        else if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component)) {
            // The picker is set to now while checked and then left unchecked, so it holds the
            // current time but shows no value.
            picker->SetChecked(true);
            picker->SetDateTime(rtl::Now());
            picker->SetChecked(false);
        } else if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component)) {
            calendar->SetDate(rtl::Date());
        } else if (auto* map = dynamic_cast<TdbMap*>(component)) {
            map->ClearMarkers();
        } else {
            // Everything else goes to emptyFileControl, which leaves components that are not
            // pictures or files alone.
            emptyFileControl(component);
        }
    }
}


// Returns the target form's Hint as it stands after the modal show, or an empty string when the
// form is not found or the query fails.
QString ActionHost::FillForm(int id, TdbButton* button, const QString& generalTable, sql::Connection* another)
{
    forms::TAForm* target = FindFormByName(button->dbFormName());
    if (!target)
        return {};
    const QString g = button->dbGeneralTable();
    // Backtick quotes are used for MySQL and for any other connection passed in; double quotes are
    // used otherwise.
    const QString q = appState().isMySQL || another ? QStringLiteral("`") : QStringLiteral("\"");
    const QString statement = selectStatement(target, g, q, id);
    sql::Connection& connection = another ? *another : sql::db().active();
    std::unique_ptr<sql::ResultSet> rows;
    try {
        rows = connection.query(statement);
    } catch (const sql::SqlError& error) {
        reportSelectError(target, error.message(), statement);
        return {};
    }
    // Controls are emptied only after the query succeeds, so a failed query leaves the form as it
    // was and does not show it.
    emptyDataControls(target);
    // With no row, the form is shown with emptied controls.
    if (rows->first())
        fillControls(target, *rows, RecordContext{id, button, generalTable, g});
    rows->close();
    // The hint is cleared before the show, so only what the form sets during its modal run comes
    // back to the caller.
    target->SetHint(QString());
    showFormFor(target, QStringLiteral("ShowRecord"), formOf(button));
    return target->Hint();
}

} // namespace zentra::actions
