// Start-up as a user meets it: zentra run headless (--check) on project
// folders made by each test.
#include "ProjectRun.h"

#include "platform/rtl/IniFile.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqliteConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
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

TEST(Startup, LaterSqliteStartCreatesOnlyTheMissingTables)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    ASSERT_EQ(p.run({"--check"}).exitCode, 0);
    const QMap<QString, QString> before = storedSchema(p.path() + "sqlite.db");
    QByteArray changed = kTables;
    changed.replace("-name=TEXT", "-name=TEXT\n_extra=TEXT");
    p.write("tables.ini", changed + "\n[later]\n_x=TEXT\n");
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    const QMap<QString, QString> after = storedSchema(p.path() + "sqlite.db");
    EXPECT_TRUE(after.contains("later"));
    EXPECT_EQ(after["customers"], before["customers"]) << "an existing table is left as it is";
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
    const QMap<QString, QString> shared = storedSchema(elsewhere.path() + "shared.db");
    EXPECT_TRUE(shared.contains("customers")) << "the tables the database lacks are created";
    EXPECT_TRUE(shared.contains("marker")) << "its own tables stay";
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

TEST(StartupScript, CompileErrorIsShownAndStartUpGoesOn)
{
    TestProject p;
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\""));
    p.write("tables.ini", kTables);
    p.write("Script/script.pas", "begin\n  x := ;\nend.\n");
    RunResult r = p.run({"--check"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QRegularExpression("^Script error: .+ at 2:\\d+$", QRegularExpression::MultilineOption)))
        << r.out.toStdString();
    EXPECT_EQ(storedSchema(p.path() + "sqlite.db").size(), 2) << "tables are still created";
}

TEST(StartupScript, FailingMainBlockEndsTheProgramBeforeTablesAreMade)
{
    TestProject p;
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\""));
    p.write("tables.ini", kTables);
    p.write("Script/script.pas", "\xEF\xBB\xBF" "begin\n  RaiseException('stop here');\nend.\n");
    RunResult check = p.run({"--check"});
    EXPECT_NE(check.exitCode, 0);
    EXPECT_TRUE(check.out.contains("stop here")) << check.out.toStdString();
    EXPECT_TRUE(storedSchema(p.path() + "sqlite.db").isEmpty());

    RunResult headless = p.run({"--headless"});
    EXPECT_NE(headless.exitCode, 0) << "the message loop never starts";
    EXPECT_TRUE(headless.err.contains("stop here")) << headless.err.toStdString();

    // The empty database file the failed start left gets its tables once the script is fixed.
    ASSERT_TRUE(p.exists("sqlite.db"));
    p.write("Script/script.pas", "begin\nend.\n");
    EXPECT_EQ(p.run({"--check"}).exitCode, 0);
    EXPECT_EQ(storedSchema(p.path() + "sqlite.db").size(), 2);
}

TEST(StartupScript, ScriptIsNotRunWhenTheHostDoesNotEnableIt)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", kTables);
    p.write("Script/script.pas", "begin RaiseException('must not run'); end.\n");
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
}

TEST(StartupScript, DebugRunWritesTheCompiledFormThatRunsAlone)
{
    TestProject p;
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\""));
    p.write("tables.ini", kTables);
    p.write("Script/script.pas", "var s: string;\nbegin\n  s := 'compiled ' + 'form';\n  RaiseException(s);\nend.\n");
    EXPECT_FALSE(p.run({"--check"}).out.isEmpty());
    EXPECT_FALSE(p.exists("Script/script.dcu")) << "only a designer test run writes the compiled form";
    RunResult debug = p.run({"/debug", "--check"});
    EXPECT_TRUE(debug.out.contains("compiled form")) << debug.out.toStdString();
    ASSERT_TRUE(p.exists("Script/script.dcu"));

    QFile::remove(p.path() + "Script/script.pas");
    RunResult alone = p.run({"--check"});
    EXPECT_TRUE(alone.out.contains("compiled form")) << alone.out.toStdString();
}

TEST(StartupScript, DamagedCompiledFormIsAClearError)
{
    TestProject p;
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\""));
    p.write("Script/script.dcu", QByteArray("not a compiled program").repeated(10));
    RunResult r = p.run({"--check"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("Script error: ")) << r.out.toStdString();
}

TEST(StartupScript, DesignerReceivesTheCompileError)
{
    TestProject p;
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\""));
    p.write("Script/script.pas", "begin\n\n  y := 1;\nend.\n");
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    const QString channel = QStringLiteral("zentra-test-designer-%1").arg(QCoreApplication::applicationPid());
    QLocalServer designer;
    QLocalServer::removeServer(channel);
    ASSERT_TRUE(designer.listen(channel));
    QByteArray received;
    QObject::connect(&designer, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = designer.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&received, s] { received += s->readAll(); });
    });
    QProcess zentra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZENTRA_DESIGNER_CHANNEL", channel);
    zentra.setProcessEnvironment(env);
    zentra.start(ZENTRA_EXE, {"/debug", "--check", "--project", p.path()});
    QElapsedTimer waited;
    waited.start();
    while (received.size() < 272 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    zentra.waitForFinished();
    ASSERT_EQ(received.size(), 272);
    auto int32At = [&](int offset) { return qFromLittleEndian<qint32>(received.constData() + offset); };
    EXPECT_EQ(int32At(8), 3) << "the line of the error";
    EXPECT_GT(int32At(12), 0);
    const int length = static_cast<unsigned char>(received[16]);
    EXPECT_GT(length, 0);
    EXPECT_TRUE(QString::fromUtf8(received.mid(17, length)).contains("y", Qt::CaseInsensitive));
}

TEST(Startup, DumpFormsPrintsEveryFormWithItsControls)
{
    TestProject p;
    p.write("forms.xml",
            "<main><frmHost Caption=\"Host\"/><frmEdit Caption=\"Edit\" Width=\"300\">"
            "<TdbPanel Name=\"pnl\" Left=\"1\" Top=\"2\" Width=\"200\" Height=\"100\">"
            "<TdbEdit Name=\"edtName\" dbTable=\"customers\" dbField=\"name\" FontHeight=\"-15\" FontStyle=\"5\"/>"
            "</TdbPanel></frmEdit></main>");
    RunResult r = p.run({"--dump-forms"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray forms = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(forms.size(), 2);
    EXPECT_EQ(forms[0]["name"].toString(), "frmHost");
    EXPECT_EQ(forms[0]["class"].toString(), "TfrmMainZentra");
    const QJsonObject edit = forms[1].toObject();
    EXPECT_EQ(edit["name"].toString(), "frmEdit");
    EXPECT_EQ(edit["props"]["Caption"].toString(), "Edit");
    const QJsonArray controls = edit["controls"].toArray();
    ASSERT_EQ(controls.size(), 2);
    EXPECT_EQ(controls[0]["name"].toString(), "pnl");
    EXPECT_EQ(controls[0]["parent"].toString(), "frmEdit");
    const QJsonObject name = controls[1].toObject();
    EXPECT_EQ(name["class"].toString(), "TdbEdit");
    EXPECT_EQ(name["parent"].toString(), "pnl");
    EXPECT_EQ(name["props"]["dbTable"].toString(), "customers");
    EXPECT_EQ(name["props"]["Font.Height"].toString(), "-15");
    EXPECT_EQ(name["props"]["Font.Style"].toString(), "[fsBold,fsUnderline]");
}

TEST(Startup, FailingCreateStatementIsShownAndTheRestAreSkipped)
{
    TestProject p;
    p.write("forms.xml", minimalForms());
    p.write("tables.ini", "[first]\n_a=TEXT\n\n[broken]\n_n=INTEGER\n@n=1 2\n\n[last]\n_b=TEXT\n");
    RunResult r = p.run({"--check"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QRegularExpression("^Zentra: Exception raised with message: .*syntax error",
                                                  QRegularExpression::MultilineOption)))
        << r.out.toStdString();
    const QMap<QString, QString> schema = storedSchema(p.path() + "sqlite.db");
    EXPECT_TRUE(schema.contains("first"));
    EXPECT_FALSE(schema.contains("last")) << "statements after the failing one are skipped";
}

TEST(Startup, SampleApplicationStartsCleanly)
{
    TestProject p;
    p.copyFrom(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample"));
    ASSERT_TRUE(p.exists("Script/script.pas"));
    RunResult r = p.run({"--check"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(storedSchema(p.path() + "sqlite.db").keys(),
              (QList<QString>{"categories", "cities", "customers", "order_lines", "orders", "products"}));
}

// A script that began a transaction and failed before its commit: records the
// forms save meanwhile must not vanish when the program ends.
TEST(Exit, RecordsSavedInsideATransactionLeftOpenAreKept)
{
    TestProject p;
    p.write("forms.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"T\" ScriptEnabled=\"True\" "
            "dbOnShow=\"MainShow\">"
            "<TdbEdit Name=\"edName\" Left=\"8\" Top=\"8\" Width=\"80\" Height=\"21\" dbTable=\"customers\" dbField=\"name\"/>"
            "<TdbButton Name=\"btnSave\" Caption=\"Save\" Left=\"8\" Top=\"40\" Width=\"80\" Height=\"25\" "
            "dbActionType=\"adbSaveRecord\" dbGeneralTable=\"customers\" dbListControls=\"edName\" dbCheckNotNull=\"False\"/>"
            "</frmMain></main>\n");
    p.write("tables.ini", kTables);
    p.write("Script/script.pas",
            "var T: TDBXSqliteTransaction;\n\n"
            "procedure Fail;\nbegin\n  T := BeginSQLiteTransaction;\n  RaiseException('before the commit');\nend;\n\n"
            "procedure MainShow(Sender: TObject);\nbegin\n  try\n    Fail;\n  except\n  end;\n"
            "  edName.Text := 'Kept';\n  btnSave.Click;\n  frmMain.Close;\nend;\n\nbegin\nend.\n");
    const RunResult r = p.run({"--headless"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Commit them?")) << "the user is asked: " << r.err.toStdString();
    sql::SqliteConnection c;
    c.open(p.path() + "sqlite.db");
    EXPECT_EQ(c.query("SELECT count(*) FROM customers WHERE name = 'Kept'")->asInteger(0), 1);
}

// A close that is carried out before the main loop runs (here the start
// procedure lets pending events through after closing, as a timer firing
// during start-up does) ends the program instead of leaving it running
// without a window.
TEST(Exit, ProgramClosedBeforeItsMainLoopStartsEnds)
{
    TestProject p;
    p.write("forms.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"T\" ScriptEnabled=\"True\" "
            "dbOnShow=\"MainShow\"/></main>\n");
    p.write("tables.ini", kTables);
    p.write("Script/script.pas", "procedure MainShow(Sender: TObject);\nbegin\n  frmMain.Close;\n"
                                 "  Application.ProcessMessages;\nend;\n\nbegin\nend.\n");
    const RunResult r = p.run({"--headless"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}
