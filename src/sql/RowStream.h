#pragma once
// Reading a query row by row, straight from the engine, for readers that
// keep the rows in their own storage (the grids): no result set is built in
// between. The values of a row are valid only while the reader looks at it.
#include <QByteArrayView>
#include <QString>

namespace sql {

enum class ValueType { Null, Integer, Real, Text, Bytes };

class RowValues {
public:
    virtual ~RowValues() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // Ask for the type first: reading a value may convert it.
    virtual ValueType type(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // Text as UTF-8, or the bytes of a binary value; numbers as their text.
    virtual QByteArrayView utf8(int column) const = 0;
};

class RowReader {
public:
    virtual ~RowReader() = default;
    // Once before the rows: the column names are known, no row is current.
    virtual void start(const RowValues& columns) = 0;
    virtual void row(const RowValues& values) = 0;
};

// Runs the query on the active engine and hands every row to `reader`.
// Errors raise SqlError (before the first row or part way through).
void StreamQuery(const QString& sqlText, RowReader& reader);

} // namespace sql
