#pragma once
// The script's ShowHint: a hint text pointing at a control.
#include <QString>

class QWidget;

namespace scriptlib {

// Shows `msg` as the toolkit's tool tip (the nearest form of a balloon hint)
// for `ctrl`. A control on a tab page brings that page to the front first, and
// a control that can take the focus receives it. With x and y both -1 the hint
// points at the control; otherwise it appears at the screen point x, y.
void ShowHint(QWidget* ctrl, const QString& msg, int x = -1, int y = -1);

} // namespace scriptlib
