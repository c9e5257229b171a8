#pragma once
// The SQLite engine: one database file, created when missing on open.
#include "sql/Connection.h"
#include "sql/RowStream.h"

struct sqlite3;

namespace sql {

class SqliteConnection : public Connection {
public:
    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() override;

    // The file the next open() uses.
    void setDatabase(const QString& path) { path_ = path; }
    const QString& database() const { return path_; }
    // Opens the file set by setDatabase(), creating it when missing.
    void open();
    void open(const QString& path);

    bool connected() const override { return handle_ != nullptr; }
    void close() override;
    bool inTransaction() const override;
    // Runs every statement of the text in turn; opens the file first when needed.
    void execute(const QString& sqlText, const Params& params = {}) override;
    // Runs every statement of the text in turn; the rows are those of the last
    // statement that gives columns.
    std::unique_ptr<ResultSet> query(const QString& sqlText, const Params& params = {}) override;
    // Runs a query and hands its rows to `reader` as they are stepped through.
    void streamQuery(const QString& sqlText, RowReader& reader);

private:
    sqlite3* ensureOpen();

    QString path_;
    sqlite3* handle_ = nullptr;
};

} // namespace sql
