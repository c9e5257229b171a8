// Database functions on the MySQL engine, against the test MariaDB server,
// in a scratch database of their own.
#include "ScriptFixture.h"

#include <QRandomGenerator>

namespace {

sql::MySqlSettings serverSettings()
{
    sql::MySqlSettings s;
    s.host = qEnvironmentVariable("ZENTRA_TEST_MYSQL_HOST");
    s.port = qEnvironmentVariableIntValue("ZENTRA_TEST_MYSQL_PORT");
    s.user = qEnvironmentVariable("ZENTRA_TEST_MYSQL_USER");
    s.password = qEnvironmentVariable("ZENTRA_TEST_MYSQL_PASSWORD");
    return s;
}

class MySqlFunctions : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        if (qEnvironmentVariableIsEmpty("ZENTRA_TEST_MYSQL_HOST"))
            GTEST_SKIP() << "no test MariaDB server";
        zentra::appState().setEngine(true);
        database = QStringLiteral("zentra_funcs_%1").arg(QRandomGenerator::global()->generate());
        admin.setSettings(serverSettings());
        admin.connect();
        admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(database));
        sql::MySqlSettings settings = serverSettings();
        settings.database = database;
        sql::db().mysql().setSettings(settings);
        sql::db().mysql().connect();
        sql::db().mysql().execute(QStringLiteral(
            "CREATE TABLE people (id INT AUTO_INCREMENT PRIMARY KEY, name TEXT, photo MEDIUMBLOB, photo_filename TEXT)"));
        sql::db().mysql().execute(QStringLiteral(
            "INSERT INTO people (name, photo, photo_filename) VALUES ('Ann', 'JPEG', 'C:\\\\pics\\\\ann.jpg'), ('Bob', NULL, NULL)"));
    }
    void TearDown() override
    {
        sql::db().mysql().disconnect();
        if (admin.connected())
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
        ScriptFixture::TearDown();
    }

    // A procedure Connect that sets C to a connection of the script's own to
    // the scratch database.
    QString connectProcedure() const
    {
        const sql::MySqlSettings s = serverSettings();
        return QStringLiteral("procedure Connect;\nbegin\n  C := TMyConnection.Create(nil);\n  C.Server := %1; C.Port := %2;\n"
                              "  C.Username := %3; C.Password := %4; C.Database := %5; C.LoginPromt := False;\nend;\n")
            .arg(quoted(s.host))
            .arg(s.port)
            .arg(quoted(s.user), quoted(s.password), quoted(database));
    }

    QString database;
    sql::MySqlConnection admin;
};

TEST_F(MySqlFunctions, StatementsAndRecordSets)
{
    const struct {
        const char* statements;
        const char* expected;
    } cases[] = {
        {"Write(SQLExecute('SELECT count(*) FROM people'));", "2"},
        {"Write(VarIsEmpty(SQLExecute('UPDATE people SET name = name')));", "TRUE"},
        {"Write(SQLQuery('UPDATE people SET name = ''x'' WHERE id = 9', ds), ' ', ds = nil);", "0 TRUE"},
        {"SQLQuery('SELECT id, name FROM people ORDER BY id', ds);"
         "while not ds.Eof do begin Write(ds.Fields[0].AsInteger, ds.FieldByName('name').AsString, ' '); ds.Next; end;"
         "ds.Free;",
         "1Ann 2Bob "},
        {"SQLExecute('INSERT INTO people (name) VALUES (''Cy'')'); Write(Last_Insert_id);", "3"},
        {"Write(ExtractFileName(SaveFileFromDataBase('people', 'photo', 1, P)));", "ann.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.statements),
                      QStringLiteral("var ds: TDataSet; const P = %1;").arg(quoted(folder.path()))),
                  QString::fromLatin1(c.expected))
            << c.statements;
    EXPECT_EQ(readFile(QStringLiteral("ann.jpg")), QByteArray("JPEG"));
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
}

TEST_F(MySqlFunctions, ErrorsGoThroughTheScriptsHandler)
{
    EXPECT_EQ(run(QStringLiteral("SQLExecute('SELECT * FROM nowhere'); Write(log);"),
                  QStringLiteral("var log: string;\n"
                                 "function OnSQLException(Sender: TObject; Msg, SQL: string): Boolean;\n"
                                 "begin log := Msg; Result := True; end;")),
              QStringLiteral("Table '%1.nowhere' doesn't exist").arg(database));
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
}

TEST_F(MySqlFunctions, CreateDatabaseTablesMySQLBuildsTheProjectsTables)
{
    writeFile(QStringLiteral("tables.ini"), "[orders]\n-name=TEXT\n[bad]\n_y=NOT A TYPE\n");
    EXPECT_EQ(run(QStringLiteral("Write(CreateDatabaseTablesMySQL);")), QStringLiteral("FALSE"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Exception raised with message: "))) << boxes[0].text.toStdString();

    writeFile(QStringLiteral("tables.ini"), "[orders]\n-name=TEXT\n[items]\n_qty=INTEGER\n");
    EXPECT_EQ(run(QStringLiteral("Write(CreateDatabaseTablesMySQL, ' ', SQLExecute('SELECT count(*) FROM items'));")),
              QStringLiteral("TRUE 0"));
    EXPECT_EQ(sql::db().mysql().query(QStringLiteral("SELECT @@foreign_key_checks"))->asInteger(0), 1);
}

} // namespace

TEST_F(MySqlFunctions, ScriptsOpenConnectionsAndQueriesOfTheirOwn)
{
    const QString declarations =
        QStringLiteral("var C: TMyConnection; Q: TMyQuery; S: TSQLConnection; P: TParams;\n") + connectProcedure();
    const struct {
        const char* statements;
        const char* expected;
    } cases[] = {
        {"Connect; Write(C.Connected, ' '); C.Connect; Write(C.Connected); C.Disconnect; Write(' ', C.Connected);",
         "FALSE TRUE FALSE"},
        {"Connect; Q := TMyQuery.Create(nil); Q.Connection := C; Q.SQL.Text := 'SELECT name FROM people ORDER BY id';"
         "Q.Execute; while not Q.Eof do begin Write(Q.FieldByName('name').AsString, ' '); Q.Next; end;"
         "Q.First; Write(Q.RecordCount, Q.FieldByName('name').AsString, ' ', Q.Connection = C);",
         "Ann Bob 2Ann TRUE"},
        {"Connect; C.ExecSQL('INSERT INTO people (name) VALUES (''Cy'')');"
         "Write(SQLExecute('SELECT count(*) FROM people'));",
         "3"},
        {"Connect; Q := TMyQuery.Create(nil); Q.Connection := C; Q.SQL.Add('SELECT * FROM nowhere');"
         "try Q.Execute; except Write(Pos('nowhere', ExceptionMessage) > 0); end;",
         "TRUE"},
        {"Q := TMyQuery.Create(nil); Q.SQL.Text := 'SELECT 1'; try Q.Execute; except Write(ExceptionMessage); end;",
         "TMyQuery: Connection is not defined"},
        // Without a database of its own, a TSQLConnection works on the project's.
        {"S := TSQLConnection.Create(nil); P := TParams.Create(nil);"
         "P.CreateParam(ftString, 'name', ptInput).AsString := 'Bob';"
         "Write(S.Execute('SELECT id FROM people WHERE name = ? OR name = ''?''', P), ' ', P.Count, P[0].AsString,"
         "' ', P.ParamByName('NAME').Value);",
         "1 1Bob Bob"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.statements), declarations), QString::fromLatin1(c.expected)) << c.statements;
}

TEST_F(MySqlFunctions, FieldsHaveTheClassOfTheServersColumnType)
{
    sql::db().mysql().execute(QStringLiteral(
        "CREATE TABLE typed (id INT AUTO_INCREMENT PRIMARY KEY, code VARCHAR(12), note TEXT, qty SMALLINT, stock BIGINT,"
        " price DECIMAL(10,2), weight DOUBLE, paid TINYINT(1), added DATE, at TIME, changed DATETIME, photo BLOB,"
        " n INT, w SMALLINT UNSIGNED)"));
    sql::db().mysql().execute(QStringLiteral(
        "INSERT INTO typed (code, note, qty, stock, price, weight, paid, added, at, changed, photo, n, w) VALUES"
        " ('Grüße', 'first', 3, 9000000000, 12.50, 0.25, 1, '2024-02-29', '13:45:00', '2024-03-01 08:30:00', X'01',"
        " 7, 65000)"));
    const struct {
        const char* column;
        const char* fieldClass;
        const char* size;
        const char* read;
        const char* expected;
    } cases[] = {
        {"id", "TAutoIncField", "0", "f.AsInteger", "1"},
        {"code", "TStringField", "12", "f.AsString", "Grüße"},
        {"note", "TMemoField", "0", "f.AsString", "first"},
        {"qty", "TSmallintField", "0", "f.AsInteger * 2", "6"},
        {"stock", "TLargeintField", "0", "f.AsLargeInt div 1000", "9000000"},
        {"price", "TBCDField", "2", "f.AsCurrency * 2", "25"},
        {"weight", "TFloatField", "0", "f.AsFloat * 4", "1"},
        {"paid", "TBooleanField", "0", "f.AsBoolean", "TRUE"},
        {"added", "TDateField", "0", "FormatDateTime('dd.mm.yyyy', f.Value)", "29.02.2024"},
        {"at", "TTimeField", "0", "FormatDateTime('hh:nn', f.AsDateTime)", "13:45"},
        {"changed", "TDateTimeField", "0", "FormatDateTime('yyyy-mm-dd hh:nn', f.AsDateTime)", "2024-03-01 08:30"},
        {"photo", "TBlobField", "0", "Length(f.AsString)", "1"},
        {"n", "TIntegerField", "0", "f.AsInteger", "7"},
        {"w", "TWordField", "0", "f.AsInteger", "65000"},
    };
    for (const auto& c : cases) {
        // Through the project's connection and through a query of the script's own.
        const QString program =
            QStringLiteral("SQLQuery('SELECT * FROM typed', ds); f := ds.FieldByName('%1');\n"
                           "Write(f.ClassName, ' ', f is %2, ' ', f.Size, ' ', %3, ' ');\n"
                           "Q := TMyQuery.Create(nil); Q.Connection := C; Q.SQL.Text := 'SELECT %1 FROM typed'; Q.Open;\n"
                           "Write(Q.Fields[0].ClassName);")
                .arg(QLatin1String(c.column), QLatin1String(c.fieldClass), QLatin1String(c.read));
        const QString declarations =
            QStringLiteral("var ds: TDataSet; f: TField; C: TMyConnection; Q: TMyQuery;\n") + connectProcedure();
        EXPECT_EQ(run(QStringLiteral("Connect;\n") + program, declarations),
                  QStringLiteral("%1 TRUE %2 %3 %1")
                      .arg(QLatin1String(c.fieldClass), QLatin1String(c.size), QString::fromUtf8(c.expected)))
            << c.column;
    }
}
