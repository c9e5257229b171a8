#pragma once
// The action engine of the host form: what a click on a TdbButton does
// (its two script procedures around exactly one action), the state actions
// share (the last saved record) and the helpers several actions and other
// parts use: refreshing every view of a table, filling an edit form with a
// record, handing a record to a form's buttons, finding a form by name.
#include <QList>
#include <QString>
#include <functional>

namespace sql {
class Connection;
}

namespace zentra::controls {
class TdbButton;
class TdbStringGridEx;
} // namespace zentra::controls

namespace zentra::forms {
class TAForm;
}

namespace zentra::actions {

class ActionHost {
public:
    // `forms` lists every form of the application, the main form first.
    using FormList = std::function<QList<forms::TAForm*>()>;
    explicit ActionHost(FormList forms);
    ActionHost(const ActionHost&) = delete;
    ActionHost& operator=(const ActionHost&) = delete;

    // The click of an action button: dbOnClick (which may cancel), the
    // action, dbOnAfterClick, and the one-shot id reset of a save button.
    void OnButtonClick(controls::TdbButton* button);

    // Refreshes every grid, lookup combo box and tree showing `tableName`
    // (ignoring case) on every form; an empty name reloads every combo box and tree.
    void FillDictionaries(const QString& tableName);
    // Reads record `id` of `generalTable` into the form named by the button's
    // dbFormName and shows it modally; answers the form's saved-table mark.
    // `another` replaces the engine's connection when given.
    QString FillForm(int id, controls::TdbButton* button, const QString& generalTable,
                     sql::Connection* another = nullptr);
    // Hands record `id` of `table` to the buttons of `form`.
    void FillForm2(int id, forms::TAForm* form, const QString& table);
    // The first form whose Name is exactly `name`, or null.
    forms::TAForm* FindFormByName(const QString& name) const;
    QList<forms::TAForm*> forms() const { return forms_(); }
    forms::TAForm* mainForm() const;

    // The last record inserted by a save action and its table.
    int LastSavedRecordId = -1;
    QString LastSavedTable;

private:
    // Runs the action; false when it ended the click (no dbOnAfterClick).
    bool runAction(controls::TdbButton* button);

    FormList forms_;
};

// The engine the host installed, or null (tests and tools without a host).
ActionHost* actionHost();
void setActionHost(ActionHost* host);

} // namespace zentra::actions
