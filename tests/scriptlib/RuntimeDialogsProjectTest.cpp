// A project whose script reaches the runtime's own dialogs and its grids
// through their form names, run headless as a user starts it; the script
// writes what it saw into a file of the project.
#include "app/ProjectRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

void copyProject(const TestProject& p, const QString& name, const QString& output)
{
    const QDir source(QStringLiteral(SCRIPT_PROJECTS "/") + name);
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        p.write(source.relativeFilePath(file), f.readAll().replace("{OUTPUT}", output.toUtf8()));
    }
}

QStringList trimmedLinesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

TEST(RuntimeDialogsProject, ScriptReachesTheDialogsGridsAndDataSourceByName)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProject(p, QStringLiteral("runtime_dialogs"), output);

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QStringList expected{
        "about About: Cities 1.0 OK",
        "login db.local:3306 Connect",
        "options Database location app folder True file enabled False",
        "options visible False",
        // No project form owns a bCancel, so the bare name is the options dialog's.
        "bare bCancel of frmOptionsZentra",
        "grids True True size",
        "state browse",
        "data change Oslo",
        "state inactive",
    };
    EXPECT_EQ(trimmedLinesOf(output), expected) << r.err.toStdString();
}

} // namespace
