#include "platform/map/MapView.h"

#include "platform/web/WebBrowser.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace map {

namespace {

const QString kEventPrefix = QStringLiteral("zentra-map:");

QString json(const QJsonValue& value)
{
    const QJsonDocument doc = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

QString literal(const QString& text)
{
    return json(QJsonArray{text}).mid(1).chopped(1);
}

// The page reports its user actions as console lines; everything else it logs is ignored.
class BridgePage : public QWebEnginePage {
public:
    BridgePage(std::function<void(const QString&)> receive, QObject* parent)
        : QWebEnginePage(parent), receive_(std::move(receive)) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString& source) override
    {
        if (source.startsWith(QLatin1String("qrc:")) && message.startsWith(kEventPrefix))
            receive_(message.mid(kEventPrefix.size()));
    }

private:
    std::function<void(const QString&)> receive_;
};

QJsonObject shapeJson(const Shape& shape)
{
    QJsonArray path;
    for (const LatLng& p : shape.path)
        path << QJsonObject{{"lat", p.latitude}, {"lng", p.longitude}};
    return {{"path", path},
            {"polygonType", int(shape.polygonType)},
            {"radius", shape.radius},
            {"editable", shape.editable},
            {"strokeColor", shape.strokeColor},
            {"strokeWidth", shape.strokeWidth},
            {"strokeOpacity", shape.strokeOpacity},
            {"fillColor", shape.fillColor},
            {"fillOpacity", shape.fillOpacity},
            {"visible", shape.visible}};
}

QString iconClass(IconColor color)
{
    switch (color) {
    case IconColor::Green: return QStringLiteral("icon-green");
    case IconColor::Red: return QStringLiteral("icon-red");
    case IconColor::Purple: return QStringLiteral("icon-purple");
    case IconColor::Blue:
    case IconColor::Default: break;
    }
    return {};
}

QJsonObject optionsJson(const MapViewOptions& options)
{
    return {{"disableDoubleClickZoom", options.disableDoubleClickZoom},
            {"draggable", options.draggable},
            {"keyboard", options.keyboard},
            {"scrollWheel", options.scrollWheel}};
}

QString noTileServerText()
{
    return MapView::tr("No tile server is set for this map type ([Map] in settings.ini); the road map is shown.");
}

} // namespace

void installWebMapDisplay()
{
    setMapDisplayFactory([](MapModel& model, const MapViewOptions& options, QWidget* parent) -> MapDisplay* {
        return new MapView(model, options, parent);
    });
}

MapView::MapView(MapModel& model, const MapViewOptions& options, QWidget* parent)
    : QWidget(parent), model_(model), options_(options)
{
    web::prepareWebEngine();
    view_ = new QWebEngineView(this);
    auto* page = new BridgePage([this](const QString& message) { pageEvent(message); }, view_);
    // The page comes from the program's resources and fetches its tiles from the tile server.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    view_->setPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    model_.onChanged = [this] { syncState(); };
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            return;
        const QString road = options_.tileUrl.isEmpty() ? defaultTileUrl() : options_.tileUrl;
        QJsonObject init = optionsJson(options_);
        init.insert("roadTileUrl", road);
        init.insert("tileUrl", options_.mapType == 0 ? road : tileUrl(options_.mapType));
        init.insert("attribution", options_.attribution);
        init.insert("latitude", options_.latitude);
        init.insert("longitude", options_.longitude);
        init.insert("zoom", options_.zoom);
        init.insert("noTileServerText", noTileServerText());
        init.insert("noTilesText", tr("The map tiles could not be loaded; the markers are shown without the map."));
        view_->page()->runJavaScript(QStringLiteral("zentraMap.init(%1);").arg(json(init)));
    });
    view_->load(QUrl(QStringLiteral("qrc:/zentra/map/map.html")));
}

MapView::~MapView()
{
    model_.onChanged = nullptr;
}

bool MapView::waitLoaded(int timeoutMs)
{
    if (loaded_)
        return true;
    QEventLoop loop;
    QTimer timer;
    connect(&timer, &QTimer::timeout, &loop, [&] {
        if (loaded_)
            loop.quit();
    });
    timer.start(20);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return loaded_;
}

void MapView::pageEvent(const QString& message)
{
    const QJsonObject data = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString event = data.value(QLatin1String("event")).toString();
    if (event == QLatin1String("loaded")) {
        loaded_ = true;
        syncState();
        for (const QString& command : std::as_const(pending_))
            view_->page()->runJavaScript(command);
        pending_.clear();
    } else if (event == QLatin1String("mapZoomChange")) {
        model_.setZoom(data.value(QLatin1String("zoom")).toInt());
    } else if (event == QLatin1String("mapMoveEnd")) {
        model_.setCentre({data.value(QLatin1String("lat")).toDouble(), data.value(QLatin1String("lng")).toDouble()});
    } else if (event == QLatin1String("polylineChanged") || event == QLatin1String("polygonChanged")) {
        // The user moved a point: the model takes the new points without
        // redrawing, which would end the user's editing.
        QList<Shape>& shapes = event == QLatin1String("polylineChanged") ? model_.polylines() : model_.polygons();
        const int index = data.value(QLatin1String("index")).toInt();
        if (index >= 0 && index < shapes.size()) {
            QList<LatLng> path;
            for (const QJsonValue& p : data.value(QLatin1String("path")).toArray())
                path << LatLng{p[QLatin1String("lat")].toDouble(), p[QLatin1String("lng")].toDouble()};
            shapes[index].path = path;
        }
    }
    if (onEvent)
        onEvent(event, data);
}

void MapView::run(const QString& script)
{
    if (loaded_)
        view_->page()->runJavaScript(script);
    else
        pending_ << script;
}

void MapView::syncState()
{
    if (!loaded_)
        return;
    QJsonArray markers;
    for (int i = 0; i < model_.markerCount(); ++i) {
        const Marker& m = model_.marker(i);
        const QJsonObject label{{"text", m.label.text}, {"color", m.label.color}, {"fontColor", m.label.fontColor},
                                {"offsetLeft", m.label.offsetLeft}, {"offsetTop", m.label.offsetTop}};
        QJsonObject marker{{"lat", m.latitude}, {"lng", m.longitude}, {"title", m.title},
                           {"draggable", m.draggable}, {"visible", m.visible},
                           {"label", label}, {"iconClass", iconClass(m.iconColor)}};
        if (!m.picture.url.isEmpty())
            marker.insert("picture", QJsonObject{{"url", m.picture.url}, {"width", m.picture.width},
                                                 {"height", m.picture.height}, {"zoomWidth", m.picture.zoomWidth},
                                                 {"zoomHeight", m.picture.zoomHeight}});
        markers << marker;
    }
    QJsonArray polylines;
    for (const Shape& shape : model_.polylines())
        polylines << shapeJson(shape);
    QJsonArray polygons;
    for (const Shape& shape : model_.polygons())
        polygons << shapeJson(shape);
    const QJsonObject state{{"markers", markers}, {"polylines", polylines}, {"polygons", polygons}};
    view_->page()->runJavaScript(QStringLiteral("zentraMap.setState(%1);").arg(json(state)));
}

void MapView::panTo(double latitude, double longitude)
{
    model_.setCentre({latitude, longitude});
    run(QStringLiteral("zentraMap.panTo(%1, %2);").arg(latitude, 0, 'g', 17).arg(longitude, 0, 'g', 17));
}

void MapView::fitBounds(const Bounds& b)
{
    run(QStringLiteral("zentraMap.fitBounds(%1, %2, %3, %4);")
            .arg(b.southWest.latitude, 0, 'g', 17)
            .arg(b.southWest.longitude, 0, 'g', 17)
            .arg(b.northEast.latitude, 0, 'g', 17)
            .arg(b.northEast.longitude, 0, 'g', 17));
}

void MapView::setZoom(int zoom)
{
    model_.setZoom(zoom);
    run(QStringLiteral("zentraMap.setZoom(%1);").arg(zoom));
}

void MapView::panBy(int x, int y) { run(QStringLiteral("zentraMap.panBy(%1, %2);").arg(x).arg(y)); }

void MapView::openInfoWindow(int marker, const QString& html)
{
    run(QStringLiteral("zentraMap.openInfoWindow(%1, %2);").arg(marker).arg(literal(html)));
}

void MapView::closeInfoWindow(int marker) { run(QStringLiteral("zentraMap.closeInfoWindow(%1);").arg(marker)); }

void MapView::closeAllInfoWindows() { run(QStringLiteral("zentraMap.closeAllInfoWindows();")); }

void MapView::applyOptions(const MapViewOptions& options)
{
    const bool typeChanged = options.mapType != options_.mapType;
    options_ = options;
    run(QStringLiteral("zentraMap.setOptions(%1);").arg(json(optionsJson(options))));
    if (typeChanged) {
        const QString url = options.mapType == 0 ? (options.tileUrl.isEmpty() ? defaultTileUrl() : options.tileUrl)
                                                 : tileUrl(options.mapType);
        run(QStringLiteral("zentraMap.setTiles(%1, %2);").arg(literal(url), literal(noTileServerText())));
    }
}

QImage MapView::snapshot()
{
    return view_->grab().toImage();
}

QVariant MapView::evaluate(const QString& script, int timeoutMs)
{
    if (!waitLoaded(timeoutMs))
        return {};
    return web::runJavaScript(view_->page(), script, timeoutMs);
}

} // namespace map
