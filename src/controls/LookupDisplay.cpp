/*
 * Derives the lookup table from a foreign-key text, splits a display field or template into its
 * field names, and fills a template one field at a time.
 */
#include "controls/LookupDisplay.h"

namespace zentra::controls {

QString LookupTableOf(const QString& foreignKey)
{
    if (foreignKey.isEmpty())
        return {};
    const int dot = int(foreignKey.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return foreignKey;
    if (foreignKey.endsWith(QLatin1String(".id"), Qt::CaseInsensitive))
        return foreignKey.left(foreignKey.size() - 3);
    // The three characters after the dot are dropped, then up to two trailing ASCII digits. For
    // example, "orders.id_customers2" becomes "customers2" and then "customers". The <= '9' test
    // keeps non-ASCII digits.
    QString table = foreignKey.mid(dot + 1).mid(3);
    for (int i = 0; i < 2 && !table.isEmpty() && table.back().isDigit() && table.back() <= QLatin1Char('9'); ++i)
        table.chop(1);
    return table;
}

bool IsDisplayTemplate(const QString& fieldOrTemplate)
{
    return fieldOrTemplate.contains(QLatin1Char('{')) || fieldOrTemplate.contains(QLatin1Char('}'));
}

QStringList DisplayFieldsOf(const QString& fieldOrTemplate)
{
    if (!IsDisplayTemplate(fieldOrTemplate))
        return {fieldOrTemplate};
    QStringList fields;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = fieldOrTemplate.indexOf(QLatin1Char('{'), from);
        if (open < 0)
            break;
        const qsizetype close = fieldOrTemplate.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        const QString name = fieldOrTemplate.mid(open + 1, close - open - 1);
        // An empty name such as "{}", or a nested "{" as in "{a{b}", ends the scan. Names found
        // before it are kept.
        if (name.isEmpty() || name.contains(QLatin1Char('{')))
            break;
        fields << name;
        from = close + 1;
    }
    return fields;
}

QString FillTemplate(const QString& templateText, const QString& field, const QString& text)
{
    QString filled = templateText;
    // All occurrences are replaced. For example, "{Name}, {name}" with field "name" fills both.
    return filled.replace(QLatin1Char('{') + field + QLatin1Char('}'), text, Qt::CaseInsensitive);
}

} // namespace zentra::controls
