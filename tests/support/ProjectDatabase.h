#pragma once
// The database of a test project, made fresh for each test: a SQLite file in
// the project folder, opened as the application opens it, or a scratch
// database on the test MariaDB server. Either gets the tables of the loaded
// table catalogue, and the start-up state is told the database is ready.
#include "app/state/AppState.h"
#include "sql/Database.h"
#include "sql/SchemaBuilder.h"
#include "support/TestMariaDbServer.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

class ProjectDatabase {
public:
    // Call from a test's set-up after the catalogue is loaded and the engine
    // chosen, inside ASSERT_NO_FATAL_FAILURE: without a test MariaDB server
    // the test is skipped (check IsSkipped() afterwards). `scratchName` names
    // the MariaDB database (the process id is added), `tablesIni` gives the
    // SQLite tables, `sqliteFile` is where the SQLite file goes.
    void create(bool mysql, const QString& scratchName, const QString& tablesIni, const QString& sqliteFile);
    // Drops the scratch database, or closes the SQLite file.
    void drop();

private:
    bool mysql_ = false;
    QString scratch_;
};

inline void ProjectDatabase::create(bool mysql, const QString& scratchName, const QString& tablesIni,
                                    const QString& sqliteFile)
{
    mysql_ = mysql;
    zentra::AppState& state = zentra::appState();
    if (mysql) {
        if (!haveTestMariaDb())
            GTEST_SKIP() << "no test MariaDB server";
        scratch_ = QStringLiteral("%1_%2").arg(scratchName).arg(QCoreApplication::applicationPid());
        sql::MySqlSettings settings = testMariaDbSettings();
        sql::MySqlConnection& connection = sql::db().mysql();
        connection.setSettings(settings);
        connection.connect();
        connection.execute("DROP DATABASE IF EXISTS `" + scratch_ + "`");
        connection.execute("CREATE DATABASE `" + scratch_ + "`");
        settings.database = scratch_;
        connection.setSettings(settings);
        connection.connect();
        ASSERT_TRUE(sql::CreateMySQLTables());
    } else {
        state.databaseFile = sqliteFile;
        sql::SqliteConnection& connection = sql::db().sqlite();
        connection.open(state.databaseFile);
        connection.execute(QStringLiteral("PRAGMA foreign_keys=ON;"));
        connection.execute(QStringLiteral("PRAGMA busy_timeout=3000;"));
        for (const QString& statement : sql::CreateTableStatements(tablesIni))
            connection.execute(statement);
    }
    state.databaseReady = true;
}

inline void ProjectDatabase::drop()
{
    if (mysql_ && sql::db().mysql().connected()) {
        sql::db().mysql().execute("DROP DATABASE IF EXISTS `" + scratch_ + "`");
        sql::db().mysql().close();
    } else {
        sql::db().sqlite().close();
    }
}

} // namespace testsupport
