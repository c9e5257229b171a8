#include "platform/vcl/BalloonHint.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Control.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace vcl {

namespace {

// Keeps a rectangle on the screen that holds a point.
QPoint keepOnScreen(QPoint topLeft, QSize size, QPoint anchor)
{
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    return topLeft;
}

} // namespace

const ClassInfo& TBalloonHint::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TBalloonHint>("TBalloonHint", &TComponent::staticClassInfo())
            .property("Description", &TBalloonHint::Description, &TBalloonHint::SetDescription)
            .property("HideAfter", &TBalloonHint::HideAfter, &TBalloonHint::SetHideAfter)
            .property("Title", &TBalloonHint::Title, &TBalloonHint::SetTitle)
            .method("HideHint", "procedure HideHint",
                    [](TBalloonHint& h, QVariantList&) { h.HideHint(); return QVariant(); })
            .method("ShowHint", "procedure ShowHint(Control: TControl)",
                    [](TBalloonHint& h, QVariantList& a) {
                        h.ShowHint(dynamic_cast<TControl*>(a.value(0).value<TPersistent*>()));
                        return QVariant();
                    })
            .creatable()
            .build();
    return info;
}

TBalloonHint::TBalloonHint(TComponent* owner) : TComponent(owner), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] { HideHint(); });
}

TBalloonHint::~TBalloonHint()
{
    delete m_window;
}

void TBalloonHint::build()
{
    if (m_window)
        return;
    m_window = new QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_window->setFrameShape(QFrame::Box);
    m_window->setBackgroundRole(QPalette::ToolTipBase);
    m_window->setForegroundRole(QPalette::ToolTipText);
    m_window->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(8, 6, 8, 6);
    m_titleLabel = new QLabel(m_window);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_textLabel = new QLabel(m_window);
    m_textLabel->setWordWrap(true);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_textLabel);
    m_window->installEventFilter(this);
}

void TBalloonHint::ShowHint(TControl* control)
{
    if (!control || !control->Widget())
        return;
    QWidget* w = control->Widget();
    ShowHint(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

void TBalloonHint::ShowHint(const QRect& screenRect)
{
    build();
    m_titleLabel->setText(m_title);
    m_titleLabel->setVisible(!m_title.isEmpty());
    m_textLabel->setText(m_description);
    m_window->adjustSize();
    const QPoint anchor(screenRect.center().x(), screenRect.bottom());
    const QPoint topLeft = keepOnScreen(QPoint(anchor.x() - 16, anchor.y() + 2), m_window->size(), anchor);
    m_window->move(topLeft);
    m_window->show();
    m_shownAt = QRect(topLeft, m_window->size());
    m_timer->start(m_hideAfter > 0 ? m_hideAfter : 5000);
}

void TBalloonHint::ShowHint(const QPoint& screenPoint)
{
    ShowHint(QRect(screenPoint, QSize(1, 1)));
}

void TBalloonHint::HideHint()
{
    m_timer->stop();
    if (m_window)
        m_window->hide();
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::MouseButtonPress)
        HideHint();
    return false;
}

bool TBalloonHint::Showing() const
{
    return m_window && m_window->isVisible();
}

} // namespace vcl
