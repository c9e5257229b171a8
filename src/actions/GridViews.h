#pragma once
// What actions do with the query grids of forms: telling a query grid from
// a tree (which derives from it), loading it, refreshing it.
#include <QString>

namespace vcl {
class TComponent;
}

namespace zentra::controls {
class TdbStringGridEx;
}

namespace zentra::actions {

// The query grid itself (class name exactly TdbStringGridEx), not a tree.
bool isQueryGrid(const vcl::TComponent* component);
controls::TdbStringGridEx* asQueryGrid(vcl::TComponent* component);
// Builds and runs the grid's own SELECT.
void executeGrid(controls::TdbStringGridEx* grid);
// Reruns what the grid shows: its own SQL text when it has one, else its SELECT.
// Answers the SQL text of the SQL run, empty otherwise.
QString refreshGrid(controls::TdbStringGridEx* grid);
// Runs an SQL text written for the grid, showing its rows under `captions`.
void runGridSql(controls::TdbStringGridEx* grid, const QString& sqlText, const QString& captions, const QString& table);
// Restricts the grid to the children of one record (-1: no restriction).
void setGridParent(controls::TdbStringGridEx* grid, const QString& table, int id);
// Loads a grid of an edit form that is being filled with a record: a grid
// loading itself gets fresh columns; any other becomes the list of the
// record's children. Grids without list fields or table are left alone.
void loadGridOfRecord(controls::TdbStringGridEx* grid, const QString& parentTable, int parentId);

} // namespace zentra::actions
