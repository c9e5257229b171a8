#pragma once
// A scratch database on the test MariaDB server for each test, reached
// through the runtime's own MySQL connection (sql::db().mysql()).
#include "SqlTestSupport.h"
#include "sql/Database.h"
#include "support/TestMariaDbServer.h"

#include <QRandomGenerator>

namespace sqltest {

class MySqlFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        if (!testsupport::haveTestMariaDb())
            GTEST_SKIP() << "no test MariaDB server";
        zentra::appState().setEngine(true);
        database = QStringLiteral("zentra_sql_%1").arg(QRandomGenerator::global()->generate());
        admin.setSettings(testsupport::testMariaDbSettings());
        admin.connect();
        admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(database));
        connectAs(testsupport::testMariaDbSettings());
    }
    void TearDown() override
    {
        mysql().disconnect();
        if (admin.connected()) {
            for (const QString& user : users)
                admin.execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'")
                                  .arg(user, testsupport::testMariaDbSettings().host));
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
        sql::MySqlSettings settings = testsupport::testMariaDbSettings();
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
