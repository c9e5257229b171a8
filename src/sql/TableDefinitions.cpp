/*
 * Splits a tables.ini key into its kind, prefix character and field name, and supplies the type a
 * field gets when none is declared.
 */
#include "sql/TableDefinitions.h"

namespace sql {

FieldKey parseFieldKey(const QString& key)
{
    // "isdictionary" is matched without case and keeps the whole key as its name.
    if (key.compare(QLatin1String("isdictionary"), Qt::CaseInsensitive) == 0)
        return {FieldKind::Dictionary, QChar(), key};
    // An empty key gives the default FieldKey: Other, no prefix, empty name.
    if (key.isEmpty())
        return {};
    const QChar first = key.front();
    FieldKind kind;
    switch (first.unicode()) {
    case '@': kind = FieldKind::Attribute; break;
    case '_': kind = FieldKind::Optional; break;
    case '-': kind = FieldKind::Required; break;
    case '>':
    case '+':
    case '^':
    case '~': kind = FieldKind::ForeignKey; break;
    case '%': kind = FieldKind::Calculated; break;
    case '*': kind = FieldKind::Counter; break;
    // A key with an unknown first character keeps the whole key as its name and has no prefix.
    default: return {FieldKind::Other, QChar(), key};
    }
    // The prefix is dropped from the name: "-price" gives Required, '-', "price".
    return {kind, first, key.mid(1)};
}

QString declaredType(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("INTEGER") : value;
}

} // namespace sql
