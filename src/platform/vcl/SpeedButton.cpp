#include "platform/vcl/SpeedButton.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/WinControl.h"

#include <QToolButton>

namespace vcl {

const ClassInfo& TSpeedButton::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TSpeedButton>("TSpeedButton", &TGraphicControl::staticClassInfo())
            .property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
            .property("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption)
            .property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown)
            .property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat)
            .object("Glyph", "TBitmap", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph)
            .property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
            .enumeration("Layout", "TButtonLayout", &TSpeedButton::Layout, &TSpeedButton::SetLayout)
            .property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
            .method("Click", "procedure Click", [](TSpeedButton& b, QVariantList&) { b.Click(); return QVariant(); })
            .creatable()
            .build();
    return info;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner, new QToolButton), m_glyph(new TPicture(this))
{
    Button()->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Button()->setCheckable(false);
    m_glyph->OnChange = [this] { applyIcon(); };
    QObject::connect(Button(), &QToolButton::clicked, this, [this] { Click(); });
    SetBounds(0, 0, 23, 22);
}

QToolButton* TSpeedButton::Button() const
{
    return static_cast<QToolButton*>(Widget());
}

void TSpeedButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    if (Button())
        Button()->setText(displayCaption(caption));
}

// Only a grouped button stays down; pressing one lets its group's others up.
void TSpeedButton::SetDown(bool v)
{
    if (m_groupIndex == 0)
        v = false;
    if (v == m_down)
        return;
    m_down = v;
    if (m_down && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = qobject_cast<TSpeedButton*>(Parent()->Controls(i));
                other && other != this && other->m_groupIndex == m_groupIndex && other->m_down) {
                other->m_down = false;
                other->applyDown();
            }
    applyDown();
}

void TSpeedButton::SetGroupIndex(int v)
{
    m_groupIndex = std::max(0, v);
    if (m_groupIndex == 0)
        SetDown(false);
}

void TSpeedButton::SetFlat(bool v)
{
    m_flat = v;
    if (Button())
        Button()->setAutoRaise(v);
}

void TSpeedButton::SetGlyph(TPicture* glyph)
{
    m_glyph->Assign(glyph);
}

void TSpeedButton::SetNumGlyphs(int n)
{
    m_numGlyphs = std::clamp(n, 1, 4);
    applyIcon();
}

void TSpeedButton::SetLayout(TButtonLayout layout)
{
    m_layout = layout;
    if (!Button())
        return;
    const bool vertical = layout == blGlyphTop || layout == blGlyphBottom;
    Button()->setToolButtonStyle(vertical ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    Button()->setLayoutDirection(layout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TSpeedButton::Click()
{
    if (!Enabled())
        return;
    if (m_groupIndex > 0)
        SetDown(!(m_down && m_allowAllUp));
    TGraphicControl::Click();
}

void TSpeedButton::applyIcon()
{
    if (!Button())
        return;
    if (m_glyph->Empty()) {
        Button()->setIcon(QIcon());
        return;
    }
    const QImage first = firstGlyph(*m_glyph, m_numGlyphs);
    Button()->setIcon(QIcon(QPixmap::fromImage(first)));
    Button()->setIconSize(first.size());
}

void TSpeedButton::applyDown()
{
    if (!Button())
        return;
    Button()->setCheckable(m_down);
    Button()->setChecked(m_down);
}

} // namespace vcl
