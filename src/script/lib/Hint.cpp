/*
 * Shows a script hint as a tool tip on a control, first bringing forward the tab page that holds
 * it and giving it the focus when it can take it.
 */
#include "script/lib/Hint.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QWidget>

namespace scriptlib {

namespace {

// A tab page's parent is the tab widget's page stack.
void bringTabPageForward(QWidget* ctrl)
{
    QWidget* page = ctrl->parentWidget();
    // Only the control's direct parent is checked, so a control nested deeper inside a page is not
    // found, and any null link stops the walk.
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs)
        tabs->setCurrentWidget(page);
}

} // namespace

void ShowHint(QWidget* ctrl, const QString& msg, int x, int y)
{
    if (!ctrl)
        return;
    bringTabPageForward(ctrl);
    if (ctrl->focusPolicy() != Qt::NoFocus && ctrl->isEnabled() && ctrl->isVisible())
        ctrl->setFocus(Qt::OtherFocusReason);
    if (x == -1 && y == -1)
        QToolTip::showText(ctrl->mapToGlobal(QPoint(ctrl->width() / 2, ctrl->height())), msg, ctrl, ctrl->rect());
    else
        QToolTip::showText(QPoint(x, y), msg, ctrl);
}

} // namespace scriptlib
