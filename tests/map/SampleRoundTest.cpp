// The sample's delivery round, headless: the customer map's button draws a
// line through every customer marker and the box of the area, labels the
// first stop, and a moved point of the line gives a new length.
#include "app/ProjectRun.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* const kProbe = R"(
var
  RoundTimer: TTimer;

procedure RoundProbe(Sender: TObject);
var
  out: TStringList;
  path: TPath;
  cancel: Boolean;
begin
  RoundTimer.Enabled := False;
  out := TStringList.Create;
  CustomerMapShow(frmCustomerMap, '');
  frmCustomerMap.btnDeliveryRound.Click;
  path := mapCustomers.Polylines[0].Polyline.Path;
  out.Add(IntToStr(mapCustomers.Markers.Count) + ' ' + IntToStr(path.Count) + ' '
    + IntToStr(mapCustomers.Polygons.Count) + ' ' + IntToStr(Ord(mapCustomers.Polygons[0].Polygon.PolygonType))
    + ' ' + mapCustomers.Markers[0].MapLabel.Text);
  out.Add(frmCustomerMap.Caption);
  path[1].Latitude := path[1].Latitude + 1;
  RouteChanged(mapCustomers, 0);
  out.Add(frmCustomerMap.Caption);
  out.SaveToFile('{OUTPUT}');
  out.Free;
  frmMain.Close;
end;

begin
  RoundTimer := TTimer.Create(frmMain);
  RoundTimer.Interval := 1;
  RoundTimer.OnTimer := @RoundProbe;
end.
)";

TEST(SampleRound, TheRoundRunsThroughEveryCustomerAndItsLengthFollowsAMovedPoint)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.copyFrom(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample"));
    const QString output = p.path() + QStringLiteral("round.txt");
    ASSERT_TRUE(p.addProbeUnit("'Routes.pas'", QStringLiteral("RoundProbe.pas"),
                               QByteArray(kProbe).replace("{OUTPUT}", output.toUtf8())))
        << "the sample's script no longer names its round unit";

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = trimmedOutputLines(output);
    ASSERT_EQ(lines.size(), 3) << r.err.toStdString();
    const QStringList counts = lines[0].split(QLatin1Char(' '));
    ASSERT_EQ(counts.size(), 5) << lines[0].toStdString();
    EXPECT_GE(counts[0].toInt(), 2);
    EXPECT_EQ(counts[1], counts[0]); // one point per marker
    EXPECT_EQ(counts[2], QStringLiteral("1"));
    EXPECT_EQ(counts[3], QStringLiteral("2")); // ptRectangle
    EXPECT_EQ(counts[4], QStringLiteral("Start"));
    const QRegularExpression caption(QStringLiteral("^Customers on the map: a round of (\\d+) km$"));
    const auto before = caption.match(lines[1]);
    const auto after = caption.match(lines[2]);
    ASSERT_TRUE(before.hasMatch()) << lines[1].toStdString();
    ASSERT_TRUE(after.hasMatch()) << lines[2].toStdString();
    EXPECT_GT(before.captured(1).toInt(), 0);
    EXPECT_NE(after.captured(1), before.captured(1));
}

} // namespace
