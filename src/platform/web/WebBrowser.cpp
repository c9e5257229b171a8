#include "platform/web/WebBrowser.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

namespace web {

namespace {

const char* const kUserAgent =
    "Mozilla/5.0 (Windows NT 6.1) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/57.0.2987.133 Safari/537.36";
constexpr int kScriptTimeoutMs = 10000;

// A JavaScript string literal of a text.
QString literal(const QString& text)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

void prepareWebEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // The browser's sandbox refuses to start as root; without a screen there is no GPU to use.
    if (geteuid() == 0 && !flags.contains("--no-sandbox"))
        flags += " --no-sandbox";
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && !flags.contains("--disable-gpu"))
        flags += " --disable-gpu";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    QWebEngineProfile::defaultProfile()->setHttpUserAgent(QString::fromLatin1(kUserAgent));
}

WebBrowser::WebBrowser(QObject* parent) : QObject(parent)
{
    prepareWebEngine();
    view_ = new QWebEngineView;
    QWebEnginePage* page = view_->page();
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        state_ = Loading;
        if (onDownloadBegin)
            onDownloadBegin();
    });
    connect(page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (progress > 0 && state_ == Loading)
            state_ = Interactive;
        if (onProgressChange)
            onProgressChange(progress, 100);
    });
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
        if (onStatusTextChange)
            onStatusTextChange(url);
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        state_ = Complete;
        if (onStatusTextChange)
            onStatusTextChange(QString());
    });
}

WebBrowser::~WebBrowser()
{
    delete view_;
}

void WebBrowser::navigate(const QString& target)
{
    const QFileInfo file(target);
    const QUrl url = file.isFile() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl::fromUserInput(target);
    state_ = Loading;
    view_->load(url);
}

void WebBrowser::refresh() { view_->reload(); }
void WebBrowser::stop() { view_->stop(); }
void WebBrowser::goBack() { view_->back(); }
void WebBrowser::goForward() { view_->forward(); }

bool WebBrowser::waitLoaded(int timeoutMs)
{
    if (state_ == Complete || state_ == Uninitialized)
        return state_ == Complete;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(view_->page(), &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
    return state_ == Complete;
}

QString WebBrowser::locationName() const { return view_->title(); }
QString WebBrowser::locationUrl() const { return view_->url().toString(); }

QVariant runJavaScript(QWebEnginePage* page, const QString& script, int timeoutMs)
{
    QVariant result;
    QEventLoop loop;
    bool answered = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        answered = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!answered)
        loop.exec();
    return result;
}

QVariant WebBrowser::evaluate(const QString& script)
{
    waitLoaded();
    return runJavaScript(view_->page(), script, kScriptTimeoutMs);
}

QString WebBrowser::htmlBody()
{
    return evaluate(QStringLiteral("document.body ? document.body.innerHTML : ''")).toString();
}

QString WebBrowser::elementAttribute(const QString& id, const QString& attribute)
{
    return evaluate(QStringLiteral("(function(){var e=document.getElementById(%1);if(!e)return '';"
                                   "var n=%2;if(n in e&&typeof e[n]!=='function'&&e[n]!==null)return String(e[n]);"
                                   "var v=e.getAttribute(n);return v===null?'':v;})()")
                        .arg(literal(id), literal(attribute)))
        .toString();
}

QString WebBrowser::allInnerText(const QString& tagName)
{
    return evaluate(QStringLiteral("Array.prototype.map.call(document.getElementsByTagName(%1),"
                                   "function(e){return e.innerText;}).join('\\r\\n')")
                        .arg(literal(tagName)))
        .toString();
}

bool WebBrowser::clickElement(const QString& tagName, const QString& innerText)
{
    return evaluate(QStringLiteral("(function(){var l=document.getElementsByTagName(%1);"
                                   "for(var i=0;i<l.length;i++)if(l[i].innerText===%2){l[i].click();return true;}"
                                   "return false;})()")
                        .arg(literal(tagName), literal(innerText)))
        .toBool();
}

bool WebBrowser::fill(const QString& finder, const QString& value)
{
    return evaluate(QStringLiteral("(function(){var e=%1;if(!e)return false;var v=%2;var t=e.tagName;"
                                   "if(t==='INPUT'&&(e.type==='checkbox'||e.type==='radio')){"
                                   "e.checked=['1','y','yes','true'].indexOf(v.toLowerCase())>=0;return true;}"
                                   "if(t==='INPUT'||t==='SELECT'||t==='TEXTAREA'){e.value=v;return true;}"
                                   "return false;})()")
                        .arg(finder, literal(value)))
        .toBool();
}

bool WebBrowser::fillById(const QString& id, const QString& value)
{
    return fill(QStringLiteral("document.getElementById(%1)").arg(literal(id)), value);
}

bool WebBrowser::fillByName(const QString& name, const QString& value)
{
    return fill(QStringLiteral("document.getElementsByName(%1)[0]").arg(literal(name)), value);
}

} // namespace web
