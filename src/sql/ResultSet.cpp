#include "sql/ResultSet.h"

#include "sql/SqlError.h"
#include "sql/StoredDateTime.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace sql {

namespace {

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

std::optional<qint64> toWholeNumber(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(d));
}

} // namespace

ResultSet::ResultSet(QStringList columnNames, std::vector<Row> rows)
    : columns_(std::move(columnNames)), rows_(std::move(rows))
{
}

void ResultSet::setColumnTypes(std::vector<ColumnType> types)
{
    types_ = std::move(types);
}

ColumnType ResultSet::columnType(int column) const
{
    columnName(column); // raises for a column out of range
    const auto index = static_cast<size_t>(column);
    if (index < types_.size() && types_[index].kind != ColumnKind::Unknown)
        return types_[index];
    for (const Row& row : rows_) {
        switch (row[index].typeId()) {
        case QMetaType::UnknownType: continue;
        case QMetaType::LongLong: return {ColumnKind::Largeint, 0};
        case QMetaType::Double: return {ColumnKind::Float, 0};
        case QMetaType::QByteArray: return {ColumnKind::Blob, 0};
        default: return {ColumnKind::String, 0};
        }
    }
    return {ColumnKind::String, 0};
}

void ResultSet::insertRow()
{
    const size_t at = std::min(current_, rows_.size());
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), Row(static_cast<size_t>(columnCount())));
    current_ = at;
}

void ResultSet::removeRow()
{
    if (eof())
        throw SqlError(QStringLiteral("No current record"));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
}

void ResultSet::setValue(int column, const QVariant& value)
{
    cell(column);
    rows_[current_][static_cast<size_t>(column)] = value;
}

ResultSet::Row ResultSet::currentRow() const
{
    if (eof())
        throw SqlError(QStringLiteral("No current record"));
    return rows_[current_];
}

void ResultSet::setCurrentRow(Row row)
{
    if (eof())
        throw SqlError(QStringLiteral("No current record"));
    row.resize(static_cast<size_t>(columnCount()));
    rows_[current_] = std::move(row);
}

void ResultSet::moveTo(int row)
{
    current_ = static_cast<size_t>(std::clamp(row, 0, rowCount()));
}

QString ResultSet::columnName(int column) const
{
    if (column < 0 || column >= columnCount())
        throw SqlError(QStringLiteral("Column index %1 out of range").arg(column));
    return columns_.at(column);
}

int ResultSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ResultSet::first()
{
    current_ = 0;
    return !eof();
}

bool ResultSet::next()
{
    if (!eof())
        ++current_;
    return !eof();
}

const QVariant& ResultSet::cell(int column) const
{
    if (eof())
        throw SqlError(QStringLiteral("No current record"));
    if (column < 0 || column >= columnCount())
        throw SqlError(QStringLiteral("Column index %1 out of range").arg(column));
    return rows_[current_][static_cast<size_t>(column)];
}

bool ResultSet::isNull(int column) const
{
    return !cell(column).isValid();
}

QString ResultSet::asString(int column) const
{
    const QVariant& v = cell(column);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

qint64 ResultSet::asInteger(int column) const
{
    const QVariant& v = cell(column);
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Double) {
        if (auto whole = toWholeNumber(v.toDouble()))
            return *whole;
    } else if (isText(v)) {
        const QString text = asString(column).trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        const double d = text.toDouble(&ok);
        if (ok)
            if (auto whole = toWholeNumber(d))
                return *whole;
    } else {
        return v.toLongLong();
    }
    throw SqlError(QStringLiteral("'%1' is not a valid integer value").arg(asString(column)));
}

double ResultSet::asFloat(int column) const
{
    const QVariant& v = cell(column);
    if (!v.isValid())
        return 0;
    if (!isText(v))
        return v.toDouble();
    bool ok = false;
    const double d = asString(column).trimmed().toDouble(&ok);
    if (!ok)
        throw SqlError(QStringLiteral("'%1' is not a valid floating point value").arg(asString(column)));
    return d;
}

rtl::TDateTime ResultSet::asDateTime(int column) const
{
    return ParseStoredDateTime(asString(column));
}

QByteArray ResultSet::asBytes(int column) const
{
    const QVariant& v = cell(column);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return asString(column).toUtf8();
}

void ResultSet::close()
{
    rows_.clear();
    current_ = 0;
}

} // namespace sql
