#pragma once
// What the runtime needs of a database engine: run statements (optionally
// with named ":name" input parameters) and read query results. Every failure
// raises SqlError with the engine's message; the connection stays usable.
#include "sql/ResultSet.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace sql {

// A named input parameter; the name is written without the leading ':'.
// A QByteArray value is bound as a BLOB, an invalid QVariant as NULL,
// integers and doubles as numbers and anything else as its text.
struct Param {
    QString name;
    QVariant value;
};
using Params = QList<Param>;

class Connection {
public:
    virtual ~Connection() = default;
    virtual bool connected() const = 0;
    virtual void close() = 0;
    // A transaction is open on the connection (begun and neither committed nor rolled back).
    virtual bool inTransaction() const = 0;
    // Runs a statement that returns no rows (rows it does return are discarded).
    virtual void execute(const QString& sqlText, const Params& params = {}) = 0;
    // Runs a query and hands back all of its rows; the caller owns the result.
    virtual std::unique_ptr<ResultSet> query(const QString& sqlText, const Params& params = {}) = 0;
};

} // namespace sql
