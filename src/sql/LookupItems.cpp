#include "sql/LookupItems.h"

#include "app/state/AppState.h"
#include "lang/uLang.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/NumberFormat.h"
#include "sql/Database.h"
#include "sql/SqlDialect.h"
#include "sql/StoredDateTime.h"
#include "sql/TableCatalogue.h"

#include <optional>

namespace sql {

namespace {

QString fromUtf16(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// Reads a number with the program's settings; failing that, once more with
// the other decimal mark turned into the program's one, as values typed
// under another locale are common. `value` is left as the second try made it.
std::optional<double> parseNumber(QString& value)
{
    const rtl::FormatSettings& fs = rtl::formatSettings();
    double number = 0;
    if (rtl::TryStrToFloat(value.toStdU16String(), number, fs))
        return number;
    if (fs.DecimalSeparator == u',')
        value.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (fs.DecimalSeparator == u'.')
        value.replace(QLatin1Char(','), QLatin1Char('.'));
    if (rtl::TryStrToFloat(value.toStdU16String(), number, fs))
        return number;
    return std::nullopt;
}

QString dateText(rtl::TDateTime value, const QString& fieldType)
{
    if (fieldType == QLatin1String("DATE"))
        return fromUtf16(rtl::DateToStr(value));
    if (fieldType == QLatin1String("TIME"))
        return fromUtf16(rtl::TimeToStr(value));
    return fromUtf16(rtl::DateTimeToStr(value));
}

struct Presentation {
    QString type;
    QString numberFormat;
    QString prefix;
    QString suffix;
};

// The display text of one row, or nothing when the row is left out.
std::optional<QString> displayText(const ResultSet& row, const Presentation& p)
{
    QString value = row.asString(1);
    if (p.type == QLatin1String("CURRENCY")) {
        if (value.isEmpty())
            return value;
        const std::optional<double> number = parseNumber(value);
        if (!number)
            return value;
        return p.prefix + fromUtf16(rtl::FormatFloat(p.numberFormat.toStdU16String(), *number)) + p.suffix;
    }
    if (p.type == QLatin1String("BOOLEAN")) {
        if (value == QLatin1String("1") || value == QLatin1String("True"))
            return zentra::Lang().Yes;
        if (value == QLatin1String("0") || value == QLatin1String("False"))
            return zentra::Lang().No;
        return value;
    }
    if (p.type == QLatin1String("DATE") || p.type == QLatin1String("DATETIME") || p.type == QLatin1String("TIME")) {
        if (zentra::appState().isMySQL) {
            const rtl::TDateTime moment = row.asDateTime(1);
            if (moment == 0)
                return std::nullopt;
            return dateText(moment, p.type);
        }
        const rtl::TDateTime moment = ParseStoredDateTime(value);
        return moment == 0 ? QString() : dateText(moment, p.type);
    }
    if (p.type == QLatin1String("REAL")) {
        const double number = value.isEmpty() ? 0 : parseNumber(value).value_or(0);
        return fromUtf16(rtl::FloatToStr(number));
    }
    return value;
}

} // namespace

void LoadLookupItems(const QString& table, const QString& field, QList<LookupItem>& items, bool orderBy,
                     const QString& fieldType)
{
    const QString q(zentra::appState().quoteChar);
    const QString column = ExpandCalcColumns(q + table + q + QLatin1Char('.') + q + field + q, false);
    QString statement = QStringLiteral("SELECT id, ") + column + QStringLiteral(" FROM ") + q + table + q;
    if (orderBy)
        statement += QStringLiteral(" ORDER BY ") + q + field + q;
    auto rows = db().active().query(statement);

    items.clear();
    items.append({QString(), -1});
    if (rows->rowCount() == 0)
        return;
    const Presentation presentation{fieldType, NumberFormat(table, field), FieldAttribute(table, field, 1),
                                    FieldAttribute(table, field, 2)};
    for (bool more = rows->first(); more; more = rows->next())
        if (const std::optional<QString> text = displayText(*rows, presentation))
            items.append({*text, rows->asInteger(0)});
}

} // namespace sql
