#pragma once
// The SQL error box of a control's own query: "Error message: ", the
// engine's text, "Component: " form "." control, optionally the script
// function that ran the query, and the offer to show the SQL, which Yes shows.
#include <QString>

namespace vcl {
class TComponent;
}

namespace zentra::controls {

struct ControlSqlError {
    vcl::TComponent* control = nullptr;
    QString message;
    QString sqlText;
    // The box belongs to the control's form; otherwise it has no owner.
    bool ownedByForm = true;
    // "function <name>" is added under "Script:" when set.
    QString scriptFunction;
};

void ShowControlSqlError(const ControlSqlError& error);

} // namespace zentra::controls
