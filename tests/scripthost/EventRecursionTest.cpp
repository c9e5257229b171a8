// Event procedures whose own work raises their event again: the recursion
// passes through the runtime's C++ code, so it must end as the script's
// "Stack overflow" error long before the process stack does, and the program
// must go on as after any failed event procedure.
#include "ProjectRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct RecursionCase {
    const char* name;
    const char* controls;   // forms.xml elements inside the host form
    const char* handlers;   // script routines before the show procedure
    const char* trigger;    // statements of the show procedure that start it
    bool overflows;         // false: the recursion stops by itself
};

class EventRecursion : public ::testing::TestWithParam<RecursionCase> {};

TEST_P(EventRecursion, EndsAsAScriptErrorAndTheProgramGoesOn)
{
    const RecursionCase& c = GetParam();
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("after.txt");
    p.write(QStringLiteral("forms.xml"),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>"
                           "<frmMain Caption=\"T\" ScriptEnabled=\"True\" dbOnShow=\"MainShow\">%1</frmMain></main>\n")
                .arg(QString::fromUtf8(c.controls))
                .toUtf8());
    p.write(QStringLiteral("tables.ini"), "[people]\n-name=TEXT\n");
    p.write(QStringLiteral("Script/script.pas"),
            QStringLiteral("var Count: Integer;\n%1\n"
                           "procedure MainShow(Sender: TObject);\nvar L: TStringList;\nbegin\n%2\n"
                           "  L := TStringList.Create;\n  L.Add('after ' + IntToStr(Count));\n"
                           "  L.SaveToFile('%3');\n  L.Free;\n  frmMain.Close;\nend;\n\nbegin\nend.\n")
                .arg(QString::fromUtf8(c.handlers), QString::fromUtf8(c.trigger), output)
                .toUtf8());

    const RunResult r = p.run({QStringLiteral("--headless")});
    ASSERT_NE(r.exitCode, -1) << "the program crashed: " << r.err.toStdString();
    EXPECT_EQ(r.err.contains(QStringLiteral("Stack overflow")), c.overflows) << r.err.toStdString();
    QFile f(output);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the show procedure went on after the event: " << r.err.toStdString();
    const QString after = QString::fromUtf8(f.readAll()).trimmed();
    EXPECT_TRUE(after.startsWith(QStringLiteral("after "))) << after.toStdString();
    if (!c.overflows)
        EXPECT_EQ(after, QStringLiteral("after 2")) << r.err.toStdString();
}

const char* const kEdit = "<TdbEdit Name=\"edName\" Left=\"8\" Top=\"8\" Width=\"80\" Height=\"21\" dbOnChange=\"Changed\"/>";
const char* const kMemo = "<TdbMemo Name=\"meNotes\" Left=\"8\" Top=\"40\" Width=\"200\" Height=\"60\" dbOnChange=\"Changed\"/>";
const char* const kButton = "<TdbButton Name=\"btnGo\" Caption=\"Go\" Left=\"8\" Top=\"8\" Width=\"80\" Height=\"25\" "
                            "dbOnClick=\"Clicked\"/>";

INSTANTIATE_TEST_SUITE_P(
    Cases, EventRecursion,
    ::testing::Values(
        RecursionCase{"EditWritesNewText", kEdit,
                      "procedure Changed(Sender: TObject);\nbegin\n  Count := Count + 1;\n"
                      "  edName.Text := edName.Text + 'x';\nend;",
                      "  edName.Text := 'a';", true},
        RecursionCase{"MemoWritesNewText", kMemo,
                      "procedure Changed(Sender: TObject);\nbegin\n  Count := Count + 1;\n"
                      "  meNotes.Text := meNotes.Text + 'x';\nend;",
                      "  meNotes.Text := 'a';", true},
        RecursionCase{"MemoTrimsItself", kMemo,
                      "procedure Changed(Sender: TObject);\nbegin\n  Count := Count + 1;\n"
                      "  meNotes.Text := Trim(meNotes.Text);\nend;",
                      "  meNotes.Text := '  a  ';", false},
        RecursionCase{"ButtonClicksItself", kButton,
                      "procedure Clicked(Sender: TObject);\nbegin\n  Count := Count + 1;\n  btnGo.Click;\nend;",
                      "  btnGo.Click;", true},
        RecursionCase{"HandlerOfFailedSqlRunsFailingSql", "",
                      "function OnSQLException(Sender: TObject; Msg, SQL: string): Boolean;\nbegin\n"
                      "  Count := Count + 1;\n  SQLExecute('SELECT * FROM missing_inner');\n  Result := True;\nend;",
                      "  SQLExecute('SELECT * FROM missing_outer');\n  Count := Count + 1;", false}),
    [](const ::testing::TestParamInfo<RecursionCase>& info) { return std::string(info.param.name); });

// The host form's close procedure closing the form again.
TEST(EventRecursion, CloseProcedureCallingCloseEndsTheProgram)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.write(QStringLiteral("forms.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"T\" ScriptEnabled=\"True\" "
            "dbOnShow=\"MainShow\" dbOnClose=\"Closing\"/></main>\n");
    p.write(QStringLiteral("tables.ini"), "[people]\n-name=TEXT\n");
    p.write(QStringLiteral("Script/script.pas"),
            "procedure Closing(Sender: TObject; Action: string);\nbegin\n  frmMain.Close;\nend;\n\n"
            "procedure MainShow(Sender: TObject);\nbegin\n  frmMain.Close;\nend;\n\nbegin\nend.\n");
    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_NE(r.exitCode, -1) << "the program crashed: " << r.err.toStdString();
    EXPECT_NE(r.err, QStringLiteral("timed out"));
}

} // namespace
