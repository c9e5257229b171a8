/*
 * Answers the forms' questions from the table catalogue, the database and the host's form list.
 * The list is held by reference, so forms the host adds to it after construction are found too.
 * Counter reads give the start value before the database is ready or when the read fails.
 */
#include "app/HostFormServices.h"

#include "app/state/AppState.h"
#include "forms/TAForm.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

namespace zentra {

bool HostFormServices::fieldExists(const QString& table, const QString& field)
{
    return sql::FieldExists(table, field);
}

bool HostFormServices::isRequiredField(const QString& table, const QString& field)
{
    return sql::IsRequiredField(table, field);
}

int HostFormServices::nextCounterValue(const QString& table, int beginValue)
{
    if (!appState().databaseReady)
        return beginValue;
    try {
        return static_cast<int>(sql::NextCounterValue(table, beginValue));
    } catch (const sql::SqlError&) {
        // A table that cannot be read yet shows the counter's start.
        return beginValue;
    }
}

forms::TAForm* HostFormServices::findFormByName(const QString& name)
{
    // The comparison is case-sensitive and the first form in list order wins; no match gives null.
    for (forms::TAForm* form : forms_)
        if (form->Name() == name)
            return form;
    return nullptr;
}

} // namespace zentra
