#include "ScriptLibTestApp.h"

#include "script/lib/WindowFunctions.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace scriptlib;

namespace {

constexpr int HWND_TOPMOST = -1, HWND_NOTOPMOST = -2;
constexpr int SWP_NOSIZE = 1, SWP_NOMOVE = 2, SWP_NOZORDER = 4;
constexpr int GWL_EXSTYLE = -20, WS_EX_TOPMOST = 0x8, WS_EX_TOOLWINDOW = 0x80, WS_EX_APPWINDOW = 0x40000;
constexpr int WM_CLOSE = 0x10, WM_ENABLE = 0x0A, WM_KEYDOWN = 0x100, WM_LBUTTONDOWN = 0x201, WM_USER = 0x400;

class ClickCounter : public QWidget {
public:
    int presses = 0;
    QPoint last;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        last = e->position().toPoint();
    }
};

} // namespace

TEST(FindWindow, MatchesClassAndTitle)
{
    ensureApplication();
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Orders"));
    main.setProperty("className", QStringLiteral("TfrmOrders"));
    main.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Customers"));
    other.show();
    const int mainHandle = handleOfWindow(&main);
    ASSERT_NE(mainHandle, 0);
    EXPECT_EQ(windowOfHandle(mainHandle), &main);

    struct Case { QString cls; QString title; int handle; };
    for (const Case& c : {Case{QStringLiteral("0"), QStringLiteral("orders"), mainHandle},
                          Case{QStringLiteral("TfrmOrders"), QString(), mainHandle},
                          Case{QStringLiteral("TFRMORDERS"), QStringLiteral("Orders"), mainHandle},
                          Case{QStringLiteral("QWidget"), QStringLiteral("Customers"), handleOfWindow(&other)},
                          Case{QStringLiteral("TfrmOrders"), QStringLiteral("Customers"), 0},
                          Case{QStringLiteral("0"), QStringLiteral("Nobody"), 0}}) {
        EXPECT_EQ(FindWindow(c.cls, c.title), c.handle) << c.cls.toStdString() << "/" << c.title.toStdString();
    }
}

TEST(WindowPlacement, MovesSizesAndStaysOnTop)
{
    ensureApplication();
    QWidget w;
    w.show();
    const int h = handleOfWindow(&w);
    EXPECT_TRUE(SetWindowPos(h, HWND_TOPMOST, 10, 20, 300, 200, 0));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible()) << "changing the flags keeps the window shown";
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_EQ(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);

    EXPECT_TRUE(SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 50, 50, SWP_NOSIZE | SWP_NOMOVE));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.size(), QSize(300, 200));
    EXPECT_TRUE(SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(SetWindowPos(123456789, HWND_TOPMOST, 0, 0, 0, 0, 0));
}

TEST(WindowLong, ExtendedStyleActsAndReadsBack)
{
    ensureApplication();
    QWidget w;
    w.show();
    const int h = handleOfWindow(&w);
    const int before = GetWindowLong(h, GWL_EXSTYLE);
    EXPECT_EQ(SetWindowLong(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW), before);
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(GetWindowLong(h, GWL_EXSTYLE), WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
    SetWindowLong(h, GWL_EXSTYLE, WS_EX_APPWINDOW);
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_EQ(GetWindowLong(h, 0), 0);
    EXPECT_EQ(SetWindowLong(h, 0, 5), 0);
}

TEST(SetParent, EmbedsAndReleasesAWindow)
{
    ensureApplication();
    QWidget host, guest;
    host.show();
    guest.show();
    const int hostHandle = handleOfWindow(&host), guestHandle = handleOfWindow(&guest);
    EXPECT_EQ(SetParent(guestHandle, hostHandle), 0);
    EXPECT_EQ(guest.parentWidget(), &host);
    EXPECT_EQ(SetParent(guestHandle, 0), hostHandle);
    EXPECT_EQ(guest.parentWidget(), nullptr);
    EXPECT_TRUE(guest.isWindow());
    EXPECT_EQ(SetParent(guestHandle, 987654321), 0);
}

TEST(PostMessage, QueuesWhatTheWindowUnderstands)
{
    ensureApplication();
    auto window = std::make_unique<QWidget>();
    auto* clicks = new ClickCounter;
    clicks->setParent(window.get());
    clicks->resize(100, 100);
    window->show();
    const int h = handleOfWindow(clicks);

    EXPECT_EQ(PostMessage(h, WM_LBUTTONDOWN, 1, (40 << 16) | 30), 1);
    EXPECT_EQ(clicks->presses, 0) << "posted, not sent";
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks->presses, 1);
    EXPECT_EQ(clicks->last, QPoint(30, 40));

    EXPECT_EQ(PostMessage(h, WM_ENABLE, 0, 0), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(clicks->isEnabled());

    auto* edit = new QLineEdit(window.get());
    edit->setFocus();
    EXPECT_EQ(PostMessage(handleOfWindow(edit), WM_KEYDOWN, 'Q', 0), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("q"));

    EXPECT_EQ(PostMessage(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(PostMessage(0, WM_CLOSE, 0, 0), 0);
    const int top = handleOfWindow(window.get());
    EXPECT_EQ(PostMessage(top, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(window->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}
