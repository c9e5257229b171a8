// Start-up as a user meets it: zentra run headless (--check) on project
// folders made by each test.
#include "ProjectRun.h"

#include "platform/rtl/IniFile.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqliteConnection.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QByteArray kTables =
    "[customers]\n-name=TEXT\n_phone=TEXT\n@phone=none\n\n"
    "[orders]\n*record_count=1\n~id_customers=customers\n_photo=IMAGE\n%total=1+1\n";

// The CREATE statements SQLite keeps for the project's tables, by table name.
QMap<QString, QString> storedSchema(const QString& dbFile)
{
    sql::SqliteConnection c;
    c.open(dbFile);
    QMap<QString, QString> schema;
    auto rs = c.query("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    for (rs->first(); !rs->eof(); rs->next())
        schema[rs->asString(0)] = rs->asString(1);
    return schema;
}

QString withoutIfNotExists(QString statement)
{
    statement.replace("CREATE TABLE IF NOT EXISTS ", "CREATE TABLE ");
    if (statement.endsWith(';'))
        statement.chop(1);
    return statement;
}

} // namespace

TEST(Startup, NewSqliteProjectGetsExactlyTheGeneratedSchema)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    ASSERT_TRUE(p.exists("sqlite.db"));

    rtl::IniFile ini;
    ini.parse(kTables.toStdString());
    const QStringList statements = sql::CreateTableStatements(ini, {}, false);
    const QMap<QString, QString> schema = storedSchema(p.path() + "sqlite.db");
    ASSERT_EQ(schema.size(), 2);
    EXPECT_EQ(schema["customers"], withoutIfNotExists(statements[0]));
    EXPECT_EQ(schema["orders"], withoutIfNotExists(statements[1]));
}

TEST(Startup, SecondSqliteStartCreatesNothing)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    ASSERT_EQ(p.run({"--check"}).exitCode, 0);
    p.write("tables.ini", kTables + "\n[later]\n_x=TEXT\n");
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_FALSE(storedSchema(p.path() + "sqlite.db").contains("later"));
}

TEST(Startup, ProjectFilesAreFoundWithoutRegardToCase)
{
    TestProject p;
    p.write("Forms.XML", minimalForms());
    p.write("TABLES.ini", kTables);
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_EQ(storedSchema(p.path() + "sqlite.db").size(), 2);
}

TEST(Startup, MissingDatabaseLocationEndsStartUp)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    p.write("settings.ini", "[Options]\nserver=/nonexistent/folder/app.db\n");
    RunResult r = p.run({"--check"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("The database file is not found. / /nonexistent/folder/app.db")) << r.out.toStdString();
    EXPECT_FALSE(p.exists("sqlite.db")) << "start-up ended before any database was opened";
}

TEST(Startup, DatabaseLocationFromSettingsIsUsed)
{
    TestProject p, elsewhere;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    {
        sql::SqliteConnection c;
        c.open(elsewhere.path() + "shared.db");
        c.execute("CREATE TABLE marker (id INTEGER)");
    }
    p.write("settings.ini", ("[Options]\nserver=" + elsewhere.path() + "shared.db\n").toUtf8());
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_FALSE(p.exists("sqlite.db"));
    EXPECT_FALSE(storedSchema(elsewhere.path() + "shared.db").contains("customers"))
        << "an existing file gets no CREATE statements";
}

TEST(Startup, FileThatIsNotADatabaseIsReportedAndStartUpGoesOn)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    p.write("sqlite.db", QByteArray("this is a text file, not a database").repeated(200));
    RunResult r = p.run({"--check"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("Error: Exception raised with message: / file is not a database")) << r.out.toStdString();
}

TEST(Startup, LockedDatabaseWaitsThenReportsTheProbeFailure)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    ASSERT_EQ(p.run({"--check"}).exitCode, 0);
    sql::SqliteConnection holder;
    holder.open(p.path() + "sqlite.db");
    holder.execute("BEGIN EXCLUSIVE");
    RunResult r = p.run({"--check"});
    holder.execute("ROLLBACK");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("database is locked")) << r.out.toStdString();
}

TEST(Startup, MissingFormsFileStopsTheProgram)
{
    TestProject p;
    p.write("tables.ini", kTables);
    RunResult r = p.run({"--check"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("forms.xml")) << r.out.toStdString();
}

TEST(Startup, HelpAndVersion)
{
    TestProject p;
    RunResult help = p.run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--check"));
    RunResult version = p.run({"--version"});
    EXPECT_TRUE(version.out.startsWith("zentra ")) << version.out.toStdString();
    RunResult bad = p.run({"--no-such-option"});
    EXPECT_NE(bad.exitCode, 0);
}
