#pragma once
// The script's window functions over this application's own windows. A window
// handle is a number given to a widget the first time it is asked for and
// kept for its life (native window ids change when a window is re-parented).
// Windows of other programs are out of reach on a Linux desktop, so searches
// see only this application's top-level windows and unknown handles fail.
#include <QString>

class QWidget;

namespace scriptlib {

// The widget behind a handle, or none once it is gone.
QWidget* windowOfHandle(int handle);
// The widget's handle; 0 for none.
int handleOfWindow(QWidget* window);

// The top-level window whose class name (its "className" property when set,
// else its C++ class name) and title match without regard to case; an empty
// or "0" argument matches every window. 0 when none.
int FindWindow(const QString& className, const QString& windowName);
// Makes `child` a child of `newParent` (0: a top-level window again); the
// previous parent's handle, 0 when it had none or a handle is unknown.
int SetParent(int child, int newParent);
// Moves, sizes, orders, shows or hides the window as the SWP_ flags say;
// HWND_TOPMOST and HWND_NOTOPMOST set and clear staying on top.
bool SetWindowPos(int window, int insertAfter, int x, int y, int cx, int cy, int flags);
// GWL_EXSTYLE only: WS_EX_TOPMOST and WS_EX_TOOLWINDOW act on the window,
// the other bits are kept and read back. Other indexes answer 0.
int SetWindowLong(int window, int index, int value);
int GetWindowLong(int window, int index);
// Queues the message for the window: WM_CLOSE, WM_QUIT, WM_SHOWWINDOW,
// WM_ENABLE, WM_SETFOCUS, WM_KILLFOCUS, the key messages and the mouse
// messages (client coordinates in lParam, the wheel's in screen ones).
// 1 when queued, 0 for an unknown window or message.
int PostMessage(int window, int msg, int wParam, int lParam);

} // namespace scriptlib
