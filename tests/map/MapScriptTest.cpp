// The map's members for scripts: its marker list, shapes, labels, options,
// files and conversions, distances, and the geocoding classes against a
// service started on 127.0.0.1.
#include "controls/TdbMap.h"
#include "platform/map/Geocoder.h"
#include "scriptfuncs/ScriptFixture.h"
#include "scriptlib/LoopbackServer.h"

#include <cmath>

namespace {

using MapScript = scriptfuncs::ScriptFixture;

TEST_F(MapScript, MarkersAreAddedReadAndRemoved)
{
    EXPECT_EQ(run(QStringLiteral(
                      "m := TdbMap.Create(nil);\n"
                      "mk := m.Markers.Add(52.5, 13.25); mk.Title := 'Depot';\n"
                      "m.Markers.Add(48.125, 11.5);\n"
                      "Write(m.Markers.Count, ' ', m.Markers[0].Title, ' ', m.Markers[1].Index, ' ', m.Markers[1].Latitude:0:3, '|');\n"
                      "Write(m.Markers.Bounds.SouthWest.Latitude:0:3, ' ', m.Markers.Bounds.NorthEast.Longitude:0:2, '|');\n"
                      "Write(m.DeleteMapMarker(0), m.DeleteMapMarker(5), ' ', m.Markers.Count, ' ', m.Markers[0].Longitude:0:1, '|');\n"
                      "Write(Round(m.Distance(52.52, 13.405, 48.137, 11.575) / 1000), '|');\n"
                      "try m.Markers.Add(95, 0); except Write('refused'); end;\n"
                      "m.Markers.Clear; Write(' ', m.Markers.Count);\n"
                      "m.Free;"),
                  QStringLiteral("var m: TdbMap; mk: TMarker;")),
              QStringLiteral("2 Depot 1 48.125|48.125 13.25|TRUEFALSE 1 11.5|504|refused 0"));
}

TEST_F(MapScript, PolylinesAndPolygonsAreBuiltChangedAndDeleted)
{
    EXPECT_EQ(run(QStringLiteral(
                      "m := TdbMap.Create(nil); other := TdbMap.Create(nil);\n"
                      "pl := m.Polylines.Add.Polyline;\n"
                      "pl.Path.Add(52.5, 13.4); pl.Path.Add(48.1, 11.6); pl.Path.Add(50.1, 8.7);\n"
                      "pl.Color := clRed; pl.Width := 4; pl.Opacity := 50; pl.Editable := True;\n"
                      "Write(m.CreateMapPolyline(pl), other.CreateMapPolyline(pl), ' ', m.Polylines.Count, ' ', pl.Path.Count, ' ', pl.Path[1].Latitude:0:1, '|');\n"
                      "pl.Path[1].Longitude := 12; pl.Path.Delete(2); m.UpdateMapPolyline(pl);\n"
                      "Write(pl.Path.Count, ' ', pl.Path[1].Longitude:0:0, ' ', pl.Color = clRed, ' ', pl.Width, ' ', pl.Opacity, '|');\n"
                      "b := m.Polylines.Bounds; Write(b.NorthEast.Latitude:0:1, ' ', b.SouthWest.Longitude:0:0, ' ', m.MapZoomTo(b), ' ');\n"
                      "b := TBounds.Create; b.NorthEast.Latitude := 95; Write(m.MapZoomTo(b), '|'); b.Free;\n"
                      "try pl.Path.Add(0, 190); except Write('refused '); end;\n"
                      "try pl.Path[7].Latitude := 1; except Write('no point|'); end;\n"
                      "pg := m.Polygons.Add.Polygon;\n"
                      "pg.Path.Add(0, 0); pg.Path.Add(1, 0); pg.Path.Add(1, 1); pg.Path.Add(0, 1);\n"
                      "pg.BackgroundColor := clGreen; pg.BackgroundOpacity := 20; pg.BorderWidth := 3;\n"
                      "Write(m.CreateMapPolygon(pg), ' ', Round(StrToFloat(m.GetPolygonAreaSqMeters(0)) / 1e6), '|');\n"
                      "c := m.Polygons.Add; c.Polygon.PolygonType := ptCircle; c.Polygon.Radius := 1000; c.Polygon.Path.Add(10, 10);\n"
                      "Write(c.Index, ' ', Round(StrToFloat(m.GetPolygonAreaSqMeters(1))), ' ', m.GetModifiedMapPolygon(c.Polygon), '|');\n"
                      "Write(m.DeleteMapPolygon(0), m.DeleteMapPolygon(4), ' ', m.Polygons.Count, ' ', m.Polygons[0].Polygon.Radius:0:0, '|');\n"
                      "m.Polylines.Delete(0); Write(m.Polylines.Count);\n"
                      "try pl.Width := 1; except Write(' gone'); end;\n"
                      "m.Free; other.Free;"),
                  QStringLiteral("var m, other: TdbMap; pl: TPolyline; pg: TMapPolygon; c: TPolygonItem; b: TBounds;")),
              QStringLiteral("TRUEFALSE 1 3 48.1|2 12 TRUE 4 50|52.5 12 TRUE FALSE|refused no point|TRUE %1|1 %2 TRUE|TRUEFALSE 1 1000|0 gone")
                  .arg(qRound(6371008.8 * 6371008.8 * (M_PI / 180) * std::sin(M_PI / 180) / 1e6))
                  .arg(qRound(M_PI * 1000 * 1000)));
}

TEST_F(MapScript, LabelsOptionsConversionsAndFiles)
{
    writeFile(QStringLiteral("route.gpx"), R"(<gpx><trk><name>Loop</name><trkseg><trkpt lat="47.5" lon="8.5"/><trkpt lat="47.6" lon="8.7"/></trkseg></trk></gpx>)");
    EXPECT_EQ(run(QStringLiteral(
                      "m := TdbMap.Create(nil); m.Width := 400; m.Height := 300;\n"
                      "mk := m.Markers.Add(52.5, 13.4); mk.Title := 'Depot'; mk.MapLabel.Text := 'Depot'; mk.MapLabel.OffsetTop := -20; mk.IconColor := icRed;\n"
                      "Write(m.Markers[0].MapLabel.Text, ' ', m.Markers[0].MapLabel.OffsetTop, ' ', m.Markers[0].IconColor = icRed, '|');\n"
                      "m.MapOptions.MapType := mtTerrain; m.MapOptions.Draggable := False;\n"
                      "Write(m.MapType = mtTerrain, m.Draggable, '|');\n"
                      "m.MapPanTo(48, 11); m.Zoom := 12;\n"
                      "Write(m.LonLatToXY(11, 48, x, y), ' ', x, ' ', y, ' ', m.LonLatToXY(200, 48, x, y), '|');\n"
                      "m.LonLatToXY(11.01, 47.99, x, y); m.XYToLonLat(x, y, lon, lat); Write(lon:0:2, ' ', lat:0:2, '|');\n"
                      "m.CurrentLocation.Latitude := 1.5; Write(m.CurrentLocation.Latitude:0:1, '|');\n"
                      // A machine without a positioning device answers False and keeps the location.
                      "if m.GetCurrentLocation then Write(Abs(m.CurrentLocation.Latitude) <= 90) else Write(m.CurrentLocation.Latitude = 1.5); Write('|');\n"
                      "Write(m.LoadGPSRoute(%1, clBlue, 5), ' ', m.Polylines.Count, ' ', m.Polylines[0].Polyline.Path.Count, ' ', m.Polylines[0].Polyline.Width, '|');\n"
                      "try m.LoadGPSRoute(%2); except on E: Exception do Write(Pos('none.gpx', E.Message) > 0, '|'); end;\n"
                      "m.SaveMarkersToPoi(%3); m.Markers.Clear; m.LoadMarkersFromPoi(%3, icGreen);\n"
                      "Write(m.Markers.Count, ' ', m.Markers[0].Title, ' ', m.Markers[0].Latitude:0:1, ' ', m.Markers[0].IconColor = icGreen, '|');\n"
                      "m.SwitchToStreetView;\n"
                      "m.Free;")
                      .arg(quoted(path(QStringLiteral("route.gpx"))), quoted(path(QStringLiteral("none.gpx"))),
                           quoted(path(QStringLiteral("depots.csv")))),
                  QStringLiteral("var m: TdbMap; mk: TMarker; x, y: Integer; lon, lat: Double;")),
              QStringLiteral("Depot -20 TRUE|TRUEFALSE|TRUE 200 150 FALSE|11.01 47.99|1.5|TRUE|Loop 1 2 5|TRUE|1 Depot 52.5 TRUE|"));
    EXPECT_TRUE(boxText().contains(QLatin1String("Street view is not available"))) << boxText().toStdString();
}

TEST_F(MapScript, GeocodingAnswersThroughTheProjectsService)
{
    LoopbackServer server([](Connection& c) {
        std::string head;
        if (!c.readUntil("\r\n\r\n", head))
            return;
        const std::string body = head.find("/reverse?") != std::string::npos
                                     ? R"({"lat":"1","lon":"2","address":{"road":"Main St","city":"Springfield"}})"
                                     : head.find("q=Nowhere") != std::string::npos ? "[]" : R"([{"lat":"40.5","lon":"-3.25","display_name":"Madrid"}])";
        c.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
                + "\r\nConnection: close\r\n\r\n" + body);
    });
    const QString before = map::defaultGeocoderUrl();
    map::setDefaultGeocoderUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    EXPECT_EQ(run(QStringLiteral("g := TWebGMapsGeocoding.Create(nil); g.Address := 'Madrid';\n"
                                 "Write(g.LaunchGeocoding = erOk, ' ', g.ResultLatitude:0:2, ' ', g.ResultLongitude:0:2, ' ', g.ResultAddress, '|');\n"
                                 "g.Address := 'Nowhere'; Write(g.LaunchGeocoding = erZeroResults, '|'); g.Free;\n"
                                 "r := TWebGMapsReverseGeocoding.Create(nil); r.Latitude := 1; r.Longitude := 2;\n"
                                 "Write(r.LaunchReverseGeocoding = erOk, ' ', r.ResultStreet, ', ', r.ResultCity); r.Free;"),
                  QStringLiteral("var g: TWebGMapsGeocoding; r: TWebGMapsReverseGeocoding;")),
              QStringLiteral("TRUE 40.50 -3.25 Madrid|TRUE|TRUE Main St, Springfield"));
    map::setDefaultGeocoderUrl(before);
}

} // namespace
