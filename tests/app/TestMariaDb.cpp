#include "TestMariaDb.h"

#include "app/state/AppState.h"
#include "app/uSaveSettings.h"

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

} // namespace

TestMariaDb::TestMariaDb(const QString& database) : database_(database)
{
    admin_.setSettings(testsupport::testMariaDbSettings());
    admin_.connect();
    admin_.execute("DROP DATABASE IF EXISTS `" + database_ + "`");
    admin_.execute("CREATE DATABASE `" + database_ + "`");
}

TestMariaDb::~TestMariaDb()
{
    if (admin_.connected())
        admin_.execute("DROP DATABASE IF EXISTS `" + database_ + "`");
}

void TestMariaDb::configure(const TestProject& project) const
{
    configure(project, env("ZENTRA_TEST_MYSQL_PORT").toUInt());
}

void TestMariaDb::configure(const TestProject& project, unsigned port) const
{
    project.write("settings.ini", QStringLiteral("[Options]\nDBMS=mysql\n[mysql]\nhost=%1\nport=%2\nusername=%3\n"
                                                 "database=%4\nsavepassword=1\n")
                                      .arg(env("ZENTRA_TEST_MYSQL_HOST"))
                                      .arg(port)
                                      .arg(env("ZENTRA_TEST_MYSQL_USER"), database_)
                                      .toUtf8());
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_CONFIG_HOME", project.configPath().toUtf8());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    zentra::appState().executableName = QStringLiteral("zentra");
    zentra::ScramblePassword(env("ZENTRA_TEST_MYSQL_PASSWORD"), zentra::PasswordMode::Store);
    qputenv("XDG_CONFIG_HOME", savedConfig);
    if (!savedBus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}

QMap<QString, QString> mariaDbRunEnvironment()
{
    // No session bus: the password is read from the key-store file the test wrote.
    return {{"DBUS_SESSION_BUS_ADDRESS", ""}};
}
