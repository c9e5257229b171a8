// TRect and TPoint between scripts and the host: the canvas's rectangle
// forms, a control's bounds, a grid whose cells the script draws.
#include "BridgeFixture.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/StringGrid.h"

#include <QTableWidget>

namespace {

struct RectMembers : Bridge {
    bool holds(const std::u16string& expression) { return pascal::toBool(engine.evaluate(expression)); }
};

// Each case draws on a 20 x 20 white bitmap B (a second one, Src, is red
// with a blue top left quarter) and then checks the result.
struct CanvasCase {
    const char16_t* draw;
    const char16_t* check;
};

const CanvasCase kCanvasCases[] = {
    // the record form fills Left..Right-1, as the four-number form does
    {u"B.Canvas.Brush.Color := clRed; B.Canvas.FillRect(Rect(2, 2, 6, 6));",
     u"(B.Canvas.Pixels[2, 2] = clRed) and (B.Canvas.Pixels[5, 5] = clRed) and (B.Canvas.Pixels[6, 6] = clWhite)"},
    {u"B.Canvas.Brush.Color := clRed; B.Canvas.FillRect(2, 2, 6, 6);",
     u"(B.Canvas.Pixels[5, 5] = clRed) and (B.Canvas.Pixels[6, 6] = clWhite)"},
    {u"R := Bounds(1, 1, 10, 10); B.Canvas.Pen.Color := clBlue; B.Canvas.Rectangle(R);",
     u"(B.Canvas.Pixels[1, 1] = clBlue) and (B.Canvas.Pixels[10, 10] = clBlue) and (B.Canvas.Pixels[11, 11] = clWhite)"},
    {u"B.Canvas.Brush.Color := clLime; B.Canvas.Pen.Color := clLime; B.Canvas.Ellipse(Rect(0, 0, 20, 20));",
     u"(B.Canvas.Pixels[10, 10] = clLime) and (B.Canvas.Pixels[0, 0] = clWhite)"},
    // text outside the rectangle is cut off; the rectangle is filled first
    {u"B.Canvas.Brush.Color := clYellow; B.Canvas.Font.Color := clBlack;"
     u" B.Canvas.TextRect(Rect(0, 0, 5, 20), 0, 0, 'WWWWWWWW');",
     u"(B.Canvas.Pixels[4, 19] = clYellow) and (B.Canvas.Pixels[12, 8] = clWhite)"},
    {u"R := B.Canvas.ClipRect;", u"(R.Left = 0) and (R.Top = 0) and (R.Right = 20) and (R.Bottom = 20)"},
    {u"B.Canvas.CopyRect(Rect(10, 10, 20, 20), Src.Canvas, Rect(0, 0, 10, 10));",
     u"(B.Canvas.Pixels[12, 12] = clBlue) and (B.Canvas.Pixels[8, 8] = clWhite)"},
    {u"B.Canvas.StretchDraw(Rect(0, 0, 10, 10), Src);",
     u"(B.Canvas.Pixels[1, 1] = clBlue) and (B.Canvas.Pixels[8, 8] = clRed) and (B.Canvas.Pixels[12, 12] = clWhite)"},
    {u"B.Canvas.Draw(10, 0, Src);", u"(B.Canvas.Pixels[11, 1] = clBlue) and (B.Canvas.Pixels[19, 19] = clRed)"},
};

TEST_F(RectMembers, CanvasDrawsRecordRectangles)
{
    for (const CanvasCase& c : kCanvasCases) {
        run(std::u16string(u"var B, Src: TBitmap; R: TRect; Ok: Boolean;\nbegin\n"
                           u"  B := TBitmap.Create; B.Width := 20; B.Height := 20;\n"
                           u"  B.Canvas.Brush.Color := clWhite; B.Canvas.FillRect(0, 0, 20, 20);\n"
                           u"  Src := TBitmap.Create; Src.Width := 20; Src.Height := 20;\n"
                           u"  Src.Canvas.Brush.Color := clRed; Src.Canvas.FillRect(Src.Canvas.ClipRect);\n"
                           u"  Src.Canvas.Brush.Color := clBlue; Src.Canvas.FillRect(0, 0, 10, 10);\n  ")
            + c.draw + u"\n  Ok := " + c.check + u";\nend.");
        EXPECT_TRUE(holds(u"Ok")) << QString::fromStdU16String(c.draw).toStdString();
    }
}

TEST_F(RectMembers, ControlBoundsAndPointsAreRecords)
{
    run(u"var R, Before: TRect; P, Q: TPoint; Moved, Round, Client: Boolean;\nbegin\n"
        u"  Edit1.SetBounds(10, 20, 100, 30);\n"
        u"  Before := Edit1.BoundsRect;\n"
        u"  R := Before;\n"
        u"  OffsetRect(R, 5, 5);\n"
        u"  Edit1.BoundsRect := R;\n"
        u"  Moved := (Edit1.Left = 15) and (Edit1.Top = 25) and (Edit1.Width = 100) and (Before.Left = 10);\n"
        u"  Client := (Edit1.ClientRect.Left = 0) and (Edit1.ClientRect.Right = Edit1.ClientWidth);\n"
        u"  P := Edit1.ClientToScreen(Point(3, 4));\n"
        u"  Q := Edit1.ScreenToClient(P);\n"
        u"  Round := (Q.X = 3) and (Q.Y = 4);\n"
        u"  P := Mouse.CursorPos;\n"
        u"end.");
    EXPECT_TRUE(holds(u"Moved"));
    EXPECT_TRUE(holds(u"Client"));
    EXPECT_TRUE(holds(u"Round"));
    EXPECT_EQ(edit->Left(), 15);
}

TEST_F(RectMembers, HostRejectsAValueThatIsNoRectangle)
{
    engine.clear();
    bridge.registerComponentModel();
    bridge.addForm(&form);
    engine.lines() = u"type TPair = record A, B: Integer; end;\nvar P: TPair;\nbegin\n  Edit1.BoundsRect := P;\nend.";
    ASSERT_TRUE(engine.compile()) << engine.errorMsg();
    try {
        engine.execute();
        FAIL() << "a two-field record was taken for a TRect";
    } catch (const pascal::RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("TRect"), std::string::npos) << e.what();
    }
}

// The script draws every cell itself: (1, 1) red, the headings green, the
// rest blue, and notes whether each Rect is where CellRect says and how
// wide it is (its Right lies just outside the cell).
TEST_F(RectMembers, GridCellsDrawnByTheScript)
{
    auto* grid = add<vcl::TDrawGrid>(QStringLiteral("Grid1"));
    grid->SetBounds(0, 0, 300, 200);
    run(u"var Misplaced, CellWidth: Integer;\n"
        u"procedure DrawCell(Sender: TObject; ACol, ARow: Integer; Rect: TRect; State: TGridDrawState);\n"
        u"var G: TDrawGrid;\nbegin\n"
        u"  G := TDrawGrid(Sender);\n"
        u"  if not EqualRect(Rect, G.CellRect(ACol, ARow)) then Inc(Misplaced);\n"
        u"  if (ACol = 1) and (ARow = 1) then CellWidth := Rect.Right - Rect.Left;\n"
        u"  if (ACol = 1) and (ARow = 1) then G.Canvas.Brush.Color := clRed\n"
        u"  else if gdFixed in State then G.Canvas.Brush.Color := clLime\n"
        u"  else G.Canvas.Brush.Color := clBlue;\n"
        u"  G.Canvas.FillRect(Rect);\n"
        u"end;\n"
        u"begin\n"
        u"  Grid1.ColCount := 3; Grid1.RowCount := 3;\n"
        u"  Grid1.DefaultDrawing := False;\n"
        u"  Grid1.OnDrawCell := @DrawCell;\n"
        u"end.");
    const QImage shot = grid->Table()->viewport()->grab().toImage();
    auto colorAt = [&](int col, int row) { return shot.pixelColor(grid->CellRect(col, row).center()); };
    EXPECT_EQ(colorAt(1, 1), QColor(Qt::red));
    EXPECT_EQ(colorAt(2, 2), QColor(Qt::blue));
    EXPECT_EQ(colorAt(0, 2), QColor(Qt::green));
    EXPECT_EQ(colorAt(2, 0), QColor(Qt::green));
    EXPECT_TRUE(holds(u"Misplaced = 0"));
    EXPECT_EQ(pascal::toInt(engine.evaluate(u"CellWidth")), grid->CellRect(1, 1).width());
    EXPECT_TRUE(eventErrors.empty()) << eventErrors.front();
}

} // namespace
