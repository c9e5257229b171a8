#include "script/lib/WindowFunctions.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace scriptlib {

namespace {

constexpr int HWND_TOP = 0;
constexpr int HWND_BOTTOM = 1;
constexpr int HWND_TOPMOST = -1;
constexpr int HWND_NOTOPMOST = -2;
constexpr int SWP_NOSIZE = 0x1;
constexpr int SWP_NOMOVE = 0x2;
constexpr int SWP_NOZORDER = 0x4;
constexpr int SWP_NOACTIVATE = 0x10;
constexpr int SWP_SHOWWINDOW = 0x40;
constexpr int SWP_HIDEWINDOW = 0x80;
constexpr int GWL_EXSTYLE = -20;
constexpr int WS_EX_TOPMOST = 0x8;
constexpr int WS_EX_TOOLWINDOW = 0x80;
constexpr const char* kExStyleProperty = "zentraExStyle";
constexpr const char* kHandleProperty = "zentraHandle";
// Above every HWND_ constant, so no handle is mistaken for one.
constexpr int kFirstHandle = 0x10000;

// Handles outlive native window ids, which change when a window is re-parented.
QHash<int, QPointer<QWidget>>& handles()
{
    static QHash<int, QPointer<QWidget>> table;
    return table;
}

enum Message {
    WM_SETFOCUS = 0x07, WM_KILLFOCUS = 0x08, WM_ENABLE = 0x0A, WM_CLOSE = 0x10, WM_QUIT = 0x12,
    WM_SHOWWINDOW = 0x18, WM_KEYDOWN = 0x100, WM_KEYUP = 0x101, WM_MOUSEMOVE = 0x200,
    WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202, WM_LBUTTONDBLCLK = 0x203, WM_RBUTTONDOWN = 0x204,
    WM_RBUTTONUP = 0x205, WM_RBUTTONDBLCLK = 0x206, WM_MBUTTONDOWN = 0x207, WM_MBUTTONUP = 0x208,
    WM_MBUTTONDBLCLK = 0x209, WM_MOUSEWHEEL = 0x20A
};

bool matches(const QString& wanted, const QString& actual)
{
    return wanted.isEmpty() || wanted == QLatin1String("0") || wanted.compare(actual, Qt::CaseInsensitive) == 0;
}

QString classNameOf(const QWidget* w)
{
    const QVariant own = w->property("className");
    return own.isValid() ? own.toString() : QString::fromLatin1(w->metaObject()->className());
}

// Changing window flags hides a window; it is shown again when it was visible.
void setFlag(QWidget* w, Qt::WindowType flag, bool on)
{
    if (w->windowFlags().testFlag(flag) == on)
        return;
    const bool visible = w->isVisible();
    w->setWindowFlag(flag, on);
    if (visible)
        w->show();
}

int exStyleOf(const QWidget* w)
{
    int style = w->property(kExStyleProperty).toInt() & ~(WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        style |= WS_EX_TOPMOST;
    if ((w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool)
        style |= WS_EX_TOOLWINDOW;
    return style;
}

// Virtual-key codes of the keys scripts send, as the toolkit's keys.
int qtKey(int vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk;
    if (vk >= 0x70 && vk <= 0x7B)
        return Qt::Key_F1 + (vk - 0x70);
    switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    default: return 0;
    }
}

QEvent* mouseEvent(QWidget* w, int msg, int wParam, int lParam)
{
    const QPointF local(qint16(lParam & 0xffff), qint16((lParam >> 16) & 0xffff));
    QEvent::Type type = QEvent::MouseButtonPress;
    Qt::MouseButton button = Qt::NoButton;
    switch (msg) {
    case WM_MOUSEMOVE: type = QEvent::MouseMove; break;
    case WM_LBUTTONDOWN: button = Qt::LeftButton; break;
    case WM_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case WM_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case WM_RBUTTONDOWN: button = Qt::RightButton; break;
    case WM_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case WM_RBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
    case WM_MBUTTONDOWN: button = Qt::MiddleButton; break;
    case WM_MBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::MiddleButton; break;
    case WM_MBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::MiddleButton; break;
    case WM_MOUSEWHEEL: {
        const QPointF global = local;
        const int delta = qint16((wParam >> 16) & 0xffff);
        return new QWheelEvent(w->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
    }
    default: return nullptr;
    }
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    return new QMouseEvent(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
}

} // namespace

QWidget* windowOfHandle(int handle)
{
    const auto it = handles().find(handle);
    if (it == handles().end())
        return nullptr;
    if (!it.value()) {
        handles().erase(it);
        return nullptr;
    }
    return it.value();
}

int handleOfWindow(QWidget* window)
{
    if (!window)
        return 0;
    const QVariant known = window->property(kHandleProperty);
    if (known.isValid())
        return known.toInt();
    static int next = kFirstHandle;
    const int handle = next++;
    window->setProperty(kHandleProperty, handle);
    handles().insert(handle, window);
    return handle;
}

int FindWindow(const QString& className, const QString& windowName)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (matches(className, classNameOf(w)) && matches(windowName, w->windowTitle()))
            return handleOfWindow(w);
    return 0;
}

int SetParent(int child, int newParent)
{
    QWidget* w = windowOfHandle(child);
    QWidget* parent = newParent ? windowOfHandle(newParent) : nullptr;
    if (!w || (newParent && !parent) || w == parent)
        return 0;
    const int previous = handleOfWindow(w->parentWidget());
    const bool visible = w->isVisible();
    if (parent)
        w->setParent(parent, Qt::Widget);
    else
        w->setParent(nullptr, Qt::Window);
    if (visible)
        w->show();
    return previous;
}

bool SetWindowPos(int window, int insertAfter, int x, int y, int cx, int cy, int flags)
{
    QWidget* w = windowOfHandle(window);
    if (!w)
        return false;
    if (!(flags & SWP_NOZORDER)) {
        switch (insertAfter) {
        case HWND_TOPMOST: setFlag(w, Qt::WindowStaysOnTopHint, true); break;
        case HWND_NOTOPMOST: setFlag(w, Qt::WindowStaysOnTopHint, false); break;
        case HWND_TOP: w->raise(); break;
        case HWND_BOTTOM: w->lower(); break;
        default: break;
        }
    }
    if (!(flags & SWP_NOMOVE))
        w->move(x, y);
    if (!(flags & SWP_NOSIZE))
        w->resize(cx, cy);
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    if (!(flags & SWP_NOACTIVATE) && w->isVisible())
        w->activateWindow();
    return true;
}

int GetWindowLong(int window, int index)
{
    QWidget* w = windowOfHandle(window);
    return w && index == GWL_EXSTYLE ? exStyleOf(w) : 0;
}

int SetWindowLong(int window, int index, int value)
{
    QWidget* w = windowOfHandle(window);
    if (!w || index != GWL_EXSTYLE)
        return 0;
    const int previous = exStyleOf(w);
    w->setProperty(kExStyleProperty, value);
    setFlag(w, Qt::WindowStaysOnTopHint, value & WS_EX_TOPMOST);
    if (bool(value & WS_EX_TOOLWINDOW) != bool(previous & WS_EX_TOOLWINDOW)) {
        const bool visible = w->isVisible();
        w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | ((value & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window));
        if (visible)
            w->show();
    }
    return previous;
}

int PostMessage(int window, int msg, int wParam, int lParam)
{
    QWidget* w = windowOfHandle(window);
    if (!w)
        return 0;
    QPointer<QWidget> target(w);
    auto later = [&](auto action) {
        QMetaObject::invokeMethod(w, [target, action] {
            if (target)
                action(target.data());
        }, Qt::QueuedConnection);
        return 1;
    };
    switch (msg) {
    case WM_CLOSE: return later([](QWidget* t) { t->close(); });
    case WM_QUIT: QMetaObject::invokeMethod(qApp, [wParam] { QCoreApplication::exit(wParam); }, Qt::QueuedConnection); return 1;
    case WM_SHOWWINDOW: return later([wParam](QWidget* t) { t->setVisible(wParam != 0); });
    case WM_ENABLE: return later([wParam](QWidget* t) { t->setEnabled(wParam != 0); });
    case WM_SETFOCUS: return later([](QWidget* t) { t->setFocus(); });
    case WM_KILLFOCUS: return later([](QWidget* t) { t->clearFocus(); });
    case WM_KEYDOWN:
    case WM_KEYUP: {
        const int key = qtKey(wParam);
        if (!key)
            return 0;
        QWidget* receiver = w->focusWidget() ? w->focusWidget() : w;
        const QString text = key < 0x80 && msg == WM_KEYDOWN ? QString(QChar(key)).toLower() : QString();
        QCoreApplication::postEvent(receiver, new QKeyEvent(msg == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease,
                                                           key, Qt::NoModifier, text));
        return 1;
    }
    default:
        if (QEvent* event = mouseEvent(w, msg, wParam, lParam)) {
            QCoreApplication::postEvent(w, event);
            return 1;
        }
        return 0;
    }
}

} // namespace scriptlib
