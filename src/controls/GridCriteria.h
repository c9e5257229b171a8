#pragma once
// The search criteria of a query grid: the controls of its form named in
// dbListControls, each adding a WHERE condition when it holds a value, by
// its kind (edits by their dbFilter operator and field type, memos, record
// counters, check boxes, lookup lists and check lists, trees, other grids,
// date pickers and month calendars), and the table.field items that decide
// which tables the search joins.
#include <QList>
#include <QStringList>

class QWidget;

namespace vcl {
class TComponent;
}

namespace zentra::controls {

// The table.field items (and foreign keys) the filled controls add to the
// list the joined tables are taken from.
QStringList CriteriaJoinItems(const QList<vcl::TComponent*>& criteria);

struct SearchConditions {
    QStringList conditions; // in control order, to be joined with " AND "
    // A filled TdbEdit took part: stored numbers then read with a full stop.
    bool handledEdit = false;
};

// The conditions of the filled controls against the searched table
// `mainTable`. A search edit whose comparison needs a number but holds none
// is reported in a box owned by `owner`, emptied and skipped.
SearchConditions CriteriaConditions(const QString& mainTable, const QList<vcl::TComponent*>& criteria,
                                    QWidget* owner);

} // namespace zentra::controls
