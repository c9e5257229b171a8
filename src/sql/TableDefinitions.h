#pragma once
// The key grammar of tables.ini: the first character of a key says what it
// declares (optional or required field, foreign key, calculated field,
// counter, attribute); the rest is the field name.
#include <QString>

namespace sql {

enum class FieldKind {
    Dictionary, // "isdictionary"
    Attribute,  // "@" name, "@1" name ... "@4" name
    Optional,   // "_" name = type
    Required,   // "-" name = type
    ForeignKey, // ">" "+" "^" "~" name = referenced table
    Calculated, // "%" name = expression
    Counter,    // "*" name = start value
    Other,      // any other key; the whole key is the name
};

struct FieldKey {
    FieldKind kind = FieldKind::Other;
    QChar prefix;
    QString name;

    bool requiredForeignKey() const { return prefix == QLatin1Char('+') || prefix == QLatin1Char('~'); }
    bool cascadingForeignKey() const { return prefix == QLatin1Char('^') || prefix == QLatin1Char('~'); }
};

FieldKey parseFieldKey(const QString& key);
// A field's type; a missing one reads as "INTEGER".
QString declaredType(const QString& value);

} // namespace sql
