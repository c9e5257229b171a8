#include "sql/SqliteConnection.h"

#include "sql/SqlError.h"

#include <sqlite3.h>

namespace sql {

namespace {

[[noreturn]] void raise(sqlite3* db)
{
    throw SqlError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Owns one prepared statement.
class Statement {
public:
    Statement(sqlite3* db, const char*& text, const char* end) : db_(db)
    {
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, text, static_cast<int>(end - text), &stmt_, &tail) != SQLITE_OK)
            raise(db);
        text = tail ? tail : end;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    // Null for text that held only blanks or comments.
    sqlite3_stmt* get() const { return stmt_; }

    void bind(const Params& params)
    {
        const int count = sqlite3_bind_parameter_count(stmt_);
        for (int i = 1; i <= count; ++i) {
            const char* rawName = sqlite3_bind_parameter_name(stmt_, i);
            const QString name = QString::fromUtf8(rawName ? rawName : "?");
            const Param* param = find(params, name.mid(1));
            if (!rawName || !param)
                throw SqlError(QStringLiteral("No value given for parameter %1").arg(name));
            bindValue(i, param->value);
        }
    }

    // Steps once; true while there is a row.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            raise(db_);
        return false;
    }

private:
    static const Param* find(const Params& params, const QString& name)
    {
        for (const Param& p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
        return nullptr;
    }

    void bindValue(int index, const QVariant& value)
    {
        int rc;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
        if (rc != SQLITE_OK)
            raise(db_);
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return static_cast<qint64>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, column);
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column));
    }
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
    }
    default:
        return {};
    }
}

// The current row of a statement, read in place.
class StatementValues : public RowValues {
public:
    explicit StatementValues(sqlite3_stmt* stmt) : stmt_(stmt) {}

    int columnCount() const override { return sqlite3_column_count(stmt_); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }
    ValueType type(int column) const override
    {
        switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return ValueType::Integer;
        case SQLITE_FLOAT: return ValueType::Real;
        case SQLITE_TEXT: return ValueType::Text;
        case SQLITE_BLOB: return ValueType::Bytes;
        default: return ValueType::Null;
        }
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const override { return sqlite3_column_double(stmt_, column); }
    QByteArrayView utf8(int column) const override
    {
        const void* data = sqlite3_column_type(stmt_, column) == SQLITE_BLOB ? sqlite3_column_blob(stmt_, column)
                                                                              : sqlite3_column_text(stmt_, column);
        return QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column));
    }

private:
    sqlite3_stmt* stmt_;
};

} // namespace

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::open(const QString& path)
{
    setDatabase(path);
    open();
}

void SqliteConnection::open()
{
    close();
    if (path_.isEmpty())
        throw SqlError(QStringLiteral("No database file is set"));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                   : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw SqlError(message);
    }
    handle_ = db;
}

void SqliteConnection::close()
{
    if (handle_) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

bool SqliteConnection::inTransaction() const
{
    return handle_ && sqlite3_get_autocommit(handle_) == 0;
}

sqlite3* SqliteConnection::ensureOpen()
{
    if (!handle_)
        open();
    return handle_;
}

void SqliteConnection::execute(const QString& sqlText, const Params& params)
{
    sqlite3* db = ensureOpen();
    const QByteArray text = sqlText.toUtf8();
    const char* pos = text.constData();
    const char* end = pos + text.size();
    while (pos < end) {
        const char* start = pos;
        Statement statement(db, pos, end);
        if (!statement.get()) {
            if (pos == start)
                break;
            continue;
        }
        statement.bind(params);
        while (statement.step()) {
        }
    }
}

namespace {

// The types the columns were declared with; an INTEGER PRIMARY KEY column
// numbers its rows itself.
std::vector<ColumnType> declaredTypes(sqlite3* db, sqlite3_stmt* stmt)
{
    std::vector<ColumnType> types;
    for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
        const char* declared = sqlite3_column_decltype(stmt, c);
        const char* table = sqlite3_column_table_name(stmt, c);
        const char* column = sqlite3_column_origin_name(stmt, c);
        int primaryKey = 0;
        if (declared && table && column)
            sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, c), table, column, nullptr, nullptr,
                                          nullptr, &primaryKey, nullptr);
        const bool rowIdAlias = primaryKey && QByteArray(declared).trimmed().toUpper() == "INTEGER";
        types.push_back(columnTypeOfDeclaration(QString::fromUtf8(declared), rowIdAlias));
    }
    return types;
}

} // namespace

std::unique_ptr<ResultSet> SqliteConnection::query(const QString& sqlText, const Params& params)
{
    sqlite3* db = ensureOpen();
    const QByteArray text = sqlText.toUtf8();
    const char* pos = text.constData();
    const char* end = pos + text.size();
    // Every statement of the text runs, in order; the rows are those of the
    // last one that gives columns.
    std::unique_ptr<ResultSet> result;
    bool ran = false;
    while (pos < end) {
        const char* start = pos;
        Statement statement(db, pos, end);
        sqlite3_stmt* stmt = statement.get();
        if (!stmt) {
            if (pos == start)
                break;
            continue;
        }
        ran = true;
        statement.bind(params);
        const int columns = sqlite3_column_count(stmt);
        if (columns == 0) {
            while (statement.step()) {
            }
            continue;
        }
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        std::vector<ResultSet::Row> rows;
        while (statement.step()) {
            ResultSet::Row row;
            row.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(columnValue(stmt, c));
            rows.push_back(std::move(row));
        }
        result = std::make_unique<ResultSet>(std::move(names), std::move(rows));
        result->setColumnTypes(declaredTypes(db, stmt));
    }
    if (!ran)
        throw SqlError(QStringLiteral("The query text holds no statement"));
    return result ? std::move(result) : std::make_unique<ResultSet>(QStringList(), std::vector<ResultSet::Row>());
}

void SqliteConnection::streamQuery(const QString& sqlText, RowReader& reader)
{
    sqlite3* db = ensureOpen();
    const QByteArray text = sqlText.toUtf8();
    const char* pos = text.constData();
    const char* end = pos + text.size();
    // Statements before the last run to their end; the last one's rows stream.
    for (;;) {
        Statement statement(db, pos, end);
        if (!statement.get())
            throw SqlError(QStringLiteral("The query text holds no statement"));
        const char* rest = pos;
        if (rest < end && Statement(db, rest, end).get()) {
            while (statement.step()) {
            }
            continue;
        }
        StatementValues values(statement.get());
        reader.start(values);
        while (statement.step())
            reader.row(values);
        return;
    }
}

} // namespace sql
