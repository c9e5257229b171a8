#pragma once
// Which columns the markers of a map carry: the controls of the marker form's
// save button that are bound to the map's table.
#include <QString>

namespace vcl {
class TComponent;
}

namespace zentra::controls {
class TdbMap;
}

namespace zentra::forms {

class TAForm;

// The column of `table` a control of a marker form edits: an edit, memo,
// date control or check box its dbField, a record counter "record_count", a
// lookup whose dbForeignKey starts with the table its dbForeignKeyShort.
// Empty when it edits none. `tableCase` says how the table names compare.
QString markerColumnOf(vcl::TComponent* component, const QString& table, Qt::CaseSensitivity tableCase);

// Fills the map's MarkerComponents (every name of the first save button's
// dbListControls) and MarkerFields (the columns of those that edit the map's
// table); true when a column was found.
bool FindMarkerFields(controls::TdbMap& map, TAForm& form);

} // namespace zentra::forms
