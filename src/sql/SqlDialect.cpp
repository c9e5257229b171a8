#include "sql/SqlDialect.h"

#include "app/state/AppState.h"
#include "sql/Database.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"

#include <QStringList>

namespace sql {

namespace {

QString quoteChar()
{
    return QString(zentra::appState().quoteChar);
}

QString decodeExpression(QString expression)
{
    return expression.replace(QStringLiteral("\\r\\n"), QStringLiteral(" "))
        .replace(QStringLiteral("^equally^"), QStringLiteral("="));
}

bool isDigitOneToNine(QChar c)
{
    return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

} // namespace

QString Quoted(const QString& name)
{
    return quoteChar() + name + quoteChar();
}

QString QuoteName(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return Quoted(name);
    return Quoted(name.left(dot)) + QLatin1Char('.') + Quoted(name.mid(dot + 1));
}

QString FieldPart(const QString& qualifiedName)
{
    const qsizetype dot = qualifiedName.indexOf(QLatin1Char('.'));
    return dot < 0 ? qualifiedName : qualifiedName.mid(dot + 1);
}

QString ReferencedTableOf(const QString& qualifiedColumn)
{
    const qsizetype dot = qualifiedColumn.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return qualifiedColumn;
    QString table = qualifiedColumn.mid(dot + 1).mid(3);
    for (int i = 0; i < 2; ++i)
        if (!table.isEmpty() && isDigitOneToNine(table.back()))
            table.chop(1);
    return table;
}

QString EscapeSQL(const QString& value)
{
    return EscapeSQL(value, zentra::appState().isMySQL);
}

QString EscapeSQL(const QString& value, bool mysql)
{
    QString escaped = value;
    // A NUL ends the statement text where SQLite reads it: it cannot stand in a literal.
    escaped.remove(QChar(0));
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (mysql) {
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    }
    return escaped;
}

QString CalcExpression(const QString& table, const QString& field)
{
    const QString key = table + QLatin1Char('.') + field;
    for (const CalcField& calc : CalcFields())
        if (calc.table + QLatin1Char('.') + calc.field == key)
            return QLatin1Char('(') + decodeExpression(calc.expression) + QLatin1Char(')');
    return {};
}

QString ExpandCalcColumns(const QString& columnList, bool withTable, const QString& quote)
{
    if (columnList.isEmpty())
        return {};
    const QString q = quote.isEmpty() ? quoteChar() : quote;
    QStringList items = columnList.split(QLatin1Char(','));
    for (QString& item : items) {
        for (const CalcField& calc : CalcFields()) {
            const QString column = q + calc.table + q + QLatin1Char('.') + q + calc.field + q;
            const QString aliased = column + QStringLiteral(" AS ") + q + calc.table + QLatin1Char('.') + calc.field + q;
            if (item.compare(column, Qt::CaseInsensitive) != 0 && item.compare(aliased, Qt::CaseInsensitive) != 0)
                continue;
            QString expression = decodeExpression(calc.expression);
            if (expression.isEmpty() || expression == QLatin1String(" "))
                expression = QStringLiteral("' '");
            item = expression + QStringLiteral(" AS '")
                + (withTable ? calc.table + QLatin1Char('.') + calc.field : calc.field) + QLatin1Char('\'');
            break;
        }
    }
    QString result = items.join(QLatin1Char(','));
    if (result.endsWith(QLatin1Char(',')))
        result.chop(1);
    return result;
}

qint64 LastInsertId()
{
    const QString statement = zentra::appState().isMySQL ? QStringLiteral("SELECT LAST_INSERT_ID()")
                                                         : QStringLiteral("SELECT last_insert_rowid()");
    auto result = db().active().query(statement);
    return result->first() ? result->asInteger(0) : -1;
}

qint64 NextCounterValue(const QString& table, qint64 start)
{
    auto result = db().active().query(QStringLiteral("SELECT max(record_count) FROM ") + quoteChar() + table + quoteChar());
    qint64 next = start;
    if (result->first()) {
        try {
            next = result->asInteger(0) + 1;
        } catch (const SqlError&) {
            next = start;
        }
    }
    if (next != -1 && next < start)
        next = start;
    return next;
}

} // namespace sql
