#pragma once
// The rows of one query, held in memory: row count, a cursor (first, next,
// eof) and typed reads of the current row's columns. Reading a NULL gives 0,
// the empty text, the zero date-time (0) or no bytes.
// Reading past the rows or an unknown column raises SqlError.
#include "platform/rtl/DateTime.h"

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

    void close();

private:
    const QVariant& cell(int column) const;

    QStringList columns_;
    std::vector<Row> rows_;
    size_t current_ = 0;
};

} // namespace sql
