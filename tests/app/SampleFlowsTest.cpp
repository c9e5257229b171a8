// The sample application's main flows, driven by a script the way its user
// would drive them (new customers, searches by name and city, opening and
// changing a customer, a refused save, delete with cascade), on its own forms
// and tables, headless, on SQLite and on the test MariaDB server.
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

QStringList linesOf(const QString& path)
{
    QString text = QString::fromUtf8(readFile(path));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

enum class Engine { SQLite, MySQL };

class SampleFlows : public ::testing::TestWithParam<Engine> {};

} // namespace

TEST_P(SampleFlows, TheSampleSearchesSavesOpensAndDeletesItsCustomers)
{
    std::unique_ptr<TestMariaDb> server;
    if (GetParam() == Engine::MySQL) {
        if (testMariaDbHost().isEmpty())
            GTEST_SKIP() << "no test MariaDB server";
        server = std::make_unique<TestMariaDb>(QStringLiteral("zentra_sample_%1").arg(QCoreApplication::applicationPid()));
    }
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString sample = QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample/");
    p.write("forms.xml", readFile(sample + "forms.xml"));
    p.write("tables.ini", readFile(sample + "tables.ini"));
    const QString output = p.path() + QStringLiteral("seen.txt");
    p.write("Script/script.pas",
            readFile(QStringLiteral(ZENTRA_SOURCE_ROOT "/tests/projects/sample_flows/Script/script.pas"))
                .replace("{OUTPUT}", output.toUtf8()));
    if (server)
        server->configure(p);

    const RunResult r = p.run({QStringLiteral("--headless")}, server ? mariaDbRunEnvironment() : QMap<QString, QString>{});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList expected{
        "customers 2",
        "Ann stored 555-01 city True vip 1",
        "Bob vip 0",
        "search name: Ann;",
        "search city: Bob;",
        "search all: Ann;Bob;",
        "opened Ann O'Brien / 555-01 / Oslo / vip True",
        "Ann changed 555-02",
        "empty name kept the form open: True",
        "Ann kept Ann O'Brien",
        "orders 1 lines 1",
        "after delete: Ann; customers 1 orders 0 lines 0",
    };
    const QStringList seen = linesOf(output);
    EXPECT_EQ(seen, expected) << seen.join(QLatin1Char('|')).toStdString() << "\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Are you sure you want to delete the record?"))) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleFlows, ::testing::Values(Engine::SQLite, Engine::MySQL),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::MySQL ? "MySQL" : "SQLite");
                         });
