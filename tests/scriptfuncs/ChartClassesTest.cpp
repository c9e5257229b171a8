// Charts built by scripts: values added and cleared, every series kind drawn,
// pictures and PDF files saved, wrong values reported with their position.
#include "ScriptFixture.h"

#include <QImage>

namespace {

using Charts = scriptfuncs::ScriptFixture;

const QString kDeclarations = QStringLiteral("var c: TChart; s: TChartSeries;");

// How many pixels of the picture have exactly this colour.
int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

TEST_F(Charts, SavedPictureShowsTheSeriesUntilItIsCleared)
{
    const QString png = path(QStringLiteral("chart.png"));
    const QString cleared = path(QStringLiteral("cleared.png"));
    EXPECT_EQ(run(QStringLiteral("c := TChart.Create(nil); c.Width := 320; c.Height := 200;\n"
                                 "c.Title.Text.Add('Sales'); c.Legend.Visible := False;\n"
                                 "c.BottomAxis.Title.Caption := 'Month';\n"
                                 "s := c.AddSeries(TBarSeries.Create(nil)); s.Title := 'Units'; s.SeriesColor := clLime;\n"
                                 "s.Add(3, 'Jan'); s.Add(5, 'Feb'); s.AddY(4, 'Mar');\n"
                                 "Write(c.SeriesCount, ' ', c.Series[0].Count, ' ', c.Series[0].Title, ' ', c.Title.Caption);\n"
                                 "c.SaveToBitmapFile(%1);\n"
                                 "s.Clear; Write(' ', s.Count); c.SaveToBitmapFile(%2); c.Free;")
                      .arg(quoted(png), quoted(cleared)),
                  kDeclarations),
              QStringLiteral("1 3 Units Sales 0"));
    QImage drawn(png, "PNG");
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(320, 200));
    EXPECT_GT(countColour(drawn, qRgb(0, 255, 0)), 500);
    QImage empty(cleared, "PNG");
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(countColour(empty, qRgb(0, 255, 0)), 0);
}

// Every kind of series draws its values in its colour.
TEST_F(Charts, EveryKindDrawsItsValues)
{
    const struct {
        const char* create;
        const char* fill;
    } kinds[] = {
        {"TLineSeries", "s.AddXY(0, 1); s.AddXY(1, 5); s.AddXY(2, 2);"},
        {"TBarSeries", "s.AddY(4); s.AddY(6);"},
        {"THorizBarSeries", "s.AddX(4); s.AddX(6);"},
        {"TAreaSeries", "s.AddXY(0, 2); s.AddXY(5, 6);"},
        {"TPieSeries", "s.AddY(2, 'a', clLime); s.AddY(3, 'b', clLime);"},
        {"TPointSeries", "s.AddXY(1, 1); s.AddXY(2, 3);"},
        {"TBubbleSeries", "TBubbleSeries(s).AddBubble(1, 1, 12); TBubbleSeries(s).AddBubble(3, 2, 20);"},
        {"TArrowSeries", "TArrowSeries(s).AddArrow(0, 0, 5, 5); TArrowSeries(s).AddArrow(0, 5, 5, 0);"},
        {"TGanttSeries", "TGanttSeries(s).AddGantt(1, 4, 1, 'a'); TGanttSeries(s).AddGantt(2, 6, 2, 'b');"},
        {"THorizLineSeries", "s.AddX(1); s.AddX(4); s.AddX(2);"},
        {"THorizAreaSeries", "s.AddX(3); s.AddX(6);"},
        {"TChartShape", "TChartShape(s).X0 := 1; TChartShape(s).Y0 := 1; TChartShape(s).X1 := 4; TChartShape(s).Y1 := 3;"},
        {"TChartShape", "TChartShape(s).Style := 1; TChartShape(s).X0 := 0; TChartShape(s).Y0 := 0; TChartShape(s).X1 := 2; TChartShape(s).Y1 := 2;"},
    };
    for (const auto& k : kinds) {
        const QString file = path(QStringLiteral("%1-%2.png").arg(QLatin1String(k.create)).arg(&k - kinds));
        run(QStringLiteral("c := TChart.Create(nil); s := %1.Create(nil); s.ParentChart := c; s.SeriesColor := clLime;\n"
                           "s.Pointer.Color := clLime; %2\nc.SaveToBitmapFile(%3); c.Free;")
                .arg(QLatin1String(k.create), QLatin1String(k.fill), quoted(file)),
            kDeclarations);
        EXPECT_GT(countColour(QImage(file, "PNG"), qRgb(0, 255, 0)), 20) << k.create;
    }
}

TEST_F(Charts, SavesPdfAndPreviewsWithoutAScreen)
{
    const QString pdf = path(QStringLiteral("chart.pdf"));
    run(QStringLiteral("c := TChart.Create(nil); s := TLineSeries.Create(nil); c.AddSeries(s);\n"
                       "s.XValues.DateTime := True; s.AddXY(45000, 1); s.AddXY(45030, 3);\n"
                       "Write(c.Axes.Bottom.IsDateTime, ' ', c.Axes.Left.IsDateTime);\n"
                       "ChartPreview(nil, c); c.Preview; c.SaveToPDFFile(%1); c.Free;")
            .arg(quoted(pdf)),
        kDeclarations);
    EXPECT_EQ(output, QStringLiteral("TRUE FALSE"));
    EXPECT_TRUE(readFile(QStringLiteral("chart.pdf")).startsWith("%PDF"));
}

// Values that are not numbers, missing objects, bad indexes and unwritable
// files are script errors at the line that caused them.
TEST_F(Charts, WrongValuesAreScriptErrorsWithTheirPosition)
{
    const char* const statements[] = {
        "s.AddXY('ten', 1);",
        "s.AddY('abc');",
        "c.Series[3];",
        "s.Delete(0);",
        "ChartPreview(nil, nil);",
        "c.AddSeries(nil);",
        "c.SaveToBitmapFile('/no/such/folder/x.png');",
    };
    for (const char* statement : statements) {
        EXPECT_FALSE(runProgram(kDeclarations + QStringLiteral("\nbegin c := TChart.Create(nil); s := TLineSeries.Create(c); c.AddSeries(s);\n")
                                + QString::fromLatin1(statement) + QStringLiteral("\nend.")))
            << statement;
        EXPECT_TRUE(boxText().contains(QStringLiteral(" at 3:"))) << statement << ": " << boxText().toStdString();
    }
}

} // namespace
