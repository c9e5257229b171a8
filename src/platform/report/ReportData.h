#pragma once
// The rows a report prints: datasets addressed by their user name ("Report").
// The engine steps through them with first/next and reads the current row.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    // The field of that name, letter case ignored; -1 when there is none.
    int fieldIndex(const QString& name) const;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The current row, counted from 0, and a move back to a row already seen
    // (group footers print with the last row of their group).
    virtual int row() const = 0;
    virtual void seek(int row) = 0;
    // The current row's value: qint64, double, QString, QByteArray or QDateTime; invalid for NULL.
    virtual QVariant value(int field) const = 0;
};

// Rows held in memory; for scripts' own datasets, tests and benchmarks.
class TableData : public DataSource {
public:
    TableData(QStringList fields, std::vector<std::vector<QVariant>> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)) {}
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int field) const override { return fields_.value(field); }
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    bool eof() const override { return row_ >= rows_.size(); }
    int row() const override { return int(row_); }
    void seek(int row) override { row_ = size_t(qMax(0, row)); }
    QVariant value(int field) const override
    {
        return row_ < rows_.size() && field >= 0 && size_t(field) < rows_[row_].size() ? rows_[row_][field] : QVariant();
    }

private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    size_t row_ = 0;
};

inline int DataSource::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace report
