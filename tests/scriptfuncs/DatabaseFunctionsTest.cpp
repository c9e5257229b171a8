// Database functions on SQLite as scripts call them: statements, result sets
// the script owns, the script's own SQL error path, transactions and files
// kept in the database.
#include "ScriptFixture.h"

#include <QXmlStreamReader>

namespace {

class DatabaseFunctions : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        sql::db().sqlite().execute(QStringLiteral(
            "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, age INTEGER, born TEXT, score REAL);"
            "INSERT INTO people VALUES (1, 'Ann', 31, '1990-02-03 04:05:06.000', 2.5);"
            "INSERT INTO people VALUES (2, 'Bob', NULL, NULL, NULL);"
            "CREATE TABLE docs (id INTEGER PRIMARY KEY, file BLOB, file_filename TEXT);"
            "INSERT INTO docs VALUES (1, X'414243', 'C:\\papers\\report.txt');"
            "INSERT INTO docs VALUES (2, NULL, '\\files\\linked.pdf');"
            "INSERT INTO docs VALUES (3, NULL, '/srv/absolute.pdf');"));
    }
    static QString handlerReturning(const char* answer)
    {
        return QStringLiteral("var log: string;\n"
                              "function OnSQLException(Sender: TObject; Msg, SQL: string): Boolean;\n"
                              "begin log := log + '[' + IntToStr(ObjectToInt(Sender)) + '|' + SQL + ']'; Result := %1; end;\n")
            .arg(QLatin1String(answer));
    }
};

TEST_F(DatabaseFunctions, SQLExecuteAnswersTheFirstColumnOfTheFirstRow)
{
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"SQLExecute('SELECT count(*) FROM people')", "2"},
        {"SQLExecute('SELECT name FROM people ORDER BY id DESC')", "Bob"},
        {"SQLExecute('SELECT score FROM people WHERE id = 1') * 2", "5"},
        {"SQLExecute('SELECT ''007''') + '1'", "0071"},
        {"SQLExecute('SELECT 7') + 1", "8"},
        {"VarIsEmpty(SQLExecute('UPDATE people SET age = age + 1'))", "TRUE"},
        {"VarIsEmpty(SQLExecute('SELECT name FROM people WHERE id = 99'))", "TRUE"},
        {"VarIsNull(SQLExecute('SELECT age FROM people WHERE id = 2'))", "TRUE"},
        {"escape_special_characters('O''Brien')", "O''Brien"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QStringLiteral("Write(%1);").arg(QString::fromLatin1(c.expression))), QString::fromLatin1(c.expected))
            << c.expression;
    EXPECT_TRUE(boxes.empty()) << boxText().toStdString();
}

TEST_F(DatabaseFunctions, FailedStatementsShowTheScriptErrorBoxAndGoOn)
{
    for (const char* function : {"SQLExecute", "SQLQuery"}) {
        boxAnswer = vcl::MsgResult::Yes;
        const QString call = QString::fromLatin1(function) == QLatin1String("SQLExecute")
            ? QStringLiteral("SQLExecute('SELECT x FROM nowhere')")
            : QStringLiteral("SQLQuery('SELECT x FROM nowhere', ds)");
        EXPECT_EQ(run(QStringLiteral("v := %1; Write('went on ', VarToStr(v));").arg(call),
                      QStringLiteral("var ds: TDataSet; v: Variant;")),
                  QLatin1String(QString::fromLatin1(function) == QLatin1String("SQLQuery") ? "went on 0" : "went on "))
            << function;
        ASSERT_EQ(boxes.size(), 2u) << function;
        const QString cr(QChar(13));
        EXPECT_EQ(boxes[0].text, QStringLiteral("Error message: ") + cr + QStringLiteral("no such table: nowhere") + cr + cr
                                     + QStringLiteral("Script: ") + cr + QString::fromLatin1(function) + cr + cr
                                     + QStringLiteral("Display the SQL query for debugging?"));
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Error"));
        EXPECT_EQ(boxes[0].icon, vcl::MsgIcon::Error);
        EXPECT_EQ(boxes[0].buttons, vcl::MsgButtons::YesNo);
        EXPECT_EQ(boxes[1].text, QStringLiteral("SELECT x FROM nowhere"));
    }
}

TEST_F(DatabaseFunctions, OnSQLExceptionDecidesWhetherTheBoxIsShown)
{
    const struct {
        const char* answer;
        size_t boxes;
    } cases[] = {{"True", 0}, {"False", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(run(QStringLiteral("SQLExecute('SELECT * FROM nowhere'); SQLQuery('DELETE FROM nowhere', ds); Write(log);"),
                      handlerReturning(c.answer) + QStringLiteral("var ds: TDataSet;")),
                  QStringLiteral("[0|SELECT * FROM nowhere][0|DELETE FROM nowhere]"))
            << c.answer;
        EXPECT_EQ(boxes.size(), c.boxes * 2) << c.answer;
    }
}

TEST_F(DatabaseFunctions, SQLQueryHandsTheScriptARecordSet)
{
    const QString program = QStringLiteral(
        "n := SQLQuery('SELECT id, name, age, born, score FROM people ORDER BY id', ds);\n"
        "Write(n, ' ', ds.RecordCount, ' ', ds.FieldCount, ' ', ds.Fields[1].FieldName, ' ', ds.Fields.Count, ';');\n"
        "while not ds.Eof do begin\n"
        "  Write(ds.FieldByName('name').AsString, ' ', ds.FieldByName('AGE').AsInteger, ' ', ds.Fields[2].IsNull, ' ',\n"
        "        FormatDateTime('yyyy-mm-dd hh:nn', ds.FieldByName('born').AsDateTime), ' ',\n"
        "        ds.FieldByName('score').AsFloat, ' ', VarToStr(ds.FieldByName('score').Value), ';');\n"
        "  ds.Next;\n"
        "end;\n"
        "ds.First; Write(ds.FieldByName('id').Value + 10, ' ', ds.FindField('missing') = nil);\n"
        "ds.Free;");
    EXPECT_EQ(run(program, QStringLiteral("var ds: TDataSet; n: Integer;")),
              QStringLiteral("0 2 5 name 5;Ann 31 FALSE 1990-02-03 04:05 2.5 2.5;Bob 0 TRUE 1899-12-30 00:00 0 ;11 TRUE"));
}

TEST_F(DatabaseFunctions, TheCursorMovesBothWays)
{
    sql::db().sqlite().execute(QStringLiteral("INSERT INTO people (id, name) VALUES (3, 'Cy')"));
    EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT name FROM people ORDER BY id', ds);\n"
                                 "Write(ds.Bof, ds.RecNo, ds.Fields[0].AsString, ' ');\n"
                                 "ds.Last; Write(ds.Bof, ds.Eof, ds.RecNo, ds.Fields[0].AsString, ' ');\n"
                                 "ds.Prior; Write(ds.RecNo, ds.Fields[0].AsString, ' ');\n"
                                 "ds.Next; ds.Next; Write(ds.Eof, ds.RecNo, ' ');\n"
                                 "ds.Prior; Write(ds.RecNo, ds.Fields[0].AsString, ' ');\n"
                                 "ds.First; ds.Prior; Write(ds.Bof, ds.RecNo, ds.Fields[0].AsString);"),
                  QStringLiteral("var ds: TDataSet;")),
              QStringLiteral("TRUE1Ann FALSEFALSE3Cy 2Bob TRUE3 3Cy TRUE1Ann"));
}

TEST_F(DatabaseFunctions, MisusedRecordSetsAreScriptErrors)
{
    const char* const statements[] = {
        "ds.FieldByName('missing').AsString",
        "ds.Fields[7].AsString",
        "f := ds.FieldByName('name'); ds.Free; f.AsString",
        "ds.Free; ds.Eof",
        "ds.Close; ds.RecordCount",
        "while not ds.Eof do ds.Next; ds.FieldByName('name').AsString",
        "ds.FieldByName('name').AsInteger",
    };
    for (const char* statement : statements)
        EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT name FROM people', ds);\n"
                                     "try %1; Write('no error'); except Write('caught'); end;")
                          .arg(QString::fromLatin1(statement)),
                      QStringLiteral("var ds: TDataSet; f: TField;")),
                  QStringLiteral("caught"))
            << statement;
}

TEST_F(DatabaseFunctions, ChangesAndInsertIds)
{
    EXPECT_EQ(run(QStringLiteral("Write(SQLQuery('UPDATE people SET age = 1', ds), ' ', ds = nil, ' ');\n"
                                 "SQLExecute('INSERT INTO people (name) VALUES (''Cy'')');\n"
                                 "Write(Last_Insert_id, ' ', Total_changes);"),
                  QStringLiteral("var ds: TDataSet;")),
              // five rows of the fixture, two updated, one inserted
              QStringLiteral("2 TRUE 3 8"));
}

TEST_F(DatabaseFunctions, TransactionsCommitOrRollBack)
{
    run(QStringLiteral("t := BeginSQLiteTransaction; SQLExecute('INSERT INTO people (name) VALUES (''kept'')');"
                       "CommitSQLiteTransaction(t);"
                       "t := BeginSQLiteTransaction; SQLExecute('INSERT INTO people (name) VALUES (''dropped'')');"
                       "t.Free;"),
        QStringLiteral("var t: TDBXSqliteTransaction;"));
    EXPECT_EQ(run(QStringLiteral("Write(SQLExecute('SELECT group_concat(name) FROM people WHERE id > 2'));")),
              QStringLiteral("kept"));
    // A transaction inside another is the engine's error, passed to the script.
    EXPECT_EQ(run(QStringLiteral("t := BeginSQLiteTransaction;"
                                 "try BeginSQLiteTransaction; except Write('caught'); end; CommitSQLiteTransaction(t);"),
                  QStringLiteral("var t: TDBXSqliteTransaction;")),
              QStringLiteral("caught"));
}

TEST_F(DatabaseFunctions, SaveFileFromDataBaseWritesOrFindsTheFile)
{
    const QString dest = path(QStringLiteral("out"));
    QDir().mkpath(dest);
    EXPECT_EQ(run(QStringLiteral("Write(SaveFileFromDataBase('docs', 'file', 1, %1));").arg(quoted(dest))),
              dest + QStringLiteral("/report.txt"));
    EXPECT_EQ(readFile(QStringLiteral("out/report.txt")), QByteArray("ABC"));
    EXPECT_EQ(run(QStringLiteral("Write(SaveFileFromDataBase('docs', 'file', 2));")),
              folder.path() + QStringLiteral("/files/linked.pdf"));
    EXPECT_EQ(run(QStringLiteral("Write(SaveFileFromDataBase('docs', 'file', 3));")), QStringLiteral("/srv/absolute.pdf"));
    EXPECT_EQ(run(QStringLiteral("Write('[', SaveFileFromDataBase('docs', 'file', 9), ']');")), QStringLiteral("[]"));
    // A quote in a name stays inside the identifier, so the name cannot bring
    // in a query of its own that reads another table.
    run(QStringLiteral("try SaveFileFromDataBase('docs', 'file\",\"file_filename\" FROM docs WHERE 0 "
                       "UNION SELECT X''41'', name FROM people WHERE id = 2 --', 1, %1); except end;")
            .arg(quoted(dest)));
    EXPECT_FALSE(QFileInfo::exists(dest + QStringLiteral("/Bob")));
    const QString temp = run(QStringLiteral("Write(SaveFileFromDataBase('docs', 'file', 1));"));
    EXPECT_EQ(QFileInfo(temp).fileName(), QStringLiteral("report.txt"));
    EXPECT_TRUE(QFile::remove(temp));
}

TEST_F(DatabaseFunctions, DataSetToXMLWritesEveryRow)
{
    EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT id, name, age FROM people ORDER BY id', ds); ds.Next; ds.Close;"
                                 "Write(DataSetToXML(ds, %1), ' ', ds.Active);")
                      .arg(quoted(path(QStringLiteral("p.xml")))),
                  QStringLiteral("var ds: TDataSet;")),
              QStringLiteral("TRUE TRUE"));
    QXmlStreamReader xml(readFile(QStringLiteral("p.xml")));
    QStringList fields, rows;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("FIELD"))
            fields << xml.attributes().value(QStringLiteral("attrname")).toString() + QLatin1Char(':')
                    + xml.attributes().value(QStringLiteral("fieldtype")).toString();
        else if (xml.name() == QLatin1String("ROW"))
            rows << xml.attributes().value(QStringLiteral("name")).toString() + QLatin1Char('/')
                    + xml.attributes().value(QStringLiteral("age")).toString()
                    + (xml.attributes().hasAttribute(QStringLiteral("age")) ? QString() : QStringLiteral("null"));
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(fields, QStringList({QStringLiteral("id:i8"), QStringLiteral("name:string"), QStringLiteral("age:i8")}));
    EXPECT_EQ(rows, QStringList({QStringLiteral("Ann/31"), QStringLiteral("Bob/null")}));

    // Column names that are no XML names still give a well-formed packet.
    run(QStringLiteral("SQLQuery('SELECT count(*), 1 AS \"two words\", 2 AS \"3rd\" FROM people', ds);"
                       "DataSetToXML(ds, %1);")
            .arg(quoted(path(QStringLiteral("odd.xml")))),
        QStringLiteral("var ds: TDataSet;"));
    QXmlStreamReader odd(readFile(QStringLiteral("odd.xml")));
    QStringList values;
    while (!odd.atEnd())
        if (odd.readNext() == QXmlStreamReader::StartElement && odd.name() == QLatin1String("ROW"))
            for (const QXmlStreamAttribute& a : odd.attributes())
                values << a.name().toString() + QLatin1Char('=') + a.value().toString();
    EXPECT_FALSE(odd.hasError()) << odd.errorString().toStdString();
    EXPECT_EQ(values, QStringList({QStringLiteral("count___=2"), QStringLiteral("two_words=1"), QStringLiteral("_3rd=2")}));
}

TEST_F(DatabaseFunctions, MySqlSchemaNeedsAConnection)
{
    EXPECT_EQ(run(QStringLiteral("Write(CreateDatabaseTablesMySQL);")), QStringLiteral("FALSE"));
}

} // namespace
