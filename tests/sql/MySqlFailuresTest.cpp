// The MySQL connection when the server stalls, drops the connection or stores
// data otherwise than sent, against the real test server.
#include "MultiStatements.h"
#include "MySqlTestSupport.h"
#include "platform/rtl/IniFile.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlError.h"

#include <QThread>

using namespace sql;

using sqltest::errorOf;

namespace {

class MySqlFailures : public sqltest::MySqlFixture {
protected:
    // Ends this test's connection from the server's side, as a restart or the
    // server's idle time-out does.
    void dropConnection()
    {
        const qint64 id = mysql().query(QStringLiteral("SELECT CONNECTION_ID()"))->asInteger(0);
        admin.execute(QStringLiteral("KILL %1").arg(id));
    }
    qint64 count(const QString& table) { return mysql().query("SELECT count(*) FROM " + table)->asInteger(0); }
};

} // namespace

TEST_F(MySqlFailures, EveryStatementOfATextRuns)
{
    sqltest::expectEveryStatementRuns(mysql());
}

TEST_F(MySqlFailures, NewTablesAndTheConnectionKeepCharactersBeyondTheBasicPlane)
{
    rtl::IniFile tables;
    tables.parse("[notes]\n-title=TEXT\n");
    mysql().execute(CreateTableStatements(tables, {}, true).first());
    const QString emoji = QStringLiteral("smile \U0001F600 end");
    mysql().execute(QStringLiteral("INSERT INTO notes (title) VALUES (:t)"), {{QStringLiteral("t"), emoji}});
    mysql().execute(QStringLiteral("INSERT INTO notes (title) VALUES ('%1')").arg(emoji));
    auto rows = mysql().query(QStringLiteral("SELECT title FROM notes"));
    for (bool more = rows->first(); more; more = rows->next())
        EXPECT_EQ(rows->asString(0), emoji);
}

TEST_F(MySqlFailures, WarningsThatChangeTheDataAreErrors)
{
    mysql().execute(QStringLiteral("SET SESSION sql_mode = ''"));
    mysql().execute(QStringLiteral("CREATE TABLE w (s VARCHAR(3), n TINYINT, l VARCHAR(10) CHARACTER SET latin1)"));
    const char* const changing[] = {
        "INSERT INTO w (s) VALUES ('abcdef')",
        "INSERT INTO w (n) VALUES (1000)",
        "INSERT INTO w (l) VALUES ('\xF0\x9F\x98\x80')",
    };
    for (const char* statement : changing)
        EXPECT_TRUE(errorOf([&] { mysql().execute(QString::fromUtf8(statement)); })
                        .startsWith(QStringLiteral("The server changed the data: ")))
            << statement;
    EXPECT_EQ(errorOf([&] { mysql().execute(QStringLiteral("INSERT INTO w (s, n) VALUES ('abc', 5)")); }),
              QStringLiteral("<no error>"));
    EXPECT_EQ(errorOf([&] { mysql().query(QStringLiteral("SELECT * FROM w WHERE n = 'x'")); }),
              QStringLiteral("<no error>")) << "a warning of a query changes no data";
}

TEST_F(MySqlFailures, AServerSlowerThanTheReadTimeOutIsAClearErrorAndTheNextStatementWorks)
{
    MySqlSettings quick = testsupport::testMariaDbSettings();
    quick.readTimeout = 1;
    connectAs(quick);
    EXPECT_TRUE(errorOf([&] { mysql().query(QStringLiteral("SELECT SLEEP(4)")); })
                    .startsWith(QStringLiteral("The MySQL server did not answer within 1 seconds")));
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT 41 + 1"))->asInteger(0), 42);
}

TEST_F(MySqlFailures, ADroppedConnectionIsMadeAgainAndOnlySafeStatementsAreRetried)
{
    mysql().execute(QStringLiteral("CREATE TABLE r (x INTEGER)"));

    dropConnection();
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT 7"))->asInteger(0), 7) << "a read is sent again";

    dropConnection();
    EXPECT_TRUE(errorOf([&] { mysql().execute(QStringLiteral("INSERT INTO r VALUES (1)")); })
                    .contains(QStringLiteral("may or may not have been carried out")));
    mysql().execute(QStringLiteral("INSERT INTO r VALUES (2)"));

    mysql().execute(QStringLiteral("START TRANSACTION"));
    mysql().execute(QStringLiteral("INSERT INTO r VALUES (3)"));
    dropConnection();
    EXPECT_TRUE(errorOf([&] { mysql().execute(QStringLiteral("INSERT INTO r VALUES (4)")); })
                    .contains(QStringLiteral("inside a transaction")));
    EXPECT_EQ(mysql().query(QStringLiteral("SELECT count(*) FROM r WHERE x >= 3"))->asInteger(0), 0);
}

// The server's idle time-out ends a connection nobody used (an application
// left open overnight): the next statement, a write, still goes through.
TEST_F(MySqlFailures, AConnectionEndedByTheServersIdleTimeOutIsMadeAgainBeforeTheNextStatement)
{
    mysql().execute(QStringLiteral("CREATE TABLE i (x INTEGER)"));
    mysql().execute(QStringLiteral("SET SESSION wait_timeout = 1"));
    QThread::msleep(2500);
    EXPECT_EQ(errorOf([&] { mysql().execute(QStringLiteral("INSERT INTO i VALUES (1)")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(count(QStringLiteral("i")), 1);
}
