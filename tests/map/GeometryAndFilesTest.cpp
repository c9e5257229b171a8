// The map's arithmetic and files without a browser: positions and pixels of
// the spherical Mercator grid, polygon areas, GPX routes and POI lists.
#include "platform/map/MapModel.h"
#include "platform/map/RouteFiles.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

using map::LatLng;

TEST(MapGeometry, PixelsAndPositionsFollowTheMercatorGrid)
{
    map::MapModel model;
    model.setZoom(0);
    model.setCentre({0, 0});
    const QSize world(256, 256); // the whole world is one 256-pixel tile at zoom 0
    const struct {
        LatLng position;
        QPointF point;
    } edges[] = {
        {{0, 0}, {128, 128}},
        {{0, -180}, {0, 128}},
        {{0, 180}, {256, 128}},
        {{85.0511287798, 0}, {128, 0}},
        {{-85.0511287798, 90}, {192, 256}},
    };
    for (const auto& c : edges) {
        const QPointF p = model.toViewPoint(c.position, world);
        EXPECT_NEAR(p.x(), c.point.x(), 1e-6) << c.position.latitude << "," << c.position.longitude;
        EXPECT_NEAR(p.y(), c.point.y(), 1e-6) << c.position.latitude << "," << c.position.longitude;
    }

    // Each zoom level doubles the distance in pixels; pixels go back to the same place.
    model.setCentre({48.14, 11.58});
    const QSize view(640, 480);
    const LatLng east{48.14, 12.58};
    model.setZoom(8);
    const double at8 = model.toViewPoint(east, view).x() - 320;
    model.setZoom(9);
    EXPECT_NEAR(model.toViewPoint(east, view).x() - 320, 2 * at8, 1e-6);
    EXPECT_NEAR(at8, 256.0 * 256 / 360, 1e-6); // one degree of longitude at zoom 8
    for (const LatLng p : {LatLng{48.14, 11.58}, LatLng{-33.86, 151.2}, LatLng{64.1, -21.9}}) {
        const LatLng back = model.fromViewPoint(model.toViewPoint(p, view), view);
        EXPECT_NEAR(back.latitude, p.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, p.longitude, 1e-9);
    }
    const LatLng centre = model.fromViewPoint(QPointF(320, 240), view);
    EXPECT_NEAR(centre.latitude, 48.14, 1e-9);
    EXPECT_NEAR(centre.longitude, 11.58, 1e-9);
}

TEST(MapGeometry, PolygonAreasOfPathsBoxesAndCircles)
{
    // A box of one degree on each side at the equator: R² · Δλ · (sin φ2 − sin φ1).
    const double r = 6371008.8;
    const double degree = std::numbers::pi / 180;
    const double box = r * r * degree * std::sin(degree);
    map::Shape square;
    square.path = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_NEAR(map::areaSquareMetres(square), box, box * 1e-3);
    std::reverse(square.path.begin(), square.path.end()); // either direction
    EXPECT_NEAR(map::areaSquareMetres(square), box, box * 1e-3);

    map::Shape rectangle;
    rectangle.polygonType = map::PolygonType::Rectangle;
    rectangle.path = {{1, 1}, {0, 0}}; // two corners are enough
    EXPECT_NEAR(map::areaSquareMetres(rectangle), box, box * 1e-3);

    map::Shape circle;
    circle.polygonType = map::PolygonType::Circle;
    circle.path = {{10, 10}};
    circle.radius = 500;
    EXPECT_DOUBLE_EQ(map::areaSquareMetres(circle), std::numbers::pi * 500 * 500);

    map::Shape line;
    line.path = {{0, 0}, {1, 1}};
    EXPECT_EQ(map::areaSquareMetres(line), 0);
    EXPECT_EQ(map::areaSquareMetres(map::Shape{}), 0);
}

class RouteFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& content)
    {
        return testsupport::writeFile(dir.filePath(name), content);
    }
    QTemporaryDir dir;
};

TEST_F(RouteFiles, GpxTracksRoutesAndWaypointsBecomePoints)
{
    const struct {
        const char* name;
        const char* gpx;
        const char* routeName;
        QList<LatLng> points;
    } cases[] = {
        {"track", R"(<?xml version="1.0"?><gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">
            <wpt lat="1" lon="1"><name>Start</name></wpt>
            <trk><name>Morning ride</name><trkseg>
              <trkpt lat="47.5" lon="8.25"><ele>400</ele></trkpt>
              <trkpt lat="91" lon="8.3"/>
              <trkpt lat="47.75" lon="8.5"/></trkseg>
            <trkseg><trkpt lat="48" lon="9"/></trkseg></trk></gpx>)",
         "Morning ride", {{47.5, 8.25}, {47.75, 8.5}, {48, 9}}},
        {"route", R"(<gpx><rte><name>Tour</name><rtept lat="-33.5" lon="151.25"/><rtept lat="-34" lon="151"/></rte></gpx>)",
         "Tour", {{-33.5, 151.25}, {-34, 151}}},
        {"waypoints", R"(<gpx><wpt lat="10" lon="20"/><wpt lat="11" lon="21"/></gpx>)", "", {{10, 20}, {11, 21}}},
    };
    for (const auto& c : cases) {
        const map::GpxRoute route = map::readGpxRoute(write(QString::fromLatin1(c.name) + ".gpx", c.gpx));
        EXPECT_TRUE(route.error.isEmpty()) << c.name << ": " << route.error.toStdString();
        EXPECT_EQ(route.name, QString::fromLatin1(c.routeName)) << c.name;
        ASSERT_EQ(route.points.size(), c.points.size()) << c.name;
        for (int i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(route.points[i].latitude, c.points[i].latitude) << c.name << " " << i;
            EXPECT_EQ(route.points[i].longitude, c.points[i].longitude) << c.name << " " << i;
        }
    }
}

TEST_F(RouteFiles, UnreadableGpxFilesSayWhy)
{
    const struct {
        QString file;
        const char* says;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.gpx")), "cannot be opened"},
        {write(QStringLiteral("broken.gpx"), "<gpx><trk><trkpt lat=\"1\" lon=\"2\"></trk>"), "not a valid GPX file"},
        {write(QStringLiteral("empty.gpx"), "<gpx><trk><name>x</name></trk></gpx>"), "holds no positions"},
    };
    for (const auto& c : cases) {
        const map::GpxRoute route = map::readGpxRoute(c.file);
        EXPECT_TRUE(route.error.contains(QLatin1String(c.says))) << route.error.toStdString();
        EXPECT_TRUE(route.error.contains(c.file)) << route.error.toStdString();
        EXPECT_TRUE(route.points.isEmpty());
    }
}

TEST_F(RouteFiles, PoiListsAreWrittenAndReadBack)
{
    const QList<map::PointOfInterest> points{{{52.520008, 13.404954}, QStringLiteral("Berlin \"Mitte\", centre")},
                                            {{-22.9, -43.2}, QStringLiteral("Rio")},
                                            {{0, 0}, QString()}};
    const QString file = dir.filePath(QStringLiteral("points.csv"));
    ASSERT_EQ(map::writePoiFile(file, points), QString());
    // Hand-written lines: blanks, no name, a bad line and a position off the earth are read or skipped.
    QFile more(file);
    ASSERT_TRUE(more.open(QIODevice::Append));
    more.write(" 8.5 , 47.25 \nnot,a,point\n200,10,\"Off\"\n");
    more.close();

    const map::PoiList read = map::readPoiFile(file);
    EXPECT_TRUE(read.error.isEmpty());
    ASSERT_EQ(read.points.size(), 4);
    for (int i = 0; i < points.size(); ++i) {
        EXPECT_EQ(read.points[i].name, points[i].name);
        EXPECT_NEAR(read.points[i].position.latitude, points[i].position.latitude, 1e-6);
        EXPECT_NEAR(read.points[i].position.longitude, points[i].position.longitude, 1e-6);
    }
    EXPECT_EQ(read.points[3].position.latitude, 47.25);
    EXPECT_EQ(read.points[3].position.longitude, 8.5);
    EXPECT_FALSE(map::readPoiFile(dir.filePath(QStringLiteral("none.csv"))).error.isEmpty());
}

} // namespace
