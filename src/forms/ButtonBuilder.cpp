// Builder of the action button.
#include "controls/TdbButton.h"
#include "forms/ControlClasses.h"
#include "forms/LoadRules.h"
#include "forms/TAForm.h"

namespace zentra::forms {

using namespace zentra::controls;

// Creates a TdbButton owned by the form and parented to the container before any other attribute
// is applied, then copies each attribute onto it.
vcl::TControl* buildButton(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* button = new TdbButton(c.form);
    button->SetParent(c.container);
    button->SetName(a.text("Name"));
    button->SetStyle(vcl::TButtonStyle(a.enumeration("Style", enums::ButtonStyle)));
    button->SetCaption(a.text("Caption"));
    button->SetdbIconName(a.text("dbIconName"));
    // Anchors are applied before the bounds here, the reverse of applyGeometry's order.
    if (const auto anchors = parseAnchors(a.text("dbAnchors")))
        button->SetAnchors(*anchors);
    applyBounds(button, a);
    // The fallback is the button's own current value, so a missing or unknown dbActionType keeps
    // whatever the constructor set.
    button->SetdbActionType(TActionDbType(a.enumeration("dbActionType", enums::ActionDbType, button->dbActionType())));
    // Report actions, with or without SQL, and save-record actions (below) clear the general table
    // id to -1.
    if (button->dbActionType() == adbReportNoSQL || button->dbActionType() == adbReport)
        button->SetdbGeneralTableId(-1);
    button->SetCancel(a.boolean("Cancel", false));
    button->SetDefault(a.boolean("Default", false));
    if (button->dbActionType() == adbSaveRecord)
        button->SetdbGeneralTableId(-1);
    button->SetdbReportOpenIn(TReportOpenIn(a.enumeration("dbReportOpenIn", enums::ReportOpenIn, button->dbReportOpenIn())));
    button->SetdbGeneralTable(a.text("dbGeneralTable"));
    button->SetdbListControls(a.text("dbListControls"));
    button->SetdbListFields(a.text("dbListFields"));
    button->SetdbListFieldsNames(a.text("dbListFieldsNames"));
    button->SetdbListFooters(a.text("dbListFooters"));
    button->SetdbResultControl(a.text("dbResultControl"));
    button->SetdbFormName(a.text("dbFormName"));
    button->SetdbSQL(sqlWithLineBreaks(a.text("dbSQL")));
    button->SetdbCustomOrderBy(a.text("dbCustomOrderBy"));
    button->SetdbSortField(a.text("dbSortField"));
    // Only the exact text "True" turns these on, whereas the boolean() reads accept any case or a
    // number.
    button->SetdbSortAsc(a.exactTrue("dbSortAsc"));
    button->SetdbConfirmDelete(a.exactTrue("dbConfirmDelete"));
    // A missing value leaves close-after-save and the not-null check on.
    button->SetdbCloseFormAfterSave(a.boolean("dbCloseFormAfterSave", true));
    button->SetdbCheckNotNull(a.boolean("dbCheckNotNull", true));
    button->SetdbReportFile(a.text("dbReportFile"));
    button->SetImageAlignment(vcl::TImageAlignment(a.enumeration("ImageAlignment", enums::ImageAlignment)));
    button->SetCommandLinkHint(a.text("CommandLinkHint"));
    button->SetWordWrap(a.boolean("WordWrap", false));
    // Click goes to the script handler OnButtonClick instead of OnDefaultClick; dbOnAfterClick is
    // only stored as member text, and no event is bound for it.
    bindEvents(button, c,
               {"Click=OnButtonClick", "Enter", "Exit", "KeyDown", "KeyPress", "KeyUp", "MouseDown", "MouseEnter",
                "MouseLeave", "MouseMove", "MouseUp"},
               {QStringLiteral("dbOnAfterClick")});
    return button;
}

} // namespace zentra::forms
