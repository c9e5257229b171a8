// The sample application, headless, on SQLite and on the test MariaDB server:
// its first start on a new database (its own script writes the starting rows
// once the tables exist, the lists show them, the orders list follows the
// chosen customer, a second start adds nothing), and its main flows driven by
// a script the way its user would drive them (new customers, searches by name
// and city, opening and changing a customer, a refused save, delete with
// cascade).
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

class SampleFlows : public ::testing::TestWithParam<Engine> {
protected:
    // The test server's database for the MySQL runs; none for SQLite.
    std::unique_ptr<TestMariaDb> serverFor(const char* databasePrefix) const
    {
        if (GetParam() != Engine::MySQL)
            return nullptr;
        return std::make_unique<TestMariaDb>(QString::fromLatin1(databasePrefix) + QString::number(QCoreApplication::applicationPid()));
    }
    void SetUp() override
    {
        if (GetParam() == Engine::MySQL && !testsupport::haveTestMariaDb())
            GTEST_SKIP() << "no test MariaDB server";
    }
};

} // namespace

TEST_P(SampleFlows, FirstStartFillsItsRowsOnceAndListsThem)
{
    const std::unique_ptr<TestMariaDb> server = serverFor("zentra_first_");
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.copyFrom(QStringLiteral(ZENTRA_SOURCE_ROOT "/examples/sample"));
    // The sample's script, with a probe unit that reports once the start is over.
    const QByteArray uses = "'SampleData.pas'";
    QByteArray script = readFile(p.path() + "Script/script.pas");
    ASSERT_TRUE(script.contains(uses)) << "the sample's script no longer names its data unit";
    p.write("Script/script.pas", script.replace(uses, "'SampleData.pas', 'Probe.pas'"));
    const QString output = p.path() + QStringLiteral("seen.txt");
    p.write("Script/Probe.pas",
            readFile(QStringLiteral(ZENTRA_SOURCE_ROOT "/tests/projects/sample_first_start/Probe.pas"))
                .replace("{OUTPUT}", output.toUtf8()));
    if (server)
        server->configure(p);
    const QMap<QString, QString> env = server ? mariaDbRunEnvironment() : QMap<QString, QString>{};

    const QStringList expected{
        "cities 7 customers 12 products 11 orders 16 lines 32 vip 4",
        "customers listed 12 orders listed 16 city choices 8",
        "orders of Ann listed 3 worth 166.9",
    };
    for (int start = 1; start <= 2; ++start) {
        QFile::remove(output);
        const RunResult r = p.run({QStringLiteral("--headless")}, env);
        EXPECT_EQ(r.exitCode, 0) << "start " << start << ": " << r.err.toStdString();
        // Headless, a message box is written to standard error as "[Caption] text".
        EXPECT_FALSE(r.err.contains(QLatin1Char('['))) << "start " << start << " showed a message: " << r.err.toStdString();
        const QStringList seen = linesOf(output);
        EXPECT_EQ(seen, expected) << "start " << start << ": " << seen.join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(SampleFlows, TheSampleSearchesSavesOpensAndDeletesItsCustomers)
{
    const std::unique_ptr<TestMariaDb> server = serverFor("zentra_sample_");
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
