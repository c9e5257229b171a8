/*
 * Bridges script calls to the desktop: opening a file with its associated program or a named one,
 * creating a temporary file that is kept, and reading the primary screen's geometry. hasScreen is
 * the shared guard, so console runs skip every desktop and screen call.
 */
#include "script/lib/Desktop.h"

#include "platform/vcl/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUrl>

namespace scriptlib {

namespace {

// A plain QCoreApplication, or no application object, casts to null, meaning there is no windowing
// system to open files with or to query screens from.
bool hasScreen() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

} // namespace

bool OpenFile(const QString& fileName, const QString& openWith)
{
    if (vcl::isHeadless() || !hasScreen()) {
        QTextStream(stderr) << "[OpenFile] " << (openWith.isEmpty() ? fileName : openWith + QLatin1Char(' ') + fileName)
                            << "\n";
        return false;
    }
    if (openWith.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    return QProcess::startDetached(openWith, {fileName});
}

QString GetTempFileName()
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("zentra-XXXXXX.tmp")));
    // With auto-remove off, the file survives when `file` is destroyed at return, so the caller
    // gets the path of an existing empty file.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return QDir::toNativeSeparators(file.fileName());
}

ScreenFacts screenFacts()
{
    ScreenFacts facts;
    const QScreen* screen = hasScreen() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return facts;
    const QRect whole = screen->geometry();
    const QRect work = screen->availableGeometry();
    facts.width = whole.width();
    facts.height = whole.height();
    facts.workAreaLeft = work.left();
    facts.workAreaTop = work.top();
    facts.workAreaWidth = work.width();
    facts.workAreaHeight = work.height();
    facts.pixelsPerInch = qRound(screen->logicalDotsPerInch());
    return facts;
}

} // namespace scriptlib
