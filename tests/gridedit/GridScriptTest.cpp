// A project whose script formats a grid through its column, row and cell
// objects, reads everything back and walks a tree; run headless as a user
// starts it, the script writes what it saw into a file.
#include "ProjectRun.h"
#include "TestMariaDb.h"

#include <QCoreApplication>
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

enum class Engine { SQLite, MySQL };

class GridScript : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::MySQL && !testsupport::haveTestMariaDb())
            GTEST_SKIP() << "no test MariaDB server";
    }
};

} // namespace

// The same project on a fresh SQLite file and on a database of the test MariaDB server.
INSTANTIATE_TEST_SUITE_P(Engines, GridScript, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const auto& info) { return info.param == Engine::MySQL ? "MySQL" : "SQLite"; });

TEST_P(GridScript, ScriptFormatsAGridThroughItsPartsAndReadsItBack)
{
    std::unique_ptr<TestMariaDb> server;
    if (GetParam() == Engine::MySQL)
        server = std::make_unique<TestMariaDb>(QStringLiteral("zentra_grid_script_%1").arg(QCoreApplication::applicationPid()));
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProject(p, QStringLiteral("grid_script"), output);
    if (server)
        server->configure(p);
    const RunResult r = p.run({QStringLiteral("--headless")}, server ? mariaDbRunEnvironment() : QMap<QString, QString>{});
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
        "added 1 Amount 77 T T 0",
        "list 2 Green T 1",
        "copied 3 Amount T 2 T",
        "reference T tagged",
        "cleared T",
        "nil: Columns.Add needs a column",
        "column 99: Column index out of bounds (99)",
        "cell 999: Row index out of bounds (999)",
        "row -1: Row index out of bounds (-1)",
    };
    EXPECT_EQ(seen, expected) << seen.join(QLatin1Char('|')).toStdString();
}
