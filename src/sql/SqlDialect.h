#pragma once
// The pieces every SQL-building part shares, hiding the difference between
// SQLite and MySQL: identifier quoting, value escaping, calculated-field
// expansion, the last inserted key and counter numbers. All of them follow
// the engine chosen at start-up (appState().isMySQL, appState().quoteChar).
#include <QString>

namespace sql {

// Q name Q, the whole text as one name, dots and all.
QString Quoted(const QString& name);
// Q name Q, or Q table Q "." Q field Q for a qualified name.
QString QuoteName(const QString& name);
// The text after the first "."; the whole text when there is none.
QString FieldPart(const QString& qualifiedName);
// "t.id_orders2" gives "orders": the column after the "." without its "id_"
// prefix and up to two trailing digits 1 to 9.
QString ReferencedTableOf(const QString& qualifiedColumn);
// Text for use between single quotes.
QString EscapeSQL(const QString& value);
QString EscapeSQL(const QString& value, bool mysql);

// "(" expression ")" of the calculated field "table.field" (compared with
// case), its line breaks and "^equally^" decoded; empty when there is none.
QString CalcExpression(const QString& table, const QString& field);
// Replaces every item of a comma-separated column list that names a
// calculated field by its expression, aliased as 'table.field' (withTable)
// or 'field'. An empty quote means the engine's QuoteChar.
QString ExpandCalcColumns(const QString& columnList, bool withTable, const QString& quote = {});

// The key of the last INSERT on the active connection; -1 when there is none.
// Query errors pass to the caller as SqlError.
qint64 LastInsertId();
// The next record_count number of a table: one more than the largest stored,
// at least `start`. Query errors pass to the caller as SqlError.
qint64 NextCounterValue(const QString& table, qint64 start);

} // namespace sql
