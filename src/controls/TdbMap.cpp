/*
 * Drives a map control whose model holds the markers, polylines, centre and zoom. The view is
 * created only on the widget's first show. Until then, pan and zoom calls change the model alone.
 * Events from the view pass through PageEvent, which names them and builds their arguments, to
 * routeEvent, which hands them to OnMapEvent or to FollowUp for default behaviour: context menu,
 * info window, marker form and drag end. ShowChildMarkers loads markers from rows of dbTable that
 * belong to a parent record, and SaveChildMarkers writes changes back and reloads them. Markers
 * deleted from a many-marker map stay hidden and tagged "delete" until that save.
 */
#include "controls/TdbMap.h"

#include "app/state/AppState.h"
#include "controls/ControlEnums.h"
#include "controls/ControlSqlError.h"
#include "controls/MapMarkerSql.h"
#include "controls/TextPrompt.h"
#include "lang/uLang.h"
#include "platform/map/Geocoder.h"
#include "platform/map/MapDisplay.h"
#include "platform/map/Positioning.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Dialogs.h"
#include "sql/Database.h"
#include "sql/TableCatalogue.h"
#include "sql/dbSQL.h"

#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zentra::controls {

namespace {

TdbMap::MarkerFormEditor& markerFormEditor()
{
    // Shared by every map in the process and empty until SetMarkerFormEditor assigns it.
    static TdbMap::MarkerFormEditor editor;
    return editor;
}

std::function<void(const QString&)>& tableSavedHook()
{
    // Called with the table name after each successful SaveChildMarkers when set.
    static std::function<void(const QString&)> hook;
    return hook;
}

QString generalNumber(double value)
{
    return QString::fromStdU16String(rtl::FloatToStr(value));
}

// A marker's field value as the information window shows it.
QString valueText(const QVariant& value)
{
    // Booleans show as True or False, doubles through FloatToStr, anything else as its string.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double)
        return generalNumber(value.toDouble());
    return value.toString();
}

QVariantList buttonFlags(int button)
{
    // Exactly one flag is true for buttons 0 to 2; any other number gives three false flags.
    // Example: button 1 gives {false, true, false}.
    return {button == 0, button == 1, button == 2};
}

} // namespace

TdbMap::TdbMap(vcl::TComponent* owner) : vcl::TWinControl(owner)
{
}

// The view goes first: it holds the model it draws.
TdbMap::~TdbMap()
{
    delete m_view;
    m_model.onChanged = nullptr;
}

void TdbMap::SetMarkerFormEditor(MarkerFormEditor editor) { markerFormEditor() = std::move(editor); }

void TdbMap::SetTableSavedHook(std::function<void(const QString&)> hook) { tableSavedHook() = std::move(hook); }

QWidget* TdbMap::formWidget() const
{
    // The owner is taken as the form; a non-control owner gives null, used as the parent of
    // dialogs and statements.
    auto* form = dynamic_cast<vcl::TControl*>(Owner());
    return form ? form->Widget() : nullptr;
}

void TdbMap::SetMapType(TMapType type)
{
    // An unchanged type neither reapplies options nor raises MapTypeChange.
    if (type == MapType())
        return;
    m_model.setMapType(type);
    ApplyOptions();
    routeEvent(QStringLiteral("MapTypeChange"), {int(type)});
}

map::MapViewOptions TdbMap::ViewOptions() const
{
    // Built from the model's current centre and zoom, so reapplying options keeps the map where it
    // is.
    map::MapViewOptions options;
    options.latitude = m_model.centre().latitude;
    options.longitude = m_model.centre().longitude;
    options.zoom = m_model.zoom();
    options.mapType = m_model.mapType();
    options.disableDoubleClickZoom = DisableDoubleClickZoom();
    options.draggable = Draggable();
    options.keyboard = EnableKeyboard();
    options.scrollWheel = ScrollWheel();
    options.attribution = QStringLiteral("&copy; OpenStreetMap contributors");
    return options;
}

void TdbMap::ApplyOptions()
{
    if (m_view)
        m_view->applyOptions(ViewOptions());
}

int TdbMap::AddMarker(double latitude, double longitude, int dbIdMarker, const QString& title)
{
    // An invalid position adds nothing and returns -1; otherwise the model's index of the new
    // marker is returned.
    if (!map::validPosition(latitude, longitude))
        return -1;
    map::Marker marker;
    marker.latitude = latitude;
    marker.longitude = longitude;
    marker.dbId = dbIdMarker;
    marker.title = title;
    // Draggability is copied when the marker is added, so changing MarkersDraggable later does not
    // affect existing markers.
    marker.draggable = MarkersDraggable();
    return m_model.addMarker(marker);
}

map::MapDisplay* TdbMap::CreateView()
{
    // Repeated calls return the existing view; a failed creation leaves m_view null, so the next
    // show tries again.
    if (m_view)
        return m_view;
    // The model is re-centred only when the option is on and a position was actually obtained.
    if (DefaultToCurrentLocation() && GetCurrentLocation())
        m_model.setCentre(CurrentLocation);
    m_view = map::createMapDisplay(m_model, ViewOptions(), Widget());
    if (!m_view)
        return nullptr;
    // An existing layout is reused; the view fills the widget with no margins.
    auto* layout = Widget()->layout() ? Widget()->layout() : new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view->widget());
    QPointer<TdbMap> self(this);
    // The QPointer drops view events that arrive after this map is destroyed.
    m_view->onEvent = [self](const QString& event, const QJsonObject& data) {
        if (self)
            self->PageEvent(event, data);
    };
    return m_view;
}

bool TdbMap::filterEvent(QObject* watched, QEvent* event)
{
    // Creating the view on first show keeps maps that are never shown without one.
    if (watched == Widget() && event->type() == QEvent::Show && !m_view)
        CreateView();
    return vcl::TWinControl::filterEvent(watched, event);
}

void TdbMap::MapPanTo(double latitude, double longitude)
{
    if (m_view)
        m_view->panTo(latitude, longitude);
    else
        m_model.setCentre({latitude, longitude});
}

void TdbMap::MapZoomTo(const map::Bounds& box)
{
    // Without a view only the centre moves, to the box's middle, and the zoom stays. Example:
    // corners (10,20) and (12,24) give (11,22).
    if (m_view)
        m_view->fitBounds(box);
    else
        m_model.setCentre({(box.southWest.latitude + box.northEast.latitude) / 2,
                           (box.southWest.longitude + box.northEast.longitude) / 2});
}

void TdbMap::ZoomToMarkers()
{
    // Nothing happens when the model reports no bounds.
    if (const auto box = m_model.markerBounds())
        MapZoomTo(*box);
}

void TdbMap::SetZoomLevel(int zoom)
{
    if (m_view)
        m_view->setZoom(zoom);
    else
        m_model.setZoom(zoom);
}

void TdbMap::OpenMarkerInfoWindowHtml(int marker, const QString& html)
{
    // Ignored without a view or for an index the model does not hold.
    if (m_view && m_model.hasMarker(marker))
        m_view->openInfoWindow(marker, html);
}

void TdbMap::CloseMarkerInfoWindowHtml(int marker)
{
    if (m_view && m_model.hasMarker(marker))
        m_view->closeInfoWindow(marker);
}

void TdbMap::CloseAllMarkersInfoWindow()
{
    if (m_view)
        m_view->closeAllInfoWindows();
}

void TdbMap::ShowMarkers()
{
    // With one marker the map pans to it and caps the zoom at 16; several markers are fitted; none
    // leaves the map as it is.
    if (m_model.markerCount() == 1) {
        const map::Marker& only = m_model.marker(0);
        MapPanTo(only.latitude, only.longitude);
        if (ZoomLevel() >= 17)
            SetZoomLevel(16);
    } else if (m_model.markerCount() > 1) {
        ZoomToMarkers();
    }
}

void TdbMap::MapPanBy(int x, int y)
{
    if (m_view) {
        m_view->panBy(x, y);
        return;
    }
    // Without a view, the new centre is the point x,y pixels from the widget's middle. Example: a
    // 400x300 widget and x=50, y=0 give the view point (250,150).
    const QSize size = Widget()->size();
    m_model.setCentre(m_model.fromViewPoint(QPointF(size.width() / 2.0 + x, size.height() / 2.0 + y), size));
}

bool TdbMap::XYToLonLat(int x, int y, double& longitude, double& latitude) const
{
    const map::LatLng position = m_model.fromViewPoint(QPointF(x, y), Widget()->size());
    // On false the out-parameters are left unchanged.
    if (!map::validPosition(position.latitude, position.longitude))
        return false;
    longitude = position.longitude;
    latitude = position.latitude;
    return true;
}

bool TdbMap::LonLatToXY(double longitude, double latitude, int& x, int& y) const
{
    if (!map::validPosition(latitude, longitude))
        return false;
    const QPointF point = m_model.toViewPoint({latitude, longitude}, Widget()->size());
    // Pixel positions are rounded to the nearest integer.
    x = qRound(point.x());
    y = qRound(point.y());
    return true;
}

QImage TdbMap::ScreenShot() const
{
    return m_view ? m_view->snapshot() : QImage();
}

bool TdbMap::GetCurrentLocation()
{
    const std::optional<map::LatLng> position = map::currentPosition();
    // CurrentLocation changes only when a position was obtained.
    if (position)
        CurrentLocation = *position;
    return position.has_value();
}

map::GpxRoute TdbMap::LoadGPSRoute(const QString& fileName, int color, int width, bool zoomToRoute)
{
    map::GpxRoute route = map::readGpxRoute(fileName);
    // A file that fails to read adds nothing; the caller gets the route with its error.
    if (!route.error.isEmpty())
        return route;
    map::Shape line;
    line.path = route.points;
    line.strokeColor = color;
    line.strokeWidth = width;
    // The polyline is appended to the model's list directly, so changed() has to be called to
    // notify.
    m_model.polylines() << line;
    m_model.changed();
    if (zoomToRoute)
        MapZoomTo(*map::boundsOf(route.points));
    return route;
}

QString TdbMap::LoadMarkersFromPoi(const QString& fileName, map::IconColor color)
{
    const map::PoiList list = map::readPoiFile(fileName);
    if (!list.error.isEmpty())
        return list.error;
    for (const map::PointOfInterest& point : list.points) {
        // Markers from a file carry id -1, so a save treats them as new rows.
        const int index = AddMarker(point.position.latitude, point.position.longitude, -1, point.name);
        m_model.marker(index).iconColor = color;
    }
    m_model.changed();
    return {};
}

QString TdbMap::SaveMarkersToPoi(const QString& fileName) const
{
    QList<map::PointOfInterest> points;
    for (int i = 0; i < m_model.markerCount(); ++i) {
        const map::Marker& m = m_model.marker(i);
        // Markers tagged for deletion are left out of the file.
        if (m.tag != QLatin1String("delete"))
            points << map::PointOfInterest{{m.latitude, m.longitude}, m.title};
    }
    return map::writePoiFile(fileName, points);
}

void TdbMap::SwitchToStreetView()
{
    vcl::showMessage(QStringLiteral("Street view is not available: the map has no open source of street-level pictures."));
    // Every call shows the message and raises WebGMapsError with code 4.
    routeEvent(QStringLiteral("WebGMapsError"), {4}); // etStreetViewUnknownError
}

void TdbMap::mapLoaded()
{
    // Unlike ShowMarkers, this places the map on load without capping the zoom.
    if (m_model.markerCount() == 1)
        MapPanTo(m_model.marker(0).latitude, m_model.marker(0).longitude);
    else if (m_model.markerCount() > 1)
        ZoomToMarkers();
}

QString TdbMap::MarkerInfoWindowHtml(int index) const
{
    if (!m_model.hasMarker(index))
        return {};
    const map::Marker& marker = m_model.marker(index);
    QString html = MarkerInfoHTML();
    // When the marker has fields, line breaks are removed from the template before filling it.
    if (!marker.fields.isEmpty())
        html.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const auto replace = [&html](const QString& name, const QString& value) {
        // Placeholders match case-insensitively. Example: "<b>{Name}</b>" with field "name"
        // holding "Depot" becomes "<b>Depot</b>".
        html.replace(QLatin1Char('{') + name + QLatin1Char('}'), value, Qt::CaseInsensitive);
    };
    for (int i = 0; i < marker.fields.size(); ++i) {
        const QVariant value = marker.values.value(i);
        // Invalid or null values replace their placeholder with an empty text.
        replace(marker.fields[i], value.isValid() && !value.isNull() ? valueText(value) : QString());
    }
    // Marker fields are replaced first, so a field with the latitude column's name fills that
    // placeholder before the marker position does.
    replace(dbFieldLatitude(), generalNumber(marker.latitude));
    replace(dbFieldLongitude(), generalNumber(marker.longitude));
    replace(QStringLiteral("id"), QString::number(marker.dbId));
    return html;
}

bool TdbMap::ShowMarkerForm(int marker, bool asNewRecord)
{
    const MarkerFormEditor& editor = markerFormEditor();
    // False when no editor is registered or the marker is unknown; otherwise the editor's own
    // result.
    return editor && m_model.hasMarker(marker) && editor(*this, marker, asNewRecord);
}

void TdbMap::SetMarker()
{
    // A single-marker map loses its markers before the new one is placed at the last right-click
    // position.
    if (!ManyMarkers())
        ClearMarkers();
    const int index = AddMarker(FRightClickLatitude, FRightClickLongitude, -1, QString());
    if (index < 0 || FormMarker().isEmpty())
        return;
    // The form runs outside this method, so the QPointer checks the map still exists before the
    // marker the form was cancelled for is removed.
    QPointer<TdbMap> self(this);
    if (!ShowMarkerForm(index, true) && self)
        m_model.removeMarker(index);
}

void TdbMap::SetMarkerAtAddress()
{
    const std::optional<QString> answer = PromptText(formWidget(), Lang().Set_marker_at_address, Lang().Address, QString());
    // A cancelled prompt or an empty address does nothing.
    if (answer && !answer->isEmpty())
        SetMarkerAtAddress(*answer);
}

bool TdbMap::SetMarkerAtAddress(const QString& address)
{
    const map::GeocodeResult found = map::Geocoder().geocode(address);
    // A failed lookup shows a message and returns false with the markers untouched, because
    // clearing comes only after success.
    if (found.status != map::GeocodeStatus::Ok) {
        vcl::showMessage(QStringLiteral("Problem with the geocoding of the address."));
        return false;
    }
    if (!ManyMarkers())
        ClearMarkers();
    if (AddMarker(found.latitude, found.longitude, -1, QString()) < 0)
        return false;
    MapPanTo(found.latitude, found.longitude);
    return true;
}

void TdbMap::DeleteMarker()
{
    if (!m_model.hasMarker(FRightClickIdMarker))
        return;
    map::Marker& marker = m_model.marker(FRightClickIdMarker);
    // A stored marker (dbId not -1) on a many-marker map is hidden and tagged so the next
    // SaveChildMarkers deletes its row; others are removed at once.
    if (ManyMarkers() && marker.dbId != -1) {
        marker.tag = QStringLiteral("delete");
        marker.visible = false;
        m_model.changed();
    } else {
        m_model.removeMarker(FRightClickIdMarker);
    }
    // The right-click index is reset, so a second call without a new right-click does nothing.
    FRightClickIdMarker = -1;
}

void TdbMap::popupMenu(bool onMarker)
{
    // The menu is built once, and its actions stay in this order because the visibility code below
    // picks them by position.
    if (!m_menu) {
        m_menu = new QMenu(Widget());
        m_menu->addAction(Lang().Set_marker, this, [this] { SetMarker(); });
        m_menu->addAction(Lang().Set_marker_at_address, this,
                          [this] { SetMarkerAtAddress(); });
        m_menu->addAction(Lang().Delete_marker, this, [this] { DeleteMarker(); });
    }
    const QList<QAction*> items = m_menu->actions();
    items[0]->setVisible(!onMarker);
    items[1]->setVisible(!onMarker);
    items[2]->setVisible(onMarker);
    m_menu->popup(QCursor::pos());
}

void TdbMap::PageEvent(const QString& event, const QJsonObject& data)
{
    // Both argument lists are built for every event; keys the event lacks read as 0 or an empty
    // text.
    const auto number = [&data](const char* key) { return data.value(QLatin1String(key)).toDouble(); };
    const auto integer = [&data](const char* key) { return data.value(QLatin1String(key)).toInt(); };
    const QVariantList place{number("lat"), number("lng"), integer("x"), integer("y")};
    const QVariantList marker{data.value(QLatin1String("title")).toString(), integer("index"), number("lat"), number("lng")};
    QString name = event;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();

    if (event == QLatin1String("loaded")) {
        mapLoaded();
    } else if (event == QLatin1String("tileError")) {
        // Said once: the page shows the markers on a blank background.
        if (!m_tilesWarned) {
            m_tilesWarned = true;
            routeEvent(QStringLiteral("WebGMapsError"), {0});
        }
    } else if (event == QLatin1String("mapClick")) {
        routeEvent(name, place + buttonFlags(integer("button")));
    } else if (event == QLatin1String("mapZoomChange")) {
        routeEvent(name, {integer("zoom")});
    } else if (event.startsWith(QLatin1String("map"))) {
        routeEvent(name, place);
    } else if (event == QLatin1String("markerClick")) {
        routeEvent(name, marker + buttonFlags(integer("button")));
    } else if (event == QLatin1String("markerInfoWindowClose")) {
        routeEvent(QStringLiteral("MarkerInfoWindowCloseClick"), {integer("index")});
    } else if (event.startsWith(QLatin1String("marker"))) {
        routeEvent(name, marker);
    } else if (event == QLatin1String("polylineClick") || event == QLatin1String("polygonClick")) {
        routeEvent(name, QVariantList{integer("index")} + buttonFlags(integer("button")));
    } else if (event.startsWith(QLatin1String("poly"))) {
        routeEvent(name, {integer("index")});
    }
}

void TdbMap::routeEvent(const QString& event, QVariantList args)
{
    // A set OnMapEvent replaces the default handling entirely; otherwise FollowUp gets "OnDefault"
    // plus the name, such as "OnDefaultMarkerClick".
    if (OnMapEvent)
        OnMapEvent(this, event, args);
    else
        FollowUp(QStringLiteral("OnDefault") + event, args);
}

void TdbMap::FollowUp(const QString& handler, const QVariantList& args)
{
    if (handler == QLatin1String("OnDefaultMapClick")) {
        // For a map click, args 4 to 6 are the flags for buttons 0 to 2; only button 1 opens the
        // menu, unless DisableMenu is set.
        if (!args.value(5).toBool() || DisableMenu())
            return;
        // The clicked position is kept for SetMarker, which reads it when the menu entry is
        // chosen.
        FRightClickLatitude = args.value(0).toDouble();
        FRightClickLongitude = args.value(1).toDouble();
        popupMenu(false);
    } else if (handler == QLatin1String("OnDefaultMarkerClick")) {
        const int index = args.value(1).toInt();
        // For a marker click, args 1 is the index, args 5 the button 1 flag (menu) and args 4 the
        // button 0 flag (info window, only with an HTML template).
        if (args.value(5).toBool()) {
            FRightClickIdMarker = index;
            popupMenu(true);
        } else if (args.value(4).toBool() && !MarkerInfoHTML().isEmpty()) {
            OpenMarkerInfoWindowHtml(index, MarkerInfoWindowHtml(index));
        }
    } else if (handler == QLatin1String("OnDefaultMarkerDblClick")) {
        if (FormMarker().isEmpty())
            return;
        if (!MarkerInfoHTML().isEmpty())
            CloseAllMarkersInfoWindow();
        ShowMarkerForm(args.value(1).toInt(), false);
    } else if (handler == QLatin1String("OnDefaultMarkerDragEnd")) {
        const int index = args.value(1).toInt();
        if (!m_model.hasMarker(index))
            return;
        map::Marker& marker = m_model.marker(index);
        marker.latitude = args.value(2).toDouble();
        marker.longitude = args.value(3).toDouble();
        // posChanged marks the marker so the next save updates its row with the new position.
        marker.posChanged = true;
    }
}

void TdbMap::ShowChildMarkers(const QString& foreignKey, int parentId)
{
    const bool mySql = appState().isMySQL;
    const QChar q = appState().quoteChar;
    const auto quoted = [q](const QString& name) { return q + name + q; };
    // Example: with quote character '"', table Shops, key ownerId and parent 7, the statement
    // reads SELECT "lat","lng",id FROM "Shops" WHERE "ownerId"=7, plus any MarkerFields.
    QString statement = QStringLiteral("SELECT ") + quoted(dbFieldLatitude()) + QLatin1Char(',')
        + quoted(dbFieldLongitude()) + QStringLiteral(",id");
    for (const QString& field : std::as_const(MarkerFields))
        statement += QLatin1Char(',') + quoted(field);
    statement += QStringLiteral(" FROM ") + quoted(dbTable()) + QStringLiteral(" WHERE ") + quoted(foreignKey)
        + QLatin1Char('=') + QString::number(parentId);

    std::unique_ptr<sql::ResultSet> rows;
    try {
        rows = sql::db().active().query(statement);
    } catch (const std::exception& error) {
        // A failed query is reported and the current markers stay.
        ShowControlSqlError({this, QString::fromUtf8(error.what()), statement, false, {}});
        return;
    }
    // With no rows the current markers are kept; they are cleared only once rows exist.
    if (rows->rowCount() == 0)
        return;
    ClearMarkers();
    for (bool more = rows->first(); more; more = rows->next()) {
        if (rows->isNull(0) || rows->isNull(1))
            continue;
        const double latitude = storedCoordinate(rows->value(0), mySql);
        const double longitude = storedCoordinate(rows->value(1), mySql);
        long long id = -1;
        if (!rtl::TryStrToInt64(rows->asString(2).toStdU16String(), id))
            id = -1;
        // Rows with a coordinate of 999 or an id that is not an integer add no marker.
        if (latitude == 999 || longitude == 999 || id == -1)
            continue;
        const int index = AddMarker(latitude, longitude, int(id), QString());
        if (index < 0)
            continue;
        map::Marker& marker = m_model.marker(index);
        for (const QString& field : std::as_const(MarkerFields)) {
            // Fields are found by column name; a name the result lacks is skipped.
            const int column = rows->columnIndex(field);
            if (column >= 0)
                marker.appendField(field, storedMarkerValue(rows->value(column), sql::FieldType(dbTable(), field), mySql));
        }
    }
    ShowMarkers();
}

bool TdbMap::SaveChildMarkers(const QString& foreignKey, int parentId)
{
    const MarkerTable target{dbTable(), dbFieldLatitude(), dbFieldLongitude(), appState().quoteChar, appState().isMySQL};
    const ChildMarkerStatements statements = childMarkerStatements(m_model, target, foreignKey, parentId);
    QPointer<TdbMap> self(this);
    QWidget* form = formWidget();
    // Inserts run first, then deletes; either failing stops the save with false. Update results
    // are not checked.
    if (!statements.insert.isEmpty() && !sql::ExecSQL(statements.insert, form, this))
        return false;
    if (!statements.remove.isEmpty() && !sql::ExecSQL(statements.remove, form, this))
        return false;
    for (const QString& update : statements.updates)
        sql::ExecSQL(update, form, this);
    // If a statement's handling destroyed the map, true is returned without touching it.
    if (!self)
        return true;
    // The stored rows are read back, so new markers carry their record ids
    // and a second save does not insert them again.
    ShowChildMarkers(foreignKey, parentId);
    // The hook runs only after the markers are reloaded.
    if (tableSavedHook())
        tableSavedHook()(dbTable());
    return true;
}

const vcl::ClassInfo& TdbMap::staticClassInfo()
{
    // Called before the builder, whose enumeration properties name TMapLanguage and TMapType.
    registerControlEnums();
    using T = TdbMap;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbMap", &vcl::TWinControl::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbFieldLatitude)
        ZENTRA_PROPERTY(T, dbFieldLongitude)
        ZENTRA_PROPERTY(T, APIKey)
        ZENTRA_PROPERTY(T, FormMarker)
        ZENTRA_PROPERTY(T, MarkerInfoHTML)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, DefaultLatitude)
        ZENTRA_PROPERTY(T, DefaultLongitude)
        ZENTRA_PROPERTY(T, DefaultToCurrentLocation)
        ZENTRA_PROPERTY(T, DisableDoubleClickZoom)
        ZENTRA_PROPERTY(T, DisableMenu)
        ZENTRA_PROPERTY(T, DisablePOI)
        ZENTRA_PROPERTY(T, Draggable)
        ZENTRA_PROPERTY(T, EnableKeyboard)
        .enumeration("Language", "TMapLanguage", &T::Language, &T::SetLanguage)
        .enumeration("MapType", "TMapType", &T::MapType, &T::SetMapType)
        ZENTRA_PROPERTY(T, MarkersDraggable)
        ZENTRA_PROPERTY(T, ScrollWheel)
        ZENTRA_PROPERTY(T, ShowBicycling)
        ZENTRA_PROPERTY(T, ShowTraffic)
        ZENTRA_PROPERTY(T, ZoomMap)
        ZENTRA_PROPERTY(T, ManyMarkers)
        ZENTRA_PROPERTY(T, dbOnMapClick)
        ZENTRA_PROPERTY(T, dbOnMapDblClick)
        ZENTRA_PROPERTY(T, dbOnMapMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMapMouseExit)
        ZENTRA_PROPERTY(T, dbOnMapMouseMove)
        ZENTRA_PROPERTY(T, dbOnMapMove)
        ZENTRA_PROPERTY(T, dbOnMapMoveEnd)
        ZENTRA_PROPERTY(T, dbOnMapMoveStart)
        ZENTRA_PROPERTY(T, dbOnMapTypeChange)
        ZENTRA_PROPERTY(T, dbOnMapZoomChange)
        ZENTRA_PROPERTY(T, dbOnMarkerClick)
        ZENTRA_PROPERTY(T, dbOnMarkerDblClick)
        ZENTRA_PROPERTY(T, dbOnMarkerDrag)
        ZENTRA_PROPERTY(T, dbOnMarkerDragEnd)
        ZENTRA_PROPERTY(T, dbOnMarkerDragStart)
        ZENTRA_PROPERTY(T, dbOnMarkerInfoWindowCloseClick)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseDown)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseExit)
        ZENTRA_PROPERTY(T, dbOnMarkerMouseUp)
        ZENTRA_PROPERTY(T, dbOnMarkerZoomIn)
        ZENTRA_PROPERTY(T, dbOnMarkerZoomOut)
        ZENTRA_PROPERTY(T, dbOnStreetViewChange)
        ZENTRA_PROPERTY(T, dbOnStreetViewMove)
        ZENTRA_PROPERTY(T, dbOnWebGMapsError)
        ZENTRA_PROPERTY(T, dbOnPolylineClick)
        ZENTRA_PROPERTY(T, dbOnPolylineDblClick)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseDown)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseEnter)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseExit)
        ZENTRA_PROPERTY(T, dbOnPolylineMouseUp)
        ZENTRA_PROPERTY(T, dbOnPolylineChanged)
        ZENTRA_PROPERTY(T, dbOnPolygonClick)
        ZENTRA_PROPERTY(T, dbOnPolygonDblClick)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseDown)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseEnter)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseExit)
        ZENTRA_PROPERTY(T, dbOnPolygonMouseUp)
        ZENTRA_PROPERTY(T, dbOnPolygonChanged)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
