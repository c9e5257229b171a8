#pragma once
// A press on another tab of a tab control's or page control's bar asks the
// control's OnChanging first; a refusal keeps the chosen tab, so the press
// is eaten.
#include "platform/vcl/Types.h"

#include <QMouseEvent>
#include <QTabBar>

namespace vcl {

// True when `event` on `bar` is such a press and OnChanging refused it.
inline bool tabChangeRefused(TComponent* sender, QTabBar* bar, QObject* watched, QEvent* event,
                             const TTabChangingEvent& onChanging)
{
    if (watched != bar || event->type() != QEvent::MouseButtonPress || !onChanging)
        return false;
    const int index = bar->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (index < 0 || index == bar->currentIndex())
        return false;
    bool allow = true;
    onChanging(sender, allow);
    return !allow;
}

} // namespace vcl
