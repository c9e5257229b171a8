#include "platform/vcl/CoolBar.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Panels.h"

#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>
#include <stdexcept>

namespace vcl {

namespace {

// Room for the grip and the caption before a band's control.
constexpr int kGrip = 8;

int captionWidth(const QWidget* widget, const QString& text)
{
    return text.isEmpty() ? 0 : widget->fontMetrics().horizontalAdvance(text) + 6;
}

} // namespace

const ClassInfo& TCoolBand::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TCoolBand>("TCoolBand", &TPersistent::staticClassInfo())
            .property("Break", &TCoolBand::Break, &TCoolBand::SetBreak)
            .object("Control", "TWinControl", &TCoolBand::Control, &TCoolBand::SetControl)
            .property("FixedSize", &TCoolBand::FixedSize, &TCoolBand::SetFixedSize)
            .readOnly("Index", &TCoolBand::Index)
            .property("MinHeight", &TCoolBand::MinHeight, &TCoolBand::SetMinHeight)
            .property("MinWidth", &TCoolBand::MinWidth, &TCoolBand::SetMinWidth)
            .property("Text", &TCoolBand::Text, &TCoolBand::SetText)
            .property("Visible", &TCoolBand::Visible, &TCoolBand::SetVisible)
            .property("Width", &TCoolBand::Width, &TCoolBand::SetWidth)
            .build();
    return info;
}

TCoolBand::TCoolBand(TCoolBar* bar) : TPersistent(bar), m_bar(bar) {}

int TCoolBand::Index() const
{
    const auto& all = m_bar->Bands()->m_bands;
    return int(std::find(all.begin(), all.end(), this) - all.begin());
}

void TCoolBand::SetControl(TControl* control)
{
    if (control == m_control)
        return;
    if (control)
        if (TCoolBand* other = m_bar->Bands()->FindBand(control))
            other->m_control = nullptr;
    m_control = control;
    if (control && control->Parent() != m_bar)
        control->SetParent(m_bar);
    m_bar->arrange();
}

void TCoolBand::SetText(const QString& text)
{
    m_text = text;
    m_bar->arrange();
}

void TCoolBand::SetWidth(int width)
{
    m_width = std::max(m_minWidth, width);
    m_bar->arrange();
}

void TCoolBand::SetMinHeight(int height)
{
    m_minHeight = std::max(0, height);
    m_bar->arrange();
}

void TCoolBand::SetMinWidth(int width)
{
    m_minWidth = std::max(0, width);
    m_width = std::max(m_width, m_minWidth);
    m_bar->arrange();
}

void TCoolBand::SetBreak(bool v)
{
    m_break = v;
    m_bar->arrange();
}

void TCoolBand::SetVisible(bool v)
{
    m_visible = v;
    if (m_control)
        m_control->SetVisible(v);
    m_bar->arrange();
}

const ClassInfo& TCoolBands::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TCoolBands>("TCoolBands", &TPersistent::staticClassInfo())
            .readOnly("Count", &TCoolBands::Count)
            .method("Add", "function Add: TCoolBand",
                    [](TCoolBands& b, QVariantList&) { return QVariant::fromValue(static_cast<TPersistent*>(b.Add())); })
            .method("Items", "function Items(Index: Integer): TCoolBand",
                    [](TCoolBands& b, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(b.Items(a.value(0).toInt())));
                    })
            .method("FindBand", "function FindBand(AControl: TControl): TCoolBand",
                    [](TCoolBands& b, QVariantList& a) {
                        auto* control = dynamic_cast<TControl*>(a.value(0).value<TPersistent*>());
                        return QVariant::fromValue(static_cast<TPersistent*>(b.FindBand(control)));
                    })
            .method("Delete", "procedure Delete(Index: Integer)",
                    [](TCoolBands& b, QVariantList& a) { b.Delete(a.value(0).toInt()); return QVariant(); })
            .method("Clear", "procedure Clear", [](TCoolBands& b, QVariantList&) { b.Clear(); return QVariant(); })
            .build();
    return info;
}

TCoolBands::TCoolBands(TCoolBar* bar) : TPersistent(bar), m_bar(bar) {}

TCoolBand* TCoolBands::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return m_bands[size_t(index)];
}

TCoolBand* TCoolBands::Add()
{
    auto* band = new TCoolBand(m_bar);
    m_bands.push_back(band);
    m_bar->arrange();
    return band;
}

// The band's control stays in the bar, as when a band is removed by a user.
void TCoolBands::Delete(int index)
{
    TCoolBand* band = Items(index);
    m_bands.erase(m_bands.begin() + index);
    delete band;
    m_bar->arrange();
}

void TCoolBands::Clear()
{
    while (Count() > 0)
        Delete(Count() - 1);
}

TCoolBand* TCoolBands::FindBand(const TControl* control) const
{
    for (TCoolBand* band : m_bands)
        if (control && band->Control() == control)
            return band;
    return nullptr;
}

const ClassInfo& TCoolBar::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TCoolBar>("TCoolBar", &TWinControl::staticClassInfo())
                                       .property("AutoSize", &TCoolBar::AutoSize, &TCoolBar::SetAutoSize)
                                       .object("Bands", "TCoolBands", &TCoolBar::Bands)
                                       .creatable()
                                       .build();
    return info;
}

TCoolBar::TCoolBar(TComponent* owner) : TWinControl(owner, new PaintedWidget), m_bands(new TCoolBands(this))
{
    static_cast<PaintedWidget*>(Widget())->onPaint = [this](QPainter& p) { paint(p); };
    SetBounds(0, 0, 150, 75);
    SetAlign(alTop);
}

void TCoolBar::SetAutoSize(bool v)
{
    m_autoSize = v;
    arrange();
}

void TCoolBar::arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;
    const int barWidth = Width();
    int x = 0, y = 0, rowHeight = 0;
    std::vector<TCoolBand*> row;
    // The last band of a row reaches the bar's right edge.
    auto closeRow = [&] {
        if (!row.empty()) {
            QRect& last = row.back()->m_rect;
            last.setRight(std::max(last.left() + row.back()->m_minWidth, barWidth) - 1);
        }
        for (TCoolBand* band : row) {
            band->m_rect.setHeight(rowHeight);
            if (TControl* c = band->Control()) {
                const int left = band->m_rect.left() + kGrip + captionWidth(Widget(), band->Text());
                c->SetBounds(left, band->m_rect.top() + 1, std::max(0, band->m_rect.right() - left - 1),
                             std::max(0, rowHeight - 2));
            }
        }
        y += rowHeight;
        x = 0;
        rowHeight = 0;
        row.clear();
    };
    for (int i = 0; i < m_bands->Count(); ++i) {
        TCoolBand* band = m_bands->Items(i);
        if (!band->Visible())
            continue;
        if (band->Break() && !row.empty())
            closeRow();
        band->m_rect = QRect(x, y, band->Width(), 0);
        rowHeight = std::max({rowHeight, band->MinHeight(), band->Control() ? band->Control()->Height() + 2 : 0});
        x += band->Width();
        row.push_back(band);
    }
    closeRow();
    m_arranging = false;
    if (m_autoSize && Height() != y)
        SetHeight(y);
    Invalidate();
}

void TCoolBar::boundsChanged()
{
    TWinControl::boundsChanged();
    arrange();
}

void TCoolBar::childChanged(TControl* child)
{
    TWinControl::childChanged(child);
    if (!m_arranging && m_bands->FindBand(child))
        arrange();
}

// Each band is a raised strip with a grip and its caption.
void TCoolBar::paint(QPainter& painter)
{
    const QPalette& pal = Widget()->palette();
    painter.setFont(Widget()->font());
    painter.setPen(pal.color(QPalette::WindowText));
    for (int i = 0; i < m_bands->Count(); ++i) {
        const TCoolBand* band = m_bands->Items(i);
        if (!band->Visible())
            continue;
        const QRect r = band->BandRect();
        qDrawShadePanel(&painter, r, pal, false, 1);
        qDrawShadeLine(&painter, r.left() + 3, r.top() + 3, r.left() + 3, r.bottom() - 3, pal, false);
        if (!band->Text().isEmpty())
            painter.drawText(QRect(r.left() + kGrip, r.top(), captionWidth(Widget(), band->Text()), r.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, band->Text());
    }
}

} // namespace vcl
