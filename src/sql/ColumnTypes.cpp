#include "sql/ColumnTypes.h"

#include <QRegularExpression>

namespace sql {

namespace {

// The numbers in the brackets of "DECIMAL(10,2)"; 0 where there are none.
std::pair<int, int> bracketNumbers(const QString& declared)
{
    static const QRegularExpression numbers(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = numbers.match(declared);
    if (!m.hasMatch())
        return {0, 0};
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

} // namespace

ColumnType columnTypeOfDeclaration(const QString& declared, bool rowIdAlias)
{
    const QString type = declared.trimmed().toUpper();
    if (type.isEmpty())
        return {};
    const auto [length, decimals] = bracketNumbers(type);
    const auto has = [&type](const char* word) { return type.contains(QLatin1String(word)); };
    const auto starts = [&type](const char* word) { return type.startsWith(QLatin1String(word)); };
    if (has("BOOL") || type == QLatin1String("BIT") || type == QLatin1String("TINYINT(1)"))
        return {ColumnKind::Boolean, 0};
    if (has("INT")) {
        if (rowIdAlias)
            return {ColumnKind::AutoInc, 0};
        if (starts("TINYINT") || starts("SMALLINT"))
            return {ColumnKind::Smallint, 0};
        if (starts("BIGINT") || starts("INT8"))
            return {ColumnKind::Largeint, 0};
        return {ColumnKind::Integer, 0};
    }
    if (starts("NCHAR") || starts("NVARCHAR") || starts("NATIONAL"))
        return {ColumnKind::WideString, length};
    if (has("CHAR"))
        return {ColumnKind::String, length};
    if (has("CLOB") || has("MEMO") || starts("LONGTEXT") || starts("MEDIUMTEXT"))
        return {ColumnKind::Memo, 0};
    if (has("TEXT"))
        return {ColumnKind::String, length};
    if (has("IMAGE") || has("GRAPHIC") || has("PICTURE"))
        return {ColumnKind::Graphic, 0};
    if (has("BLOB") || has("BINARY") || has("BYTEA"))
        return {ColumnKind::Blob, length};
    if (has("MONEY") || has("CURRENCY"))
        return {ColumnKind::Currency, 0};
    if (has("DEC") || has("NUMERIC"))
        return {ColumnKind::BCD, decimals};
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return {ColumnKind::Float, 0};
    if (has("DATETIME") || has("TIMESTAMP"))
        return {ColumnKind::DateTime, 0};
    if (starts("DATE"))
        return {ColumnKind::Date, 0};
    if (starts("TIME"))
        return {ColumnKind::Time, 0};
    return {};
}

} // namespace sql
