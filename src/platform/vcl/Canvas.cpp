#include "platform/vcl/Canvas.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/rtl/PathLookup.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Font.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace vcl {

namespace {

Qt::BrushStyle toQt(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

Qt::PenStyle toQt(TPenStyle style)
{
    switch (style) {
    case psSolid:
    case psInsideFrame: return Qt::SolidLine;
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// The rectangle from (x1, y1) up to but excluding (x2, y2), whichever corners are given.
QRect spanned(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

const ClassInfo& TBrush::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TBrush>("TBrush", &TPersistent::staticClassInfo())
                                       .color("Color", &TBrush::Color, &TBrush::SetColor)
                                       .enumeration("Style", "TBrushStyle", &TBrush::Style, &TBrush::SetStyle)
                                       .build();
    return info;
}

const ClassInfo& TPen::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TPen>("TPen", &TPersistent::staticClassInfo())
                                       .color("Color", &TPen::Color, &TPen::SetColor)
                                       .enumeration("Style", "TPenStyle", &TPen::Style, &TPen::SetStyle)
                                       .property("Width", &TPen::Width, &TPen::SetWidth)
                                       .build();
    return info;
}

const ClassInfo& TCanvas::staticClassInfo()
{
    using Args = QVariantList;
    auto i = [](const Args& a, int n) { return a.value(n).toInt(); };
    static const ClassInfo& info =
        ClassBuilder<TCanvas>("TCanvas", &TPersistent::staticClassInfo())
            .object("Brush", "TBrush", &TCanvas::Brush)
            .object("Font", "TFont", &TCanvas::Font)
            .object("Pen", "TPen", &TCanvas::Pen)
            .readOnly("PenPosX", &TCanvas::PenPosX)
            .readOnly("PenPosY", &TCanvas::PenPosY)
            .method("MoveTo", "procedure MoveTo(X, Y: Integer)",
                    [i](TCanvas& c, Args& a) { c.MoveTo(i(a, 0), i(a, 1)); return QVariant(); })
            .method("LineTo", "procedure LineTo(X, Y: Integer)",
                    [i](TCanvas& c, Args& a) { c.LineTo(i(a, 0), i(a, 1)); return QVariant(); })
            .method("Rectangle", "procedure Rectangle(X1, Y1, X2, Y2: Integer)",
                    [i](TCanvas& c, Args& a) { c.Rectangle(i(a, 0), i(a, 1), i(a, 2), i(a, 3)); return QVariant(); })
            .method("Ellipse", "procedure Ellipse(X1, Y1, X2, Y2: Integer)",
                    [i](TCanvas& c, Args& a) { c.Ellipse(i(a, 0), i(a, 1), i(a, 2), i(a, 3)); return QVariant(); })
            .method("FillRect", "procedure FillRect(X1, Y1, X2, Y2: Integer)",
                    [i](TCanvas& c, Args& a) { c.FillRect(i(a, 0), i(a, 1), i(a, 2), i(a, 3)); return QVariant(); })
            .method("TextOut", "procedure TextOut(X, Y: Integer; const Text: string)",
                    [i](TCanvas& c, Args& a) { c.TextOut(i(a, 0), i(a, 1), a.value(2).toString()); return QVariant(); })
            .method("TextWidth", "function TextWidth(const Text: string): Integer",
                    [](TCanvas& c, Args& a) { return QVariant(c.TextWidth(a.value(0).toString())); })
            .method("TextHeight", "function TextHeight(const Text: string): Integer",
                    [](TCanvas& c, Args& a) { return QVariant(c.TextHeight(a.value(0).toString())); })
            .method("GetPixel", "function GetPixel(X, Y: Integer): TColor",
                    [i](TCanvas& c, Args& a) { return QVariant(c.Pixel(i(a, 0), i(a, 1))); })
            .method("SetPixel", "procedure SetPixel(X, Y: Integer; Color: TColor)",
                    [i](TCanvas& c, Args& a) { c.SetPixel(i(a, 0), i(a, 1), i(a, 2)); return QVariant(); })
            .build();
    return info;
}

TCanvas::TCanvas(std::function<QImage*()> target, std::function<void()> changed, QObject* parent)
    : TPersistent(parent), m_target(std::move(target)), m_changed(std::move(changed)),
      m_font(std::make_unique<TFont>()), m_brush(std::make_unique<TBrush>()), m_pen(std::make_unique<TPen>())
{
}

TCanvas::~TCanvas() = default;

template <class Draw>
void TCanvas::paint(Draw&& draw)
{
    QImage* image = m_target ? m_target() : nullptr;
    if (!image || image->isNull())
        return;
    {
        QPainter p(image);
        draw(p);
    }
    if (m_changed)
        m_changed();
}

QPen toQPen(const TPen& pen)
{
    return QPen(toQColor(pen.Color()), pen.Width(), toQt(pen.Style()));
}

QBrush toQBrush(const TBrush& brush)
{
    return QBrush(toQColor(brush.Color()), toQt(brush.Style()));
}

void TCanvas::usePen(QPainter& p) const
{
    p.setPen(toQPen(*m_pen));
}

void TCanvas::useBrush(QPainter& p) const
{
    p.setBrush(toQBrush(*m_brush));
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = m_penPos;
    paint([&](QPainter& p) {
        usePen(p);
        p.drawLine(from, QPoint(x, y));
    });
    m_penPos = QPoint(x, y);
}

void TCanvas::DrawImage(int x, int y, const QImage& picture)
{
    if (!picture.isNull())
        paint([&](QPainter& p) { p.drawImage(QPoint(x, y), picture); });
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    paint([&](QPainter& p) {
        usePen(p);
        useBrush(p);
        p.drawRect(spanned(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    paint([&](QPainter& p) {
        usePen(p);
        useBrush(p);
        p.drawEllipse(spanned(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    });
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    paint([&](QPainter& p) {
        if (m_brush->Style() != bsClear)
            p.fillRect(spanned(x1, y1, x2, y2), QBrush(toQColor(m_brush->Color()), toQt(m_brush->Style())));
    });
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    paint([&](QPainter& p) {
        p.setFont(m_font->toQFont());
        const QFontMetrics metrics(p.font());
        const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
        if (m_brush->Style() != bsClear)
            p.fillRect(box, toQColor(m_brush->Color()));
        p.setPen(toQColor(m_font->Color()));
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    });
    m_penPos = QPoint(x + TextWidth(text), y);
}

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(m_font->toQFont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const
{
    return QFontMetrics(m_font->toQFont()).boundingRect(text.isEmpty() ? QStringLiteral("Ag") : text).height();
}

TColor TCanvas::Pixel(int x, int y) const
{
    const QImage* image = m_target ? m_target() : nullptr;
    if (!image || !image->valid(x, y))
        return clNone;
    return fromQColor(image->pixelColor(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    QImage* image = m_target ? m_target() : nullptr;
    if (!image || !image->valid(x, y))
        return;
    image->setPixelColor(x, y, toQColor(color));
    if (m_changed)
        m_changed();
}

void TCanvas::TextRect(const QRect& clip, int x, int y, const QString& text)
{
    paint([&](QPainter& p) {
        const QRect area = clip.normalized();
        if (m_brush->Style() != bsClear)
            p.fillRect(area, toQColor(m_brush->Color()));
        p.setClipRect(area);
        p.setFont(m_font->toQFont());
        p.setPen(toQColor(m_font->Color()));
        const QFontMetrics metrics(p.font());
        p.drawText(QPoint(x, y + metrics.ascent()), text);
    });
}

void TCanvas::CopyRect(const QRect& dest, const TCanvas& from, const QRect& source)
{
    const QImage* image = from.m_target ? from.m_target() : nullptr;
    if (!image || image->isNull())
        return;
    // a copy: the source may be this canvas
    const QImage part = image->copy(source.normalized());
    paint([&](QPainter& p) { p.drawImage(dest.normalized(), part); });
}

void TCanvas::StretchDraw(const QRect& dest, const QImage& picture)
{
    if (picture.isNull())
        return;
    paint([&](QPainter& p) { p.drawImage(dest.normalized(), picture); });
}

QRect TCanvas::ClipRect() const
{
    const QImage* image = m_target ? m_target() : nullptr;
    return image ? image->rect() : QRect();
}

const ClassInfo& TBitmap::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TBitmap>("TBitmap", &TPersistent::staticClassInfo())
            .object("Canvas", "TCanvas", &TBitmap::Canvas)
            .readOnly("Empty", &TBitmap::Empty)
            .property("Height", &TBitmap::Height, &TBitmap::SetHeight)
            .property("Width", &TBitmap::Width, &TBitmap::SetWidth)
            .method("SetSize", "procedure SetSize(AWidth, AHeight: Integer)",
                    [](TBitmap& b, QVariantList& a) {
                        b.SetSize(a.value(0).toInt(), a.value(1).toInt());
                        return QVariant();
                    })
            .method("LoadFromFile", "procedure LoadFromFile(const FileName: string)",
                    [](TBitmap& b, QVariantList& a) {
                        if (!b.LoadFromFile(a.value(0).toString()))
                            throw std::runtime_error("Cannot load the picture " + a.value(0).toString().toStdString());
                        return QVariant();
                    })
            .method("SaveToFile", "procedure SaveToFile(const FileName: string)",
                    [](TBitmap& b, QVariantList& a) {
                        if (!b.SaveToFile(a.value(0).toString()))
                            throw std::runtime_error("Cannot save the picture " + a.value(0).toString().toStdString());
                        return QVariant();
                    })
            .build();
    return info;
}

TBitmap::TBitmap(QObject* parent)
    : TPersistent(parent), m_canvas(std::make_unique<TCanvas>([this] { return &m_image; }))
{
}

TBitmap::~TBitmap() = default;

void TBitmap::resize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    m_size = QSize(width, height);
    QImage resized(width, height, QImage::Format_ARGB32);
    resized.fill(Qt::white);
    if (!m_image.isNull() && !resized.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, m_image);
    }
    m_image = resized;
}

bool TBitmap::LoadFromFile(const QString& fileName)
{
    return take(QImage(QString::fromStdString(rtl::findPathIgnoringCase(fileName.toStdU16String()))));
}

bool TBitmap::LoadFromData(const QByteArray& data)
{
    return take(QImage::fromData(data));
}

bool TBitmap::take(const QImage& loaded)
{
    if (loaded.isNull())
        return false;
    m_image = loaded.convertToFormat(QImage::Format_ARGB32);
    m_size = m_image.size();
    return true;
}

bool TBitmap::SaveToFile(const QString& fileName) const
{
    const bool hasSuffix = !QFileInfo(fileName).suffix().isEmpty();
    return m_image.save(QString::fromStdString(rtl::findPathIgnoringCase(fileName.toStdU16String())),
                        hasSuffix ? nullptr : "BMP");
}

} // namespace vcl
