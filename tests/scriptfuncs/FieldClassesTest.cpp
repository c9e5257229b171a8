// The field classes of data sets as scripts test and use them: a field of a
// query has the class of its column's declared type, and a client data set
// held in memory is described with FieldDefs, filled and edited.
#include "ScriptFixture.h"

namespace {

class FieldClasses : public scriptfuncs::ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        sql::db().sqlite().execute(QStringLiteral(
            "CREATE TABLE items (id INTEGER PRIMARY KEY, code VARCHAR(12), note TEXT, qty SMALLINT, stock BIGINT,"
            " price DECIMAL(10,2), weight REAL, paid BOOLEAN, added DATE, at TIME, changed DATETIME, photo BLOB,"
            " cost CURRENCY, counted INTEGER);"
            "INSERT INTO items VALUES (1, 'A-1', 'first', 3, 9000000000, 12.5, 0.25, 1, '2024-02-29', '13:45:00',"
            " '2024-03-01 08:30:00', X'01', 4.75, 7);"
            "INSERT INTO items (id) VALUES (2);"));
    }
};

TEST_F(FieldClasses, QueryFieldsHaveTheClassOfTheirDeclaredType)
{
    const struct {
        const char* column;
        const char* fieldClass;
        const char* dataType;
        const char* size;
        const char* read; // of row 1
        const char* expected;
        const char* nullInRow2 = "TRUE TRUE"; // IsNull, VarIsNull(Value)
    } cases[] = {
        {"id", "TAutoIncField", "ftAutoInc", "0", "f.AsInteger + 1", "2", "FALSE FALSE"},
        {"code", "TStringField", "ftString", "12", "f.AsString", "A-1"},
        {"note", "TStringField", "ftString", "0", "f.Value", "first"},
        {"qty", "TSmallintField", "ftSmallint", "0", "f.AsFloat / 2", "1.5"},
        {"stock", "TLargeintField", "ftLargeint", "0", "f.AsLargeInt div 1000", "9000000"},
        {"price", "TBCDField", "ftBCD", "2", "f.AsCurrency * 2", "25"},
        {"weight", "TFloatField", "ftFloat", "0", "f.AsFloat * 4", "1"},
        {"paid", "TBooleanField", "ftBoolean", "0", "f.AsString + ' ' + BoolToStr(f.AsBoolean, True)", "True True"},
        {"added", "TDateField", "ftDate", "0", "FormatDateTime('dd.mm.yyyy', f.Value)", "29.02.2024"},
        {"at", "TTimeField", "ftTime", "0", "FormatDateTime('hh:nn', f.AsDateTime)", "13:45"},
        {"changed", "TDateTimeField", "ftDateTime", "0", "FormatDateTime('yyyy-mm-dd hh:nn', f.AsDateTime)",
         "2024-03-01 08:30"},
        {"photo", "TBlobField", "ftBlob", "0", "Length(f.AsString)", "1"},
        {"cost", "TCurrencyField", "ftCurrency", "0", "f.AsCurrency", "4.75"},
        {"counted", "TIntegerField", "ftInteger", "0", "f.AsInteger", "7"},
    };
    for (const auto& c : cases) {
        const QString program =
            QStringLiteral("SQLQuery('SELECT * FROM items ORDER BY id', ds); f := ds.FieldByName('%1');\n"
                           "Write(f.ClassName, ' ', f is %2, ' ', f.DataType = %3, ' ', f.Size, ' ', %4, ' ');\n"
                           "ds.Next; Write(f.IsNull, ' ', VarIsNull(f.Value));")
                .arg(QLatin1String(c.column), QLatin1String(c.fieldClass), QLatin1String(c.dataType),
                     QLatin1String(c.read));
        EXPECT_EQ(run(program, QStringLiteral("var ds: TDataSet; f: TField;")),
                  QStringLiteral("%1 TRUE TRUE %2 %3 %4")
                      .arg(QLatin1String(c.fieldClass), QLatin1String(c.size), QLatin1String(c.expected),
                           QLatin1String(c.nullInRow2)))
            << c.column;
    }
    // Families: the class tests of the parents hold as well.
    EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT id, qty, weight, cost, changed, photo FROM items', ds);\n"
                                 "Write(ds.Fields[0] is TIntegerField, ds.Fields[1] is TNumericField,"
                                 " ds.Fields[2] is TNumericField, ds.Fields[3] is TFloatField,"
                                 " ds.Fields[4] is TDateTimeField, ds.Fields[5] is TStringField);"),
                  QStringLiteral("var ds: TDataSet;")),
              QStringLiteral("TRUETRUETRUETRUETRUEFALSE"));
}

TEST_F(FieldClasses, ExpressionColumnsTakeTheKindOfTheirValues)
{
    EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT count(*) AS n, avg(weight) AS w, ''x'' || code AS t,"
                                 " max(photo) AS b FROM items', ds);\n"
                                 "Write(ds.Fields[0].ClassName, ' ', ds.Fields[1].ClassName, ' ', ds.Fields[2].ClassName,"
                                 " ' ', ds.Fields[3].ClassName);"),
                  QStringLiteral("var ds: TDataSet;")),
              QStringLiteral("TLargeintField TFloatField TStringField TBlobField"));
}

TEST_F(FieldClasses, FieldsKeepTheirLabelAndVisibilityAndQueriesStayReadOnly)
{
    EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT code FROM items', ds);\n"
                                 "Write(ds.Fields[0].DisplayLabel, ' ', ds.Fields[0].Visible, ' ');\n"
                                 "ds.Fields[0].DisplayLabel := 'Item code'; ds.Fields[0].Visible := False;\n"
                                 "Write(ds.FieldByName('CODE').DisplayLabel, ' ', ds.FieldByName('code').Visible, ' ',"
                                 " ds.State = dsBrowse, ' ');\n"
                                 "try ds.Edit; except Write(ExceptionMessage, '; '); end;\n"
                                 "try ds.Fields[0].AsString := 'x'; except Write(ExceptionMessage); end;"),
                  QStringLiteral("var ds: TDataSet;")),
              QStringLiteral("code TRUE Item code FALSE TRUE Cannot modify a read-only dataset; "
                             "Cannot modify a read-only dataset"));
}

TEST_F(FieldClasses, LocateFindsRecordsByOneOrSeveralFields)
{
    sql::db().sqlite().execute(QStringLiteral("UPDATE items SET code = 'b-2', qty = 5 WHERE id = 2"));
    const struct {
        const char* call;
        const char* expected; // found, then the id of the current record
    } cases[] = {
        {"ds.Locate('code', 'b-2', [])", "TRUE 2"},
        {"ds.Locate('code', 'B-2', [])", "FALSE 1"},
        {"ds.Locate('code', 'B-2', [loCaseInsensitive])", "TRUE 2"},
        {"ds.Locate('code', 'A', [loPartialKey])", "TRUE 1"},
        {"ds.Locate('code;qty', VarArrayOf(['b-2', 5]), [])", "TRUE 2"},
        {"ds.Locate('code;qty', VarArrayOf(['b-2', 3]), [])", "FALSE 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT * FROM items ORDER BY id', ds);\n"
                                     "Write(%1, ' ', ds.FieldByName('id').AsInteger);")
                          .arg(QLatin1String(c.call)),
                      QStringLiteral("var ds: TDataSet;")),
                  QLatin1String(c.expected))
            << c.call;
    EXPECT_EQ(run(QStringLiteral("SQLQuery('SELECT * FROM items', ds);\n"
                                 "try ds.Locate('nothing', 1, []); except Write(ExceptionMessage); end;"),
                  QStringLiteral("var ds: TDataSet;")),
              QStringLiteral("Field 'nothing' not found"));
}

TEST_F(FieldClasses, ClientDataSetIsDescribedFilledAndEdited)
{
    const QString declarations = QStringLiteral(
        "var D: TClientDataSet;\n"
        "procedure Make;\nbegin\n  D := TClientDataSet.Create(nil);\n"
        "  D.FieldDefs.Add('Id', ftInteger);\n  D.FieldDefs.Add('Name', ftString, 20);\n"
        "  D.FieldDefs.Add('Price', ftCurrency);\n  D.FieldDefs.Add('Due', ftDate);\n"
        "  D.FieldDefs.Add('Done', ftBoolean);\n  D.CreateDataSet;\nend;\n"
        "procedure Add(Id: Integer; Name: string);\nbegin\n  D.Append;\n  D.FieldByName('Id').AsInteger := Id;\n"
        "  D.FieldByName('Name').AsString := Name;\n  D.Post;\nend;\n"
        "procedure Dump;\nbegin\n  D.First;\n  while not D.Eof do begin Write(D.Fields[0].AsInteger, D.Fields[1].AsString, ' ');"
        " D.Next; end;\nend;\n");
    const struct {
        const char* statements;
        const char* expected;
    } cases[] = {
        {"Make; Write(D.FieldDefs.Count, D.FieldDefs[1].Name, D.FieldDefs[1].Size, ' ', D.RecordCount, D.Eof, ' ',"
         " D.FieldByName('Name') is TStringField, D.Fields[2] is TCurrencyField, D.Fields[4].DataType = ftBoolean);",
         "5Name20 0TRUE TRUETRUETRUE"},
        {"Make; Add(1, 'Ann'); Add(2, 'Bob'); Add(3, 'Cy'); Write(D.RecordCount, ' '); Dump;", "3 1Ann 2Bob 3Cy "},
        // Insert goes in before the current record; Delete takes the current one.
        {"Make; Add(1, 'Ann'); Add(3, 'Cy'); D.Last; D.Insert; D.Fields[0].AsInteger := 2; D.Fields[1].AsString := 'Bob';"
         " D.Post; Dump; D.First; D.Delete; Write('| ', D.Fields[1].AsString, ' ', D.RecordCount);",
         "1Ann 2Bob 3Cy | Bob 2"},
        // Cancel restores an edited record and drops an appended one.
        {"Make; Add(1, 'Ann'); D.Edit; D.Fields[1].AsString := 'Zed'; Write(D.State = dsEdit, ' ');"
         " D.Cancel; D.Append; D.Fields[0].AsInteger := 9; D.Cancel; Write(D.State = dsBrowse, ' '); Dump;",
         "TRUE TRUE 1Ann "},
        // Moving away keeps the edit, as Post does.
        {"Make; Add(1, 'Ann'); Add(2, 'Bob'); D.First; D.Edit; D.Fields[1].AsString := 'Amy'; D.Next; Dump;",
         "1Amy 2Bob "},
        {"Make; D.Append; D.FieldByName('Price').AsFloat := 2.5; D.FieldByName('Due').AsDateTime := EncodeDate(2024, 5, 6);"
         " D.FieldByName('Done').AsBoolean := True; D.Post;"
         " Write(D.FieldByName('Price').AsCurrency * 2, ' ', FormatDateTime('yyyy-mm-dd', D.FieldByName('Due').AsDateTime),"
         " ' ', D.FieldByName('Done').AsString, ' ', D.FieldByName('Name').IsNull);"
         " D.Edit; D.FieldByName('Price').Clear; D.Post; Write(' ', D.FieldByName('Price').IsNull);",
         "5 2024-05-06 True TRUE TRUE"},
        {"Make; Add(1, 'Ann'); Add(2, 'Bob'); D.EmptyDataSet; Write(D.RecordCount, D.Eof); Add(5, 'Eve'); Dump;",
         "0TRUE5Eve "},
        {"Make; Add(1, 'Ann'); Write(D.Locate('Name', 'ann', [loCaseInsensitive]));", "TRUE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromLatin1(c.statements), declarations), QString::fromLatin1(c.expected)) << c.statements;
}

TEST_F(FieldClasses, ClientDataSetMistakesAreExplained)
{
    const struct {
        const char* statements;
        const char* expected;
    } cases[] = {
        {"D := TClientDataSet.Create(nil); D.CreateDataSet;", "Cannot create a data set without field definitions"},
        {"D := TClientDataSet.Create(nil); D.FieldDefs.Add('a', ftString, 5); D.FieldDefs.Add('A', ftInteger);"
         " D.CreateDataSet;",
         "Duplicate field name 'A'"},
        {"D := TClientDataSet.Create(nil); D.FieldDefs.Add('a', ftADT); D.CreateDataSet;",
         "Field 'a' has a type a client data set cannot hold"},
        {"D := TClientDataSet.Create(nil); D.Open;", "Missing data provider or data packet: call CreateDataSet first"},
        {"D := TClientDataSet.Create(nil); D.FieldDefs.Add('a', ftInteger); D.CreateDataSet; D.Append; D.Post;"
         " D.Fields[0].AsInteger := 1;",
         "Dataset not in edit or insert mode"},
        {"D := TClientDataSet.Create(nil); D.FieldDefs.Add('a', ftInteger); D.CreateDataSet; D.Delete;",
         "Cannot perform this operation on an empty dataset"},
        {"D := TClientDataSet.Create(nil); D.FieldDefs.Add('a', ftInteger); D.CreateDataSet; D.Append;"
         " D.Fields[0].AsString := 'many';",
         "'many' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const QString out = run(QStringLiteral("try %1 except Write(ExceptionMessage); end;").arg(QLatin1String(c.statements)),
                                QStringLiteral("var D: TClientDataSet;"));
        EXPECT_TRUE(out.contains(QLatin1String(c.expected))) << c.statements << " wrote " << out.toStdString();
    }
}

} // namespace
