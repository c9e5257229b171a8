#pragma once
// The rows of one query, held in memory: row count, a cursor (first, next,
// eof) and typed reads of the current row's columns. Reading a NULL gives 0,
// the empty text, the zero date-time (0) or no bytes.
// Reading past the rows or an unknown column raises SqlError.
#include "platform/rtl/DateTime.h"
#include "sql/ColumnTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace sql {

class ResultSet {
public:
    // One value per column; an invalid QVariant is NULL. Values are qint64,
    // double, QString or QByteArray.
    using Row = std::vector<QVariant>;

    ResultSet(QStringList columnNames, std::vector<Row> rows);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    QString columnName(int column) const;
    // Position of the column of that name (letter case ignored), or -1.
    int columnIndex(const QString& name) const;

    bool first();
    bool next();
    bool eof() const { return current_ >= rows_.size(); }

    bool isNull(int column) const;
    // The value as the engine delivered it (see Row), for readers that
    // choose by its type.
    const QVariant& value(int column) const { return cell(column); }
    QString asString(int column) const;
    qint64 asInteger(int column) const;
    double asFloat(int column) const;
    // Text in the stored date-time form ("yyyy-mm-dd hh:nn:ss.000", a date
    // alone or a time alone); anything else is the zero date-time, 0.
    rtl::TDateTime asDateTime(int column) const;
    QByteArray asBytes(int column) const;

    // The declared types of the columns, as the engine described them.
    void setColumnTypes(std::vector<ColumnType> types);
    // A column's declared type; where the engine gave none (an expression),
    // the kind of its first non-NULL value (Largeint, Float, String, Blob).
    ColumnType columnType(int column) const;

    // Rows changed in memory, for data sets that live only there: a new
    // row of NULLs at the cursor (at the end when past it), which becomes
    // the current row; the current row removed (the cursor stays on the
    // row that follows); the current row's values read and replaced.
    void insertRow();
    void removeRow();
    void setValue(int column, const QVariant& value);
    Row currentRow() const;
    void setCurrentRow(Row row);
    // Moves the cursor to a row by its index from 0 (the row count is past the end).
    void moveTo(int row);
    int position() const { return static_cast<int>(current_); }

    void close();

private:
    const QVariant& cell(int column) const;

    QStringList columns_;
    std::vector<ColumnType> types_;
    std::vector<Row> rows_;
    size_t current_ = 0;
};

} // namespace sql
