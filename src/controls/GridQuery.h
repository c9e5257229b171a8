#pragma once
// The SELECT of a query grid, built from the grid's settings and the search
// criteria controls of its form: list columns with their dotted aliases, the
// joins through "id_" foreign keys, one condition per filled criteria
// control, the parent filter, the free condition, ordering and paging.
// Identifiers are quoted with the engine's QuoteChar, values escaped.
#include <QList>
#include <QString>

class QWidget;

namespace vcl {
class TComponent;
}

namespace zentra::controls {

struct GridQuerySettings {
    QString generalTable;  // a table, or table "." foreign key column
    QString listFields;    // table.field items (or "#") separated by ","
    QString filter;        // a free SQL condition
    QString sortField;     // table.field
    bool sortAsc = true;
    QString customOrderBy; // replaces sortField when set
    QString parentTable;
    int parentTableId = -1; // -1: no parent filter, search criteria instead
    int limit = 0;
    int offset = 0;
};

// One list column of the query: where it comes from and its field type
// ("COUNTER", "CALC", a tables.ini type, or empty when unknown).
struct GridQueryColumn {
    QString table;
    QString field;
    QString type;
    bool rowNumber = false; // the "#" item
};

struct GridQuery {
    QString sql;       // empty when the settings name no table or no column
    QString mainTable; // the table whose ids the rows carry
    QList<GridQueryColumn> columns;
    int joinCount = 0; // foreign key columns after the main table's id
    // A filled TdbEdit took part in the search: stored numbers are then read
    // with a full stop as decimal separator.
    bool fullStopNumbers = false;
};

// The query of a tree over table T: T.id, T.parentColumn, the list columns
// with their dotted aliases, the join keys; the free condition, custom
// order and limit of the settings. `generalTable` is T.
GridQuery BuildTreeQuery(const GridQuerySettings& settings, const QString& parentColumn);

// `criteria` are the components named in the grid's dbListControls, in that
// order; names that found nothing are left out. A search edit whose
// comparison needs a number but holds none is reported in a box owned by
// `owner`, emptied and skipped.
GridQuery BuildGridQuery(const GridQuerySettings& settings, const QList<vcl::TComponent*>& criteria,
                         QWidget* owner);

} // namespace zentra::controls
