#pragma once
// Driving the map page in tests as a user would: waiting for the page, and
// dragging with the mouse on the web view's input widget.
#include "platform/map/MapView.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <functional>

// Runs the event loop until `done` holds or the time is up.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 15000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(25);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

// Presses the left button at `from`, moves in steps to `to` and releases it
// there: the mouse events a user's drag gives the page.
inline void dragOnPage(map::MapView& view, QPoint from, QPoint to)
{
    QWidget* input = view.webView()->focusProxy();
    const auto send = [input](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, input->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(input, &event);
        QTest::qWait(20);
    };
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}
