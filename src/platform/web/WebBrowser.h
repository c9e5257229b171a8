#pragma once
// A web browser scripts drive: it navigates, reports its progress, and reads
// and fills the loaded document. Document calls wait for the page's answer.
#include <QObject>
#include <QString>

#include <functional>

class QWebEnginePage;
class QWebEngineView;

namespace web {

// Ready states as scripts know them.
enum ReadyState { Uninitialized = 0, Loading = 1, Interactive = 3, Complete = 4 };

class WebBrowser : public QObject {
    Q_OBJECT
public:
    explicit WebBrowser(QObject* parent = nullptr);
    ~WebBrowser() override;

    // A local file name opens that file; anything else is read as an address.
    void navigate(const QString& target);
    void refresh();
    void stop();
    void goBack();
    void goForward();
    // Waits until the current load has finished or timeoutMs has passed; true when complete.
    bool waitLoaded(int timeoutMs = 30000);

    QString locationName() const;
    QString locationUrl() const;
    int readyState() const { return state_; }

    QString htmlBody();
    QString elementAttribute(const QString& id, const QString& attribute);
    QString allInnerText(const QString& tagName);
    bool clickElement(const QString& tagName, const QString& innerText);
    bool fillById(const QString& id, const QString& value);
    bool fillByName(const QString& name, const QString& value);

    QWebEngineView* view() const { return view_; }

    std::function<void()> onDownloadBegin;
    std::function<void(const QString&)> onStatusTextChange;
    std::function<void(int progress, int progressMax)> onProgressChange;

private:
    // Runs JavaScript in the page and waits for its result.
    QVariant evaluate(const QString& script);
    bool fill(const QString& finder, const QString& value);

    QWebEngineView* view_;
    int state_ = Uninitialized;
};

// Runs JavaScript in a page and waits for its value, at most timeoutMs
// (an invalid value when the page did not answer in time).
QVariant runJavaScript(QWebEnginePage* page, const QString& script, int timeoutMs);

// Sets up the browser engine for this process before the first browser:
// the user agent, and the switches it needs without a GPU or as root.
void prepareWebEngine();

} // namespace web
