/*
 * Builds the forms of a definition file in document order. The first element fills the existing
 * host form, and each later element becomes a new TAForm owned by options.projectFormOwner. Both
 * paths read the window attributes, store the script procedure names in the form's db members,
 * bind the form events to options.sink, create the child controls through ControlFactory, scale
 * them for the DPI and select the start pages, but they do these steps in different orders. Only
 * the host also writes the application's script switches into AppState. An EComponentError at any
 * point stops loading and becomes the result's error text, prefixed with the name of the form
 * being loaded.
 */
#include "forms/FormLoader.h"

#include "app/state/AppState.h"
#include "controls/PageControls.h"
#include "forms/Attributes.h"
#include "forms/BuildHelpers.h"
#include "forms/ControlFactory.h"
#include "forms/LoadDiagnostics.h"
#include "forms/LoadRules.h"
#include "forms/TAForm.h"

#include <QGuiApplication>
#include <QScreen>

namespace zentra::forms {

using namespace zentra::controls;

namespace {

// Events bound on every form; project forms add Close to these, while the host keeps its own close
// handler.
const QStringList formEvents = {"Click", "DblClick", "KeyDown", "KeyPress", "KeyUp", "MouseDown",
                                "MouseEnter", "MouseLeave", "MouseMove", "MouseUp", "Resize", "Show"};

int screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the unscaled 96 DPI is assumed, so scaleControls then leaves every
    // control as it is.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

void applyClientSize(TAForm* form, const Attributes& a)
{
    // Width and Height set the client area, not the outer window; an element without them gets a
    // 640 by 480 client area.
    form->SetClientWidth(a.integer("Width", 640));
    form->SetClientHeight(a.integer("Height", 480));
}

// The window attributes every form reads, from Color to Scaled.
void applyWindowAttributes(TAForm* form, const Attributes& a, bool host)
{
    form->SetColor(a.integer("Color", form->Color()));
    form->SetAlphaBlend(a.boolean("AlphaBlend", false));
    form->SetAlphaBlendValue(a.integer("AlphaBlendValue", 255));
    form->SetAutoScroll(a.boolean("AutoScroll", false));
    form->SetBiDiMode(vcl::TBiDiMode(a.enumeration("BiDiMode", enums::BiDiMode)));
    form->SetBorderIcons(a.set("BorderIcons", enums::BorderIcons));
    form->SetBorderStyle(vcl::TFormBorderStyle(a.enumeration("BorderStyle", enums::FormBorderStyle)));
    vcl::TSizeConstraints* limits = form->Constraints();
    // VCL treats a constraint of 0 as no limit, so an absent attribute leaves that side
    // unconstrained.
    limits->SetMaxHeight(a.integer("MaxHeight", 0));
    limits->SetMaxWidth(a.integer("MaxWidth", 0));
    limits->SetMinHeight(a.integer("MinHeight", 0));
    limits->SetMinWidth(a.integer("MinWidth", 0));
    form->SetCursor(a.enumeration("Cursor", enums::Cursor));
    form->SetKeyPreview(a.boolean("KeyPreview", false));
    form->SetMinimizeToTray(a.boolean("MinimizeToTray", false));
    form->SetTransparentColor(a.boolean("TransparentColor", false));
    // Scaled defaults to true on the host form only; a project form is scaled only when its
    // element says so.
    form->SetScaled(a.boolean("Scaled", host));
    // A sizeable form gets all three title-bar buttons; a sizeable tool
    // window that is not meant to be sized becomes a single frame.
    if (a.boolean("Sizeable", false)) {
        form->SetBorderStyle(vcl::bsSizeable);
        form->SetBorderIcons(vcl::setOf({vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize}));
    } else if (form->BorderStyle() == vcl::bsSizeToolWin) {
        form->SetBorderStyle(vcl::bsSingle);
    }
    // The client size is set again here, after the border style has reached its final value; both
    // load paths also set it earlier.
    applyClientSize(form, a);
    form->SetWindowState(vcl::TWindowState(a.enumeration("WindowState", enums::WindowState)));
}

void storeFormEvents(TAForm* form, const Attributes& a)
{
    storeEventMembers(form, a, {}, {"dbOnClick", "dbOnClose", "dbOnDoubleClick", "dbOnKeyDown", "dbOnKeyPress",
                                     "dbOnKeyUp", "dbOnMouseDown", "dbOnMouseEnter", "dbOnMouseLeave",
                                     "dbOnMouseMove", "dbOnMouseUp", "dbOnResize", "dbOnShow"});
}

void scaleControls(TAForm* form, int dpi)
{
    // Nothing is scaled at 96 DPI or below, or on a form that is not Scaled; at 120 DPI, for
    // example, every control's left, top, width and height pass through scaledToDpi.
    if (!form->Scaled() || dpi <= 96)
        return;
    // Only components owned by the form are walked, and only those that are controls are moved.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<vcl::TControl*>(form->Components(i)))
            control->SetBounds(scaledToDpi(control->Left(), dpi), scaledToDpi(control->Top(), dpi),
                               scaledToDpi(control->Width(), dpi), scaledToDpi(control->Height(), dpi));
}

// Page controls show the page the form file asked for once all their pages exist.
void selectStartPages(TAForm* form)
{
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* pages = dynamic_cast<TdbPageControl*>(form->Components(i)))
            pages->SetActivePageIndex(pages->dbTabIndex());
}

void loadHostForm(TAForm* host, const XmlElement& element, const LoadOptions& options, int dpi)
{
    const Attributes a(element);
    // With InitAnchors false, the anchors stay pending until the form's OnDefaultShow follow-up
    // applies them.
    host->SetInitAnchors(false);
    host->SetPosition(vcl::TPosition(a.enumeration("Position", enums::Position)));
    applyClientSize(host, a);
    AppState& state = appState();
    state.scriptEnabled = a.boolean("ScriptEnabled", false);
    // The connect dialog is only ever switched off here, and only when scripting is on and
    // Directives holds exactly this directive text; nothing in this function sets it back to
    // false.
    if (state.scriptEnabled && a.text("Directives").contains(QLatin1String("{$MySQL disable_connectdialog}")))
        state.disableConnectDialog = true;
    // The host creates its controls before its window attributes are read and selects start pages
    // before scaling, whereas project forms set attributes first and scale before selecting pages.
    ControlFactory(host, options.sink, dpi).CreateControls(host, element);
    selectStartPages(host);
    host->SetCaption(a.text("Caption"));
    host->SetName(element.name);
    applyWindowAttributes(host, a, true);
    host->SetDefaultMonitor(vcl::TDefaultMonitor(a.enumeration("DefaultMonitor", enums::DefaultMonitor)));
    storeFormEvents(host, a);
    // The host keeps its own close handler; it calls the script's close procedure itself.
    bindEvents(host, options.sink, formEvents);
    scaleControls(host, dpi);
}

TAForm* loadProjectForm(const XmlElement& element, const LoadOptions& options, int dpi, QList<TAForm*>& forms)
{
    const Attributes a(element);
    // The form joins the list before anything can throw, so a form that fails while loading still
    // appears in LoadResult::forms.
    auto* form = new TAForm(options.projectFormOwner);
    forms.append(form);
    form->SetInitAnchors(false);
    form->SetName(element.name);
    form->SetPosition(vcl::TPosition(a.enumeration("Position", enums::Position)));
    form->SetCaption(a.text("Caption"));
    applyClientSize(form, a);
    applyWindowAttributes(form, a, false);
    storeFormEvents(form, a);
    bindEvents(form, options.sink, formEvents + QStringList{"Close"});
    // Project forms are kept out of the tab order.
    form->SetTabStop(false);
    ControlFactory(form, options.sink, dpi).CreateControls(form, element);
    scaleControls(form, dpi);
    selectStartPages(form);
    return form;
}

} // namespace

LoadResult LoadForms(TAForm* hostForm, const QList<XmlElement>& formElements, const LoadOptions& options)
{
    LoadResult result;
    const int dpi = options.dotsPerInch > 0 ? options.dotsPerInch : screenDpi();
    QString formName;
    try {
        for (qsizetype i = 0; i < formElements.size(); ++i) {
            const XmlElement& element = formElements[i];
            formName = element.name;
            // Names are compared case-insensitively with the forms already loaded; for example, an
            // element "Main" after "MAIN" throws, and the error text names "Main".
            for (const TAForm* loaded : std::as_const(result.forms))
                if (loaded->Name().compare(element.name, Qt::CaseInsensitive) == 0)
                    throw vcl::EComponentError("A form named " + element.name.toStdString() + " already exists");
            // Index 0 always fills the host form, whatever its element's name.
            if (i == 0) {
                loadHostForm(hostForm, element, options, dpi);
                result.forms.append(hostForm);
            } else {
                loadProjectForm(element, options, dpi, result.forms);
            }
        }
    } catch (const vcl::EComponentError& error) {
        // Only EComponentError is caught, and other exceptions pass through. ok stays false, and
        // forms keeps what was built before the error.
        result.errorText = QStringLiteral("%1: %2").arg(formName, QString::fromStdString(error.what()));
        return result;
    }
    result.ok = true;
    return result;
}

LoadResult LoadForms(TAForm* hostForm, const QString& path, const LoadOptions& options)
{
    const FormsXmlResult file = readFormsXml(path);
    // A file that cannot be read or parsed yields no forms and no warnings.
    if (!file.ok) {
        LoadResult result;
        result.errorText = file.errorText;
        return result;
    }
    const LoadDiagnostics diagnostics;
    LoadResult result = LoadForms(hostForm, file.forms, options);
    // Warnings are filled in whether or not loading succeeded; ok and errorText come from the
    // element overload alone.
    result.warnings = diagnostics.warnings(file.forms);
    return result;
}

} // namespace zentra::forms
