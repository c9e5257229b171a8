#pragma once
// The MySQL / MariaDB engine: a server reached with host, port, user,
// password and database, text in utf8mb4. Results are read fully into memory.
#include "sql/Connection.h"

#include <QStringList>

struct st_mysql;

namespace sql {

struct MySqlSettings {
    QString host;
    unsigned port = 3306;
    QString user;
    QString password;
    QString database; // empty while listing the server's databases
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
    void disconnect();
    bool connected() const override { return handle_ != nullptr; }
    void close() override { disconnect(); }

    QStringList listDatabases();

    // With parameters the statement runs as a prepared statement, so values
    // (BLOBs above all) never become part of the SQL text.
    void execute(const QString& sqlText, const Params& params = {}) override;
    std::unique_ptr<ResultSet> query(const QString& sqlText, const Params& params = {}) override;

private:
    st_mysql* requireConnection() const;
    std::unique_ptr<ResultSet> run(const QString& sqlText, const Params& params, bool keepRows);
    std::unique_ptr<ResultSet> runDirect(const QString& sqlText, bool keepRows);
    std::unique_ptr<ResultSet> runPrepared(const QString& sqlText, const Params& params, bool keepRows);

    MySqlSettings settings_;
    st_mysql* handle_ = nullptr;
};

} // namespace sql
