#pragma once
// TTimer: runs OnTimer every Interval milliseconds while Enabled. It runs
// the same in headless runs, so timers of a project drive it there too.
#include "platform/vcl/Component.h"

class QTimer;

namespace vcl {

class TTimer : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTimer(TComponent* owner = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    int Interval() const { return m_interval; }
    void SetInterval(int ms);

    TNotifyEvent OnTimer;

private:
    void update();

    QTimer* m_timer;
    bool m_enabled = true;
    int m_interval = 1000;
};

} // namespace vcl
