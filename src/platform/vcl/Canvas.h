#pragma once
// Drawing: TBrush and TPen say how areas are filled and lines drawn, TCanvas
// draws with them (and its Font) on an image, and TBitmap is an image with a
// canvas of its own that can be loaded and saved. Coordinates are pixels with
// the origin at the top left; rectangles exclude their right and bottom edge.
#include "platform/vcl/Component.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <functional>
#include <memory>

class QBrush;
class QPainter;
class QPen;

namespace vcl {

class TFont;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TBrush : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TBrush(QObject* parent = nullptr) : TPersistent(parent) {}
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle style) { m_style = style; }

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
};

class TPen : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TPen(QObject* parent = nullptr) : TPersistent(parent) {}
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = std::max(1, width); }
    TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle style) { m_style = style; }

private:
    TColor m_color = clBlack;
    int m_width = 1;
    TPenStyle m_style = psSolid;
};

// The Qt pen and brush that draw as these do.
QPen toQPen(const TPen& pen);
QBrush toQBrush(const TBrush& brush);

class TCanvas : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    // `target` gives the image drawn on (null: nothing to draw on);
    // `changed` is told after every drawing operation.
    explicit TCanvas(std::function<QImage*()> target, std::function<void()> changed = {}, QObject* parent = nullptr);
    ~TCanvas() override;

    TFont* Font() const { return m_font.get(); }
    TBrush* Brush() const { return m_brush.get(); }
    TPen* Pen() const { return m_pen.get(); }
    int PenPosX() const { return m_penPos.x(); }
    int PenPosY() const { return m_penPos.y(); }

    void MoveTo(int x, int y) { m_penPos = QPoint(x, y); }
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills with the brush only, no outline.
    void FillRect(int x1, int y1, int x2, int y2);
    // Text with its top left corner at (x, y), on the brush colour unless the brush is clear.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // clNone outside the image.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // A picture with its top left corner at (x, y), drawn over what is there.
    void DrawImage(int x, int y, const QImage& picture);
    // The text's top left corner at (x, y), drawn inside `clip` only (which is filled first unless the brush is clear).
    void TextRect(const QRect& clip, int x, int y, const QString& text);
    // The part `source` of another canvas's image, scaled into `dest`.
    void CopyRect(const QRect& dest, const TCanvas& from, const QRect& source);
    // A picture scaled into `dest`.
    void StretchDraw(const QRect& dest, const QImage& picture);
    // The area drawing reaches: the whole image.
    QRect ClipRect() const;

private:
    template <class Draw>
    void paint(Draw&& draw);
    void usePen(QPainter& p) const;
    void useBrush(QPainter& p) const;

    std::function<QImage*()> m_target;
    std::function<void()> m_changed;
    std::unique_ptr<TFont> m_font;
    std::unique_ptr<TBrush> m_brush;
    std::unique_ptr<TPen> m_pen;
    QPoint m_penPos;
};

class TBitmap : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TBitmap(QObject* parent = nullptr);
    ~TBitmap() override;

    int Width() const { return m_size.width(); }
    void SetWidth(int width) { resize(width, Height()); }
    int Height() const { return m_size.height(); }
    void SetHeight(int height) { resize(Width(), height); }
    void SetSize(int width, int height) { resize(width, height); }
    bool Empty() const { return m_image.isNull(); }
    TCanvas* Canvas() const { return m_canvas.get(); }
    const QImage& Image() const { return m_image; }

    // False (and the bitmap unchanged) when the file cannot be read as an image.
    bool LoadFromFile(const QString& fileName);
    // The same for an image file's bytes, its kind read from the content.
    bool LoadFromData(const QByteArray& data);
    // The format follows the file name's extension (BMP when it has none).
    bool SaveToFile(const QString& fileName) const;

private:
    void resize(int width, int height);
    bool take(const QImage& loaded);

    // Kept apart from the image, which stays empty while one side is 0.
    QSize m_size;
    QImage m_image;
    std::unique_ptr<TCanvas> m_canvas;
};

} // namespace vcl
