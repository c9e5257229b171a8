#pragma once
// The MySQL / MariaDB engine: a server reached with host, port, user,
// password and database, text in utf8mb4. Results are read fully into memory.
// A text of several statements runs them all; the result is the last one's.
// A connection the server dropped (restart, idle past wait_timeout) is made
// again, and the statement retried where that cannot run it twice; a
// statement the server completed with warnings that changed data is an error.
#include "sql/Connection.h"

#include <QStringList>

struct st_mysql;

namespace sql {

class SqlError;

struct MySqlSettings {
    QString host;
    unsigned port = 3306;
    QString user;
    QString password;
    QString database; // empty while listing the server's databases
    // Seconds to wait for the server: to connect, for an answer, to take a
    // statement. A server that accepts and never answers ends in an error.
    unsigned connectTimeout = 10;
    unsigned readTimeout = 60;
    unsigned writeTimeout = 60;
};

class MySqlConnection : public Connection {
public:
    MySqlConnection() = default;
    MySqlConnection(const MySqlConnection&) = delete;
    MySqlConnection& operator=(const MySqlConnection&) = delete;
    ~MySqlConnection() override;

    void setSettings(const MySqlSettings& settings) { settings_ = settings; }
    const MySqlSettings& settings() const { return settings_; }

    // Connects with the current settings, dropping any earlier connection.
    void connect();
    // Drops the connection for good: statements fail until connect().
    void disconnect();
    bool connected() const override { return handle_ != nullptr; }
    void close() override { disconnect(); }
    bool inTransaction() const override;

    QStringList listDatabases();

    // With parameters the statement runs as a prepared statement, so values
    // (BLOBs above all) never become part of the SQL text.
    void execute(const QString& sqlText, const Params& params = {}) override;
    std::unique_ptr<ResultSet> query(const QString& sqlText, const Params& params = {}) override;

private:
    st_mysql* requireConnection() const;
    void closeHandle();
    void reconnectAfterIdle();
    void reconnectAfterLoss(const SqlError& loss, bool inTransaction, const QString& sqlText);
    std::unique_ptr<ResultSet> run(const QString& sqlText, const Params& params, bool keepRows);
    std::unique_ptr<ResultSet> runOnce(const QString& sqlText, const Params& params, bool keepRows);
    void checkWarnings();
    std::unique_ptr<ResultSet> runDirect(const QString& sqlText, bool keepRows);
    std::unique_ptr<ResultSet> runPrepared(const QString& sqlText, const Params& params, bool keepRows);

    MySqlSettings settings_;
    st_mysql* handle_ = nullptr;
    qint64 lastUse_ = 0;   // steady clock, ms: when the server last answered
    bool lost_ = false;    // the server stopped answering; the next statement connects again
};

} // namespace sql
