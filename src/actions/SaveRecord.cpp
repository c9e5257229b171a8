// The save action: one INSERT or one UPDATE of the button's table from the
// controls of its form, then every view of the table is refreshed.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/RecordValues.h"
#include "actions/Transaction.h"
#include "app/state/AppState.h"
#include "controls/TdbButton.h"
#include "controls/TdbMap.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"
#include "sql/dbSQL.h"

#include <QWidget>

#include <functional>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

QStringList controlNames(const TdbButton* button)
{
    QStringList names;
    for (const QString& name : button->dbListControls().split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

void closeAfterSave(forms::TAForm* form)
{
    form->SetdbAction(QStringLiteral("SaveRecord"));
    form->Close();
}

// The values of the named controls; nothing when they cannot be written,
// after `beforeTelling` ran (it ends a transaction before the user reads why).
std::optional<RecordValues> readControls(TdbButton* button, const QStringList& names, RecordUse use,
                                         const std::function<void()>& beforeTelling = {})
{
    RecordValues values;
    try {
        values = collectRecordValues(button, names, use);
    } catch (const sql::SqlError& error) {
        if (beforeTelling)
            beforeTelling();
        sql::ReportSQLError(error.message(), QString(), formOf(button)->Widget(), button);
        return std::nullopt;
    }
    if (!values.refusal.isEmpty()) {
        if (beforeTelling)
            beforeTelling();
        showActionMessage(button, values.refusal, values.refusalCaption, vcl::MsgIcon::Error);
        return std::nullopt;
    }
    return values;
}

// The parent link, unless the controls write that column themselves.
void addParentLink(const TdbButton* button, RecordValues& values)
{
    if (button->dbParentTableId() < 0)
        return;
    const QString column = QStringLiteral("id_") + button->dbParentTable();
    if (!sql::FieldExists(button->dbGeneralTable(), column))
        return;
    const QString q(appState().quoteChar);
    for (const QString& written : values.columns)
        if (QString(written).remove(q).compare(column, Qt::CaseInsensitive) == 0)
            return;
    values.columns << column;
    values.values << QString::number(button->dbParentTableId());
}

// The maps among the named controls that keep their markers in their own
// table store them for record `id`.
void saveChildMarkers(TdbButton* button, forms::TAForm* form, const QStringList& names, int id)
{
    for (const QString& name : names) {
        auto* map = dynamic_cast<TdbMap*>(componentNamed(form, name));
        if (map && map->ManyMarkers() && !map->dbTable().isEmpty() && !map->dbFieldLatitude().isEmpty()
            && !map->dbFieldLongitude().isEmpty() && map->MarkerCount() > 0)
            map->SaveChildMarkers(QStringLiteral("id_") + button->dbGeneralTable(), id);
    }
}

bool update(ActionHost& host, TdbButton* button, forms::TAForm* form, const QStringList& names)
{
    const QString table = button->dbGeneralTable();
    const int id = button->dbGeneralTableId();
    const std::optional<RecordValues> values = readControls(button, names, RecordUse::Update);
    if (!values)
        return false;
    saveChildMarkers(button, form, names, id);
    if (!values->assignments.isEmpty()) {
        if (!recordStillStored(table, id)) {
            tellRecordIsGone(button);
            host.FillDictionaries(table);
            return false;
        }
        // A failed update keeps the form open with what the user typed.
        if (!sql::ExecSQL(updateStatement(table, *values, id), form->Widget(), button, values->params, values->params))
            return false;
    }
    form->SetHint(table);
    host.FillDictionaries(table);
    if (button->dbDoCloseForm() && button->dbCloseFormAfterSave())
        closeAfterSave(form);
    button->SetdbDoCloseForm(true);
    return true;
}

bool insert(ActionHost& host, TdbButton* button, forms::TAForm* form, const QStringList& names)
{
    const QString table = button->dbGeneralTable();
    // The counter number, the insert and the new id belong together; the
    // transaction ends before any message, so no lock waits for the user.
    Transaction transaction;
    std::optional<RecordValues> values =
        readControls(button, names, RecordUse::Insert, [&transaction] { transaction.rollback(); });
    if (!values)
        return false;
    if (values->columns.isEmpty() || values->values.isEmpty()) {
        transaction.rollback();
        showActionMessage(button, Lang().No_data_to_add, Lang().Error);
        return false;
    }
    addParentLink(button, *values);
    const QString statement = insertStatement(table, *values);
    qint64 newId = -1;
    try {
        sql::db().active().execute(statement, values->params);
        newId = sql::LastInsertId();
        if (!transaction.commit())
            throw sql::SqlError(QStringLiteral("The record could not be committed: ") + transaction.error());
    } catch (const sql::SqlError& error) {
        transaction.rollback();
        sql::ReportSQLError(error.message(), statement, form->Widget(), button);
        return false;
    }
    button->SetdbGeneralTableId(int(newId));
    button->SetdbGetSqlStatement(statement);
    host.LastSavedRecordId = int(newId);
    host.LastSavedTable = table;
    host.FillDictionaries(table);
    form->SetHint(table);
    saveChildMarkers(button, form, names, int(newId));
    if (button->dbDoCloseForm()) {
        button->SetdbParentTable(QString());
        button->SetdbParentTableId(-1);
        if (button->dbCloseFormAfterSave())
            closeAfterSave(form);
    }
    button->SetdbDoCloseForm(true);
    return true;
}

} // namespace

bool runSaveRecord(ActionHost& host, TdbButton* button)
{
    forms::TAForm* form = formOf(button);
    if (!form)
        return false;
    const QStringList names = controlNames(button);
    if (button->dbCheckNotNull() && !form->CheckNotNull(names))
        return false;
    if (form->IsMarkerForm()) {
        form->SetIsMarkerForm(false);
        form->SetModalResult(vcl::mrOk);
        return false;
    }
    if (button->dbGeneralTableId() != -1)
        return update(host, button, form, names);
    return insert(host, button, form, names);
}

} // namespace zentra::actions
