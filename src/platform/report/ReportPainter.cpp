/*
 * Turns prepared report items into QPainter drawing. drawPage wraps a page in its own painter
 * state and hands each item to drawItem in list order. drawItem fills the item's background, sends
 * it to the helper for its object's kind, and draws its frame last. qrModules builds the QR matrix
 * that drawQr paints. renderPage makes a white image at a chosen resolution and scales the
 * painter, so all drawing stays in report pixels.
 */
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <qrencode.h>

namespace report {

namespace {

// Builds the pen for the frame's colour, width and dash style. Flat caps keep each frame line
// inside its own length instead of reaching half a pen width past the corner; any style the switch
// does not name is drawn solid.
QPen framePen(const Frame& frame)
{
    QPen pen(frame.color, frame.width);
    pen.setCapStyle(Qt::FlatCap);
    switch (frame.style) {
    case Frame::Style::Dash: pen.setStyle(Qt::DashLine); break;
    case Frame::Style::Dot: pen.setStyle(Qt::DotLine); break;
    case Frame::Style::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case Frame::Style::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return pen;
}

// Draws each side the frame asks for as its own line, so any mix of sides works. Shapes and lines
// do not reach this: they use the frame pen as their outline.
void drawFrame(QPainter& p, const QRectF& r, const Frame& frame)
{
    if (!frame.any())
        return;
    p.setPen(framePen(frame));
    if (frame.top) p.drawLine(r.topLeft(), r.topRight());
    if (frame.bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.right) p.drawLine(r.topRight(), r.bottomRight());
}

// Draws a text object one line at a time from textLines, the same split that decides the item's
// height, so the drawn lines agree with how tall the item was made. Rotated text is drawn in a
// local system whose origin is the item's top-left corner, and `size` is the box as the text sees
// it.
void drawMemo(QPainter& p, const PreparedItem& item)
{
    const ReportObject& o = *item.object;
    const FontStyle& style = item.font();
    const QStringList lines = textLines(o, item.text, style);
    const double lh = lineHeight(style);
    const bool turned = o.rotation != 0;
    QSizeF size = item.rect.size();
    const double textTall = lines.size() * lh;
    if (turned) {
        p.save();
        p.translate(item.rect.topLeft());
    }
    // At 90 degrees the origin moves to the bottom-left corner and the text runs upward; at 270 it
    // moves to the top-right corner and runs downward. Either way width and height swap, so a 100
    // by 20 box gives the text a 20 by 100 box.
    if (o.rotation == 90 || o.rotation == 270) {
        if (o.rotation == 90) {
            p.translate(0, size.height());
            p.rotate(-90);
        } else {
            p.translate(size.width(), 0);
            p.rotate(90);
        }
        // Any other angle turns the text about the box centre and leaves the size as it is, so
        // lines may reach past the box.
        size.transpose();
    } else if (o.rotation != 0) {
        // The painter state is saved once, either for the rotation or for the clip, and the single
        // restore at the end undoes whichever was set up.
        p.translate(size.width() / 2, size.height() / 2);
        p.rotate(-o.rotation);
        p.translate(-size.width() / 2, -size.height() / 2);
    }
    // Only text taller than its box is clipped: every clip costs a PDF its own path.
    const bool clip = textTall > size.height() + 0.5;
    if (clip) {
        if (!turned)
            p.save();
        p.setClipRect(turned ? QRectF(QPointF(0, 0), size) : item.rect, Qt::IntersectClip);
    }
    // Rotated text already has its origin at the box corner; unrotated text uses the item's page
    // position.
    const QPointF origin = turned ? QPointF(0, 0) : item.rect.topLeft();
    const StyleFont& font = styleFont(style);
    // Setting the font or pen it already has would make the painter and the PDF
    // engine work their state out again for every text.
    if (!(p.font() == font.font))
        p.setFont(font.font);
    if (const QPen pen(style.color); p.pen() != pen)
        p.setPen(pen);
    // The width the lines share after the gap on both sides. Centred text ignores the vertical
    // gap, while top and bottom alignment keep it.
    const double inner = size.width() - 2 * o.gapX;
    double y = o.gapY;
    if (o.vAlign == VAlign::Center)
        y = (size.height() - textTall) / 2;
    else if (o.vAlign == VAlign::Bottom)
        y = size.height() - textTall - o.gapY;
    Qt::Alignment align = Qt::AlignLeft;
    if (o.hAlign == HAlign::Right) align = Qt::AlignRight;
    else if (o.hAlign == HAlign::Center) align = Qt::AlignHCenter;
    // Lines are placed by their baseline: drawing at a point skips the
    // painter's own layout of a text box, which costs long reports most.
    const double baseline = (lh - font.ascent - font.descent) / 2 + font.ascent;
    for (const QString& line : lines) {
        // The baseline puts ascent plus descent in the middle of the line height: a line height of
        // 16 with ascent 11 and descent 3 gives (16 - 14) / 2 + 11 = 12 below the line's top.
        double x = origin.x() + o.gapX;
        if (align != Qt::AlignLeft) {
            const double free = inner - font.width(line);
            x += align == Qt::AlignRight ? free : free / 2;
        }
        p.drawText(QPointF(x, origin.y() + y + baseline), line);
        y += lh;
    }
    if (turned || clip)
        p.restore();
}

// Item data from a dataset field takes the place of the picture stored in the design. Bytes that
// do not load as an image draw nothing.
void drawPicture(QPainter& p, const PreparedItem& item)
{
    const QByteArray& bytes = item.data.isEmpty() ? item.object->picture : item.data;
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes))
        return;
    const ReportObject& o = *item.object;
    QRectF target = item.rect;
    // Without stretching, the image keeps its own pixel size from the item's top-left corner. With
    // stretching and aspect ratio, it is scaled to the largest size that fits the item. With
    // stretching alone, it fills the whole item.
    if (!o.stretchPicture) {
        target.setSize(image.size());
    } else if (o.keepAspectRatio) {
        QSizeF fitted = QSizeF(image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        target.setSize(fitted);
    }
    if (o.center)
        target.moveCenter(item.rect.center());
    p.drawImage(target, image);
}

// The frame pen outlines the shape, and a valid fill colour fills it. Round rectangles use an
// eighth of the width as both corner radii. The two diagonals are bare lines that take no fill.
void drawShape(QPainter& p, const PreparedItem& item)
{
    const ReportObject& o = *item.object;
    const QRectF r = item.rect;
    p.setPen(framePen(o.frame));
    p.setBrush(o.fill.isValid() ? QBrush(o.fill) : Qt::NoBrush);
    switch (o.shape) {
    case ShapeKind::Rectangle: p.drawRect(r); break;
    case ShapeKind::RoundRectangle: p.drawRoundedRect(r, r.width() / 8, r.width() / 8); break;
    case ShapeKind::Ellipse: p.drawEllipse(r); break;
    case ShapeKind::Triangle:
        p.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()}));
        break;
    case ShapeKind::Diamond:
        p.drawPolygon(QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                 QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())}));
        break;
    case ShapeKind::Diagonal1: p.drawLine(r.bottomLeft(), r.topRight()); break;
    case ShapeKind::Diagonal2: p.drawLine(r.topLeft(), r.bottomRight()); break;
    }
    // The brush is reset so items drawn later do not inherit this shape's fill.
    p.setBrush(Qt::NoBrush);
}

// Draws the QR matrix from the item's top-left corner. Each module is a square of qrPixelSize
// report pixels, or 2 when that is not positive. The code keeps its own size whatever the item's
// size is.
void drawQr(QPainter& p, const PreparedItem& item)
{
    const ReportObject& o = *item.object;
    if (item.text.isEmpty())
        return;
    const auto modules = qrModules(item.text, o.qrEncoding, o.qrMargin);
    if (modules.empty())
        return;
    const double size = o.qrPixelSize > 0 ? o.qrPixelSize : 2.0;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white square covers the whole matrix, quiet zone included, so the code stays readable on
    // a coloured fill. For 25 modules at 2 pixels it is 50 by 50.
    const double side = double(modules.size()) * size;
    p.drawRect(QRectF(item.rect.topLeft(), QSizeF(side, side)));
    p.setBrush(Qt::black);
    for (size_t row = 0; row < modules.size(); ++row)
        for (size_t col = 0; col < modules[row].size(); ++col)
            if (modules[row][col])
                p.drawRect(QRectF(item.rect.left() + col * size, item.rect.top() + row * size, size, size));
    p.restore();
}

} // namespace

// Encodes the text with the lowest error-correction level and version 0, which lets the library
// pick the smallest symbol that holds the data, then copies the symbol into a square matrix with
// the quiet zone on every side. A 21-module code with margin 2 gives a 25 by 25 matrix.
std::vector<std::vector<bool>> qrModules(const QString& text, const QString& encoding, int margin)
{
    // A margin outside 0..100 is not used: the usual quiet zone of 4 modules applies.
    const int quiet = margin >= 0 && margin <= 100 ? margin : 4;
    QByteArray data;
    // Numeric and alphanumeric names choose those modes; every other encoding name, "qrAuto"
    // included, uses 8-bit bytes. The byte form of the text is chosen separately: Latin-1, UTF-8
    // with a byte-order mark, or plain UTF-8.
    QRencodeMode mode = QR_MODE_8;
    if (encoding == QLatin1String("qrNumeric")) mode = QR_MODE_NUM;
    else if (encoding == QLatin1String("qrAlphanumeric")) mode = QR_MODE_AN;
    if (encoding == QLatin1String("qrISO88591"))
        data = text.toLatin1();
    else if (encoding == QLatin1String("qrUTF8BOM"))
        data = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    else
        data = text.toUtf8();
    QRcode* code = nullptr;
    // Byte data goes through encodeData, which takes a length; the restricted modes go through
    // encodeString, which reads the bytes as a C string and matches case.
    if (mode == QR_MODE_8 || encoding == QLatin1String("qrAuto"))
        code = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_L);
    else
        code = QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_L, mode, 1);
    // Text that does not fit the numeric or alphanumeric mode, such as letters in a numeric code,
    // is encoded again as 8-bit data.
    if (!code && mode != QR_MODE_8)
        code = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_L);
    if (!code)
        return {};
    const int n = code->width;
    // Only the lowest bit of each library byte marks a dark module; the other bits carry other
    // information about the module.
    std::vector<std::vector<bool>> modules(size_t(n + 2 * quiet), std::vector<bool>(size_t(n + 2 * quiet), false));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            modules[size_t(y + quiet)][size_t(x + quiet)] = code->data[y * n + x] & 1;
    QRcode_free(code);
    return modules;
}

// Shapes and lines skip the background fill because drawShape uses the fill as its own brush and
// lines have no area. The frame goes on top of the content.
void drawItem(QPainter& p, const PreparedItem& item)
{
    const ReportObject& o = *item.object;
    const QColor fill = item.fill();
    if (fill.isValid() && o.kind != ObjectKind::Shape && o.kind != ObjectKind::Line)
        p.fillRect(item.rect, fill);
    switch (o.kind) {
    case ObjectKind::Memo:
    case ObjectKind::SysMemo:
    case ObjectKind::Barcode: // no barcode library: the code's text is shown
        drawMemo(p, item);
        break;
    case ObjectKind::CheckBox: {
        const QString t = item.text.trimmed().toLower();
        // A check box shows a cross inset 3 pixels when its trimmed text, in any case, is "true",
        // "1" or "-1"; any other text leaves it empty apart from its fill and frame.
        if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1")) {
            p.setPen(QPen(Qt::black, 1.5));
            const QRectF r = item.rect.adjusted(3, 3, -3, -3);
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.bottomLeft(), r.topRight());
        }
        break;
    }
    case ObjectKind::Picture: drawPicture(p, item); break;
    // Shapes and lines return before the frame step because their frame pen is already their
    // outline.
    case ObjectKind::Shape: drawShape(p, item); return;
    case ObjectKind::QrCode: drawQr(p, item); break;
    case ObjectKind::Line: {
        p.setPen(framePen(o.frame));
        const QRectF r = item.rect;
        p.drawLine(r.topLeft(), o.diagonal ? r.bottomRight() : QPointF(r.left() + r.width(), r.top() + r.height()));
        return;
    }
    case ObjectKind::Subreport: break;
    }
    drawFrame(p, item.rect, o.frame);
}

// The state is saved and restored so the antialiasing hints set here do not stay on the caller's
// painter.
void drawPage(QPainter& painter, const PreparedPage& page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PreparedItem& item : page.items)
        drawItem(painter, item);
    painter.restore();
}

// Report pixels are 96 a inch, so 300 dots per inch scales by 3.125, and a 794 by 1123 page
// becomes a 2481 by 3509 image.
QImage renderPage(const PreparedPage& page, double dotsPerInch)
{
    const double scale = dotsPerInch / 96.0;
    QImage image(QSize(qRound(page.size.width() * scale), qRound(page.size.height() * scale)), QImage::Format_RGB32);
    // Stores the resolution in the image as dots per metre, 300 / 0.0254 rounding to 11811, so
    // saved files record the intended size.
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    drawPage(painter, page);
    painter.end();
    return image;
}

} // namespace report
