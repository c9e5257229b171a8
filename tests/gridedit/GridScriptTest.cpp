// A project whose script formats a grid through its column, row and cell
// objects, reads everything back and walks a tree; run headless as a user
// starts it, the script writes what it saw into a file.
#include "ProjectRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The project of tests/projects with "{OUTPUT}" turned into the output file's path.
void copyProject(const TestProject& p, const QString& name, const QString& output)
{
    const QDir source(QStringLiteral(SCRIPT_PROJECTS "/") + name);
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        p.write(source.relativeFilePath(f.fileName()), f.readAll().replace("{OUTPUT}", output.toUtf8()));
    }
}

} // namespace

TEST(GridScript, ScriptFormatsAGridThroughItsPartsAndReadsItBack)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProject(p, QStringLiteral("grid_script"), output);
    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(output);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    QStringList seen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : seen)
        line = line.trimmed();
    const QStringList expected{
        "kinds TNNDT F", // the last is the hidden key column
        "price 123 2 Unit price T price 1",
        "footer 3.75",
        "qty visible F",
        "cell Apple T T 2.5 10 T",
        "row T 1 40",
        "visible FT",
        "inserted 3 0 Inserted Apple",
        "deleted 2 Apple still red T",
        "sorted 0 Pear",
        "fitted T",
        "text Pear;2.5;4;2024-01-02 00:00:00;1",
        "loaded 2 Apple",
        "html TT",
        "tree sql T",
        "tree 4 Green apples level 2 parent 1 id 4",
        "moved Tools Fruit",
        "after delete 1 Tools",
        "column 99: Column index out of bounds (99)",
        "cell 999: Row index out of bounds (999)",
        "row -1: Row index out of bounds (-1)",
    };
    EXPECT_EQ(seen, expected) << seen.join(QLatin1Char('|')).toStdString();
}
