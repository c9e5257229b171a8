#include "ProjectRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

TestProject::TestProject() = default;

void TestProject::write(const QString& relativePath, const QByteArray& content) const
{
    const QString full = path() + relativePath;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

void TestProject::copyFrom(const QString& folder) const
{
    const QDir source(folder);
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString name = files.fileName();
        if (name == QLatin1String("sqlite.db") || name == QLatin1String("settings.ini"))
            continue;
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            write(source.relativeFilePath(file), f.readAll());
    }
}

bool TestProject::addProbeUnit(const QByteArray& afterUnit, const QString& probeName, const QByteArray& probeText) const
{
    QFile script(path() + QStringLiteral("Script/script.pas"));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = script.readAll();
    script.close();
    if (!text.contains(afterUnit))
        return false;
    write(QStringLiteral("Script/script.pas"), text.replace(afterUnit, afterUnit + ", '" + probeName.toUtf8() + "'"));
    write(QStringLiteral("Script/") + probeName, probeText);
    return true;
}

bool TestProject::exists(const QString& relativePath) const
{
    return QFileInfo::exists(path() + relativePath);
}

RunResult TestProject::run(const QStringList& args, const QMap<QString, QString>& env) const
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
    e.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    e.remove(QStringLiteral("LC_ALL"));
    e.remove(QStringLiteral("LC_MESSAGES"));
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(ZENTRA_EXE), args + QStringList{QStringLiteral("--project"), dir_.path()});
    RunResult r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        // What the program said before it stopped answering tells where it hung.
        r.err = QStringLiteral("timed out; it had written:\n") + QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray minimalForms(const QString& hostAttributes)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"Test\" %1/></main>\n")
        .arg(hostAttributes)
        .toUtf8();
}

void copyProjectFolder(const TestProject& p, const QString& source, const QString& output)
{
    const QDir folder(source);
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        p.write(folder.relativeFilePath(file), f.readAll().replace("{OUTPUT}", output.toUtf8()));
    }
}

QStringList outputLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList trimmedOutputLines(const QString& path)
{
    QStringList lines = outputLines(path);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}
