// The report actions: a report without SQL over the form's filter controls,
// its filter values as report variables, a report over the button's SQL, and
// a long report exported to a file page by page.
#include "ActionsFixture.h"
#include "actions/ReportSession.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "platform/vcl/Dialogs.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <iostream>
#include <sstream>

namespace zentra::actions::testing {
namespace {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Headless, as the tests run reports: prepared, the preview not shown.
class ReportActions : public ActionsTest {
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        wasHeadless = vcl::isHeadless();
        vcl::setHeadless(true);
        // The session lives as long as the process: each test starts with no
        // report and none of the variables an earlier test's report was given.
        ReportSession& session = ReportSession::instance();
        session.clear();
        session.report.variables.clear();
    }
    void TearDown() override
    {
        vcl::setHeadless(wasHeadless);
        ActionsTest::TearDown();
    }
    bool wasHeadless = false;

    void writeReport()
    {
        testsupport::writeFile(dir.filePath(QStringLiteral("Report/list.fr3")), R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0" ScriptText.Text="begin end.">
  <TfrxReportPage Name="Page1">
    <TfrxReportTitle Name="Title1" Top="0" Height="20">
      <TfrxMemoView Name="Filter" Left="0" Top="0" Width="300" Height="20" Text="Filter: [edtFindName]"/>
    </TfrxReportTitle>
    <TfrxMasterData Name="Data1" Top="40" Height="20" DataSetName="Report">
      <TfrxMemoView Name="Who" Left="0" Top="0" Width="300" Height="20" Text="[Report.&#34;customers.name&#34;] [Report.&#34;customers.phone&#34;]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)");
    }

    QStringList texts(const QString& object) const
    {
        QStringList found;
        for (const report::PreparedPage& page : ReportSession::instance().prepared.pages)
            for (const report::PreparedItem& item : page.items)
                if (item.object->name == object)
                    found << item.text;
        return found;
    }
};

TEST_P(ReportActions, ReportWithoutSqlFiltersByTheFormAndPassesFilterValues)
{
    writeReport();
    insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('ab''c', '1')"));
    insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('xyz', '2')"));
    auto* button = control<controls::TdbButton>("frmMain", "btnReport");
    button->SetdbActionType(controls::adbReportNoSQL);
    button->SetdbGeneralTable(QStringLiteral("customers"));
    button->SetdbListFields(QStringLiteral("customers.name,customers.phone"));
    button->SetdbListControls(QStringLiteral("edtFindName"));
    button->SetdbReportOpenIn(controls::rpoPreview);
    control<controls::TdbEdit>("frmMain", "edtFindName")->SetText(QStringLiteral("ab'c"));
    click("frmMain", "btnReport");
    EXPECT_TRUE(boxes.empty()) << boxTexts().join('\n').toStdString();

    const report::Report& rep = ReportSession::instance().report;
    ASSERT_GE(rep.variableIndex(QStringLiteral(" Components")), 0);
    const int filter = rep.variableIndex(QStringLiteral("edtFindName"));
    ASSERT_GE(filter, 0);
    EXPECT_EQ(rep.variables[filter].value, QStringLiteral("'ab''c'"));
    EXPECT_TRUE(button->dbGetSqlStatement().contains(QLatin1String("SELECT"))) << button->dbGetSqlStatement().toStdString();
    EXPECT_EQ(texts(QStringLiteral("Filter")), QStringList{QStringLiteral("Filter: ab'c")});
    EXPECT_EQ(texts(QStringLiteral("Who")), QStringList{QStringLiteral("ab'c 1")});
}

TEST_P(ReportActions, ReportOverTheButtonSqlWithAPlaceholder)
{
    writeReport();
    insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('Ann', '5')"));
    insert(QStringLiteral("INSERT INTO customers (name, phone) VALUES ('Bob', '6')"));
    auto* button = control<controls::TdbButton>("frmMain", "btnReport");
    button->SetdbReportOpenIn(controls::rpoPreview);
    button->SetdbSQL(QStringLiteral("SELECT name AS \"customers.name\", phone AS \"customers.phone\" FROM customers "
                                    "WHERE name <> '{edtFindName}' ORDER BY name"));
    control<controls::TdbEdit>("frmMain", "edtFindName")->SetText(QStringLiteral("Ann"));
    click("frmMain", "btnReport");
    // Without filter variables the title's expression names nothing: it is
    // reported with file and object, and the rest of the report prints.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QLatin1String("\"list.fr3\", object \"Filter\""))) << boxes[0].text.toStdString();
    EXPECT_EQ(texts(QStringLiteral("Who")), QStringList{QStringLiteral("Bob 6")});
}

// A long report with the page count in its footer (two passes), exported to
// PDF by the button: the file has every page as the kept pages would print
// it, and the session holds no pages afterwards.
TEST_P(ReportActions, ExportToAFileWritesPagesWithoutKeepingThem)
{
    testsupport::writeFile(dir.filePath(QStringLiteral("Report/numbers.fr3")), R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0">
  <TfrxReportPage Name="Page1">
    <TfrxMasterData Name="Data1" Top="40" Height="20" DataSetName="Report">
      <TfrxMemoView Name="Row" Left="0" Top="0" Width="300" Height="20" Text="Row [Report.&#34;n&#34;]"/>
    </TfrxMasterData>
    <TfrxPageFooter Name="Footer1" Top="100" Height="20">
      <TfrxMemoView Name="PageNo" Left="0" Top="0" Width="300" Height="20" Text="Page [Page#] of [TotalPages#]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>)");
    auto* button = control<controls::TdbButton>("frmMain", "btnReport");
    button->SetdbReportFile(QStringLiteral("numbers.fr3"));
    button->SetdbReportOpenIn(controls::rpoPDF);
    button->SetdbSQL(QStringLiteral("WITH RECURSIVE t(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM t WHERE i < 300) "
                                    "SELECT i AS \"n\" FROM t ORDER BY i"));
    std::ostringstream said;
    std::streambuf* old = std::cerr.rdbuf(said.rdbuf());
    click("frmMain", "btnReport");
    std::cerr.rdbuf(old);
    EXPECT_TRUE(boxes.empty()) << boxTexts().join('\n').toStdString();
    const auto written = QRegularExpression(QStringLiteral("Report written: (\\S+\\.pdf)")).match(QString::fromStdString(said.str()));
    ASSERT_TRUE(written.hasMatch()) << said.str();
    ReportSession& session = ReportSession::instance();
    EXPECT_TRUE(session.prepared.pages.empty());

    // The same report prepared and kept, then exported, gives the same text.
    ASSERT_TRUE(session.prepare(nullptr));
    const int pages = int(session.prepared.pages.size());
    ASSERT_GT(pages, 5);
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    QString error;
    ASSERT_TRUE(exportReport(session.prepared, controls::rpoPDF, kept, &error)) << error.toStdString();
    const QString streamed = pdfText(written.captured(1));
    QFile::remove(written.captured(1));
    EXPECT_FALSE(QFile::exists(written.captured(1).chopped(4))) << "no empty placeholder beside the export";
    EXPECT_EQ(streamed.count(QLatin1Char('\f')), pages);
    EXPECT_TRUE(streamed.contains(QStringLiteral("Page %1 of %1").arg(pages))) << streamed.toStdString();
    EXPECT_TRUE(streamed.contains(QStringLiteral("Row 300")));
    EXPECT_EQ(streamed, pdfText(kept));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportActions, ::testing::Values(Engine::SQLite, Engine::MySQL), EngineName);

} // namespace
} // namespace zentra::actions::testing
