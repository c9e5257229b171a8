/*
 * Turns the child elements of a form element into controls. CreateControls looks each child's name
 * up in the class table and calls its builder. applySharedAttributes then sets the attributes that
 * the class's mask selects, using applyFont for the font group. Children of a built windowed
 * control are built by recursing into that control. Each container's tab order is applied only
 * after all its children exist.
 */
#include "forms/ControlFactory.h"

#include "controls/TdbEdit.h"
#include "forms/ControlClasses.h"
#include "forms/LoadDiagnostics.h"
#include "forms/LoadRules.h"
#include "forms/TAForm.h"
#include "platform/vcl/WinControl.h"

namespace zentra::forms {

using namespace zentra::controls;

namespace {

void applyFont(vcl::TControl* control, const Attributes& a)
{
    vcl::TFont* font = control->Font();
    if (const QString name = a.text("FontName"); !name.isEmpty())
        font->SetName(name);
    // FontHeight wins over FontSize: only one of the two is applied, with -11 or 8 as its default.
    if (a.has("FontHeight"))
        font->SetHeight(a.integer("FontHeight", -11));
    else
        font->SetSize(a.integer("FontSize", 8));
    font->SetColor(a.integer("FontColor", 0));
    font->SetStyle(vcl::TFontStyles(a.integer("FontStyle", 0) & 0xFF));
    // Only TdbEdit controls remember the resulting color and style as their defaults.
    if (auto* edit = dynamic_cast<TdbEdit*>(control)) {
        edit->SetdbDefaultFontColor(font->Color());
        edit->SetdbDefaultFontStyle(font->Style());
    }
}

// The attributes several classes share, in the form file's order.
void applySharedAttributes(vcl::TControl* control, const ControlClass& kind, const Attributes& a)
{
    if (kind.shared & ReadsFont)
        applyFont(control, a);
    auto* windowed = dynamic_cast<vcl::TWinControl*>(control);
    // Non-windowed controls skip TabStop even when their class reads the tab group.
    if ((kind.shared & ReadsTab) && windowed)
        windowed->SetTabStop(a.exactTrue("TabStop"));
    // Enabled and the size constraints below are read for every class, whatever its mask.
    control->SetEnabled(a.boolean("dbEnabled", true));
    if (kind.shared & ReadsVisible)
        control->SetVisible(a.boolean("dbVisible", true));
    if (kind.shared & ReadsCursorAndHint) {
        control->SetCursor(a.enumeration("Cursor", enums::Cursor));
        if (auto* edit = dynamic_cast<TdbEdit*>(control))
            edit->SetdbDefaultCursor(edit->Cursor());
        control->SetBiDiMode(vcl::TBiDiMode(a.enumeration("BiDiMode", enums::BiDiMode)));
    }
    vcl::TSizeConstraints* limits = control->Constraints();
    limits->SetMaxHeight(a.integer("MaxHeight", 0));
    limits->SetMinHeight(a.integer("MinHeight", 0));
    limits->SetMaxWidth(a.integer("MaxWidth", 0));
    limits->SetMinWidth(a.integer("MinWidth", 0));
    if (kind.shared & ReadsAlignment)
        setProperty(control, "Alignment", a.enumeration("Alignment", enums::Alignment));
    if (kind.shared & ReadsBevels) {
        // A panel defaults to no inner bevel and a raised outer one; any other class defaults to a
        // raised inner and a lowered outer bevel. A TdbEdit without BevelInner thus gets bvRaised.
        setProperty(control, "BevelInner", a.enumeration("BevelInner", enums::Bevel, kind.isPanel ? vcl::bvNone : vcl::bvRaised));
        setProperty(control, "BevelOuter", a.enumeration("BevelOuter", enums::Bevel, kind.isPanel ? vcl::bvRaised : vcl::bvLowered));
        setProperty(control, "BevelKind", a.enumeration("BevelKind", enums::BevelKind));
    }
    if (kind.shared & ReadsBorderStyle)
        setProperty(control, "BorderStyle",
                    a.enumeration("BorderStyle", enums::ControlBorderStyle, kind.isPanel ? vcl::bsNone : vcl::bsSingle));
    // For example, a TdbLabel with no Color attribute gets clBtnFace.
    if (kind.colorDefault)
        control->SetColor(a.integer("Color", *kind.colorDefault));
    if (kind.shared & ReadsCursorAndHint) {
        control->SetHint(a.text("Hint"));
        control->SetShowHint(a.boolean("ShowHint", false));
    }
}

} // namespace

void ControlFactory::CreateControls(vcl::TWinControl* container, const XmlElement& element)
{
    QList<TabOrderEntry> tabOrder;
    for (const XmlElement& child : element.children) {
        const Attributes a(child);
        if (const ControlClass* kind = findControlClass(child.name)) {
            const BuildContext context{form_, container, sink_, a, dotsPerInch_};
            vcl::TControl* control = kind->build(context);
            if (!control)
                continue; // a tab sheet outside a page control, with all its children
            applySharedAttributes(control, *kind, a);
            // Tab orders are kept as text together with the control's name, and applied after the
            // loop once every sibling exists.
            if (kind->shared & ReadsTab)
                tabOrder.append({a.text("TabOrder"), control->Name()});
        } else {
            LoadDiagnostics::unknownClass(child);
        }
        const QString name = a.text("Name");
        // The control is found by name on the form. Requiring its parent to be this container
        // keeps a skipped element, or a same-named control elsewhere, from receiving these
        // children.
        auto* windowed = name.isEmpty() ? nullptr : dynamic_cast<vcl::TWinControl*>(form_->FindComponent(name));
        if (windowed && windowed->Parent() == container && !child.children.isEmpty())
            CreateControls(windowed, child);
    }
    for (const TabOrderEntry& entry : sortedTabOrder(tabOrder))
        if (auto* control = dynamic_cast<vcl::TWinControl*>(form_->FindComponent(entry.name)))
            control->SetTabOrder(tabOrderNumber(entry.tabOrder));
}

} // namespace zentra::forms
