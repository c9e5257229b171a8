// Builders of labels, containers, pictures and the map.
#include "controls/Containers.h"
#include "controls/ImageControls.h"
#include "controls/PageControls.h"
#include "controls/TdbMap.h"
#include "forms/ControlClasses.h"
#include "forms/LoadRules.h"
#include "forms/TAForm.h"

namespace zentra::forms {

using namespace zentra::controls;

namespace {

// Pointer events shared by every builder below; the picture and box lists add click and focus
// events in front of them.
const QStringList pointerEvents = {"MouseDown", "MouseEnter", "MouseLeave", "MouseMove", "MouseUp"};
const QStringList pictureEvents = QStringList{"Click", "DblClick"} + pointerEvents;
const QStringList boxEvents = QStringList{"Click", "DblClick", "Enter", "Exit"} + pointerEvents;

// Makes a T owned by the form, parented to the container and named from "Name"; buildLabel and
// buildTabSheet construct their controls directly instead.
template <class T>
T* create(const BuildContext& c)
{
    auto* control = new T(c.form);
    control->SetParent(c.container);
    control->SetName(c.attributes.text("Name"));
    return control;
}

} // namespace

vcl::TControl* buildLabel(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* label = new TdbLabel(c.form);
    // AutoSize and WordWrap are set before the label is parented and named, which create() cannot
    // do because it parents first.
    label->SetAutoSize(a.boolean("AutoSize", false));
    label->SetWordWrap(a.boolean("WordWrap", false));
    label->SetParent(c.container);
    label->SetName(a.text("Name"));
    label->SetCaption(a.text("Caption"));
    applyBounds(label, a);
    label->SetAnchors2(pendingAnchors(a));
    label->SetLayout(vcl::TTextLayout(a.enumeration("Layout", enums::TextLayout)));
    // Transparent defaults to true for labels when the attribute is missing.
    label->SetTransparent(a.boolean("Transparent", true));
    // Labels bind only click and pointer events, not focus events.
    bindEvents(label, c, pictureEvents);
    return label;
}

vcl::TControl* buildPanel(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* panel = create<TdbPanel>(c);
    applyGeometry(panel, a);
    panel->SetTabStop(false);
    // The caption is blanked before AutoSize and the widths are applied, and is only set from the
    // attribute after them.
    panel->SetCaption(QString());
    // AutoSize is set by its published name, so a class without that property just ignores it.
    setProperty(panel, "AutoSize", a.boolean("AutoSize", false));
    panel->SetBevelWidth(a.integer("BevelWidth", 0));
    panel->SetBorderWidth(a.integer("BorderWidth", 0));
    panel->SetCaption(a.text("Caption"));
    panel->SetShowCaption(a.boolean("ShowCaption", false));
    panel->SetVerticalAlignment(vcl::TVerticalAlignment(a.enumeration("VerticalAlignment", enums::VerticalAlignment)));
    // Panels bind Resize in addition to the shared box events.
    bindEvents(panel, c, boxEvents + QStringList{"Resize"});
    return panel;
}

vcl::TControl* buildGroupBox(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* box = create<TdbGroupBox>(c);
    box->SetCaption(a.text("Caption"));
    applyGeometry(box, a);
    box->SetTabStop(false);
    bindEvents(box, c, boxEvents);
    return box;
}

vcl::TControl* buildPageControl(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* pages = create<TdbPageControl>(c);
    applyBounds(pages, a);
    // valueOf with -1 tests whether the table knows the text; an unknown or empty Style leaves the
    // control's own style, with no diagnostic, unlike Attributes::enumeration.
    if (const QString style = a.text("Style"); enums::TabStyle.valueOf(style, -1) >= 0)
        pages->SetStyle(vcl::TTabStyle(enums::TabStyle.valueOf(style)));
    if (const QString position = a.text("TabPosition"); enums::TabPosition.valueOf(position, -1) >= 0)
        pages->SetTabPosition(vcl::TTabPosition(enums::TabPosition.valueOf(position)));
    pages->SetAnchors2(pendingAnchors(a));
    pages->SetHotTrack(a.boolean("HotTrack", false));
    pages->SetMultiLine(a.boolean("Multiline", false));
    pages->SetRaggedRight(a.boolean("RaggedRight", false));
    pages->SetScrollOpposite(a.boolean("ScrollOpposite", false));
    pages->SetdbTabIndex(a.integer("TabIndex", 0));
    bindEvents(pages, c,
               QStringList{"Change", "Changing", "Enter", "Exit"} + pointerEvents + QStringList{"Resize"});
    return pages;
}

vcl::TControl* buildTabSheet(const BuildContext& c)
{
    auto* pages = dynamic_cast<TdbPageControl*>(c.container);
    if (!pages)
        return nullptr; // a sheet belongs in a page control only
    const Attributes& a = c.attributes;
    auto* sheet = new TdbTabSheet(c.form);
    sheet->SetPageControl(pages);
    sheet->SetName(a.text("Name"));
    sheet->SetCaption(a.text("Caption"));
    // Each new sheet reruns the reordering below, and a sheet whose wanted index is not yet below
    // PageCount stays where it is; for example, the first of three sheets wanting 2 sits at 0
    // until the third arrives.
    sheet->SetWantedPageIndex(a.integer("PageIndex", 0));
    // Only the exact text "False" disables the sheet; "false" leaves it enabled.
    sheet->SetEnabled(a.notExactFalse("dbEnabled"));
    // Put the pages in their wanted order, and show each once so that every
    // sheet has been laid out before the form is shown.
    for (int k = 0; k < pages->PageCount(); ++k)
        for (int i = 0; i < pages->PageCount(); ++i)
            if (auto* page = dynamic_cast<TdbTabSheet*>(pages->Pages(i)); page && page->WantedPageIndex() == k)
                page->SetPageIndex(k);
    // After this loop the last page is the active one.
    for (int i = 0; i < pages->PageCount(); ++i)
        pages->SetActivePageIndex(i);
    // TabVisible is applied only after every page has been activated once.
    sheet->SetTabVisible(a.boolean("TabVisible", true));
    bindEvents(sheet, c, QStringList{"Enter", "Exit"} + pointerEvents + QStringList{"Resize"});
    return sheet;
}

vcl::TControl* buildImage(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* image = create<TdbImage>(c);
    image->SetdbFileName(a.text("dbFileName"));
    // Proportional, Stretch and Transparent need the exact text "True", while AutoSize and Center
    // below also accept any case or a number.
    image->SetProportional(a.exactTrue("Proportional"));
    image->SetStretch(a.exactTrue("Stretch"));
    image->SetTransparent(a.exactTrue("Transparent"));
    // Geometry comes after the picture flags, and AutoSize after the geometry.
    applyGeometry(image, a);
    image->SetAutoSize(a.boolean("AutoSize", false));
    image->SetCenter(a.boolean("Center", false));
    bindEvents(image, c, pictureEvents);
    return image;
}

vcl::TControl* buildImageDataBase(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    // Unlike buildImage, the picture comes from a table and field rather than dbFileName.
    auto* image = create<TdbImageDataBase>(c);
    image->SetdbTable(a.text("dbTable"));
    image->SetdbField(a.text("dbField"));
    image->SetProportional(a.exactTrue("Proportional"));
    image->SetStretch(a.exactTrue("Stretch"));
    image->SetTransparent(a.exactTrue("Transparent"));
    applyGeometry(image, a);
    image->SetdbCopyTo(a.text("dbCopyTo"));
    // A picture is stored or linked as a file; a linked folder is no choice here.
    const int type = a.enumeration("dbType", enums::FileDatabaseType);
    image->SetdbType(type == tflLinkFile ? tflLinkFile : tflStore);
    image->SetAutoSize(a.boolean("AutoSize", false));
    image->SetCenter(a.boolean("Center", false));
    // Preview and the buttons stay on unless the attributes turn them off.
    image->SetEnablePreview(a.boolean("EnablePreview", true));
    image->SetdbShowButtons(a.boolean("ShowButtons", true));
    bindEvents(image, c, pictureEvents);
    return image;
}

vcl::TControl* buildMap(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* map = create<TdbMap>(c);
    applyGeometry(map, a);
    map->SetdbTable(a.text("dbTable"));
    map->SetdbFieldLatitude(a.text("dbFieldLatitude"));
    map->SetdbFieldLongitude(a.text("dbFieldLongitude"));
    map->SetAPIKey(a.text("APIKey"));
    // dotDecimal gives an optional, and both coordinates must hold a value for either to be used.
    const auto latitude = dotDecimal(a.text("DefaultLatitude"));
    const auto longitude = dotDecimal(a.text("DefaultLongitude"));
    // One unreadable coordinate leaves both defaults unset and the map not panned.
    if (latitude && longitude) {
        map->SetDefaultLatitude(*latitude);
        map->SetDefaultLongitude(*longitude);
        map->MapPanTo(*latitude, *longitude);
    }
    map->SetDefaultToCurrentLocation(a.boolean("DefaultToCurrentLocation", false));
    // When their attributes are missing, double-click zoom is disabled and dragging, the keyboard
    // and the scroll wheel are enabled.
    map->SetDisableDoubleClickZoom(a.boolean("DisableDoubleClickZoom", true));
    map->SetDisableMenu(a.boolean("DisableMenu", false));
    map->SetDisablePOI(a.boolean("DisablePOI", false));
    map->SetDraggable(a.boolean("Draggable", true));
    map->SetEnableKeyboard(a.boolean("EnableKeyboard", true));
    map->SetFormMarker(a.text("FormMarker"));
    // Language is passed as the raw table value, without a cast to an enum type.
    map->SetLanguage(a.enumeration("Language", enums::MapLanguage));
    map->SetMapType(TMapType(a.enumeration("MapType", enums::MapType)));
    map->SetMarkersDraggable(a.boolean("MarkersDraggable", false));
    map->SetMarkerInfoHTML(withCrLf(a.text("MarkerInfoHTML")));
    map->SetScrollWheel(a.boolean("ScrollWheel", true));
    map->SetShowBicycling(a.boolean("ShowBicycling", false));
    map->SetShowTraffic(a.boolean("ShowTraffic", false));
    // ZoomMap defaults to 10, and the zoom level is then read back from ZoomMap.
    map->SetZoomMap(a.integer("ZoomMap", 10));
    map->SetZoomLevel(map->ZoomMap());
    map->SetEnabled(a.notExactFalse("dbEnabled"));
    // Every map event goes to the host's handler "OnDefault" + its name;
    // marker zoom-in and zoom-out are kept but never raised.
    if (FormEventSink* sink = c.sink)
        map->OnMapEvent = [sink](TdbMap* sender, const QString& event, QVariantList& args) {
            // The event name is treated as a spec, so "MapClick" routes to handler
            // OnDefaultMapClick and script member dbOnMapClick.
            sink->dispatch(sender, routeOf(event), args);
        };
    // With no specs, only these member names are stored, each from the attribute of the same name;
    // nothing is bound here because map events reach the sink through OnMapEvent.
    storeEventMembers(map, a, {},
                      {"dbOnMapClick", "dbOnMapDblClick", "dbOnMapMouseEnter", "dbOnMapMouseExit", "dbOnMapMouseMove",
                       "dbOnMapMove", "dbOnMapMoveEnd", "dbOnMapMoveStart", "dbOnMapTypeChange", "dbOnMapZoomChange",
                       "dbOnMarkerClick", "dbOnMarkerDblClick", "dbOnMarkerDrag", "dbOnMarkerDragEnd",
                       "dbOnMarkerDragStart", "dbOnMarkerInfoWindowCloseClick", "dbOnMarkerMouseDown",
                       "dbOnMarkerMouseEnter", "dbOnMarkerMouseExit", "dbOnMarkerMouseUp", "dbOnMarkerZoomIn",
                       "dbOnMarkerZoomOut", "dbOnStreetViewChange", "dbOnStreetViewMove", "dbOnWebGMapsError",
                       "dbOnPolylineClick", "dbOnPolylineDblClick", "dbOnPolylineMouseDown", "dbOnPolylineMouseEnter",
                       "dbOnPolylineMouseExit", "dbOnPolylineMouseUp", "dbOnPolylineChanged", "dbOnPolygonClick",
                       "dbOnPolygonDblClick", "dbOnPolygonMouseDown", "dbOnPolygonMouseEnter",
                       "dbOnPolygonMouseExit", "dbOnPolygonMouseUp", "dbOnPolygonChanged"});
    return map;
}

} // namespace zentra::forms
