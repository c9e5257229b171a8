#pragma once
// The map drawn by the web map library in a Qt WebEngine view. The view
// redraws the markers, shapes and labels of its MapModel whenever the model
// changes, and hands every user action on the page to onEvent as a name
// ("mapClick", "markerDragEnd", ...) with its values.
#include "platform/map/MapDisplay.h"

#include <QJsonObject>
#include <QWidget>

#include <functional>

class QWebEngineView;

namespace map {

class MapView : public QWidget, public MapDisplay {
    Q_OBJECT
public:
    MapView(MapModel& model, const MapViewOptions& options, QWidget* parent = nullptr);
    ~MapView() override;

    bool loaded() const { return loaded_; }
    // Waits until the page has started the map, or timeoutMs has passed.
    bool waitLoaded(int timeoutMs = 30000);

    QWidget* widget() override { return this; }
    void panTo(double latitude, double longitude) override;
    void fitBounds(const Bounds& bounds) override;
    void setZoom(int zoom) override;
    void panBy(int x, int y) override;
    void openInfoWindow(int marker, const QString& html) override;
    void closeInfoWindow(int marker) override;
    void closeAllInfoWindows() override;
    void applyOptions(const MapViewOptions& options) override;
    QImage snapshot() override;
    // Runs JavaScript in the page and waits for its value (tests and the
    // position conversions use it).
    QVariant evaluate(const QString& script, int timeoutMs = 10000);

    QWebEngineView* webView() const { return view_; }

private:
    void pageEvent(const QString& json);
    void run(const QString& script);
    void syncState();

    MapModel& model_;
    MapViewOptions options_;
    QWebEngineView* view_;
    bool loaded_ = false;
    QStringList pending_; // commands given before the page was ready
};

// Makes every map of the program draw itself with this view.
void installWebMapDisplay();

} // namespace map
