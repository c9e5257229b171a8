// The map page in Qt WebEngine without network: the shipped map library
// starts, draws the markers (photos as their pictures), shapes and labels it
// is given, says once that
// the tiles are missing, switches tiles with the map type, and a click on a
// marker or a dragged point of a shape reaches the map's event as a user's
// would.
#include "MapPageInput.h"
#include "controls/TdbMap.h"
#include "platform/map/MapView.h"
#include "scriptlib/ScriptLibTestApp.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The map's web view, shown at 500x400 and loading its page.
map::MapView* shownView(zentra::controls::TdbMap& control)
{
    map::installWebMapDisplay();
    auto* view = dynamic_cast<map::MapView*>(control.CreateView());
    if (view) {
        view->resize(500, 400);
        view->show();
    }
    return view;
}

TEST(MapView, APhotoMarkerShowsItsPictureAndOpensItZoomed)
{
    ensureApplication();
    QTemporaryDir tiles;
    map::setDefaultTileUrl(QUrl::fromLocalFile(tiles.path()).toString() + QStringLiteral("/{z}/{x}/{y}.png"));

    zentra::controls::TdbMap control(nullptr);
    control.AddMarker(52.52, 13.40, -1, QStringLiteral("Pin"));
    const int photo = control.AddMarker(48.14, 11.58, -1, QStringLiteral("Beach"));
    const QByteArray png = testsupport::encodedPicture(8, 6, Qt::blue, "PNG");
    control.Model().marker(photo).picture = {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()),
                                             48, 36, 160, 120};
    map::MapView* view = shownView(control);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->waitLoaded()) << "the map page did not start";

    ASSERT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.markerCount()")).toInt() == 2; }));
    // The pin keeps the library's icon; the photo is drawn at its size.
    EXPECT_EQ(view->evaluate(QStringLiteral("document.querySelectorAll('img.map-picture').length")).toInt(), 1);
    EXPECT_EQ(view->evaluate(QStringLiteral("var p = document.querySelector('img.map-picture');"
                                            " [p.src.substring(0, 22), p.style.width, p.style.height].join(' ')"))
                  .toString(),
              QStringLiteral("data:image/png;base64, 48px 36px"));
    view->evaluate(QStringLiteral("document.querySelector('img.map-picture')"
                                  ".dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}))"));
    ASSERT_TRUE(waitFor([&] {
        return view->evaluate(QStringLiteral("document.querySelectorAll('.leaflet-popup-content img').length")).toInt() == 1;
    }));
    EXPECT_EQ(view->evaluate(QStringLiteral("var z = document.querySelector('.leaflet-popup-content img'); z.width + 'x' + z.height"))
                  .toString(),
              QStringLiteral("160x120"));
}

TEST(MapView, ShowsMarkersOnABlankMapAndReportsMarkerClicks)
{
    ensureApplication();
    QTemporaryDir tiles; // an empty folder: every tile fails to load
    map::setDefaultTileUrl(QUrl::fromLocalFile(tiles.path()).toString() + QStringLiteral("/{z}/{x}/{y}.png"));

    zentra::controls::TdbMap control(nullptr);
    QStringList events;
    QVariantList clicked;
    control.OnMapEvent = [&](zentra::controls::TdbMap*, const QString& event, QVariantList& args) {
        events << event;
        if (event == QLatin1String("MarkerClick"))
            clicked = args;
    };
    control.AddMarker(52.52, 13.40, 4, QStringLiteral("Berlin"));
    control.AddMarker(48.14, 11.58, 5, QStringLiteral("München"));
    map::MapView* view = shownView(control);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->waitLoaded()) << "the map page did not start";

    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.markerCount()")).toInt() == 2; }));
    EXPECT_EQ(view->evaluate(QStringLiteral("zentraMap.markerTitles().join('|')")).toString(), QStringLiteral("Berlin|München"));
    ASSERT_TRUE(waitFor([&] { return events.contains(QStringLiteral("WebGMapsError")); }));
    EXPECT_TRUE(view->evaluate(QStringLiteral("zentraMap.noticeShown()")).toBool());

    // A marker added later reaches the page too; the missing tiles are told only once.
    control.AddMarker(50.11, 8.68, -1, QStringLiteral("Frankfurt"));
    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.markerCount()")).toInt() == 3; }));
    EXPECT_EQ(events.count(QStringLiteral("WebGMapsError")), 1);

    view->evaluate(QStringLiteral("document.querySelectorAll('.leaflet-marker-icon')[1]"
                                  ".dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}))"));
    ASSERT_TRUE(waitFor([&] { return !clicked.isEmpty(); }));
    ASSERT_EQ(clicked.size(), 7);
    EXPECT_EQ(clicked[0].toString(), QStringLiteral("München"));
    EXPECT_EQ(clicked[1].toInt(), 1);
    EXPECT_NEAR(clicked[2].toDouble(), 48.14, 1e-9);
    EXPECT_NEAR(clicked[3].toDouble(), 11.58, 1e-9);
    EXPECT_EQ(clicked.mid(4), (QVariantList{true, false, false}));
}

TEST(MapView, DrawsShapesAndLabelsSwitchesTilesAndReportsEditedPoints)
{
    ensureApplication();
    QTemporaryDir tiles;
    const QString road = QUrl::fromLocalFile(tiles.path()).toString() + QStringLiteral("/{z}/{x}/{y}.png");
    map::setDefaultTileUrl(road);
    map::setTileUrl(zentra::controls::mtTerrain, road + QStringLiteral("?terrain"));

    zentra::controls::TdbMap control(nullptr);
    QStringList events;
    QVariantList changed;
    QVariantList polygonChanged;
    control.OnMapEvent = [&](zentra::controls::TdbMap*, const QString& event, QVariantList& args) {
        events << event;
        if (event == QLatin1String("PolylineChanged"))
            changed = args;
        if (event == QLatin1String("PolygonChanged"))
            polygonChanged = args;
    };
    const int depot = control.AddMarker(47.37, 8.54, -1, QStringLiteral("Depot"));
    control.Model().marker(depot).label.text = QStringLiteral("Depot <b>1</b>");
    map::Shape line;
    line.path = {{47.35, 8.50}, {47.39, 8.58}};
    line.editable = true;
    control.Model().polylines() << line;
    map::Shape circle;
    circle.polygonType = map::PolygonType::Circle;
    circle.path = {{47.37, 8.54}};
    circle.radius = 800;
    control.Model().polygons() << circle;
    map::Shape triangle;
    triangle.path = {{47.33, 8.45}, {47.33, 8.47}, {47.345, 8.46}};
    triangle.editable = true;
    control.Model().polygons() << triangle;

    map::installWebMapDisplay();
    control.Widget()->resize(500, 400);
    auto* view = dynamic_cast<map::MapView*>(control.CreateView());
    ASSERT_NE(view, nullptr);
    control.Widget()->show();
    ASSERT_TRUE(view->waitLoaded()) << "the map page did not start";
    // One polyline and one triangle with a handle on each point, one circle; the label as plain text.
    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.shapeCounts().join()")).toString() == QLatin1String("1,2,5"); }));
    EXPECT_EQ(view->evaluate(QStringLiteral("zentraMap.labelTexts().join('|')")).toString(), QStringLiteral("Depot <b>1</b>"));

    // The pixel arithmetic agrees with the page once it has settled on its centre.
    const auto agree = [&](double lat, double lng) {
        int x = 0;
        int y = 0;
        control.LonLatToXY(lng, lat, x, y);
        const QVariantList page = view->evaluate(QStringLiteral("zentraMap.toPoint(%1, %2)").arg(lat).arg(lng)).toList();
        return page.size() == 2 && std::abs(page[0].toInt() - x) <= 1 && std::abs(page[1].toInt() - y) <= 1;
    };
    EXPECT_TRUE(waitFor([&] { return agree(47.35, 8.50) && agree(47.39, 8.58); }));

    // The user drags the polyline's first point 60 pixels to the right.
    int x = 0;
    int y = 0;
    ASSERT_TRUE(control.LonLatToXY(8.50, 47.35, x, y));
    dragOnPage(*view, QPoint(x, y), QPoint(x + 60, y));
    ASSERT_TRUE(waitFor([&] { return !changed.isEmpty(); })) << events.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(changed, QVariantList{0});
    double longitude = 0;
    double latitude = 0;
    ASSERT_TRUE(control.XYToLonLat(x + 60, y, longitude, latitude));
    const map::LatLng moved = control.Model().polylines()[0].path[0];
    EXPECT_NEAR(moved.longitude, longitude, 0.002);
    EXPECT_NEAR(moved.latitude, latitude, 0.002);
    EXPECT_EQ(control.Model().polylines()[0].path[1].longitude, 8.58);

    // And a corner of the triangle 40 pixels up.
    ASSERT_TRUE(control.LonLatToXY(8.45, 47.33, x, y));
    dragOnPage(*view, QPoint(x, y), QPoint(x, y - 40));
    ASSERT_TRUE(waitFor([&] { return !polygonChanged.isEmpty(); })) << events.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(polygonChanged, QVariantList{1});
    ASSERT_TRUE(control.XYToLonLat(x, y - 40, longitude, latitude));
    EXPECT_NEAR(control.Model().polygons()[1].path[0].latitude, latitude, 0.002);
    EXPECT_GT(control.Model().polygons()[1].path[0].latitude, 47.33);

    // Map types switch the tiles; one without a tile server keeps the road map.
    control.SetMapType(zentra::controls::mtTerrain);
    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.tileUrl()")).toString() == road + QStringLiteral("?terrain"); }));
    control.SetMapType(zentra::controls::mtSatellite);
    EXPECT_TRUE(waitFor([&] { return view->evaluate(QStringLiteral("zentraMap.tileUrl()")).toString() == road; }));
    EXPECT_EQ(events.count(QStringLiteral("MapTypeChange")), 2);

    const QImage shot = control.ScreenShot();
    EXPECT_EQ(shot.size(), view->webView()->size());
}

} // namespace
