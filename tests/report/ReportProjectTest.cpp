// Reports run by a project headless: a report button exporting to PDF over
// its SQL with a placeholder, a missing report file, and a script that loads
// a report, adds its own dataset, sets a variable, prepares and exports, and
// one that exports without preparing first.
#include "app/ProjectRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString source(const QString& relative)
{
    return QString::fromUtf8(qgetenv("ZENTRA_SOURCE_DIR")) + QStringLiteral("/tests/projects/report_run/") + relative;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ReportProject, ButtonAndScriptExportReportsHeadless)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    for (const QString& file : {QStringLiteral("forms.xml"), QStringLiteral("tables.ini"), QStringLiteral("Report/List.fr3")})
        p.write(file, readFile(source(file)));
    p.write(QStringLiteral("Script/script.pas"), readFile(source(QStringLiteral("Script/script.pas"))).replace("{PROJECT}", p.path().toUtf8()));

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

    // The button's export went to a temporary file that the run names.
    const auto written = QRegularExpression(QStringLiteral("Report written: (\\S+\\.pdf)")).match(r.err);
    ASSERT_TRUE(written.hasMatch()) << r.err.toStdString();
    const QString fromButton = pdfText(written.captured(1));
    EXPECT_TRUE(fromButton.contains(QStringLiteral("Oslo customer 1"))) << fromButton.toStdString();
    EXPECT_TRUE(fromButton.contains(QStringLiteral("Tromso: 6 customers, 1650.00"))) << fromButton.toStdString();
    // The project script's frxReportBeforePrint changed the page header.
    EXPECT_TRUE(fromButton.contains(QStringLiteral("Customer (set by the project)")));
    QFile::remove(written.captured(1));

    // A missing report file is named with the path looked for.
    EXPECT_TRUE(r.err.contains(QStringLiteral("nothing.fr3"))) << r.err.toStdString();

    const QString fromScript = pdfText(p.path() + QStringLiteral("script.pdf"));
    EXPECT_TRUE(fromScript.contains(QStringLiteral("From the script"))) << fromScript.toStdString();
    EXPECT_FALSE(fromScript.contains(QStringLiteral("Oslo customer 10 "))); // only amounts above 100
    EXPECT_TRUE(fromScript.contains(QStringLiteral("Oslo customer 11")));
    EXPECT_TRUE(readFile(p.path() + QStringLiteral("script.html")).contains("Bergen customer 24"));
    // Export without PrepareReport prepares the report loaded last, over the same dataset.
    const QString direct = pdfText(p.path() + QStringLiteral("direct.pdf"));
    EXPECT_TRUE(direct.contains(QStringLiteral("Written directly"))) << direct.toStdString();
    EXPECT_FALSE(direct.contains(QStringLiteral("From the script")));
    EXPECT_TRUE(direct.contains(QStringLiteral("Oslo customer 11")));
}
