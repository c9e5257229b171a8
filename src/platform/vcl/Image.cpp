#include "platform/vcl/Image.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Panels.h"

#include <QPainter>

namespace vcl {

const ClassInfo& TImage::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TImage>("TImage", &TGraphicControl::staticClassInfo())
                                       .property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize)
                                       .property("Center", &TImage::Center, &TImage::SetCenter)
                                       .object("Picture", "TPicture", &TImage::Picture, &TImage::SetPicture)
                                       .property("Proportional", &TImage::Proportional, &TImage::SetProportional)
                                       .property("Stretch", &TImage::Stretch, &TImage::SetStretch)
                                       .property("Transparent", &TImage::Transparent, &TImage::SetTransparent)
                                       .method("Clear", "procedure Clear",
                                               [](TImage& i, QVariantList&) {
                                                   i.Picture()->Clear();
                                                   return QVariant();
                                               })
                                       .creatable()
                                       .build();
    return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner, new PaintedWidget), m_picture(new TPicture(this))
{
    static_cast<PaintedWidget*>(Widget())->onPaint = [this](QPainter& p) {
        if (!m_picture->Empty())
            p.drawImage(DestRect(), m_picture->Image());
    };
    m_picture->OnChange = [this] { changed(); };
    SetBounds(0, 0, 105, 105);
}

void TImage::SetPicture(TPicture* picture)
{
    m_picture->Assign(picture);
}

QRect TImage::DestRect() const
{
    const int pw = m_picture->Width(), ph = m_picture->Height();
    const int cw = Width(), ch = Height();
    if (pw <= 0 || ph <= 0)
        return {};
    int w = pw, h = ph;
    if (m_stretch || (m_proportional && (pw > cw || ph > ch))) {
        if (m_proportional) {
            const double scale = std::min(double(cw) / pw, double(ch) / ph);
            w = int(pw * scale);
            h = int(ph * scale);
        } else {
            w = cw;
            h = ch;
        }
    }
    const int x = m_center ? (cw - w) / 2 : 0;
    const int y = m_center ? (ch - h) / 2 : 0;
    return QRect(x, y, w, h);
}

void TImage::changed()
{
    if (m_autoSize && !m_picture->Empty())
        SetBounds(Left(), Top(), m_picture->Width(), m_picture->Height());
    Invalidate();
}

void TImage::SetStretch(bool v)
{
    m_stretch = v;
    Invalidate();
}

void TImage::SetProportional(bool v)
{
    m_proportional = v;
    Invalidate();
}

void TImage::SetCenter(bool v)
{
    m_center = v;
    Invalidate();
}

void TImage::SetAutoSize(bool v)
{
    m_autoSize = v;
    changed();
}

void TImage::SetTransparent(bool v)
{
    m_transparent = v;
    Invalidate();
}

} // namespace vcl
