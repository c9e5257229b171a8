#include "actions/Transaction.h"

#include "app/state/AppState.h"
#include "sql/Database.h"
#include "sql/SqlError.h"

namespace zentra::actions {

namespace {
const QString kSavepoint = QStringLiteral("zentra_save");
}

Transaction::Transaction()
{
    sql::Connection& connection = sql::db().active();
    try {
        if (connection.inTransaction()) {
            connection.execute(QStringLiteral("SAVEPOINT ") + kSavepoint);
            kind_ = Kind::Savepoint;
            return;
        }
        // SQLite takes the write lock at once, so that a counter read inside the
        // transaction cannot be taken by another writer before the insert.
        connection.execute(appState().isMySQL ? QStringLiteral("START TRANSACTION") : QStringLiteral("BEGIN IMMEDIATE"));
        kind_ = Kind::Own;
    } catch (const sql::SqlError&) {
        kind_ = Kind::None;
    }
}

Transaction::~Transaction()
{
    rollback();
}

void Transaction::rollback()
{
    const Kind kind = kind_;
    kind_ = Kind::None;
    try {
        if (kind == Kind::Own)
            sql::db().active().execute(QStringLiteral("ROLLBACK"));
        else if (kind == Kind::Savepoint)
            sql::db().active().execute(QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(kSavepoint));
    } catch (const sql::SqlError&) {
        // The engine has already ended the transaction.
    }
}

bool Transaction::commit()
{
    if (kind_ == Kind::None)
        return true;
    try {
        sql::db().active().execute(kind_ == Kind::Own ? QStringLiteral("COMMIT")
                                                      : QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        kind_ = Kind::None;
        return true;
    } catch (const sql::SqlError& e) {
        error_ = e.message();
        return false;
    }
}

} // namespace zentra::actions
