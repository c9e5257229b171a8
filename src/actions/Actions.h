#pragma once
// The actions a button runs and the small helpers they share. Each action
// answers whether the click goes on to dbOnAfterClick (false: it ended the click).
#include "platform/vcl/Dialogs.h"

#include <QString>

namespace vcl {
class TComponent;
}

namespace zentra::controls {
class TdbButton;
class TdbMap;
}

namespace zentra::forms {
class TAForm;
}

namespace zentra::actions {

class ActionHost;

bool runSearch(ActionHost& host, controls::TdbButton* button);
bool runNewRecord(ActionHost& host, controls::TdbButton* button);
bool runSaveRecord(ActionHost& host, controls::TdbButton* button);
bool runShowRecord(ActionHost& host, controls::TdbButton* button);
bool runDelete(ActionHost& host, controls::TdbButton* button);
bool runSql(ActionHost& host, controls::TdbButton* button);
bool runShowForm(ActionHost& host, controls::TdbButton* button);
bool runCloseForm(ActionHost& host, controls::TdbButton* button);
bool runGridToExcel(ActionHost& host, controls::TdbButton* button);
bool runReport(ActionHost& host, controls::TdbButton* button);

// The button's SQL text with its placeholders filled from its form's controls.
struct FilledSql;
FilledSql fillButtonSql(controls::TdbButton* button);
// Q name Q with the engine's identifier quote, the name taken as it is.
QString quotedName(const QString& name);
// The form a button sits on (its owner), or null.
forms::TAForm* formOf(const vcl::TComponent* component);
// The component of `form` named `name` (ignoring case, as names are), or null.
vcl::TComponent* componentNamed(forms::TAForm* form, const QString& name);
// A message box owned by the window of the form `component` sits on.
vcl::MsgResult showActionMessage(const vcl::TComponent* component, const QString& text, const QString& caption,
                                 vcl::MsgIcon icon = vcl::MsgIcon::Information,
                                 vcl::MsgButtons buttons = vcl::MsgButtons::Ok);
// Whether record `id` of `table` is still stored; a failing check answers
// true, so that the statement that follows reports the failure itself.
bool recordStillStored(const QString& table, int id);
// Tells the user that the record has been deleted elsewhere.
void tellRecordIsGone(const vcl::TComponent* button);
// Shows `form` modally unless it is visible already, after marking which
// action opened it and from which form.
void showFormFor(forms::TAForm* form, const QString& action, forms::TAForm* calledFrom);

// Edits a map's marker in the map's marker form (FormMarker); true when the
// user confirmed, the marker then holding the form's values.
bool ShowMarkerForm(ActionHost& host, controls::TdbMap& map, int index, bool asNewRecord);
// The map's marker form and the refresh after stored markers go through the
// installed action engine (or do nothing when none is installed).
void installMapServices(bool installed);

// Lets grids and trees refresh the views of a table and open a tree's form
// through the installed action engine (or stops them when not installed).
void installGridServices(bool installed);

} // namespace zentra::actions
