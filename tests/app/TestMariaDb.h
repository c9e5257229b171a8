#pragma once
// The private MariaDB server of the test run, for projects started as a user
// would start them: a fresh database of its own, and a project whose
// settings choose MySQL with the saved connection fields and password.
#include "ProjectRun.h"
#include "sql/MySqlConnection.h"
#include "support/TestMariaDbServer.h"

class TestMariaDb {
public:
    // Creates `database` afresh; dropped again when this object goes.
    explicit TestMariaDb(const QString& database);
    ~TestMariaDb();
    sql::MySqlConnection& admin() { return admin_; }
    const QString& database() const { return database_; }
    // Writes the project's settings.ini for this database on `port` and saves
    // the password where the program's own dialog would.
    void configure(const TestProject& project, unsigned port) const;
    void configure(const TestProject& project) const;

private:
    sql::MySqlConnection admin_;
    QString database_;
};

// What a project run against the test server needs in its environment.
QMap<QString, QString> mariaDbRunEnvironment();
