// The ways into the report designer in a project run headless: a report
// button without a report file (a new report over the dataset "Report" with
// the filter values as variables), the rpoDesigner target on a loaded report
// and the script's DesignReport. Without a screen the designer says what it
// would have opened.
#include "app/ProjectRun.h"

#include <gtest/gtest.h>

TEST(DesignerProject, ReportButtonsAndScriptOpenTheDesigner)
{
    // The project is written file by file below, so a project that could not be set up stops the
    // test here instead of failing later on missing files.
    TestProject p;
    ASSERT_TRUE(p.valid());
    // Declares table items with the text fields city and name, which btnNew lists as items.city
    // and items.name.
    p.write(QStringLiteral("tables.ini"), "[items]\n-city=TEXT\n-name=TEXT\n");
    // edtCity's text holds an apostrophe so the test can check how the filter value is quoted when
    // it becomes a report variable: 'O''Neil', with the quote doubled.
    p.write(QStringLiteral("forms.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<main>
  <frmMain Caption="Design" Width="400" Height="300" ScriptEnabled="True" dbOnShow="MainShow">
    <TdbEdit Name="edtCity" Left="8" Top="8" Width="80" Height="23" Text="O'Neil" dbTable="items" dbField="city"/>
    <TdbButton Name="btnNew" Left="8" Top="40" Width="120" Height="25" Caption="New" dbActionType="adbReportNoSQL" dbReportOpenIn="rpoPreview" dbGeneralTable="items" dbListFields="items.city,items.name" dbListControls="edtCity"/>
    <TdbButton Name="btnDesign" Left="8" Top="72" Width="120" Height="25" Caption="Design" dbActionType="adbReport" dbReportOpenIn="rpoDesigner" dbReportFile="list.fr3" dbSQL="SELECT city, name FROM items"/>
  </frmMain>
</main>)");
    p.write(QStringLiteral("Report/list.fr3"), R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0">
  <Datasets><item DataSet="frxDBDataset" DataSetName="Report"/></Datasets>
  <TfrxReportPage Name="Page1">
    <TfrxMasterData Name="Data1" Top="20" Height="20" DataSetName="Report">
      <TfrxMemoView Name="City" Left="0" Top="0" Width="200" Height="20" Text="[Report.&#34;city&#34;]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>)");
    // MainShow runs the three ways in order: btnNew (a new report with the filter variable),
    // btnDesign (list.fr3 loaded), then Clear and DesignReport (a new report with no datasets). A
    // 10 ms timer then closes the form so the headless run ends by itself.
    p.write(QStringLiteral("Script/script.pas"), R"(var
  Closer: TTimer;

procedure CloseProgram(Sender: TObject);
begin
  TTimer(Sender).Enabled := False;
  frmMain.Close;
end;

procedure MainShow(Sender: TObject; Action: string);
begin
  btnNew.Click;
  ShowMessage('Filter variable: ' + frxReport.Variables['edtCity']);
  btnDesign.Click;
  frxReport.Clear;
  frxReport.DesignReport;
  Closer := TTimer.Create(frmMain);
  Closer.Interval := 10;
  Closer.OnTimer := @CloseProgram;
  Closer.Enabled := True;
end;

begin
end.
)");
    // The designer's messages and ShowMessage output both go to the error stream, which is all the
    // checks below read.
    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString err = r.err;
    EXPECT_FALSE(err.contains(QStringLiteral("not available"))) << err.toStdString();
    // The script's empty-dataset line also starts with "new report, datasets: ", but it is
    // followed by a line break and not by "Report", so this search finds btnNew's report.
    const qsizetype fresh = err.indexOf(QStringLiteral("Report designer (not shown without a screen): new report, datasets: Report"));
    const qsizetype loaded = err.indexOf(QStringLiteral("list.fr3, datasets: Report"));
    // lastIndexOf with the trailing line break matches only a new report with an empty dataset
    // list, which is what Clear followed by DesignReport opens.
    const qsizetype script = err.lastIndexOf(QStringLiteral("Report designer (not shown without a screen): new report, datasets: \n"));
    EXPECT_GE(fresh, 0) << err.toStdString();
    // The three messages must appear in the order the script clicks and calls.
    EXPECT_GT(loaded, fresh) << err.toStdString();
    EXPECT_GT(script, loaded) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Filter variable: 'O''Neil'"))) << err.toStdString();
}
