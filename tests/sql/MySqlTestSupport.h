#pragma once
// A scratch database on the test MariaDB server for each test, reached
// through the runtime's own MySQL connection (sql::db().mysql()).
#include "SqlTestSupport.h"
#include "sql/Database.h"

#include <QRandomGenerator>
#include <QtGlobal>

namespace sqltest {

inline sql::MySqlSettings serverSettings(const char* userVariable = "ZENTRA_TEST_MYSQL_USER")
{
    sql::MySqlSettings s;
    s.host = qEnvironmentVariable("ZENTRA_TEST_MYSQL_HOST");
    s.port = qEnvironmentVariableIntValue("ZENTRA_TEST_MYSQL_PORT");
    s.user = qEnvironmentVariable(userVariable);
    s.password = qEnvironmentVariable("ZENTRA_TEST_MYSQL_PASSWORD");
    return s;
}

class MySqlFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        if (qEnvironmentVariableIsEmpty("ZENTRA_TEST_MYSQL_HOST"))
            GTEST_SKIP() << "no test MariaDB server";
        zentra::appState().setEngine(true);
        database = QStringLiteral("zentra_sql_%1").arg(QRandomGenerator::global()->generate());
        admin.setSettings(serverSettings());
        admin.connect();
        admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(database));
        connectAs(serverSettings());
    }
    void TearDown() override
    {
        mysql().disconnect();
        if (admin.connected()) {
            for (const QString& user : users)
                admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, serverSettings().host));
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        }
        ProjectFixture::TearDown();
    }

    sql::MySqlConnection& mysql() { return sql::db().mysql(); }

    void connectAs(sql::MySqlSettings settings)
    {
        settings.database = database;
        mysql().setSettings(settings);
        mysql().connect();
    }

    // A user of the scratch database with the given grants on it.
    sql::MySqlSettings createUser(const QString& grants)
    {
        const QString user = QStringLiteral("zp%1").arg(QRandomGenerator::global()->generate());
        users << user;
        sql::MySqlSettings settings = serverSettings();
        admin.execute(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(user, settings.host, settings.password));
        admin.execute(QStringLiteral("GRANT %1 ON `%2`.* TO '%3'@'%4'").arg(grants, database, user, settings.host));
        settings.user = user;
        return settings;
    }

    QString database;
    sql::MySqlConnection admin;
    QStringList users;
};

} // namespace sqltest
