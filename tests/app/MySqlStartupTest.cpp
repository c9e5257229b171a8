// Start-up on the MySQL engine against the private MariaDB server: the saved
// connection fields connect headless, tables are created at every start.
#include "TestMariaDb.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MySqlStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::haveTestMariaDb())
            GTEST_SKIP() << "no test MariaDB server";
        server_ = std::make_unique<TestMariaDb>(
            QStringLiteral("zentra_startup_%1").arg(QCoreApplication::applicationPid()));
    }

    // A project whose settings choose MySQL with saved fields and password.
    void makeProject(unsigned port, const QByteArray& hostAttributes = {})
    {
        project_.write("forms.xml", minimalForms(QString::fromUtf8(hostAttributes)));
        project_.write("tables.ini", "[customers]\n-name=TEXT\n\n[orders]\n~id_customers=customers\n_total=CURRENCY\n");
        server_->configure(project_, port);
    }

    QStringList tables()
    {
        QStringList names;
        auto rs = server_->admin().query("SELECT table_name FROM information_schema.tables WHERE table_schema = '"
                                         + server_->database() + "' ORDER BY table_name");
        for (rs->first(); !rs->eof(); rs->next())
            names << rs->asString(0);
        return names;
    }

    RunResult run() { return project_.run({"--check"}, mariaDbRunEnvironment()); }

    std::unique_ptr<TestMariaDb> server_;
    TestProject project_;
};

} // namespace

TEST_F(MySqlStartup, SavedFieldsConnectAndEveryStartCreatesWhatIsMissing)
{
    makeProject(testsupport::testMariaDbSettings().port);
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
    makeProject(testsupport::testMariaDbSettings().port,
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

// A server that takes the connection and never answers: start-up gives up after
// the time-out of settings.ini and says why, instead of waiting for ever.
TEST_F(MySqlStartup, StallingServerEndsStartUpWithAClearMessage)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    makeProject(silent.serverPort());
    QFile settings(project_.path() + "settings.ini");
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("connecttimeout=1\nreadtimeout=1\n");
    settings.close();
    RunResult r = run();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err, "timed out");
    EXPECT_TRUE(r.out.contains("did not answer within 1 seconds")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Can't connect to MySQL server")) << r.out.toStdString();
}

TEST_F(MySqlStartup, CheckWithoutASavedPasswordSaysSo)
{
    makeProject(testsupport::testMariaDbSettings().port);
    QFile settings(project_.path() + "settings.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QByteArray text = settings.readAll();
    settings.close();
    project_.write("settings.ini", text.replace("savepassword=1", "savepassword=0"));
    RunResult r = run();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("password is not saved")) << r.out.toStdString();
}
