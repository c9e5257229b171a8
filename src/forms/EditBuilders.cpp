// Builders of the editing controls: each reads its attributes in the order
// the form file defines, then binds its events.
#include "controls/DateControls.h"
#include "controls/FileControls.h"
#include "controls/TdbComboBox.h"
#include "controls/TdbCheckBox.h"
#include "controls/TdbEdit.h"
#include "controls/TdbEditCount.h"
#include "controls/TdbMemo.h"
#include "forms/ControlClasses.h"
#include "forms/LoadRules.h"
#include "forms/TAForm.h"

namespace zentra::forms {

using namespace zentra::controls;

namespace {

// Creates the control owned by the form, places it in the container, and names it from the Name
// attribute before any other attribute is read.
template <class T>
T* create(const BuildContext& c)
{
    auto* control = new T(c.form);
    control->SetParent(c.container);
    control->SetName(c.attributes.text("Name"));
    return control;
}

// Events bound with no named handler; builders replace entries through withHandlers.
const QStringList editEvents = {"Change", "Click", "DblClick", "Enter", "Exit", "KeyDown", "KeyPress",
                                "KeyUp", "MouseDown", "MouseEnter", "MouseLeave", "MouseMove", "MouseUp"};

// Takes the list by value, so the shared editEvents stays unchanged. Each replacement overwrites
// every spec with the same event, keeping the list's order and length; a replacement whose event
// is absent is dropped. For example, editEvents with "Change=OnEditChange" keeps thirteen entries,
// the first now naming the handler.
QStringList withHandlers(QStringList specs, const QStringList& replacements)
{
    for (const QString& replacement : replacements)
        for (QString& spec : specs)
            if (eventOf(spec) == eventOf(replacement))
                spec = replacement;
    return specs;
}

} // namespace

// Geometry comes first and the text is cleared. The database, formatting and input settings are
// read next, and Text is set last, after MaxLength, CharCase and PasswordChar are in place.
vcl::TControl* buildEdit(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* edit = create<TdbEdit>(c);
    applyGeometry(edit, a);
    edit->SetText(QString());
    edit->SetReadOnly(a.boolean("ReadOnly", false));
    edit->SetNumbersOnly(a.boolean("NumbersOnly", false));
    edit->SetdbCurrency(a.boolean("dbCurrency", false));
    edit->SetdbAccuracy(a.integer("dbAccuracy", 2));
    edit->SetdbPrefix(a.text("dbPrefix"));
    edit->SetdbSuffix(a.text("dbSuffix"));
    edit->SetdbThousandSeparator(a.boolean("dbThousandSeparator", false));
    edit->SetdbDefaultValue(a.text("dbDefaultValue"));
    edit->SetdbEditMask(a.text("dbEditMask"));
    edit->SetdbIncremSearch(a.text("dbIncremSearch"));
    // dbFilter is passed through filterOperator against the edit operator list, while the date
    // controls use the date list.
    edit->SetdbFilter(filterOperator(a.text("dbFilter"), editFilterOperators()));
    edit->SetdbTable(a.text("dbTable"));
    edit->SetdbField(a.text("dbField"));
    // AutoSelect and AutoSize default to true, as in the edit count and file controls.
    edit->SetAutoSelect(a.boolean("AutoSelect", true));
    edit->SetAutoSize(a.boolean("AutoSize", true));
    // An unknown CharCase text gives ecNormal, the table's default.
    edit->SetCharCase(vcl::TEditCharCase(a.enumeration("CharCase", enums::CharCase)));
    edit->SetMaxLength(a.integer("MaxLength", 0));
    // Only the first character is kept; an empty attribute leaves no password character.
    edit->SetPasswordChar(a.text("PasswordChar").left(1));
    edit->SetTextHint(a.text("TextHint"));
    edit->SetText(a.text("Text"));
    // Only Change and DblClick get named handlers; the other eleven events are bound without one.
    bindEvents(edit, c, withHandlers(editEvents, {"Change=OnEditChange", "DblClick=OnEditDblClick"}));
    return edit;
}

// Unlike TdbEdit, it defaults to read-only, reads no Text attribute and keeps its text cleared.
vcl::TControl* buildEditCount(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* counter = create<TdbEditCount>(c);
    applyGeometry(counter, a);
    counter->SetReadOnly(a.boolean("ReadOnly", true));
    counter->SetdbTable(a.text("dbTable"));
    counter->SetdbBeginValue(a.integer("dbBeginValue", 0));
    counter->SetText(QString());
    counter->SetAutoSelect(a.boolean("AutoSelect", true));
    counter->SetAutoSize(a.boolean("AutoSize", true));
    bindEvents(counter, c, editEvents);
    return counter;
}

vcl::TControl* buildMemo(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* memo = create<TdbMemo>(c);
    applyGeometry(memo, a);
    memo->SetReadOnly(a.boolean("ReadOnly", false));
    memo->SetdbDefaultValue(a.text("dbDefaultValue"));
    // The text is cleared before the table and field are set, and is filled from the Text
    // attribute further down.
    memo->SetText(QString());
    memo->SetdbTable(a.text("dbTable"));
    memo->SetdbField(a.text("dbField"));
    memo->SetCharCase(vcl::TEditCharCase(a.enumeration("CharCase", enums::CharCase)));
    memo->SetHideSelection(a.boolean("HideSelection", true));
    memo->SetMaxLength(a.integer("MaxLength", 0));
    memo->SetScrollBars(vcl::TScrollStyle(a.enumeration("ScrollBars", enums::ScrollStyle)));
    // Text is set after MaxLength and CharCase but before the line and tab settings.
    memo->SetText(a.text("Text"));
    memo->SetWantReturns(a.boolean("WantReturns", true));
    memo->SetWantTabs(a.boolean("WantTabs", false));
    memo->SetWordWrap(a.boolean("WordWrap", true));
    bindEvents(memo, c, editEvents);
    return memo;
}

vcl::TControl* buildCheckBox(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* box = create<TdbCheckBox>(c);
    applyGeometry(box, a);
    box->SetCaption(a.text("Caption"));
    box->SetdbIncremSearch(a.text("dbIncremSearch"));
    box->SetdbTable(a.text("dbTable"));
    box->SetdbField(a.text("dbField"));
    // AllowGrayed goes through exactTrue, not the defaulted boolean reader used for WordWrap.
    box->SetAllowGrayed(a.exactTrue("AllowGrayed"));
    // The default state is both stored and applied, so the box starts in it; an unknown text gives
    // cbUnchecked.
    const auto state = vcl::TCheckBoxState(a.enumeration("dbDefaultState", enums::CheckBoxState));
    box->SetdbDefaultState(state);
    box->SetState(state);
    box->SetWordWrap(a.boolean("WordWrap", false));
    // Unlike the other alignment table, the check box table defaults to taRightJustify.
    box->SetAlignment(vcl::TAlignment(a.enumeration("Alignment", enums::CheckBoxAlignment)));
    // The check box binds no Change or DblClick events.
    bindEvents(box, c,
               {"Click=OnCheckBoxClick", "Enter", "Exit", "KeyDown", "KeyPress", "KeyUp", "MouseDown",
                "MouseEnter", "MouseLeave", "MouseMove", "MouseUp"});
    return box;
}

vcl::TControl* buildDateTimePicker(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* picker = create<TdbDateTimePicker>(c);
    applyGeometry(picker, a);
    // The raw Kind text is kept. Only the three known texts change the control's kind, and any
    // other text leaves it as created.
    const QString kind = a.text("Kind");
    picker->SetdbKind(kind);
    if (kind == QLatin1String("dtkTime")) {
        picker->SetKind(vcl::dtkTime);
    } else if (kind == QLatin1String("dtkDate")) {
        picker->SetKind(vcl::dtkDate);
    } else if (kind == QLatin1String("dtkMonthYear")) {
        // Month-and-year picking is a date picker in up-down mode; a DateMode of dmComboBox read
        // below overrides that mode.
        picker->SetKind(vcl::dtkDate);
        picker->SetDateMode(vcl::dmUpDown);
        picker->Now();
    }
    picker->SetFormat(a.text("Format"));
    picker->SetdbFilter(filterOperator(a.text("dbFilter"), dateFilterOperators()));
    // Format and mode change only on a known name, so an unknown text leaves the control's own
    // setting rather than the table default.
    if (const QString format = a.text("DateFormat"); format == QLatin1String("dfShort") || format == QLatin1String("dfLong"))
        picker->SetDateFormat(vcl::TDTDateFormat(enums::DateFormat.valueOf(format)));
    if (const QString mode = a.text("DateMode"); mode == QLatin1String("dmComboBox") || mode == QLatin1String("dmUpDown"))
        picker->SetDateMode(vcl::TDTDateMode(enums::DateMode.valueOf(mode)));
    picker->SetdbTable(a.text("dbTable"));
    picker->SetdbField(a.text("dbField"));
    picker->SetdbCalendarControl(a.text("dbCalendarControl"));
    picker->SetdbIncremSearch(a.text("dbIncremSearch"));
    picker->SetdbDefaultChecked(a.boolean("dbDefaultChecked", false));
    // The picker starts checked exactly when its stored default says so.
    picker->SetChecked(picker->dbDefaultChecked());
    picker->SetCalAlignment(vcl::TDTCalAlignment(a.enumeration("CalAlignment", enums::CalAlignment)));
    // ShowCheckbox defaults to true, so a picker shows its check box unless the file says
    // otherwise.
    picker->SetShowCheckbox(a.boolean("ShowCheckbox", true));
    // Change and CloseUp get named handlers; no DblClick or mouse button and move events are
    // bound.
    bindEvents(picker, c,
               {"Change=OnDateTimePickerChange", "Click", "CloseUp=OnDateTimePickerCloseUp", "DropDown", "Enter",
                "Exit", "KeyDown", "KeyPress", "KeyUp", "MouseEnter", "MouseLeave"});
    return picker;
}

vcl::TControl* buildMonthCalendar(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* calendar = create<TdbMonthCalendar>(c);
    applyGeometry(calendar, a);
    calendar->SetdbFilter(filterOperator(a.text("dbFilter"), dateFilterOperators()));
    calendar->SetdbTable(a.text("dbTable"));
    calendar->SetdbField(a.text("dbField"));
    calendar->SetdbIncremSearch(a.text("dbIncremSearch"));
    // These properties are set by name through setProperty; MaxSelectRange defaults to 31.
    setProperty(calendar, "AutoSize", a.boolean("AutoSize", false));
    setProperty(calendar, "BorderWidth", a.integer("BorderWidth", 0));
    setProperty(calendar, "MaxSelectRange", a.integer("MaxSelectRange", 31));
    setProperty(calendar, "MultiSelect", a.boolean("MultiSelect", false));
    setProperty(calendar, "ShowToday", a.boolean("ShowToday", true));
    setProperty(calendar, "ShowTodayCircle", a.boolean("ShowTodayCircle", true));
    setProperty(calendar, "WeekNumbers", a.boolean("WeekNumbers", false));
    // Only Click gets a named handler.
    bindEvents(calendar, c,
               {"Click=OnMonthCalendarOnClick", "DblClick", "Enter", "Exit", "KeyDown", "KeyPress", "KeyUp",
                "MouseEnter", "MouseLeave"});
    return calendar;
}

vcl::TControl* buildComboBox(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* combo = create<TdbComboBox>(c);
    applyGeometry(combo, a);
    combo->SetdbForeignKey(a.text("dbForeignKey"));
    combo->SetdbField(a.text("dbField"));
    combo->SetdbDefaultID(a.integer("dbDefaultID", 0));
    // DropDownCount defaults to 8, and AutoCompleteDelay, read below, defaults to 500.
    combo->SetDropDownCount(a.integer("DropDownCount", 8));
    combo->SetdbParentCombo(a.text("dbParentCombo"));
    combo->SetdbFilter(a.text("dbFilter"));
    combo->SetdbIncremSearch(a.text("dbIncremSearch"));
    combo->SetdbSort(a.boolean("dbSort", false));
    combo->SetAutoCloseUp(a.boolean("AutoCloseUp", false));
    combo->SetAutoComplete(a.boolean("AutoComplete", true));
    combo->SetAutoCompleteDelay(a.integer("AutoCompleteDelay", 500));
    combo->SetAutoDropDown(a.boolean("AutoDropDown", false));
    combo->SetCharCase(vcl::TEditCharCase(a.enumeration("CharCase", enums::CharCase)));
    combo->SetMaxLength(a.integer("MaxLength", 0));
    // Style falls back to csDropDownList when the text is unknown.
    combo->SetStyle(vcl::TComboBoxStyle(a.enumeration("Style", enums::ComboBoxStyle)));
    combo->SetMultiSelect(a.boolean("MultiSelect", false));
    combo->SetFirstEmptyItem(a.boolean("FirstEmptyItem", true));
    combo->SetTextHint(a.text("TextHint"));
    combo->SetSearchable(a.boolean("Searchable", false));
    // Searchable must be checked after Style and AutoComplete are read: it overrides both, forcing
    // csDropDown and turning autocomplete off.
    if (combo->Searchable()) {
        combo->SetStyle(vcl::csDropDown);
        combo->SetAutoComplete(false);
    }
    // Only Change gets a named handler; unlike the edit, no MouseDown, MouseMove or MouseUp is
    // bound.
    bindEvents(combo, c,
               {"Change=OnComboChange", "Click", "CloseUp", "DblClick", "DropDown", "Enter", "Exit", "KeyDown",
                "KeyPress", "KeyUp", "MouseEnter", "MouseLeave"});
    return combo;
}

vcl::TControl* buildFileToDatabase(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* file = create<TdbFileToDatabase>(c);
    // The height follows the font: the form file gives none.
    file->SetBounds(a.integer("Left", 0), a.integer("Top", 0), a.integer("Width", 0), file->Height());
    // Anchors are set only when dbAnchors parses; otherwise the control keeps its own.
    if (const auto anchors = parseAnchors(a.text("dbAnchors")))
        file->SetAnchors(*anchors);
    file->SetText(QString());
    file->SetdbTable(a.text("dbTable"));
    file->SetdbField(a.text("dbField"));
    file->SetdbCopyTo(a.text("dbCopyTo"));
    file->SetdbType(TTypeFileDatabase(a.enumeration("dbType", enums::FileDatabaseType)));
    file->SetAutoSelect(a.boolean("AutoSelect", true));
    file->SetAutoSize(a.boolean("AutoSize", true));
    file->SetCharCase(vcl::TEditCharCase(a.enumeration("CharCase", enums::CharCase)));
    // HideSelection is set by name rather than through a setter.
    setProperty(file, "HideSelection", a.boolean("HideSelection", true));
    file->SetMaxLength(a.integer("MaxLength", 0));
    // ReadOnly defaults to true here, as for the edit count.
    file->SetReadOnly(a.boolean("ReadOnly", true));
    file->SetTextHint(a.text("TextHint"));
    file->SetText(a.text("Text"));
    // The edit events plus the two button clicks, all without named handlers.
    bindEvents(file, c, editEvents + QStringList{"LeftButtonClick", "RightButtonClick"});
    return file;
}

} // namespace zentra::forms
