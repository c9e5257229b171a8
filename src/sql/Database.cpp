#include "sql/Database.h"

#include "app/state/AppState.h"

namespace sql {

Connection& Database::active()
{
    if (zentra::appState().isMySQL)
        return mysql_;
    return sqlite_;
}

Database& db()
{
    static Database instance;
    return instance;
}

} // namespace sql
