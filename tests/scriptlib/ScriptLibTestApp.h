#pragma once
// Test support: one QApplication per test process, and a catcher for the
// addresses handed to the desktop.
#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_scriptlib";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Takes the place of the desktop's handler for http and https addresses.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};
