#pragma once
// The table catalogue: what tables.ini declares about every table's fields,
// read once at start-up and read-only afterwards. Table and field names
// compare without regard to letter case unless a function says otherwise.
#include "platform/rtl/IniFile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace sql {

struct CatalogueField {
    QString table;
    QString field;
    QString type; // field type, "INTEGER" for foreign keys, "CALC", or a counter's start value
};

struct CalcField {
    QString table;
    QString field;
    QString expression; // as stored in tables.ini
};

// Builds the catalogue from the file; a missing file gives an empty catalogue.
void LoadTableCatalogue(const QString& path);
void LoadTableCatalogue(const rtl::IniFile& tables);
// Empties the catalogue (the host frees it when it closes).
void FreeTableCatalogue();

const QList<CatalogueField>& CatalogueFields();
const QList<CalcField>& CalcFields();

bool FieldExists(const QString& table, const QString& field);
// "COUNTER" for record_count (compared with case); empty for an unknown field.
QString FieldType(const QString& table, const QString& field);
// The counter's start value; 0 without counter or when it is not a number.
qint64 CounterStart(const QString& table);
// Q table Q "." Q field Q for every field of the table, joined with ","; an
// IMAGE or FILE field is followed by its "_filename" companion. An empty
// quote means the engine's QuoteChar.
QString TableColumnList(const QString& table, const QString& quote = {});
// Whether "table.field" names a calculated field (compared with case).
bool IsCalcField(const QString& qualifiedName);
// The part before the first "." and the part after it.
QPair<QString, QString> SplitQualifiedName(const QString& text);
// The distinct tables (sorted) named before the first "." of the items of a
// comma-separated column list, other than `table`; dictionary tables are then
// exchanged towards the end.
QStringList JoinedTables(const QString& table, const QString& columnList);

bool IsDictionary(const QString& table);
bool IsRequiredField(const QString& table, const QString& field);
// The value of key "@" n field (n = 1 prefix, 2 suffix, 3 decimals, 4
// thousands separators), with the "( ... )" wrapping taken off.
QString FieldAttribute(const QString& table, const QString& field, int n);
// "0", "0.00", "#,##0.00" and so on, from the decimals and separator attributes.
QString NumberFormat(const QString& table, const QString& field);

} // namespace sql
