#include "platform/vcl/Timer.h"

#include "platform/vcl/ClassBuilder.h"

#include <QTimer>

namespace vcl {

const ClassInfo& TTimer::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TTimer>("TTimer", &TComponent::staticClassInfo())
                                       .property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled)
                                       .property("Interval", &TTimer::Interval, &TTimer::SetInterval)
                                       .event("OnTimer", &TTimer::OnTimer)
                                       .creatable()
                                       .build();
    return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), m_timer(new QTimer(this))
{
    QObject::connect(m_timer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            OnTimer(this);
    });
    update();
}

void TTimer::SetEnabled(bool v)
{
    m_enabled = v;
    update();
}

// Setting the interval restarts the count, as the toolkit's timer does.
void TTimer::SetInterval(int ms)
{
    m_interval = std::max(0, ms);
    update();
}

void TTimer::update()
{
    m_timer->stop();
    if (m_enabled && m_interval > 0)
        m_timer->start(m_interval);
}

} // namespace vcl
