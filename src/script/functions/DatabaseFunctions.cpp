// The script's database functions: statements with the script's own error
// path, result sets the script owns, SQLite transactions, files kept in the
// database and the MySQL schema.
#include "script/functions/DataPacket.h"
#include "script/functions/FunctionFamilies.h"
#include "script/functions/ScriptDataSet.h"

#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "app/state/AppState.h"
#include "controls/TdbButton.h"
#include "forms/TAForm.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FileNames.h"
#include "script/ScriptBridge.h"
#include "sql/Database.h"
#include "sql/SchemaBuilder.h"
#include "sql/SqlDialect.h"
#include "sql/SqlError.h"
#include "sql/dbSQL.h"

#include <QDir>
#include <QFile>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;


// A failed statement of a script function: offered to the script's
// "OnSQLException" first, else shown with the function's name; Yes shows the SQL.
void reportScriptSQLError(const QString& function, const QString& message, const QString& sqlText)
{
    if (sql::ScriptHandlesSQLError(nullptr, message, sqlText))
        return;
    sql::ShowSQLErrorBox(appState().hostForm, message, {{QStringLiteral("Script: "), function}}, sqlText);
}

Value SQLExecute(CallContext& c)
{
    const QString sqlText = text(c, 0);
    Value result;
    try {
        const std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(sqlText);
        if (rows->columnCount() > 0 && rows->first())
            result = cellValue(*rows, 0);
    } catch (const sql::SqlError& e) {
        reportScriptSQLError(QStringLiteral("SQLExecute"), e.message(), sqlText);
    }
    return result;
}

Value SQLQuery(CallContext& c)
{
    const QString sqlText = text(c, 0);
    try {
        std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(sqlText);
        if (rows->columnCount() > 0) {
            c.args[1] = newScriptDataSet(c.engine, sqlText, std::move(rows));
            return Value::integer(0);
        }
        if (appState().isMySQL)
            return Value::integer(0);
        // A statement without rows: what it changed, as SQLite counts it.
        const std::unique_ptr<sql::ResultSet> changes = sql::db().sqlite().query(QStringLiteral("SELECT changes()"));
        return Value::integer(changes->first() ? changes->asInteger(0) : 0);
    } catch (const sql::SqlError& e) {
        reportScriptSQLError(QStringLiteral("SQLQuery"), e.message(), sqlText);
    }
    return Value::integer(0);
}

Value TotalChanges(CallContext&)
{
    const std::unique_ptr<sql::ResultSet> rows = sql::db().sqlite().query(QStringLiteral("SELECT total_changes()"));
    return Value::integer(rows->first() ? rows->asInteger(0) : -1);
}

// The stored date-time form, whatever the user's locale says about the rest.
Value SQLDateTimeToDateTime(CallContext& c)
{
    rtl::FormatSettings fs = rtl::formatSettings();
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u':';
    fs.ShortDateFormat = u"yyyy-mm-dd";
    fs.LongDateFormat = u"yyyy-mm-dd hh:nn:ss.000";
    fs.ShortTimeFormat = u"hh:nn:ss.000";
    return Value::date(rtl::StrToDateTime(pascal::toStr(c.args[0]), fs));
}

// Ends a transaction the script did not commit: its changes are rolled back.
class SqliteTransaction : public rtl::TObject {
public:
    SqliteTransaction() { sql::db().sqlite().execute(QStringLiteral("BEGIN TRANSACTION")); }
    ~SqliteTransaction() override
    {
        if (open_)
            try {
                sql::db().sqlite().execute(QStringLiteral("ROLLBACK"));
            } catch (const sql::SqlError&) {
                // The connection already ended the transaction.
            }
    }
    const char* ClassName() const override { return "TDBXSqliteTransaction"; }
    void commit()
    {
        sql::db().sqlite().execute(QStringLiteral("COMMIT"));
        open_ = false;
    }

private:
    bool open_ = true;
};

Value BeginSQLiteTransaction(CallContext& c)
{
    auto transaction = std::make_shared<SqliteTransaction>();
    void* instance = static_cast<rtl::TObject*>(transaction.get());
    return Value::object(c.engine.handles().add(instance, c.engine.findClass(u"TDBXSQLITETRANSACTION"),
                                                std::shared_ptr<void>(transaction, instance)));
}

Value CommitSQLiteTransaction(CallContext& c)
{
    libraryObject<SqliteTransaction>(c, 0, u"TDBXSQLITETRANSACTION").commit();
    c.engine.handles().remove(static_cast<uint32_t>(c.args[0].i));
    return {};
}

// An identifier in the engine's quotes; a quote inside it is doubled, so a
// name can never end the identifier early.
QString quotedName(QString name)
{
    const QString q = appState().quoteChar;
    return q + name.replace(q, q + q) + q;
}

Value SaveFileFromDataBase(CallContext& c)
{
    const QString table = text(c, 0), field = text(c, 1), destFolder = filePath(c, 3);
    const qint64 id = integer(c, 2);
    const QString folder = destFolder.isEmpty()
        ? QDir::tempPath() + QLatin1Char('/')
        : QString::fromStdU16String(rtl::IncludeTrailingPathDelimiter(destFolder.toStdU16String()));
    const QString sqlText = QStringLiteral("SELECT ") + quotedName(field) + QLatin1Char(',')
        + quotedName(field + QStringLiteral("_filename")) + QStringLiteral(" FROM ") + quotedName(table)
        + QStringLiteral(" WHERE id=") + QString::number(id);
    const std::unique_ptr<sql::ResultSet> rows = sql::db().active().query(sqlText);
    if (rows->rowCount() != 1)
        return textValue({});
    rows->first();
    const QString storedName = rows->asString(1);
    const QString fileName = QString::fromStdU16String(rtl::ExtractFileName(storedName.toStdU16String()));
    if (rows->value(0).typeId() == QMetaType::QByteArray && !fileName.isEmpty()) {
        const QString path = folder + fileName;
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(rows->asBytes(0)) < 0)
            throw pascal::ScriptError("Cannot create file \"" + path.toStdString() + "\". " + out.errorString().toStdString(),
                                      "EFCreateError");
        return textValue(path);
    }
    // A linked file: "\folder\name" lies below the database file's folder.
    if (storedName.startsWith(QLatin1Char('\\'))) {
        const QString dbFolder = QString::fromStdU16String(rtl::ExtractFileDir(appState().databaseFile.toStdU16String()));
        return textValue(dbFolder + QString(storedName).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    return textValue(storedName);
}

Value DataSetToXML(CallContext& c)
{
    ScriptDataSet& dataSet = libraryObject<ScriptDataSet>(c, 0, u"TDATASET");
    dataSet.open();
    writeDataPacket(dataSet.rows(), filePath(c, 1));
    dataSet.first();
    return Value::boolean(true);
}

// ShowRecord and ShowRecordEx: the record goes into the form's controls as
// the show-record action puts it there, through a button of the host's that
// lives for this one call.
pascal::CallHandler ShowRecord(ScriptBridge& bridge)
{
    return [&bridge](CallContext& c) {
        auto* form = qobject_cast<vcl::TComponent*>(bridge.toVariant(c.args[0]).value<QObject*>());
        if (!form)
            throw pascal::ScriptError("ShowRecord needs a form", "EInvalidCast");
        if (c.argc > 3 && !c.args[3].isNullish() && !(c.args[3].type == pascal::VT::Object && c.args[3].i == 0))
            throw pascal::ScriptError("Only the project's own MySQL connection is available to scripts", "EInvalidCast");
        actions::ActionHost* host = actions::actionHost();
        if (!host)
            throw pascal::ScriptError("No forms are loaded", "EInvalidOperation");
        const QString table = text(c, 1);
        const int id = static_cast<int>(integer(c, 2));
        const std::unique_ptr<controls::TdbButton> button(new controls::TdbButton(host->mainForm()));
        button->SetdbFormName(form->Name());
        button->SetdbGeneralTable(table);
        button->SetdbParentTable(table);
        button->SetdbParentTableId(id);
        host->FillForm(id, button.get(), table);
        return Value();
    };
}

// NewRecord: the form opens for a new record as a new-record button of the
// main form with that parent table and id opens it.
pascal::CallHandler NewRecord(ScriptBridge& bridge)
{
    return [&bridge](CallContext& c) {
        auto* form = qobject_cast<vcl::TComponent*>(bridge.toVariant(c.args[0]).value<QObject*>());
        if (!form)
            throw pascal::ScriptError("NewRecord needs a form", "EInvalidCast");
        actions::ActionHost* host = actions::actionHost();
        if (!host)
            throw pascal::ScriptError("No forms are loaded", "EInvalidOperation");
        const std::unique_ptr<controls::TdbButton> button(new controls::TdbButton(host->mainForm()));
        button->SetdbActionType(controls::adbNewRecord);
        button->SetdbFormName(form->Name());
        button->SetdbParentTable(text(c, 1));
        button->SetdbParentTableId(static_cast<int>(integer(c, 2)));
        actions::runNewRecord(*host, button.get());
        return Value();
    };
}

// Every view of the table on every form reads its rows again; without loaded
// forms there is nothing to refresh.
Value UpdateDatabase(CallContext& c)
{
    if (actions::ActionHost* host = actions::actionHost())
        host->FillDictionaries(text(c, 0));
    return {};
}

} // namespace

FunctionTable databaseFunctions(ScriptBridge& bridge)
{
    return {
        {u"function SQLExecute(s: String): Variant", SQLExecute},
        {u"function SQLQuery(SQL: String; var Results: TDataSet): integer", SQLQuery},
        {u"function Last_Insert_id: integer", [](CallContext&) { return Value::integer(sql::LastInsertId()); }},
        {u"function Total_changes: integer", TotalChanges},
        {u"procedure UpdateDatabase(TableName: string)", UpdateDatabase},
        {u"function escape_special_characters(Str: string): string",
         [](CallContext& c) { return textValue(sql::EscapeSQL(text(c, 0))); }},
        {u"function SQLDateTimeToDateTime (const DateTime: string) : TDateTime", SQLDateTimeToDateTime},
        {u"function BeginSQLiteTransaction: TDBXSqliteTransaction", BeginSQLiteTransaction},
        {u"procedure CommitSQLiteTransaction(Transaction: TDBXSqliteTransaction)", CommitSQLiteTransaction},
        {u"function CreateDatabaseTablesMySQL: boolean",
         [](CallContext&) { return Value::boolean(sql::CreateMySQLTables()); }},
        {u"function SaveFileFromDataBase (TableName, FieldName: string; id: integer; DestFolder: string=''): string",
         SaveFileFromDataBase},
        {u"function DataSetToXML(DataSet: TDataSet; const FileName: string): boolean", DataSetToXML},
        {u"procedure ShowRecord(Form: TForm; TableName: string; id: integer)", ShowRecord(bridge)},
        {u"procedure ShowRecordEx(Form: TForm; TableName: string; id: integer; MySQLConnection: TMyConnection = nil)",
         ShowRecord(bridge)},
        {u"procedure NewRecord(Form: TAForm; ParentTable: string = ''; ParentId: Integer = -1)", NewRecord(bridge)},
    };
}

} // namespace zentra::functions
