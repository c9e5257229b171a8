// The map's marker rules without a browser: SQL literals and statements of
// stored markers, values read back, the menu commands in both modes, the
// information window and the drag end.
#include "controls/MapMarkerSql.h"
#include "controls/TdbMap.h"
#include "lang/uLang.h"
#include "platform/rtl/NumberFormat.h"
#include "scriptlib/ScriptLibTestApp.h"

#include <gtest/gtest.h>

namespace {

using namespace zentra::controls;

TEST(MarkerSql, LiteralsOfValuesAndCoordinates)
{
    const struct {
        QVariant value;
        const char* sqlite;
        const char* mysql;
    } values[] = {
        {QVariant(), "NULL", "NULL"},
        {QStringLiteral("O'Neil \\ \"x\""), "'O''Neil \\ \"x\"'", "'O''Neil \\\\ \\\"x\\\"'"},
        {2.5, "2.5", "2.5"},
        {QVariant(qint64(7)), "7", "7"},
        {true, "1", "1"},
        {false, "0", "0"},
        {QDate(2024, 1, 2), "", ""},
    };
    for (const auto& c : values) {
        EXPECT_EQ(markerValueSql(c.value, false), QString::fromUtf8(c.sqlite)) << c.value.toString().toStdString();
        EXPECT_EQ(markerValueSql(c.value, true), QString::fromUtf8(c.mysql)) << c.value.toString().toStdString();
    }
    const struct {
        double value;
        const char* text;
    } coordinates[] = {{52.52, "52.52"}, {10, "10"}, {0.0000005, "0.000001"}, {-0.0000005, "-0.000001"},
                       {-0.0000004, "0"}, {13.4049999, "13.405"}, {-179.9999996, "-180"}};
    for (const auto& c : coordinates)
        EXPECT_EQ(coordinateSql(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(MarkerSql, SavingChildMarkersInsertsDeletesAndUpdatesInOrder)
{
    map::MapModel model;
    map::Marker stored;
    stored.dbId = 5;
    stored.latitude = 1.25;
    stored.longitude = 2.5;
    stored.appendField(QStringLiteral("note"), QStringLiteral("a'b"));
    stored.appendField(QStringLiteral("done"), true);
    stored.posChanged = true;
    stored.dataChanged = true;
    model.addMarker(stored);
    map::Marker fresh;
    fresh.latitude = 3;
    fresh.longitude = 4;
    // Its fields come in the other order; each value must land in its own column.
    fresh.appendField(QStringLiteral("done"), false);
    fresh.appendField(QStringLiteral("note"), QStringLiteral("new"));
    model.addMarker(fresh);
    map::Marker bare;
    bare.latitude = 5;
    bare.longitude = 6;
    model.addMarker(bare);
    map::Marker deleted;
    deleted.dbId = 8;
    deleted.tag = QStringLiteral("delete");
    deleted.posChanged = true;
    model.addMarker(deleted);
    map::Marker unchanged;
    unchanged.dbId = 9;
    model.addMarker(unchanged);

    const ChildMarkerStatements s =
        childMarkerStatements(model, {QStringLiteral("visits"), QStringLiteral("lat"), QStringLiteral("lng"), QLatin1Char('"'), false},
                              QStringLiteral("id_customers"), 42);
    EXPECT_EQ(s.insert, QStringLiteral("INSERT INTO \"visits\" (\"lat\",\"lng\",\"id_customers\",\"note\",\"done\") VALUES "
                                       "(3,4,42,'new',0),(5,6,42,NULL,NULL)"));
    EXPECT_EQ(s.remove, QStringLiteral("DELETE FROM \"visits\" WHERE id=8"));
    EXPECT_EQ(s.updates, (QStringList{QStringLiteral("UPDATE \"visits\" SET \"lat\"=1.25,\"lng\"=2.5 WHERE id=5"),
                                      QStringLiteral("UPDATE \"visits\" SET \"note\"='a''b',\"done\"=1 WHERE id=5")}));

    map::MapModel nothingToDo;
    nothingToDo.addMarker(unchanged);
    const ChildMarkerStatements none = childMarkerStatements(nothingToDo, {QStringLiteral("visits"), QStringLiteral("lat"), QStringLiteral("lng"), QLatin1Char('`'), true}, QStringLiteral("id_customers"), 1);
    EXPECT_TRUE(none.insert.isEmpty() && none.remove.isEmpty() && none.updates.isEmpty());
}

TEST(MarkerSql, ValuesReadBackByColumnType)
{
    EXPECT_EQ(storedCoordinate(QVariant(), false), 999);
    EXPECT_EQ(storedCoordinate(QStringLiteral("north"), false), 999);
    EXPECT_EQ(storedCoordinate(12.5, true), 12.5);
    EXPECT_EQ(storedCoordinate(QString::fromStdU16String(rtl::FloatToStr(-3.75)), false), -3.75);

    const struct {
        QVariant stored;
        const char* type;
        bool mysql;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("2.5"), "REAL", false, 2.5},
        {QStringLiteral("2,5"), "CURRENCY", true, 2.5}, // a decimal comma keeps its value
        {QStringLiteral("x"), "INTEGER", false, 0.0},
        {QStringLiteral("True"), "BOOLEAN", false, true},
        {QStringLiteral("0"), "BOOLEAN", true, false},
        {QStringLiteral("maybe"), "BOOLEAN", false, QVariant()},
        {QStringLiteral("2024-03-04 05:06:07"), "DATETIME", true, QStringLiteral("2024-03-04 05:06:07.000")},
        {QStringLiteral("2024-03-04"), "DATE", false, QStringLiteral("2024-03-04")},
        {QStringLiteral("text"), "TEXT", false, QStringLiteral("text")},
        {QVariant(), "TEXT", false, QVariant()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedMarkerValue(c.stored, QString::fromLatin1(c.type), c.mysql), c.expected)
            << c.stored.toString().toStdString() << " as " << c.type;
}

// The application exists before the map widget of the fixture is made.
struct WithApplication {
    WithApplication() { ensureApplication(); }
};

class MapMarkers : public ::testing::Test, WithApplication {
protected:
    void SetUp() override
    {
        zentra::FillLangTexts(false);
        map.SetdbTable(QStringLiteral("visits"));
        map.SetdbFieldLatitude(QStringLiteral("lat"));
        map.SetdbFieldLongitude(QStringLiteral("lng"));
    }
    void TearDown() override { TdbMap::SetMarkerFormEditor({}); }

    // A right click on the map at that point, then a menu command.
    void rightClickAt(double lat, double lng)
    {
        map.FollowUp(QStringLiteral("OnDefaultMapClick"), {lat, lng, 10, 20, false, true, false});
    }

    TdbMap map{nullptr};
};

TEST_F(MapMarkers, SetMarkerReplacesInSingleModeAndAddsInManyMode)
{
    for (const bool many : {false, true}) {
        map.ClearMarkers();
        map.SetManyMarkers(many);
        rightClickAt(1, 2);
        map.SetMarker();
        rightClickAt(3, 4);
        map.SetMarker();
        ASSERT_EQ(map.MarkerCount(), many ? 2 : 1) << many;
        const map::Marker& last = map.Model().marker(map.MarkerCount() - 1);
        EXPECT_EQ(last.latitude, 3);
        EXPECT_EQ(last.longitude, 4);
        EXPECT_EQ(last.dbId, -1);
    }
    // A right click with the menu switched off leaves the point as it was.
    map.SetDisableMenu(true);
    rightClickAt(7, 8);
    EXPECT_EQ(map.RightClickLatitude(), 3);
}

TEST_F(MapMarkers, ANewMarkerWhoseFormIsCancelledIsRemoved)
{
    map.SetManyMarkers(true);
    map.SetFormMarker(QStringLiteral("frmVisit"));
    QList<bool> asked;
    bool confirm = false;
    TdbMap::SetMarkerFormEditor([&](TdbMap&, int, bool asNew) {
        asked << asNew;
        return confirm;
    });
    rightClickAt(1, 1);
    map.SetMarker();
    EXPECT_EQ(map.MarkerCount(), 0);
    confirm = true;
    map.SetMarker();
    EXPECT_EQ(map.MarkerCount(), 1);
    EXPECT_EQ(asked, (QList<bool>{true, true}));
    // Without a marker form the marker stays without data.
    map.SetFormMarker(QString());
    map.SetMarker();
    EXPECT_EQ(map.MarkerCount(), 2);
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(MapMarkers, DeletingRemovesNewMarkersAndHidesStoredOnes)
{
    map.SetManyMarkers(true);
    map.AddMarker(1, 1, 7, QStringLiteral("stored"));
    map.AddMarker(2, 2, -1, QStringLiteral("new"));
    map.FollowUp(QStringLiteral("OnDefaultMarkerClick"), {QStringLiteral("new"), 1, 2.0, 2.0, false, true, false});
    map.DeleteMarker();
    ASSERT_EQ(map.MarkerCount(), 1);
    map.FollowUp(QStringLiteral("OnDefaultMarkerClick"), {QStringLiteral("stored"), 0, 1.0, 1.0, false, true, false});
    map.DeleteMarker();
    ASSERT_EQ(map.MarkerCount(), 1);
    EXPECT_EQ(map.Model().marker(0).tag, QStringLiteral("delete"));
    EXPECT_FALSE(map.Model().marker(0).visible);
    // Nothing right-clicked any more: nothing happens.
    map.DeleteMarker();
    EXPECT_EQ(map.MarkerCount(), 1);
    // In single mode a stored marker goes at once.
    map.SetManyMarkers(false);
    map.FollowUp(QStringLiteral("OnDefaultMarkerClick"), {QStringLiteral("stored"), 0, 1.0, 1.0, false, true, false});
    map.DeleteMarker();
    EXPECT_EQ(map.MarkerCount(), 0);
}

TEST_F(MapMarkers, DragEndMovesTheMarkerAndMarksItMoved)
{
    map.AddMarker(1, 1, 3, QString());
    map.FollowUp(QStringLiteral("OnDefaultMarkerDragEnd"), {QString(), 0, 48.5, 9.25});
    const map::Marker& moved = map.Model().marker(0);
    EXPECT_EQ(moved.latitude, 48.5);
    EXPECT_EQ(moved.longitude, 9.25);
    EXPECT_TRUE(moved.posChanged);
    EXPECT_FALSE(moved.dataChanged);
    // An index without a marker changes nothing.
    map.FollowUp(QStringLiteral("OnDefaultMarkerDragEnd"), {QString(), 4, 0.0, 0.0});
    EXPECT_EQ(map.MarkerCount(), 1);
}

TEST_F(MapMarkers, PositionsOffTheEarthAreRefused)
{
    EXPECT_EQ(map.AddMarker(91, 0, -1, QString()), -1);
    EXPECT_EQ(map.AddMarker(0, -180.5, -1, QString()), -1);
    EXPECT_EQ(map.AddMarker(qQNaN(), 0, -1, QString()), -1);
    EXPECT_EQ(map.AddMarker(-90, 180, -1, QString()), 0);
    EXPECT_EQ(map.MarkerCount(), 1);
}

TEST_F(MapMarkers, InformationWindowFillsPlaceholdersIgnoringCase)
{
    map.SetMarkerInfoHTML(QStringLiteral("<b>{NOTE}</b>\r\n{Done} {lat};{LNG} #{id} [{rating}]"));
    const int index = map.AddMarker(52.5, 13.25, 12, QString());
    EXPECT_EQ(map.MarkerInfoWindowHtml(index),
              QStringLiteral("<b>{NOTE}</b>\r\n{Done} %1;%2 #12 [{rating}]")
                  .arg(QString::fromStdU16String(rtl::FloatToStr(52.5)), QString::fromStdU16String(rtl::FloatToStr(13.25))));
    map::Marker& marker = map.Model().marker(index);
    marker.appendField(QStringLiteral("note"), QStringLiteral("Depot"));
    marker.appendField(QStringLiteral("done"), true);
    marker.appendField(QStringLiteral("rating"), QVariant());
    // With fields the line breaks go, and a null value leaves nothing.
    EXPECT_EQ(map.MarkerInfoWindowHtml(index),
              QStringLiteral("<b>Depot</b>True %1;%2 #12 []")
                  .arg(QString::fromStdU16String(rtl::FloatToStr(52.5)), QString::fromStdU16String(rtl::FloatToStr(13.25))));
}

TEST_F(MapMarkers, OneShownMarkerCapsTheZoomAtSixteen)
{
    map.SetZoomLevel(18);
    map.AddMarker(10, 20, 1, QString());
    map.ShowMarkers();
    EXPECT_EQ(map.ZoomLevel(), 16);
    EXPECT_EQ(map.Model().centre().latitude, 10);
    map.AddMarker(30, 40, 2, QString());
    map.ShowMarkers();
    EXPECT_EQ(map.Model().centre().latitude, 20);
    EXPECT_EQ(map.Model().centre().longitude, 30);
}

} // namespace
