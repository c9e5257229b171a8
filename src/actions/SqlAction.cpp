// The SQL action: the button's SQL text with its placeholders filled from
// the controls of its form, run into a result grid or as a statement.
#include "actions/ActionHost.h"
#include "actions/Actions.h"
#include "actions/GridViews.h"
#include "actions/SqlPlaceholders.h"
#include "app/state/AppState.h"
#include "controls/CurrencyText.h"
#include "controls/DateControls.h"
#include "controls/GridControls.h"
#include "controls/TdbButton.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMemo.h"
#include "forms/TAForm.h"
#include "lang/uLang.h"
#include "platform/rtl/DateTime.h"
#include "sql/TableCatalogue.h"
#include "sql/dbSQL.h"

#include <cmath>

namespace zentra::actions {

using namespace zentra::controls;

namespace {

// An edit's value is always marked typed. For a field the catalogue gives as REAL, CURRENCY or
// INTEGER, its text is replaced by Value() in SQL number form. Empty text, other field types,
// unparsable text and non-finite values keep the raw text, which FillPlaceholders then escapes
// inside quotes or refuses outside them.
PlaceholderValue editPlaceholder(const TdbEdit* edit)
{
    const QString text = edit->Text();
    if (text.isEmpty())
        return {text, true};
    const QString type = sql::FieldType(edit->dbTable(), edit->dbField()).toUpper();
    const bool real = type == QLatin1String("REAL") || type == QLatin1String("CURRENCY");
    if (!real && type != QLatin1String("INTEGER"))
        return {text, true};
    // A currency edit goes straight to Value(); any other edit must first have text that
    // numberFromText accepts.
    if (!edit->dbCurrency() && !numberFromText(text.trimmed()))
        return {text, true};
    const double value = edit->Value();
    if (!std::isfinite(value))
        return {text, true};
    // REAL and CURRENCY use "." as the decimal point whatever the locale. INTEGER drops the
    // fraction, so 12.7 gives "12" and -3.9 gives "-3".
    return {real ? generalNumberText(value, QLatin1Char('.')) : QString::number(std::trunc(value), 'f', 0), true};
}

// An unchecked picker gives the literal NULL. A time picker tied to a calendar control takes that
// control's date with its own time before giving the full date-time.
QString pickerPlaceholder(TdbDateTimePicker* picker, forms::TAForm* form)
{
    if (!picker->Checked())
        return QStringLiteral("NULL");
    if (picker->Kind() != vcl::dtkTime)
        return picker->dbGetDate();
    vcl::TComponent* calendar = componentNamed(form, picker->dbCalendarControl());
    if (!calendar)
        return picker->dbGetTime();
    // The combined value is written into the picker itself, so it keeps the new date after the
    // action.
    if (auto* month = dynamic_cast<TdbMonthCalendar*>(calendar))
        picker->SetDateTime(rtl::DateOf(month->Date()) + rtl::TimeOf(picker->DateTime()));
    else if (auto* other = dynamic_cast<TdbDateTimePicker*>(calendar))
        picker->SetDateTime(rtl::DateOf(other->DateTime()) + rtl::TimeOf(picker->DateTime()));
    return picker->dbGetDateTime();
}

// Only edits, memos and counters give typed values; the other kinds give text the runtime built
// and that goes in unchanged. Any other component kind gives nothing, so its placeholder stays in
// the SQL text.
std::optional<PlaceholderValue> placeholderOf(vcl::TComponent* component, forms::TAForm* form)
{
    if (auto* edit = dynamic_cast<TdbEdit*>(component))
        return editPlaceholder(edit);
    if (auto* memo = dynamic_cast<TdbMemo*>(component))
        return PlaceholderValue{memo->Text(), true};
    if (auto* counter = dynamic_cast<TdbEditCount*>(component))
        return PlaceholderValue{counter->Text(), true};
    if (auto* combo = dynamic_cast<TdbComboBox*>(component))
        return PlaceholderValue{QString::number(combo->dbItemID())};
    if (auto* grid = asQueryGrid(component))
        return PlaceholderValue{QString::number(grid->dbItemID())};
    if (auto* box = dynamic_cast<TdbCheckBox*>(component))
        return PlaceholderValue{box->sqlValue()};
    if (auto* picker = dynamic_cast<TdbDateTimePicker*>(component))
        return PlaceholderValue{pickerPlaceholder(picker, form)};
    if (auto* calendar = dynamic_cast<TdbMonthCalendar*>(component))
        return PlaceholderValue{calendar->dbSQLDateTime()};
    return std::nullopt;
}

} // namespace

FilledSql fillButtonSql(TdbButton* button)
{
    forms::TAForm* form = formOf(button);
    // A name matching no component on the form also gives nothing, leaving "{name}" in the text.
    const PlaceholderLookup lookup = [form](const QString& name) -> std::optional<PlaceholderValue> {
        vcl::TComponent* component = componentNamed(form, name);
        return component ? placeholderOf(component, form) : std::nullopt;
    };
    // A button without a record (id -1) passes no id, so "$id" stays in the text as written.
    std::optional<qint64> id;
    if (button->dbGeneralTableId() != -1)
        id = button->dbGeneralTableId();
    // The engine flag picks MySQL's backslash escaping and its "#" comments.
    return FillPlaceholders(button->dbSQL(), lookup, id, appState().isMySQL);
}

bool runSql(ActionHost&, TdbButton* button)
{
    forms::TAForm* form = formOf(button);
    const FilledSql filled = fillButtonSql(button);
    // A refused text runs nothing; the refusal names the value and the placeholder.
    if (!filled.ok()) {
        showActionMessage(button, filled.refusal, Lang().Error, vcl::MsgIcon::Error);
        return false;
    }
    // When a result control exists, only a query grid runs the SQL; any other kind runs nothing
    // and still succeeds. Without a result control the text runs as a statement.
    if (vcl::TComponent* result = componentNamed(form, button->dbResultControl())) {
        if (auto* grid = asQueryGrid(result))
            runGridSql(grid, filled.sql, button->dbListFieldsNames(), button->dbGeneralTable());
        return true;
    }
    return sql::ExecSQL(filled.sql, form ? form->Widget() : nullptr, button);
}

} // namespace zentra::actions
