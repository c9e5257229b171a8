#include "platform/vcl/Panels.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Label.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace vcl {

void PaintedWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (onPaint) {
        QPainter painter(this);
        onPaint(painter);
    }
}

const ClassInfo& TPanel::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TPanel>("TPanel", &customClassInfo(u"TCustomPanel"))
            .enumeration("Alignment", "TAlignment", &TPanel::Alignment, &TPanel::SetAlignment)
            .enumeration("BevelInner", "TBevelCut", &TPanel::BevelInner, &TPanel::SetBevelInner)
            .enumeration("BevelKind", "TBevelKind", &TPanel::BevelKind, &TPanel::SetBevelKind)
            .enumeration("BevelOuter", "TBevelCut", &TPanel::BevelOuter, &TPanel::SetBevelOuter)
            .property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
            .enumeration("BorderStyle", "TBorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle)
            .property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth)
            .property("Caption", &TPanel::Caption, &TPanel::SetCaption)
            .property("ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground)
            .property("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption)
            .enumeration("VerticalAlignment", "TVerticalAlignment", &TPanel::VerticalAlignment,
                         &TPanel::SetVerticalAlignment)
            .creatable()
            .build();
    return info;
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new PaintedWidget)
{
    static_cast<PaintedWidget*>(Widget())->onPaint = [this](QPainter& p) { paint(p); };
    applyColor();
    SetBounds(0, 0, 185, 41);
}

QRect TPanel::ClientRect() const
{
    int inset = m_borderWidth + (m_borderStyle == bsSingle ? 1 : 0);
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    return TWinControl::ClientRect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::paint(QPainter& painter)
{
    QRect r = TWinControl::ClientRect();
    const QPalette& pal = Widget()->palette();
    if (m_borderStyle == bsSingle) {
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        if (cut != bvSpace)
            qDrawShadePanel(&painter, r, pal, cut == bvLowered, m_bevelWidth);
        r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    };
    bevel(m_bevelOuter);
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    bevel(m_bevelInner);
    if (!m_showCaption || m_caption.isEmpty())
        return;
    const Qt::Alignment h = m_alignment == taLeftJustify    ? Qt::AlignLeft
                            : m_alignment == taRightJustify ? Qt::AlignRight
                                                            : Qt::AlignHCenter;
    const Qt::Alignment v = m_verticalAlignment == taAlignTop      ? Qt::AlignTop
                            : m_verticalAlignment == taAlignBottom ? Qt::AlignBottom
                                                                   : Qt::AlignVCenter;
    painter.setPen(pal.color(QPalette::WindowText));
    painter.setFont(Widget()->font());
    painter.drawText(r, int(h | v), displayCaption(m_caption));
}

void TPanel::changed()
{
    Realign();
    Invalidate();
}

void TPanel::SetCaption(const QString& caption)
{
    m_caption = caption;
    Invalidate();
}

void TPanel::SetShowCaption(bool v)
{
    m_showCaption = v;
    Invalidate();
}

void TPanel::SetAlignment(TAlignment a)
{
    m_alignment = a;
    Invalidate();
}

void TPanel::SetVerticalAlignment(TVerticalAlignment a)
{
    m_verticalAlignment = a;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b)
{
    m_bevelInner = b;
    changed();
}

void TPanel::SetBevelOuter(TBevelCut b)
{
    m_bevelOuter = b;
    changed();
}

void TPanel::SetBevelWidth(int w)
{
    m_bevelWidth = std::max(1, w);
    changed();
}

void TPanel::SetBorderWidth(int w)
{
    m_borderWidth = std::max(0, w);
    changed();
}

void TPanel::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style == bsSingle ? bsSingle : bsNone;
    changed();
}

void TPanel::SetParentBackground(bool v)
{
    m_parentBackground = v;
    applyColor();
}

const ClassInfo& TGroupBox::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TGroupBox>("TGroupBox", &customClassInfo(u"TCustomGroupBox"))
                                       .property("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
                                       .creatable()
                                       .build();
    return info;
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner, new QGroupBox)
{
    SetBounds(0, 0, 185, 105);
}

QGroupBox* TGroupBox::GroupBox() const
{
    return static_cast<QGroupBox*>(Widget());
}

QString TGroupBox::Caption() const
{
    return GroupBox() ? GroupBox()->title() : QString();
}

void TGroupBox::SetCaption(const QString& caption)
{
    if (!GroupBox())
        return;
    GroupBox()->setTitle(caption);
    Realign();
}

// Children are placed inside the frame, below the title.
QRect TGroupBox::ClientRect() const
{
    QGroupBox* box = GroupBox();
    if (!box)
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.rect = QRect(QPoint(0, 0), box->size());
    const QRect contents = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    return contents.isValid() ? contents : QRect(QPoint(0, 0), box->size());
}

const ClassInfo& TScrollBox::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TScrollBox>("TScrollBox", &TWinControl::staticClassInfo())
            .property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll)
            .enumeration("BorderStyle", "TBorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle)
            .creatable()
            .build();
    return info;
}

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner, new QScrollArea), m_content(new QWidget)
{
    ScrollArea()->setWidget(m_content);
    ScrollArea()->setWidgetResizable(false);
    watch(m_content);
    watch(ScrollArea()->viewport());
    SetBounds(0, 0, 185, 41);
}

QScrollArea* TScrollBox::ScrollArea() const
{
    return static_cast<QScrollArea*>(Widget());
}

QWidget* TScrollBox::ClientWidget() const
{
    return m_content;
}

// Aligned children fill the visible area; the content grows past it to
// hold every child, and the scroll bars show the rest.
QRect TScrollBox::ClientRect() const
{
    return QRect(QPoint(0, 0), ScrollArea() ? ScrollArea()->viewport()->size() : QSize());
}

void TScrollBox::SetAutoScroll(bool v)
{
    m_autoScroll = v;
    if (!ScrollArea())
        return;
    const auto policy = v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    ScrollArea()->setHorizontalScrollBarPolicy(policy);
    ScrollArea()->setVerticalScrollBarPolicy(policy);
}

void TScrollBox::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style == bsNone ? bsNone : bsSingle;
    if (ScrollArea())
        ScrollArea()->setFrameShape(m_borderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TScrollBox::childChanged(TControl* child)
{
    TWinControl::childChanged(child);
    updateScrollRange();
}

bool TScrollBox::filterEvent(QObject* watched, QEvent* event)
{
    if (ScrollArea() && watched == ScrollArea()->viewport() && event->type() == QEvent::Resize) {
        realignIfResized();
        updateScrollRange();
    }
    return TWinControl::filterEvent(watched, event);
}

void TScrollBox::updateScrollRange()
{
    QRect extent = ClientRect();
    for (int i = 0; i < ControlCount(); ++i)
        if (TControl* c = Controls(i); c->Visible())
            extent = extent.united(c->BoundsRect());
    m_content->resize(extent.size());
}

} // namespace vcl
