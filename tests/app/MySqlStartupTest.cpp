// Start-up on the MySQL engine against the private MariaDB server: the saved
// connection fields connect headless, tables are created at every start.
#include "ProjectRun.h"

#include "app/state/AppState.h"
#include "app/uSaveSettings.h"
#include "sql/MySqlConnection.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

sql::MySqlSettings serverSettings(const QString& database = {})
{
    return {env("ZENTRA_TEST_MYSQL_HOST"), env("ZENTRA_TEST_MYSQL_PORT").toUInt(), env("ZENTRA_TEST_MYSQL_USER"),
            env("ZENTRA_TEST_MYSQL_PASSWORD"), database};
}

class MySqlStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (env("ZENTRA_TEST_MYSQL_HOST").isEmpty())
            GTEST_SKIP() << "no test MariaDB server";
        database_ = QStringLiteral("zentra_startup_%1").arg(QCoreApplication::applicationPid());
        admin_.setSettings(serverSettings());
        admin_.connect();
        admin_.execute("DROP DATABASE IF EXISTS `" + database_ + "`");
        admin_.execute("CREATE DATABASE `" + database_ + "`");
    }
    void TearDown() override
    {
        if (admin_.connected())
            admin_.execute("DROP DATABASE IF EXISTS `" + database_ + "`");
    }

    // A project whose settings choose MySQL with saved fields and password.
    void makeProject(unsigned port, const QByteArray& hostAttributes = {})
    {
        project_.write("forms.xml", minimalForms(QString::fromUtf8(hostAttributes)));
        project_.write("tables.ini", "[customers]\n-name=TEXT\n\n[orders]\n~id_customers=customers\n_total=CURRENCY\n");
        project_.write("settings.ini", QStringLiteral("[Options]\nDBMS=mysql\n[mysql]\nhost=%1\nport=%2\nusername=%3\n"
                                                      "database=%4\nsavepassword=1\n")
                                           .arg(env("ZENTRA_TEST_MYSQL_HOST"))
                                           .arg(port)
                                           .arg(env("ZENTRA_TEST_MYSQL_USER"), database_)
                                           .toUtf8());
        // The password goes where the program's own dialog would save it.
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_CONFIG_HOME", project_.configPath().toUtf8());
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        zentra::appState().executableName = QStringLiteral("zentra");
        zentra::ScramblePassword(env("ZENTRA_TEST_MYSQL_PASSWORD"), zentra::PasswordMode::Store);
        qputenv("XDG_CONFIG_HOME", savedConfig);
        if (!savedBus.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
    }

    QStringList tables()
    {
        QStringList names;
        auto rs = admin_.query("SELECT table_name FROM information_schema.tables WHERE table_schema = '" + database_ +
                               "' ORDER BY table_name");
        for (rs->first(); !rs->eof(); rs->next())
            names << rs->asString(0);
        return names;
    }

    RunResult run() { return project_.run({"--check"}, {{"DBUS_SESSION_BUS_ADDRESS", ""}}); }

    sql::MySqlConnection admin_;
    QString database_;
    TestProject project_;
};

} // namespace

TEST_F(MySqlStartup, SavedFieldsConnectAndEveryStartCreatesWhatIsMissing)
{
    makeProject(env("ZENTRA_TEST_MYSQL_PORT").toUInt());
    RunResult first = run();
    EXPECT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
    EXPECT_EQ(tables(), (QStringList{"customers", "orders"}));
    EXPECT_FALSE(project_.exists("sqlite.db"));

    project_.write("tables.ini", "[customers]\n-name=TEXT\n\n[orders]\n~id_customers=customers\n\n[later]\n_x=TEXT\n");
    RunResult second = run();
    EXPECT_EQ(second.exitCode, 0) << second.out.toStdString();
    EXPECT_EQ(tables(), (QStringList{"customers", "later", "orders"}));
}

TEST_F(MySqlStartup, DisabledConnectDialogLeavesConnectingToTheScript)
{
    makeProject(env("ZENTRA_TEST_MYSQL_PORT").toUInt(),
                "ScriptEnabled=\"True\" Directives=\"{$MySQL disable_connectdialog}\"");
    RunResult r = run();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(tables().isEmpty()) << "nothing is connected, so no table is created";
}

TEST_F(MySqlStartup, RefusingServerIsReportedAndNothingIsCreated)
{
    makeProject(1);
    RunResult r = run();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("connect", Qt::CaseInsensitive)) << r.out.toStdString();
    EXPECT_TRUE(tables().isEmpty());
    EXPECT_FALSE(project_.exists("sqlite.db"));
}
