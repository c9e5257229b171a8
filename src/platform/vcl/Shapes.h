#pragma once
// Graphic controls that only draw: TBevel (a lowered or raised box, frame or
// line), TShape (a rectangle, square, rounded box, ellipse or circle with a
// Brush and a Pen) and TPaintBox (a surface the program draws on from OnPaint
// through its Canvas).
#include "platform/vcl/Control.h"

#include <QImage>
#include <memory>

class QPainter;

namespace vcl {

class PaintedWidget;
class TBrush;
class TCanvas;
class TPen;

class TBevel : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle style);

private:
    void paint(QPainter& painter);

    TBevelShape m_shape = bsBox;
    TBevelStyle m_style = bsLowered;
};

class TShape : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;

    TShapeType Shape() const { return m_shape; }
    void SetShape(TShapeType shape);
    TBrush* Brush() const { return m_brush.get(); }
    void SetBrush(TBrush* brush);
    TPen* Pen() const { return m_pen.get(); }
    void SetPen(TPen* pen);

private:
    void paint(QPainter& painter);

    TShapeType m_shape = stRectangle;
    std::unique_ptr<TBrush> m_brush;
    std::unique_ptr<TPen> m_pen;
};

class TPaintBox : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPaintBox(TComponent* owner);
    ~TPaintBox() override;

    TCanvas* Canvas() const { return m_canvas.get(); }
    // Runs OnPaint on a fresh surface and shows what it drew, as a repaint does.
    void Paint();

    TNotifyEvent OnPaint;

private:
    QImage m_surface;
    std::unique_ptr<TCanvas> m_canvas;
};

} // namespace vcl
