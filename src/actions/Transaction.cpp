#include "actions/Transaction.h"

#include "app/state/AppState.h"
#include "sql/Database.h"
#include "sql/SqlError.h"

namespace zentra::actions {

Transaction::Transaction()
{
    // SQLite takes the write lock at once, so that a counter read inside the
    // transaction cannot be taken by another writer before the insert.
    const QString begin = appState().isMySQL ? QStringLiteral("START TRANSACTION") : QStringLiteral("BEGIN IMMEDIATE");
    try {
        sql::db().active().execute(begin);
        owned_ = true;
    } catch (const sql::SqlError&) {
        owned_ = false;
    }
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::rollback()
{
    if (!owned_)
        return;
    owned_ = false;
    try {
        sql::db().active().execute(QStringLiteral("ROLLBACK"));
    } catch (const sql::SqlError&) {
        // The engine has already ended the transaction.
    }
}

bool Transaction::commit()
{
    if (!owned_)
        return true;
    try {
        sql::db().active().execute(QStringLiteral("COMMIT"));
        owned_ = false;
        return true;
    } catch (const sql::SqlError&) {
        return false;
    }
}

} // namespace zentra::actions
