#include "sql/RowStream.h"

#include "app/state/AppState.h"
#include "sql/Database.h"

#include <QVector>

namespace sql {

namespace {

// The rows of a result set (the MySQL engine delivers whole results).
class ResultSetValues : public RowValues {
public:
    explicit ResultSetValues(ResultSet& result) : m_result(result), m_texts(result.columnCount()) {}

    int columnCount() const override { return m_result.columnCount(); }
    QString columnName(int column) const override { return m_result.columnName(column); }
    ValueType type(int column) const override
    {
        switch (m_result.value(column).typeId()) {
        case QMetaType::UnknownType: return ValueType::Null;
        case QMetaType::LongLong: return ValueType::Integer;
        case QMetaType::Double: return ValueType::Real;
        case QMetaType::QByteArray: return ValueType::Bytes;
        default: return ValueType::Text;
        }
    }
    qint64 integer(int column) const override { return m_result.asInteger(column); }
    double real(int column) const override { return m_result.asFloat(column); }
    QByteArrayView utf8(int column) const override
    {
        const QVariant& value = m_result.value(column);
        if (value.typeId() == QMetaType::QByteArray)
            return *static_cast<const QByteArray*>(value.constData());
        m_texts[column] = m_result.asString(column).toUtf8();
        return m_texts[column];
    }

private:
    ResultSet& m_result;
    mutable QVector<QByteArray> m_texts;
};

} // namespace

void StreamQuery(const QString& sqlText, RowReader& reader)
{
    if (!zentra::appState().isMySQL) {
        db().sqlite().streamQuery(sqlText, reader);
        return;
    }
    const std::unique_ptr<ResultSet> result = db().active().query(sqlText);
    ResultSetValues values(*result);
    reader.start(values);
    for (bool more = result->first(); more; more = result->next())
        reader.row(values);
}

} // namespace sql
