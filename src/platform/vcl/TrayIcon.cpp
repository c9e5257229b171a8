#include "platform/vcl/TrayIcon.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Graphics.h"

#include <QApplication>
#include <QSystemTrayIcon>

namespace vcl {

const ClassInfo& TTrayIcon::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTrayIcon>("TTrayIcon", &TComponent::staticClassInfo())
            .property("BalloonHint", &TTrayIcon::BalloonHint, &TTrayIcon::SetBalloonHint)
            .property("BalloonTimeout", &TTrayIcon::BalloonTimeout, &TTrayIcon::SetBalloonTimeout)
            .property("BalloonTitle", &TTrayIcon::BalloonTitle, &TTrayIcon::SetBalloonTitle)
            .property("Hint", &TTrayIcon::Hint, &TTrayIcon::SetHint)
            .object("Icon", "TIcon", &TTrayIcon::Icon, &TTrayIcon::SetIcon)
            .property("Visible", &TTrayIcon::Visible, &TTrayIcon::SetVisible)
            .method("ShowBalloonHint", "procedure ShowBalloonHint",
                    [](TTrayIcon& t, QVariantList&) { t.ShowBalloonHint(); return QVariant(); })
            .event("OnClick", &TTrayIcon::OnClick)
            .event("OnDblClick", &TTrayIcon::OnDblClick)
            .event("OnMouseUp", &TTrayIcon::OnMouseUp)
            .creatable()
            .build();
    return info;
}

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner), m_icon(new TPicture(this))
{
    m_icon->OnChange = [this] { apply(); };
    if (!hasNoScreen() && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(this);
        QObject::connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            switch (r) {
            case QSystemTrayIcon::Trigger: MouseAction(mbLeft, false); break;
            case QSystemTrayIcon::DoubleClick: MouseAction(mbLeft, true); break;
            case QSystemTrayIcon::MiddleClick: MouseAction(mbMiddle, false); break;
            case QSystemTrayIcon::Context: MouseAction(mbRight, false); break;
            default: break;
            }
        });
    }
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetVisible(bool v)
{
    m_visible = v;
    apply();
}

void TTrayIcon::SetHint(const QString& hint)
{
    m_hint = hint;
    apply();
}

void TTrayIcon::SetIcon(TPicture* icon)
{
    m_icon->Assign(icon);
}

// Without an icon of its own the tray shows the application's.
void TTrayIcon::apply()
{
    if (!m_tray)
        return;
    QIcon icon = m_icon->Icon();
    if (icon.isNull())
        icon = QApplication::windowIcon();
    m_tray->setIcon(icon);
    m_tray->setToolTip(m_hint);
    m_tray->setVisible(m_visible);
}

void TTrayIcon::ShowBalloonHint()
{
    if (m_tray && m_visible)
        m_tray->showMessage(m_balloonTitle, m_balloonHint, QSystemTrayIcon::Information, m_balloonTimeout);
}

bool TTrayIcon::Shown() const
{
    return m_tray && m_tray->isVisible();
}

void TTrayIcon::MouseAction(TMouseButton button, bool doubleClick)
{
    if (doubleClick) {
        if (OnDblClick)
            OnDblClick(this);
    } else if (button == mbLeft && OnClick) {
        OnClick(this);
    }
    if (OnMouseUp)
        OnMouseUp(this, button, 0, 0, 0);
}

} // namespace vcl
