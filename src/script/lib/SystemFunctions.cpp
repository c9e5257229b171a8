/*
 * Gives the script system functions on Linux: user and host names, environment, tick count,
 * sleeping, clipboard, sounds, cursor and ending processes. Most read the system through POSIX
 * calls, /proc and Qt. The clipboard and cursor functions need a QGuiApplication, and the beeps
 * need a QApplication; without one they do nothing or answer empty or zero values. KillTask scans
 * /proc and compares each process's names from processNames with the given executable name.
 */
#include "script/lib/SystemFunctions.h"

#include "lang/uLang.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <csignal>
#include <ctime>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace scriptlib {

namespace {

constexpr int kMaxComputerName = 255;

bool hasGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The executable path and the first command-line word of a process.
QStringList processNames(const QString& pid)
{
    QStringList names;
    // The exe link can be unreadable, for example for another user's process; the command line is
    // still tried.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (!exe.isEmpty())
        names << exe << QFileInfo(exe).fileName();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmdline.open(QIODevice::ReadOnly)) {
        // Arguments are separated by NUL bytes, so the first piece is the program as it was
        // started.
        const QString first = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        if (!first.isEmpty())
            names << first << QFileInfo(first).fileName();
    }
    return names;
}

} // namespace

QString GetUserName()
{
    // Looks up the effective user; the USER variable is used when there is no passwd entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString GetComputerName() { return QSysInfo::machineHostName().left(kMaxComputerName); }

QString GetEnvironmentVariable(const QString& name)
{
    if (name.isEmpty())
        return {};
    // An empty name answers empty text without a lookup.
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

quint32 GetTickCount()
{
    timespec now{};
    // CLOCK_BOOTTIME also counts time spent suspended.
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Truncated to 32 bits, so the count restarts at 0 after about 49.7 days.
    return quint32(quint64(now.tv_sec) * 1000 + quint64(now.tv_nsec) / 1000000);
}

void Sleep(int milliseconds)
{
    // Zero or negative values return at once.
    if (milliseconds > 0)
        QThread::msleep(ulong(milliseconds));
}

QString GetHardDiskSerial(const QString& driveLetter)
{
    // Only the first character is checked, so "C", "c:" and "C:\" all name the root.
    if (!driveLetter.startsWith(QLatin1Char('C'), Qt::CaseInsensitive))
        return {};
    struct statvfs info {};
    if (statvfs("/", &info) != 0)
        return {};
    // f_fsid is cast to 32 bits and written in decimal.
    return QString::number(quint32(info.f_fsid));
}

bool ChangeKeyboardLayout(int) { return false; }

void ClipboardSet(const QString& text)
{
    if (hasGui())
        QGuiApplication::clipboard()->setText(text);
}

QString ClipboardGet() { return hasGui() ? QGuiApplication::clipboard()->text() : QString(); }

void MessageBeep(int typeSound)
{
    if (typeSound >= 0 && typeSound <= 3 && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

void Beep(int, int)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

bool PlaySound(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    // Only the first player found is started; if that start fails, no other player is tried.
    for (const char* player : {"paplay", "pw-play", "aplay"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(player));
        if (!path.isEmpty())
            return QProcess::startDetached(path, {QStringLiteral("--"), fileName});
    }
    return false;
}

void GetCursorPos(int& x, int& y)
{
    // Without a GUI application both coordinates are 0.
    const QPoint p = hasGui() ? QCursor::pos() : QPoint();
    x = p.x();
    y = p.y();
}

int KillTask(const QString& exeFileName)
{
    int result = 0;
    // Only numeric entries of /proc are processes.
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numeric = false;
        const pid_t id = pid_t(pid.toInt(&numeric));
        if (!numeric)
            continue;
        if (!processNames(pid).contains(exeFileName, Qt::CaseInsensitive))
            continue;
        // Each match overwrites the result, so only the last kill decides the answer.
        result = ::kill(id, SIGTERM) == 0 ? 1 : 0;
    }
    return result;
}

// Passes straight to zentra::SetFieldByName.
void Translate(const QString& nameMessage, const QString& value) { zentra::SetFieldByName(nameMessage, value); }

} // namespace scriptlib
