// The report actions: a report without SQL over the form's filter controls,
// its filter values as report variables, and a report over the button's SQL.
#include "ActionsFixture.h"
#include "actions/ReportSession.h"
#include "controls/TdbButton.h"
#include "controls/TdbEdit.h"
#include "platform/vcl/Dialogs.h"

#include <QDir>
#include <QFile>

namespace zentra::actions::testing {
namespace {

// Headless, as the tests run reports: prepared, the preview not shown.
class ReportActions : public ActionsTest {
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        wasHeadless = vcl::isHeadless();
        vcl::setHeadless(true);
    }
    void TearDown() override
    {
        vcl::setHeadless(wasHeadless);
        ActionsTest::TearDown();
    }
    bool wasHeadless = false;

    void writeReport()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Report"));
        QFile file(dir.filePath(QStringLiteral("Report/list.fr3")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0" encoding="utf-8"?>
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

INSTANTIATE_TEST_SUITE_P(Engines, ReportActions, ::testing::Values(Engine::SQLite, Engine::MySQL), EngineName);

} // namespace
} // namespace zentra::actions::testing
