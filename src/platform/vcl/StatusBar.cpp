#include "platform/vcl/StatusBar.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Panels.h"

#include <QPainter>
#include <stdexcept>
#include <qdrawutil.h>

namespace vcl {

const ClassInfo& TStatusPanel::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TStatusPanel>("TStatusPanel", &TPersistent::staticClassInfo())
            .enumeration("Alignment", "TAlignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment)
            .property("Text", &TStatusPanel::Text, &TStatusPanel::SetText)
            .property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth)
            .build();
    return info;
}

TStatusPanel::TStatusPanel(TStatusBar* bar) : TPersistent(bar), m_bar(bar) {}

void TStatusPanel::SetText(const QString& text)
{
    m_text = text;
    m_bar->Invalidate();
}

void TStatusPanel::SetWidth(int w)
{
    m_width = std::max(0, w);
    m_bar->Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment a)
{
    m_alignment = a;
    m_bar->Invalidate();
}

const ClassInfo& TStatusPanels::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TStatusPanels>("TStatusPanels", &TPersistent::staticClassInfo())
            .readOnly("Count", &TStatusPanels::Count)
            .method("Add", "function Add: TStatusPanel",
                    [](TStatusPanels& p, QVariantList&) {
                        return QVariant::fromValue(static_cast<TPersistent*>(p.Add()));
                    })
            .method("Items", "function Items(Index: Integer): TStatusPanel",
                    [](TStatusPanels& p, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(p.Items(a.value(0).toInt())));
                    })
            .method("Delete", "procedure Delete(Index: Integer)",
                    [](TStatusPanels& p, QVariantList& a) { p.Delete(a.value(0).toInt()); return QVariant(); })
            .method("Clear", "procedure Clear", [](TStatusPanels& p, QVariantList&) { p.Clear(); return QVariant(); })
            .build();
    return info;
}

TStatusPanels::TStatusPanels(TStatusBar* bar) : TPersistent(bar), m_bar(bar) {}

TStatusPanel* TStatusPanels::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_panels[size_t(index)];
}

TStatusPanel* TStatusPanels::Add()
{
    auto* panel = new TStatusPanel(m_bar);
    m_panels.push_back(panel);
    m_bar->Invalidate();
    return panel;
}

void TStatusPanels::Delete(int index)
{
    TStatusPanel* panel = Items(index);
    m_panels.erase(m_panels.begin() + index);
    delete panel;
    m_bar->Invalidate();
}

void TStatusPanels::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

const ClassInfo& TStatusBar::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TStatusBar>("TStatusBar", &TWinControl::staticClassInfo())
            .object("Panels", "TStatusPanels", &TStatusBar::Panels)
            .property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel)
            .property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText)
            .creatable()
            .build();
    return info;
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner, new PaintedWidget), m_panels(new TStatusPanels(this))
{
    static_cast<PaintedWidget*>(Widget())->onPaint = [this](QPainter& p) { paint(p); };
    SetBounds(0, 0, 200, 19);
    SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool v)
{
    m_simplePanel = v;
    Invalidate();
}

void TStatusBar::SetSimpleText(const QString& text)
{
    m_simpleText = text;
    Invalidate();
}

// Each panel is a sunken box of its width; the last one takes the rest.
void TStatusBar::paint(QPainter& painter)
{
    const QPalette& pal = Widget()->palette();
    painter.setFont(Widget()->font());
    painter.setPen(pal.color(QPalette::WindowText));
    const int h = Height();
    if (m_simplePanel) {
        painter.drawText(QRect(4, 0, Width() - 8, h), Qt::AlignLeft | Qt::AlignVCenter, m_simpleText);
        return;
    }
    int x = 0;
    for (int i = 0; i < m_panels->Count(); ++i) {
        const TStatusPanel* panel = m_panels->Items(i);
        const bool last = i == m_panels->Count() - 1;
        const QRect r(x, 1, last ? std::max(0, Width() - x) : panel->Width(), h - 2);
        qDrawShadePanel(&painter, r, pal, true, 1);
        const Qt::Alignment a = panel->Alignment() == taRightJustify ? Qt::AlignRight
                                : panel->Alignment() == taCenter     ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft;
        painter.drawText(r.adjusted(3, 0, -3, 0), int(a | Qt::AlignVCenter), panel->Text());
        x += r.width() + 2;
    }
}

} // namespace vcl
