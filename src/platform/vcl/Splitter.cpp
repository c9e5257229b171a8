#include "platform/vcl/Splitter.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/WinControl.h"

#include <QMouseEvent>

namespace vcl {

const ClassInfo& TSplitter::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TSplitter>("TSplitter", &TGraphicControl::staticClassInfo())
                                       .property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled)
                                       .property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize)
                                       .event("OnMoved", &TSplitter::OnMoved)
                                       .creatable()
                                       .build();
    return info;
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner, new QWidget)
{
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    applyCursor();
}

void TSplitter::applyCursor()
{
    if (Cursor() != crDefault || !Widget()) {
        TGraphicControl::applyCursor();
        return;
    }
    const bool vertical = Align() == alTop || Align() == alBottom;
    Widget()->setCursor(vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
}

TControl* TSplitter::ResizedControl() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        const QRect r = c->BoundsRect();
        switch (Align()) {
        case alLeft:
            if (r.x() + r.width() == Left())
                return c;
            break;
        case alRight:
            if (r.x() == Left() + Width())
                return c;
            break;
        case alTop:
            if (r.y() + r.height() == Top())
                return c;
            break;
        case alBottom:
            if (r.y() == Top() + Height())
                return c;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

void TSplitter::MoveBy(int delta)
{
    TControl* c = ResizedControl();
    if (!c || delta == 0)
        return;
    switch (Align()) {
    case alLeft: c->SetWidth(std::max(m_minSize, c->Width() + delta)); break;
    case alRight: c->SetWidth(std::max(m_minSize, c->Width() - delta)); break;
    case alTop: c->SetHeight(std::max(m_minSize, c->Height() + delta)); break;
    case alBottom: c->SetHeight(std::max(m_minSize, c->Height() - delta)); break;
    default: break;
    }
}

bool TSplitter::filterEvent(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == Widget()
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint now = e->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
            m_pressPos = now;
            m_dragging = true;
        } else if (type == QEvent::MouseMove && m_dragging) {
            const bool vertical = Align() == alTop || Align() == alBottom;
            MoveBy(vertical ? now.y() - m_pressPos.y() : now.x() - m_pressPos.x());
            m_pressPos = now;
        } else if (type == QEvent::MouseButtonRelease && m_dragging && e->button() == Qt::LeftButton) {
            m_dragging = false;
            if (OnMoved)
                OnMoved(this);
        }
    }
    return TGraphicControl::filterEvent(watched, event);
}

} // namespace vcl
