#include "controls/GridQuery.h"

#include "app/state/AppState.h"
#include "controls/GridCriteria.h"
#include "sql/SqlDialect.h"
#include "sql/TableCatalogue.h"

namespace zentra::controls {

using sql::Quoted;

namespace {

struct Joins {
    QString clause;
    QString keyList; // Q D Q "." Q "id_" T Q " as " "D.id_T", ... with a trailing comma
    int count = 0;
};

Joins buildJoins(const QString& mainTable, const QStringList& joinTables)
{
    Joins joins;
    QStringList candidates{mainTable};
    candidates << joinTables;
    for (const QString& table : joinTables) {
        for (const QString& candidate : candidates) {
            const QString toTable = QStringLiteral("id_") + table;
            const QString toCandidate = QStringLiteral("id_") + candidate;
            if (sql::FieldExists(candidate, toTable)) {
                joins.clause += QStringLiteral(" LEFT OUTER JOIN ") + Quoted(table) + QStringLiteral(" ON ")
                    + Quoted(candidate) + QLatin1Char('.') + Quoted(toTable) + QLatin1Char('=') + Quoted(table)
                    + QStringLiteral(".id");
                joins.keyList += Quoted(candidate) + QLatin1Char('.') + Quoted(toTable) + QStringLiteral(" as \"")
                    + candidate + QLatin1Char('.') + toTable + QStringLiteral("\",");
            } else if (sql::FieldExists(table, toCandidate)) {
                joins.clause += QStringLiteral(" LEFT OUTER JOIN ") + Quoted(table) + QStringLiteral(" ON ")
                    + Quoted(candidate) + QStringLiteral(".id=") + Quoted(table) + QLatin1Char('.') + Quoted(toCandidate);
                joins.keyList += Quoted(table) + QLatin1Char('.') + Quoted(toCandidate) + QStringLiteral(" as \"")
                    + table + QLatin1Char('.') + toCandidate + QStringLiteral("\",");
            } else {
                continue;
            }
            ++joins.count;
            break;
        }
    }
    return joins;
}

QString orderClause(const GridQuerySettings& settings)
{
    if (!settings.customOrderBy.isEmpty())
        return QStringLiteral(" ORDER BY ") + settings.customOrderBy;
    if (settings.sortField.isEmpty())
        return {};
    const auto [table, field] = sql::SplitQualifiedName(settings.sortField);
    const QString type = sql::FieldType(table, field);
    QString expression;
    if (sql::IsCalcField(settings.sortField))
        expression = Quoted(settings.sortField);
    else
        expression = sql::QuoteName(settings.sortField);
    if (!appState().isMySQL && (type == QLatin1String("REAL") || type == QLatin1String("CURRENCY")))
        expression = QStringLiteral("CAST(") + expression + QStringLiteral(" as REAL)");
    return QStringLiteral(" ORDER BY ") + expression + QLatin1Char(' ')
        + (settings.sortAsc ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

// The list columns of the settings: their select items (dotted aliases,
// calculated fields bare) and the items that take part in the joins.
void addListColumns(const QString& listFields, GridQuery& query, QStringList& selectItems, QStringList& listItems)
{
    for (const QString& item : listFields.split(QLatin1Char(','))) {
        GridQueryColumn column;
        if (item == QLatin1String("#")) {
            column.rowNumber = true;
            selectItems << QStringLiteral("\"$autoinc\"");
        } else {
            std::tie(column.table, column.field) = sql::SplitQualifiedName(item);
            column.type = sql::FieldType(column.table, column.field);
            const QString name = Quoted(column.table) + QLatin1Char('.') + Quoted(column.field);
            if (column.type == QLatin1String("CALC"))
                selectItems << name;
            else
                selectItems << name + QStringLiteral(" as \"") + column.table + QLatin1Char('.') + column.field
                        + QLatin1Char('"');
            listItems << item;
        }
        query.columns << column;
    }
}

} // namespace

GridQuery BuildTreeQuery(const GridQuerySettings& settings, const QString& parentColumn)
{
    GridQuery query;
    if (settings.generalTable.isEmpty() || settings.listFields.isEmpty())
        return query;
    const QString main = settings.generalTable;
    query.mainTable = main;
    QStringList selectItems;
    QStringList listItems;
    addListColumns(settings.listFields, query, selectItems, listItems);
    const Joins joins = buildJoins(main, sql::JoinedTables(main, listItems.join(QLatin1Char(','))));
    query.joinCount = joins.count;
    QString text = QStringLiteral("SELECT DISTINCT ") + Quoted(main) + QStringLiteral(".id,") + Quoted(main)
        + QLatin1Char('.') + Quoted(parentColumn) + QLatin1Char(',')
        + sql::ExpandCalcColumns(selectItems.join(QLatin1Char(',')), true);
    if (!joins.keyList.isEmpty())
        text += QLatin1Char(',') + joins.keyList.chopped(1);
    text += QStringLiteral(" FROM ") + Quoted(main) + joins.clause;
    if (!settings.filter.isEmpty())
        text += QStringLiteral(" WHERE (") + settings.filter + QLatin1Char(')');
    if (!settings.customOrderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + settings.customOrderBy;
    if (settings.limit != 0)
        text += QStringLiteral(" LIMIT ") + QString::number(settings.limit);
    query.sql = text;
    return query;
}

GridQuery BuildGridQuery(const GridQuerySettings& settings, const QList<vcl::TComponent*>& criteria, QWidget* owner)
{
    GridQuery query;
    if (settings.generalTable.isEmpty() || settings.listFields.isEmpty())
        return query;
    const QString main = sql::ReferencedTableOf(settings.generalTable);
    query.mainTable = main;

    QStringList selectItems;
    QStringList listItems;
    addListColumns(settings.listFields, query, selectItems, listItems);

    const bool searching = settings.parentTableId == -1;
    QStringList joinList = searching ? CriteriaJoinItems(criteria) : QStringList();
    joinList << listItems;
    const Joins joins = buildJoins(main, sql::JoinedTables(main, joinList.join(QLatin1Char(','))));
    query.joinCount = joins.count;

    QString text = QStringLiteral("SELECT DISTINCT ") + sql::ExpandCalcColumns(selectItems.join(QLatin1Char(',')), true)
        + QLatin1Char(',') + Quoted(main) + QStringLiteral(".id");
    if (!joins.keyList.isEmpty())
        text += QLatin1Char(',') + joins.keyList.chopped(1);
    text += QStringLiteral(" FROM ") + Quoted(main) + joins.clause;

    bool hasCondition = false;
    if (searching) {
        const SearchConditions search = CriteriaConditions(main, criteria, owner);
        for (const QString& condition : search.conditions) {
            text += (hasCondition ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition;
            hasCondition = true;
        }
        query.fullStopNumbers = search.handledEdit;
    } else if (settings.parentTableId >= 0
               && sql::FieldExists(settings.generalTable, QStringLiteral("id_") + settings.parentTable)) {
        text += QStringLiteral(" WHERE (") + Quoted(settings.generalTable) + QLatin1Char('.')
            + Quoted(QStringLiteral("id_") + settings.parentTable) + QLatin1Char('=')
            + QString::number(settings.parentTableId) + QLatin1Char(')');
        hasCondition = true;
    }
    if (!settings.filter.isEmpty() && settings.parentTableId >= -1)
        text += (hasCondition ? QStringLiteral(" AND (") : QStringLiteral(" WHERE (")) + settings.filter + QLatin1Char(')');

    text += orderClause(settings);
    if (settings.limit != 0) {
        text += QStringLiteral(" LIMIT ") + QString::number(settings.limit);
        if (settings.offset != 0)
            text += QStringLiteral(" OFFSET ") + QString::number(settings.offset);
    }
    query.sql = text;
    return query;
}

} // namespace zentra::controls
