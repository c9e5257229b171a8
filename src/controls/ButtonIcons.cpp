/*
 * Paints the shared button pictures by code and maps picture names to positions. buttonIconIndex
 * finds a name's position in iconNames, and buttonIcon paints the picture at that position into a
 * transparent 16-by-16 pixmap through drawIcon, so the order of iconNames and the case numbers of
 * drawIcon must stay in step. Several pictures share helpers for a page outline, lines of text and
 * a cross. A helper leaves its pen (and drawPage its brush) set, and the picture's next strokes
 * keep them until they set their own.
 */
#include "controls/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace zentra::controls {

namespace {

// Entry i names the picture drawn by case i of drawIcon; listing more names than ButtonIconCount
// would not compile.
constexpr std::array<const char*, ButtonIconCount> iconNames = {
    "New", "Edit", "Delete", "OK", "Cancel", "Search", "Printer", "Report", "Save", "Exit", "Excel", "Database",
};

// The page has its top right corner cut off diagonally. The .5 coordinates put the 1-pixel outline
// on pixel centres so antialiasing keeps it sharp. The fill brush stays set for the caller.
void drawPage(QPainter& p, const QColor& fill)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
}

// Lines run from x 5 to 11, two pixels apart: top 5 and count 4, as in the Edit picture, give
// lines at y 5, 7, 9 and 11.
void drawLines(QPainter& p, int top, int count)
{
    p.setPen(QColor(120, 120, 120));
    for (int i = 0; i < count; ++i)
        p.drawLine(5, top + 2 * i, 11, top + 2 * i);
}

void drawCross(QPainter& p, const QColor& color)
{
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawIcon(QPainter& p, int index)
{
    switch (index) {
    case 0: // New: a blank page with a star of light
        drawPage(p, Qt::white);
        p.setPen(QPen(QColor(230, 170, 0), 1.5));
        p.drawLine(QPointF(12, 0.5), QPointF(12, 5.5));
        p.drawLine(QPointF(9.5, 3), QPointF(14.5, 3));
        break;
    case 1: // Edit: a page with a pencil
        drawPage(p, Qt::white);
        drawLines(p, 5, 4);
        p.setPen(QPen(QColor(200, 120, 20), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(6, 13), QPointF(14, 5));
        break;
    case 2: // Delete: a red cross
        drawCross(p, QColor(200, 30, 30));
        break;
    case 3: // OK: a green tick
        p.setPen(QPen(QColor(30, 150, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
        break;
    case 4: // Cancel: a red circle with a bar
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        break;
    case 5: // Search: a magnifying glass
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(190, 220, 250));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    case 6: // Printer: body, paper and tray
        p.setPen(QColor(70, 70, 70));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case 7: // Report: a page with a bar chart
        drawPage(p, Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 110, 200));
        p.drawRect(QRectF(5, 9, 2, 4));
        p.drawRect(QRectF(8, 6, 2, 7));
        p.drawRect(QRectF(11, 4, 1.5, 9));
        break;
    case 8: // Save: a floppy disc
        p.setPen(QColor(30, 50, 100));
        p.setBrush(QColor(60, 100, 180));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        break;
    case 9: // Exit: a door with an arrow
        p.setPen(QColor(90, 60, 30));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(1.5, 1.5, 7, 13));
        p.setPen(QPen(QColor(30, 150, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(7, 8), QPointF(14, 8));
        p.drawPolyline(QPolygonF({{11, 5}, {14, 8}, {11, 11}}));
        break;
    case 10: { // Excel: a green sheet with a grid
        p.setPen(QColor(20, 90, 40));
        p.setBrush(QColor(33, 115, 70));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QColor(220, 240, 225));
        // x takes 5, 9 and 13, and y the same, giving three lines each way across the 13-pixel
        // square.
        for (int x = 5; x < 14; x += 4)
            p.drawLine(x, 3, x, 13);
        for (int y = 5; y < 14; y += 4)
            p.drawLine(3, y, 13, y);
        break;
    }
    // The braces give body a scope of its own, since the default label may not be jumped to past
    // its initialisation.
    case 11: { // Database: a stacked cylinder
        p.setPen(QColor(60, 60, 90));
        p.setBrush(QColor(230, 190, 60));
        QPainterPath body;
        body.addRect(QRectF(2.5, 3.5, 11, 9));
        p.drawPath(body);
        p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
        // The pen-less rectangle paints over the body's bottom edge and the upper half of the
        // bottom ellipse, so only the side edges and the lower curve keep their outline; the top
        // ellipse then goes on last, whole.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3, 4, 10, 9));
        p.setPen(QColor(60, 60, 90));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        // Qt angles are in sixteenths of a degree: starting at 180 degrees and sweeping 180 draws
        // the lower half, the ring in the middle.
        p.drawArc(QRectF(2.5, 6, 11, 4), 180 * 16, 180 * 16);
        break;
    }
    default:
        break;
    }
}

} // namespace

int buttonIconIndex(const QString& name, int current)
{
    // -1 is a position that buttonIcon answers with a null pixmap.
    if (name == QLatin1String("none"))
        return -1;
    for (int i = 0; i < ButtonIconCount; ++i)
        if (name == QLatin1String(iconNames[i]))
            return i;
    return current;
}

QPixmap buttonIcon(int index)
{
    if (index < 0 || index >= ButtonIconCount)
        return {};
    QPixmap picture(ButtonIconSize, ButtonIconSize);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing;
    // antialiasing smooths the diagonal and round strokes.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIcon(painter, index);
    return picture;
}

} // namespace zentra::controls
