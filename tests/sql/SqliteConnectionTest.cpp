#include "MultiStatements.h"
#include "SqlTestSupport.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlError.h"
#include "sql/SqliteConnection.h"

#include <QFileInfo>

using namespace sql;

using sqltest::errorOf;

namespace {

class Sqlite : public sqltest::ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        path = folder.filePath(QStringLiteral("data.db"));
        connection.open(path);
    }
    QString path;
    SqliteConnection connection;
};

} // namespace

TEST_F(Sqlite, OpeningCreatesTheFileAndFailuresCarryTheEngineText)
{
    EXPECT_TRUE(connection.connected());
    EXPECT_TRUE(QFileInfo::exists(path));

    SqliteConnection broken;
    EXPECT_EQ(errorOf([&] { broken.open(folder.filePath(QStringLiteral("no/such/dir/x.db"))); }),
              QStringLiteral("unable to open database file"));
    EXPECT_FALSE(broken.connected());

    SqliteConnection unset;
    EXPECT_EQ(errorOf([&] { unset.execute(QStringLiteral("SELECT 1")); }), QStringLiteral("No database file is set"));
}

TEST_F(Sqlite, ExecuteOpensTheSetFileWhenNeeded)
{
    connection.close();
    EXPECT_FALSE(connection.connected());
    connection.execute(QStringLiteral("CREATE TABLE t (x)"));
    EXPECT_TRUE(connection.connected());
}

TEST_F(Sqlite, ValuesReadBackByTypeAndNullsReadEmpty)
{
    connection.execute(QStringLiteral(
        "CREATE TABLE t (i INTEGER, r REAL, s TEXT, d TEXT, b BLOB);"
        "INSERT INTO t VALUES (42, 0.1, 'Grüße', '2024-05-06 07:08:09.000', x'00ff');"
        "INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL);"));
    auto rows = connection.query(QStringLiteral("SELECT i, r, s, d, b FROM t ORDER BY rowid"));
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->columnIndex(QStringLiteral("S")), 2);
    EXPECT_EQ(rows->columnIndex(QStringLiteral("nope")), -1);
    ASSERT_TRUE(rows->first());
    EXPECT_EQ(rows->asInteger(0), 42);
    EXPECT_EQ(rows->asString(0), QStringLiteral("42"));
    EXPECT_EQ(rows->asString(1), QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(rows->asFloat(1), 0.1);
    EXPECT_EQ(rows->asString(2), QString::fromUtf8("Grüße"));
    EXPECT_EQ(rows->asString(3), QStringLiteral("2024-05-06 07:08:09.000"));
    EXPECT_DOUBLE_EQ(rows->asDateTime(3), rtl::EncodeDateTime(2024, 5, 6, 7, 8, 9, 0));
    EXPECT_EQ(rows->asBytes(4), QByteArray("\x00\xff", 2));
    EXPECT_FALSE(rows->isNull(0));

    ASSERT_TRUE(rows->next());
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(rows->isNull(c)) << c;
    EXPECT_EQ(rows->asInteger(0), 0);
    EXPECT_EQ(rows->asString(2), QString());
    EXPECT_EQ(rows->asFloat(1), 0.0);
    EXPECT_EQ(rows->asDateTime(3), 0);
    EXPECT_TRUE(rows->asBytes(4).isEmpty());

    EXPECT_FALSE(rows->next());
    EXPECT_TRUE(rows->eof());
    EXPECT_THROW(rows->asString(0), SqlError);
    EXPECT_TRUE(rows->first());
    EXPECT_THROW(rows->asString(9), SqlError);
    rows->close();
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_FALSE(rows->first());
}

TEST_F(Sqlite, TextThatIsNoNumberIsAnError)
{
    auto rows = connection.query(QStringLiteral("SELECT 'abc', ' 12 ', '2.5'"));
    EXPECT_THROW(rows->asInteger(0), SqlError);
    EXPECT_THROW(rows->asFloat(0), SqlError);
    EXPECT_EQ(rows->asInteger(1), 12);
    EXPECT_EQ(rows->asInteger(2), 2);
    EXPECT_DOUBLE_EQ(rows->asFloat(2), 2.5);
}

TEST_F(Sqlite, NamedParametersBindBlobsAndOtherValues)
{
    connection.execute(QStringLiteral("CREATE TABLE files (id INTEGER PRIMARY KEY, data BLOB, name TEXT, n INTEGER)"));
    QByteArray blob(70000, '\0');
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<char>(i * 7);
    connection.execute(QStringLiteral("INSERT INTO files (data, name, n) VALUES (:data, :Name, :n)"),
                       {{QStringLiteral("data"), blob}, {QStringLiteral("name"), QStringLiteral("a':b")},
                        {QStringLiteral("n"), QVariant()}});
    auto rows = connection.query(QStringLiteral("SELECT data, name, n FROM files WHERE name = :name"),
                                 {{QStringLiteral("name"), QStringLiteral("a':b")}});
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->asBytes(0), blob);
    EXPECT_EQ(rows->asString(1), QStringLiteral("a':b"));
    EXPECT_TRUE(rows->isNull(2));

    EXPECT_EQ(errorOf([&] { connection.execute(QStringLiteral("INSERT INTO files (name) VALUES (:other)")); }),
              QStringLiteral("No value given for parameter :other"));
}

TEST_F(Sqlite, ErrorsCarryTheEngineTextAndLeaveTheConnectionUsable)
{
    connection.execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY);"
                                      "CREATE TABLE c (id INTEGER PRIMARY KEY, id_p INTEGER NOT NULL REFERENCES p(id))"));
    connection.execute(QStringLiteral("PRAGMA foreign_keys=ON;"));
    EXPECT_EQ(errorOf([&] { connection.query(QStringLiteral("SELEC 1")); }),
              QStringLiteral("near \"SELEC\": syntax error"));
    EXPECT_EQ(errorOf([&] { connection.execute(QStringLiteral("INSERT INTO c (id_p) VALUES (5)")); }),
              QStringLiteral("FOREIGN KEY constraint failed"));
    EXPECT_EQ(errorOf([&] { connection.execute(QStringLiteral("INSERT INTO c (id_p) VALUES (NULL)")); }),
              QStringLiteral("NOT NULL constraint failed: c.id_p"));
    EXPECT_EQ(errorOf([&] { connection.query(QStringLiteral("  ")); }),
              QStringLiteral("The query text holds no statement"));
    EXPECT_EQ(connection.query(QStringLiteral("SELECT count(*) FROM c"))->asInteger(0), 0);
}

TEST_F(Sqlite, ANewDatabaseGetsExactlyTheGeneratedSchema)
{
    const QString tables = writeFile(QStringLiteral("tables.ini"),
        "[customers]\nisdictionary=1\n-name=TEXT\n@name=nobody\n_born=DATE\n_vip=BOOLEAN\n"
        "[orders]\n-name=TEXT\n@name=new\n_photo=IMAGE\n~id_customers=customers\n>id_customers2=customers\n"
        "_total=CURRENCY\n%net=total / 1.2\n*record_count=1\n");
    const QStringList statements = CreateTableStatements(tables);
    ASSERT_EQ(statements.size(), 2);
    for (const QString& statement : statements)
        connection.execute(statement);
    connection.execute(QStringLiteral("INSERT INTO customers (name) VALUES ('x');"
                                      "INSERT INTO orders (id_customers) VALUES (1);"));

    auto schema = connection.query(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    QStringList stored;
    for (bool more = schema->first(); more; more = schema->next())
        stored << QStringLiteral("CREATE TABLE IF NOT EXISTS ") + schema->asString(0).mid(13) + QLatin1Char(';');
    EXPECT_EQ(stored, statements);
    auto order = connection.query(QStringLiteral("SELECT name, photo_filename FROM orders"));
    EXPECT_EQ(order->asString(0), QStringLiteral("new"));
}

TEST_F(Sqlite, EveryStatementOfATextRuns)
{
    sqltest::expectEveryStatementRuns(connection);
}
