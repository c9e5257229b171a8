// The map's members for scripts: its marker list, distances, and the
// geocoding classes against a service started on 127.0.0.1.
#include "platform/map/Geocoder.h"
#include "scriptfuncs/ScriptFixture.h"
#include "scriptlib/LoopbackServer.h"

namespace {

using MapScript = scriptfuncs::ScriptFixture;

TEST_F(MapScript, MarkersAreAddedReadAndRemoved)
{
    EXPECT_EQ(run(QStringLiteral(
                      "m := TdbMap.Create(nil);\n"
                      "mk := m.Markers.Add(52.5, 13.25); mk.Title := 'Depot';\n"
                      "m.Markers.Add(48.125, 11.5);\n"
                      "Write(m.Markers.Count, ' ', m.Markers[0].Title, ' ', m.Markers[1].Index, ' ', m.Markers[1].Latitude:0:3, '|');\n"
                      "Write(m.DeleteMapMarker(0), m.DeleteMapMarker(5), ' ', m.Markers.Count, ' ', m.Markers[0].Longitude:0:1, '|');\n"
                      "Write(Round(m.Distance(52.52, 13.405, 48.137, 11.575) / 1000), '|');\n"
                      "try m.Markers.Add(95, 0); except Write('refused'); end;\n"
                      "m.Markers.Clear; Write(' ', m.Markers.Count);\n"
                      "m.Free;"),
                  QStringLiteral("var m: TdbMap; mk: TMarker;")),
              QStringLiteral("2 Depot 1 48.125|TRUEFALSE 1 11.5|504|refused 0"));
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
