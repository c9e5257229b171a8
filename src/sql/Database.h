#pragma once
// The process-wide pair of connections the host owns: one SQLite, one MySQL.
// Which of them serves the runtime's statements is fixed at start-up by the
// engine choice (appState().isMySQL).
#include "sql/MySqlConnection.h"
#include "sql/SqliteConnection.h"

namespace sql {

class Database {
public:
    SqliteConnection& sqlite() { return sqlite_; }
    MySqlConnection& mysql() { return mysql_; }
    // The connection of the chosen engine.
    Connection& active();

private:
    SqliteConnection sqlite_;
    MySqlConnection mysql_;
};

Database& db();

} // namespace sql
