/*
 * Routes each bound event to its handling. Button clicks go straight to buttonClick. Every other
 * event first runs its script procedure through callScript, and only when scriptCallFailed reports
 * no error does followUp apply the control's built-in reaction. followUp picks that reaction from
 * the handler name and the sender's concrete class. Most reactions end in incrementalSearch, which
 * clicks a search or SQL button on the owning form. A handler name that matches no branch, or a
 * sender of another class, gets no reaction at all.
 */
#include "forms/FormEventSink.h"

#include "controls/DateControls.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbMap.h"
#include "forms/TAForm.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Keys.h"

namespace zentra::forms {

using namespace zentra::controls;

// Nothing happens for an empty button name, a control without an owner, a name the owner does not
// hold, or a button whose action type is neither search nor SQL; the lookup searches only the
// owner's components.
void incrementalSearch(vcl::TComponent* control, const QString& buttonName)
{
    if (buttonName.isEmpty() || !control->Owner())
        return;
    auto* button = dynamic_cast<TdbButton*>(control->Owner()->FindComponent(buttonName));
    if (button && (button->dbActionType() == adbSearch || button->dbActionType() == adbSQL))
        button->Click();
}

namespace {

// The reaction of a control to its own event, after the script procedure.
void followUp(vcl::TComponent* sender, const QString& handler, const QVariantList& args)
{
    // Maps handle every handler themselves, so none of the branches below runs for a map.
    if (auto* map = dynamic_cast<TdbMap*>(sender)) {
        map->FollowUp(handler, args);
        return;
    }
    if (handler == QLatin1String("OnEditChange")) {
        if (auto* edit = dynamic_cast<TdbEdit*>(sender)) {
            edit->UpdateLinkLook();
            incrementalSearch(edit, edit->dbIncremSearch());
        }
    } else if (handler == QLatin1String("OnEditDblClick")) {
        if (auto* edit = dynamic_cast<TdbEdit*>(sender))
            edit->OpenLink();
    } else if (handler == QLatin1String("OnCheckBoxClick")) {
        if (auto* box = dynamic_cast<TdbCheckBox*>(sender))
            incrementalSearch(box, box->dbIncremSearch());
    } else if (handler == QLatin1String("OnDateTimePickerChange")) {
        // Changes made while the picker's drop-down is open do not search; OnDateTimePickerCloseUp
        // searches once the choice is made.
        if (auto* picker = dynamic_cast<TdbDateTimePicker*>(sender); picker && !picker->DroppedDown())
            incrementalSearch(picker, picker->dbIncremSearch());
    } else if (handler == QLatin1String("OnDateTimePickerCloseUp")) {
        if (auto* picker = dynamic_cast<TdbDateTimePicker*>(sender))
            incrementalSearch(picker, picker->dbIncremSearch());
    } else if (handler == QLatin1String("OnMonthCalendarOnClick")) {
        if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(sender))
            incrementalSearch(calendar, calendar->dbIncremSearch());
    } else if (handler == QLatin1String("OnComboChange")) {
        // A change from any other class ends here without a reaction.
        auto* combo = dynamic_cast<TdbComboBox*>(sender);
        if (!combo)
            return;
        // Linked lists follow their parent's choice; a failing query is shown, not raised.
        try {
            combo->RefillChildren();
        } catch (const std::exception& error) {
            vcl::showMessage(QString::fromUtf8(error.what()));
        }
        // Plain combos search on every change, while searchable or multi-select ones search only
        // on close-up (OnDefaultCloseUp below), so typing or ticking several items does not search
        // each time.
        if (!combo->Searchable() && !combo->MultiSelect())
            incrementalSearch(combo, combo->dbIncremSearch());
    } else if (handler == QLatin1String("OnDefaultCloseUp")) {
        auto* combo = dynamic_cast<TdbComboBox*>(sender);
        if (combo && (combo->Searchable() || combo->MultiSelect()))
            incrementalSearch(combo, combo->dbIncremSearch());
    } else if (handler == QLatin1String("OnStringGridOnClick")) {
        if (auto* grid = dynamic_cast<TdbStringGridEx*>(sender))
            incrementalSearch(grid, grid->dbIncremSearch());
    } else if (handler == QLatin1String("OnDefaultKeyUp")) {
        // Moving through a grid's rows with the arrow keys searches again.
        const int key = args.value(0).toInt();
        if (auto* grid = dynamic_cast<TdbStringGridEx*>(sender); grid && (key == vcl::VK_UP || key == vcl::VK_DOWN))
            incrementalSearch(grid, grid->dbIncremSearch());
    } else if (handler == QLatin1String("OnDefaultShow")) {
        // Anchors are applied only while the form's InitAnchors flag is false, which the loader
        // sets on every form it builds.
        if (auto* form = dynamic_cast<TAForm*>(sender); form && !form->InitAnchors())
            form->ApplyPendingAnchors();
    }
}

} // namespace

void FormEventSink::dispatch(vcl::TComponent* sender, const EventRoute& route, QVariantList& args)
{
    // A button click never reaches callScript or followUp; buttonClick runs the action, its script
    // procedures included.
    if (route.handler == QLatin1String("OnButtonClick")) {
        if (auto* button = dynamic_cast<TdbButton*>(sender))
            buttonClick(button);
        return;
    }
    // args is passed by non-const reference, so whatever the script procedure leaves in it is what
    // followUp reads, such as the key code of OnDefaultKeyUp.
    callScript(sender, route, args);
    if (!scriptCallFailed())
        followUp(sender, route.handler, args);
}

} // namespace zentra::forms
