#include "platform/vcl/Shapes.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Panels.h"

#include <QPainter>

namespace vcl {

namespace {

PaintedWidget* surfaceOf(const TControl& control)
{
    return static_cast<PaintedWidget*>(control.Widget());
}

} // namespace

const ClassInfo& TBevel::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TBevel>("TBevel", &TGraphicControl::staticClassInfo())
                                       .enumeration("Shape", "TBevelShape", &TBevel::Shape, &TBevel::SetShape)
                                       .enumeration("Style", "TBevelStyle", &TBevel::Style, &TBevel::SetStyle)
                                       .creatable()
                                       .build();
    return info;
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner, new PaintedWidget)
{
    surfaceOf(*this)->onPaint = [this](QPainter& p) { paint(p); };
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape)
{
    m_shape = shape;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle style)
{
    m_style = style;
    Invalidate();
}

// A lowered edge is dark on top and left, light on bottom and right; a raised one the other way round.
void TBevel::paint(QPainter& p)
{
    const QColor dark = toQColor(clBtnShadow);
    const QColor light = toQColor(clBtnHighlight);
    const QColor topLeft = m_style == bsLowered ? dark : light;
    const QColor bottomRight = m_style == bsLowered ? light : dark;
    const int w = Width() - 1, h = Height() - 1;
    auto line = [&p](const QColor& c, int x1, int y1, int x2, int y2) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    switch (m_shape) {
    case bsBox:
        line(topLeft, 0, 0, w, 0);
        line(topLeft, 0, 0, 0, h);
        line(bottomRight, w, 0, w, h);
        line(bottomRight, 0, h, w, h);
        break;
    case bsFrame:
        p.setBrush(Qt::NoBrush);
        p.setPen(topLeft);
        p.drawRect(0, 0, w - 1, h - 1);
        p.setPen(bottomRight);
        p.drawRect(1, 1, w - 1, h - 1);
        break;
    case bsTopLine:
        line(topLeft, 0, 0, w, 0);
        line(bottomRight, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(topLeft, 0, h - 1, w, h - 1);
        line(bottomRight, 0, h, w, h);
        break;
    case bsLeftLine:
        line(topLeft, 0, 0, 0, h);
        line(bottomRight, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(topLeft, w - 1, 0, w - 1, h);
        line(bottomRight, w, 0, w, h);
        break;
    case bsSpacer: break;
    }
}

const ClassInfo& TShape::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TShape>("TShape", &TGraphicControl::staticClassInfo())
                                       .object("Brush", "TBrush", &TShape::Brush, &TShape::SetBrush)
                                       .object("Pen", "TPen", &TShape::Pen, &TShape::SetPen)
                                       .enumeration("Shape", "TShapeType", &TShape::Shape, &TShape::SetShape)
                                       .creatable()
                                       .build();
    return info;
}

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner, new PaintedWidget), m_brush(std::make_unique<TBrush>()), m_pen(std::make_unique<TPen>())
{
    surfaceOf(*this)->onPaint = [this](QPainter& p) { paint(p); };
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType shape)
{
    m_shape = shape;
    Invalidate();
}

void TShape::SetBrush(TBrush* brush)
{
    if (brush) {
        m_brush->SetColor(brush->Color());
        m_brush->SetStyle(brush->Style());
    }
    Invalidate();
}

void TShape::SetPen(TPen* pen)
{
    if (pen) {
        m_pen->SetColor(pen->Color());
        m_pen->SetStyle(pen->Style());
        m_pen->SetWidth(pen->Width());
    }
    Invalidate();
}

// Squares and circles take the shorter side and stay centred; the pen is drawn inside the bounds.
void TShape::paint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, m_shape >= stRoundRect);
    p.setPen(toQPen(*m_pen));
    p.setBrush(toQBrush(*m_brush));
    const int inset = m_pen->Width() / 2;
    QRect r = QRect(0, 0, Width(), Height()).adjusted(inset, inset, -inset - 1, -inset - 1);
    if (m_shape == stSquare || m_shape == stRoundSquare || m_shape == stCircle) {
        const int side = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    }
    switch (m_shape) {
    case stRectangle:
    case stSquare: p.drawRect(r); break;
    case stRoundRect:
    case stRoundSquare: {
        const int radius = std::min(r.width(), r.height()) / 4;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    case stEllipse:
    case stCircle: p.drawEllipse(r); break;
    }
}

const ClassInfo& TPaintBox::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TPaintBox>("TPaintBox", &TGraphicControl::staticClassInfo())
                                       .object("Canvas", "TCanvas", &TPaintBox::Canvas)
                                       .event("OnPaint", &TPaintBox::OnPaint)
                                       .creatable()
                                       .build();
    return info;
}

TPaintBox::TPaintBox(TComponent* owner)
    : TGraphicControl(owner, new PaintedWidget),
      m_canvas(std::make_unique<TCanvas>([this] { return m_surface.isNull() ? nullptr : &m_surface; }))
{
    surfaceOf(*this)->onPaint = [this](QPainter& p) {
        Paint();
        p.drawImage(0, 0, m_surface);
    };
    SetBounds(0, 0, 105, 105);
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Paint()
{
    const QSize size(std::max(1, Width()), std::max(1, Height()));
    if (m_surface.size() != size)
        m_surface = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    if (OnPaint)
        OnPaint(this);
}

} // namespace vcl
