// The sample application on a new database: its own script writes the
// starting rows once the tables exist, the lists show them at once, the
// orders list follows the chosen customer, and a second start adds nothing.
// Run headless on SQLite and on the test MariaDB server.
#include "ProjectRun.h"
#include "TestMariaDb.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Engine { SQLite, MySQL };

class SampleFirstStart : public ::testing::TestWithParam<Engine> {};

} // namespace

TEST_P(SampleFirstStart, FillsItsRowsOnceAndListsThem)
{
    std::unique_ptr<TestMariaDb> server;
    if (GetParam() == Engine::MySQL) {
        if (testMariaDbHost().isEmpty())
            GTEST_SKIP() << "no test MariaDB server";
        server = std::make_unique<TestMariaDb>(QStringLiteral("zentra_first_%1").arg(QCoreApplication::applicationPid()));
    }
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.copyFrom(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample"));
    // The sample's script, with a probe unit that reports once the start is over.
    const QByteArray uses = "uses 'SampleData.pas';";
    QByteArray script = readFile(p.path() + "Script/script.pas");
    ASSERT_TRUE(script.contains(uses)) << "the sample's script no longer names its data unit";
    p.write("Script/script.pas", script.replace(uses, "uses 'SampleData.pas', 'Probe.pas';"));
    const QString output = p.path() + QStringLiteral("seen.txt");
    p.write("Script/Probe.pas",
            readFile(QStringLiteral(ZENTRA_SOURCE_ROOT "/tests/projects/sample_first_start/Probe.pas"))
                .replace("{OUTPUT}", output.toUtf8()));
    if (server)
        server->configure(p);
    const QMap<QString, QString> env = server ? mariaDbRunEnvironment() : QMap<QString, QString>{};

    const QString firstStart = QStringLiteral("cities 7 customers 12 products 11 orders 16 lines 32 vip 4");
    const QString lists = QStringLiteral("customers listed 12 orders listed 16 city choices 8");
    const QString ann = QStringLiteral("orders of Ann listed 3 worth 166.9");
    for (int start = 1; start <= 2; ++start) {
        QFile::remove(output);
        const RunResult r = p.run({QStringLiteral("--headless")}, env);
        EXPECT_EQ(r.exitCode, 0) << "start " << start << ": " << r.err.toStdString();
        // Headless, a message box is written to standard error as "[Caption] text".
        EXPECT_FALSE(r.err.contains(QLatin1Char('['))) << "start " << start << " showed a message: " << r.err.toStdString();
        const QString seen = QString::fromUtf8(readFile(output)).remove(QLatin1Char('\r')).trimmed();
        EXPECT_EQ(seen.toStdString(), QStringList({firstStart, lists, ann}).join(QLatin1Char('\n')).toStdString())
            << "start " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleFirstStart, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::MySQL ? "MySQL" : "SQLite");
                         });
