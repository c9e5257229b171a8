#include "sql/MySqlConnection.h"

#include "sql/NamedParameters.h"
#include "sql/SqlError.h"

#include <mysql.h>
// After mysql.h: the character set description it names.
#include <mariadb_ctype.h>

#include <QRegularExpression>

#include <chrono>
#include <cstring>

namespace sql {

namespace {

constexpr int binaryCharset = 63;
constexpr unsigned long initialCellBuffer = 64;

[[noreturn]] void raise(MYSQL* h)
{
    throw SqlError(QString::fromUtf8(mysql_error(h)), static_cast<int>(mysql_errno(h)));
}

[[noreturn]] void raise(MYSQL_STMT* st)
{
    throw SqlError(QString::fromUtf8(mysql_stmt_error(st)), static_cast<int>(mysql_stmt_errno(st)));
}

// Client error numbers of a connection that is gone.
constexpr int kServerGone = 2006;
constexpr int kServerLost = 2013;
// A connection unused this long is checked before a statement is sent on it,
// so a statement never goes to a connection the server has dropped meanwhile
// (one round trip, and only after a pause).
constexpr qint64 kIdleCheckMs = 1000;

bool connectionGone(int code)
{
    return code == kServerGone || code == kServerLost;
}

qint64 now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A statement that only reads: sending it twice changes nothing.
bool readsOnly(const QString& sqlText)
{
    static const QRegularExpression reading(QStringLiteral("^[\\s(]*(SELECT|SHOW|DESCRIBE|DESC|EXPLAIN)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return reading.match(sqlText).hasMatch() && !sqlText.trimmed().chopped(1).contains(QLatin1Char(';'));
}

// The warnings of the server that mean stored data differs from what was sent.
bool changesData(int code)
{
    switch (code) {
    case 1263:   // column set to the default value: NULL given for a NOT NULL column
    case 1264:   // out of range value
    case 1265:   // data truncated
    case 1292:   // truncated incorrect value
    case 1366:   // incorrect string value (a character the column cannot hold)
    case 1406:   // data too long
        return true;
    default:
        return false;
    }
}

QByteArray utf8OrNull(const QString& text)
{
    return text.isEmpty() ? QByteArray() : text.toUtf8();
}

const char* cString(const QByteArray& bytes)
{
    return bytes.isNull() ? nullptr : bytes.constData();
}

bool isBinary(const MYSQL_FIELD& field)
{
    switch (field.type) {
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        return field.charsetnr == binaryCharset;
    default:
        return false;
    }
}

// One column value from its text form as the server sends it.
QVariant cellValue(const MYSQL_FIELD& field, const char* data, unsigned long length)
{
    if (!data)
        return {};
    const QByteArray bytes(data, static_cast<qsizetype>(length));
    if (isBinary(field))
        return bytes;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: {
        bool ok = false;
        const qint64 n = bytes.toLongLong(&ok);
        if (ok)
            return n;
        break; // an unsigned value beyond the signed range stays text
    }
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: {
        bool ok = false;
        const double d = bytes.toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    default:
        break;
    }
    return QString::fromUtf8(bytes);
}

// The kind of a column from the server's description of it.
ColumnType columnType(const MYSQL_FIELD& field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY: return {field.length == 1 ? ColumnKind::Boolean : ColumnKind::Smallint, 0};
    case MYSQL_TYPE_SHORT: return {isUnsigned ? ColumnKind::Word : ColumnKind::Smallint, 0};
    case MYSQL_TYPE_YEAR: return {ColumnKind::Smallint, 0};
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
        if (field.flags & AUTO_INCREMENT_FLAG)
            return {ColumnKind::AutoInc, 0};
        return {field.type == MYSQL_TYPE_LONGLONG || (isUnsigned && field.type == MYSQL_TYPE_LONG) ? ColumnKind::Largeint
                                                                                                  : ColumnKind::Integer,
                0};
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return {ColumnKind::Float, 0};
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return {ColumnKind::BCD, static_cast<int>(field.decimals)};
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return {ColumnKind::Date, 0};
    case MYSQL_TYPE_TIME: return {ColumnKind::Time, 0};
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return {ColumnKind::DateTime, 0};
    case MYSQL_TYPE_BIT: return {field.length == 1 ? ColumnKind::Boolean : ColumnKind::Largeint, 0};
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB: return {isBinary(field) ? ColumnKind::Blob : ColumnKind::Memo, 0};
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR: {
        if (isBinary(field))
            return {ColumnKind::Blob, static_cast<int>(field.length)};
        // The length counts bytes of the result's character set.
        const MARIADB_CHARSET_INFO* charset = mariadb_get_charset_by_nr(field.charsetnr);
        const unsigned perCharacter = charset && charset->char_maxlen ? charset->char_maxlen : 1;
        return {ColumnKind::String, static_cast<int>(field.length / perCharacter)};
    }
    default: return {};
    }
}

std::vector<ColumnType> columnTypes(MYSQL_FIELD* fields, unsigned count)
{
    std::vector<ColumnType> types;
    for (unsigned c = 0; c < count; ++c)
        types.push_back(columnType(fields[c]));
    return types;
}

QStringList columnNames(MYSQL_FIELD* fields, unsigned count)
{
    QStringList names;
    for (unsigned c = 0; c < count; ++c)
        names << QString::fromUtf8(fields[c].name);
    return names;
}

std::unique_ptr<ResultSet> readResult(MYSQL_RES* result)
{
    const unsigned count = mysql_num_fields(result);
    MYSQL_FIELD* fields = mysql_fetch_fields(result);
    std::vector<ResultSet::Row> rows;
    rows.reserve(static_cast<size_t>(mysql_num_rows(result)));
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long* lengths = mysql_fetch_lengths(result);
        ResultSet::Row values;
        values.reserve(count);
        for (unsigned c = 0; c < count; ++c)
            values.push_back(cellValue(fields[c], row[c], lengths[c]));
        rows.push_back(std::move(values));
    }
    auto set = std::make_unique<ResultSet>(columnNames(fields, count), std::move(rows));
    set->setColumnTypes(columnTypes(fields, count));
    return set;
}

struct ResultGuard {
    MYSQL_RES* result;
    ~ResultGuard() { mysql_free_result(result); }
};

struct StatementGuard {
    MYSQL_STMT* stmt;
    ~StatementGuard() { mysql_stmt_close(stmt); }
};

// Input values and the buffers they point into, alive until execution.
class InputBinding {
public:
    InputBinding(const QStringList& names, const Params& params)
        : binds_(static_cast<size_t>(names.size())), text_(binds_.size()), numbers_(binds_.size()),
          reals_(binds_.size()), lengths_(binds_.size())
    {
        for (size_t i = 0; i < binds_.size(); ++i) {
            const QString& name = names.at(static_cast<qsizetype>(i));
            const Param* param = nullptr;
            for (const Param& p : params)
                if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                    param = &p;
            if (!param)
                throw SqlError(QStringLiteral("No value given for parameter :%1").arg(name));
            bind(i, param->value);
        }
    }
    MYSQL_BIND* data() { return binds_.data(); }

private:
    void bind(size_t i, const QVariant& value)
    {
        MYSQL_BIND& b = binds_[i];
        std::memset(&b, 0, sizeof b);
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            b.buffer_type = MYSQL_TYPE_NULL;
            return;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            numbers_[i] = value.toLongLong();
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &numbers_[i];
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            reals_[i] = value.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reals_[i];
            return;
        case QMetaType::QByteArray:
            text_[i] = value.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            break;
        default:
            text_[i] = value.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            break;
        }
        lengths_[i] = static_cast<unsigned long>(text_[i].size());
        b.buffer = text_[i].data();
        b.buffer_length = lengths_[i];
        b.length = &lengths_[i];
    }

    std::vector<MYSQL_BIND> binds_;
    std::vector<QByteArray> text_;
    std::vector<long long> numbers_;
    std::vector<double> reals_;
    std::vector<unsigned long> lengths_;
};

// Reads every row of an executed prepared statement, each column as text.
std::unique_ptr<ResultSet> readStatementResult(MYSQL_STMT* st, MYSQL_RES* meta)
{
    if (mysql_stmt_store_result(st))
        raise(st);
    const unsigned count = mysql_num_fields(meta);
    MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    std::vector<MYSQL_BIND> binds(count);
    std::vector<QByteArray> buffers(count, QByteArray(static_cast<qsizetype>(initialCellBuffer), '\0'));
    std::vector<unsigned long> lengths(count);
    std::vector<my_bool> nulls(count), errors(count);
    for (unsigned c = 0; c < count; ++c) {
        std::memset(&binds[c], 0, sizeof binds[c]);
        binds[c].buffer_type = MYSQL_TYPE_STRING;
        binds[c].buffer = buffers[c].data();
        binds[c].buffer_length = initialCellBuffer;
        binds[c].length = &lengths[c];
        binds[c].is_null = &nulls[c];
        binds[c].error = &errors[c];
    }
    if (mysql_stmt_bind_result(st, binds.data()))
        raise(st);

    std::vector<ResultSet::Row> rows;
    int rc;
    while ((rc = mysql_stmt_fetch(st)) == 0 || rc == MYSQL_DATA_TRUNCATED) {
        ResultSet::Row values;
        values.reserve(count);
        for (unsigned c = 0; c < count; ++c) {
            if (nulls[c]) {
                values.emplace_back();
                continue;
            }
            if (lengths[c] <= initialCellBuffer) {
                values.push_back(cellValue(fields[c], buffers[c].constData(), lengths[c]));
                continue;
            }
            QByteArray whole(static_cast<qsizetype>(lengths[c]), '\0');
            unsigned long wholeLength = 0;
            MYSQL_BIND b;
            std::memset(&b, 0, sizeof b);
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = whole.data();
            b.buffer_length = lengths[c];
            b.length = &wholeLength;
            if (mysql_stmt_fetch_column(st, &b, c, 0))
                raise(st);
            values.push_back(cellValue(fields[c], whole.constData(), lengths[c]));
        }
        rows.push_back(std::move(values));
    }
    if (rc == 1)
        raise(st);
    auto set = std::make_unique<ResultSet>(columnNames(fields, count), std::move(rows));
    set->setColumnTypes(columnTypes(fields, count));
    return set;
}

} // namespace

MySqlConnection::~MySqlConnection()
{
    disconnect();
}

void MySqlConnection::connect()
{
    closeHandle();
    MYSQL* h = mysql_init(nullptr);
    if (!h)
        throw SqlError(QStringLiteral("Out of memory while connecting to the MySQL server"));
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &settings_.connectTimeout);
    mysql_options(h, MYSQL_OPT_READ_TIMEOUT, &settings_.readTimeout);
    mysql_options(h, MYSQL_OPT_WRITE_TIMEOUT, &settings_.writeTimeout);
    const QByteArray host = utf8OrNull(settings_.host), user = utf8OrNull(settings_.user),
                     password = utf8OrNull(settings_.password), database = utf8OrNull(settings_.database);
    const qint64 started = now();
    if (!mysql_real_connect(h, cString(host), cString(user), cString(password), cString(database),
                            settings_.port, nullptr, CLIENT_MULTI_STATEMENTS)) {
        QString message = QString::fromUtf8(mysql_error(h));
        const int code = static_cast<int>(mysql_errno(h));
        const unsigned limit = std::max(settings_.connectTimeout, settings_.readTimeout);
        if (now() - started >= qint64(std::min(settings_.connectTimeout, settings_.readTimeout)) * 1000)
            message = QStringLiteral("The MySQL server did not answer within %1 seconds (%2)").arg(limit).arg(message);
        mysql_close(h);
        throw SqlError(message, code);
    }
    handle_ = h;
    lost_ = false;
    lastUse_ = now();
}

void MySqlConnection::disconnect()
{
    closeHandle();
    lost_ = false;
}

void MySqlConnection::closeHandle()
{
    if (handle_) {
        mysql_close(handle_);
        handle_ = nullptr;
    }
}

bool MySqlConnection::inTransaction() const
{
    return handle_ && (handle_->server_status & SERVER_STATUS_IN_TRANS) != 0;
}

MYSQL* MySqlConnection::requireConnection() const
{
    if (!handle_)
        throw SqlError(QStringLiteral("Not connected to the MySQL server"));
    return handle_;
}

QStringList MySqlConnection::listDatabases()
{
    QStringList names;
    auto result = query(QStringLiteral("SHOW DATABASES"));
    for (bool more = result->first(); more; more = result->next())
        names << result->asString(0);
    return names;
}

void MySqlConnection::execute(const QString& sqlText, const Params& params)
{
    run(sqlText, params, false);
}

std::unique_ptr<ResultSet> MySqlConnection::query(const QString& sqlText, const Params& params)
{
    auto result = run(sqlText, params, true);
    if (!result)
        return std::make_unique<ResultSet>(QStringList(), std::vector<ResultSet::Row>());
    return result;
}

std::unique_ptr<ResultSet> MySqlConnection::run(const QString& sqlText, const Params& params, bool keepRows)
{
    if (!handle_ && lost_)
        connect();
    requireConnection();
    reconnectAfterIdle();
    const bool inTransaction = (handle_->server_status & SERVER_STATUS_IN_TRANS) != 0;
    const qint64 started = now();
    try {
        return runOnce(sqlText, params, keepRows);
    } catch (const SqlError& e) {
        if (!connectionGone(e.code()))
            throw;
        if (now() - started >= qint64(settings_.readTimeout) * 1000) {
            // Waiting again now would freeze the program as long once more; the
            // next statement connects afresh.
            closeHandle();
            lost_ = true;
            throw SqlError(QStringLiteral("The MySQL server did not answer within %1 seconds (%2)")
                               .arg(settings_.readTimeout)
                               .arg(e.message()),
                           e.code());
        }
        reconnectAfterLoss(e, inTransaction, sqlText);
        return runOnce(sqlText, params, keepRows);
    }
}

// Pings a connection that sat unused for a while; one the server dropped is made
// again before any statement is sent on it. Inside a transaction it is left to
// fail, because a new connection would carry on without the transaction.
void MySqlConnection::reconnectAfterIdle()
{
    if (now() - lastUse_ < kIdleCheckMs || (handle_->server_status & SERVER_STATUS_IN_TRANS))
        return;
    if (mysql_ping(handle_) == 0) {
        lastUse_ = now();
        return;
    }
    if (connectionGone(static_cast<int>(mysql_errno(handle_))))
        connect();
}

// After the connection broke during a statement: connects again, then tells
// the caller whether the statement may be sent once more (it returns) or not
// (it raises the reason).
void MySqlConnection::reconnectAfterLoss(const SqlError& loss, bool inTransaction, const QString& sqlText)
{
    try {
        connect();
    } catch (const SqlError& e) {
        throw SqlError(QStringLiteral("The connection to the MySQL server was lost and could not be made again: ")
                           + e.message(),
                       loss.code());
    }
    if (inTransaction)
        throw SqlError(QStringLiteral("The connection to the MySQL server was lost inside a transaction; "
                                      "the server has undone the transaction's changes (%1)")
                           .arg(loss.message()),
                       loss.code());
    if (!readsOnly(sqlText))
        throw SqlError(QStringLiteral("The connection to the MySQL server was lost while the statement ran; "
                                      "it may or may not have been carried out (%1)")
                           .arg(loss.message()),
                       loss.code());
}

std::unique_ptr<ResultSet> MySqlConnection::runOnce(const QString& sqlText, const Params& params, bool keepRows)
{
    auto result = params.isEmpty() ? runDirect(sqlText, keepRows) : runPrepared(sqlText, params, keepRows);
    lastUse_ = now();
    if (mysql_warning_count(handle_) > 0 && !readsOnly(sqlText))
        checkWarnings();
    return result;
}

// Raises the server's warnings about data it stored otherwise than sent (a
// lenient server replaces or cuts instead of refusing).
void MySqlConnection::checkWarnings()
{
    if (mysql_query(handle_, "SHOW WARNINGS"))
        raise(handle_);
    MYSQL_RES* result = mysql_store_result(handle_);
    if (!result)
        return;
    ResultGuard guard{result};
    QStringList changes;
    while (MYSQL_ROW row = mysql_fetch_row(result))
        if (row[1] && changesData(QByteArray(row[1]).toInt()))
            changes << QString::fromUtf8(row[2] ? row[2] : "");
    if (!changes.isEmpty())
        throw SqlError(QStringLiteral("The server changed the data: ") + changes.join(QStringLiteral("; ")));
}

std::unique_ptr<ResultSet> MySqlConnection::runDirect(const QString& sqlText, bool keepRows)
{
    MYSQL* h = requireConnection();
    const QByteArray text = sqlText.toUtf8();
    if (mysql_real_query(h, text.constData(), static_cast<unsigned long>(text.size())))
        raise(h);
    // Every statement of the text runs; the rows are those of the last one that
    // gives rows (a stored procedure's call ends with a result without any).
    std::unique_ptr<ResultSet> rows;
    for (;;) {
        MYSQL_RES* result = mysql_store_result(h);
        if (!result && mysql_field_count(h) != 0)
            raise(h);
        ResultGuard guard{result};
        if (result && keepRows)
            rows = readResult(result);
        if (!mysql_more_results(h))
            return rows;
        if (mysql_next_result(h) > 0)
            raise(h);
    }
}

std::unique_ptr<ResultSet> MySqlConnection::runPrepared(const QString& sqlText, const Params& params, bool keepRows)
{
    MYSQL* h = requireConnection();
    const PositionalStatement positional = toPositionalParameters(sqlText);
    MYSQL_STMT* st = mysql_stmt_init(h);
    if (!st)
        raise(h);
    StatementGuard guard{st};
    const QByteArray text = positional.text.toUtf8();
    if (mysql_stmt_prepare(st, text.constData(), static_cast<unsigned long>(text.size())))
        raise(st);
    if (mysql_stmt_param_count(st) != static_cast<unsigned long>(positional.names.size()))
        throw SqlError(QStringLiteral("The statement's parameters could not be matched to their names"));
    InputBinding input(positional.names, params);
    if (mysql_stmt_bind_param(st, input.data()) || mysql_stmt_execute(st))
        raise(st);
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (!meta)
        return nullptr;
    ResultGuard metaGuard{meta};
    return keepRows ? readStatementResult(st, meta) : nullptr;
}

} // namespace sql
