// A project whose script drives its controls, run headless the way a user
// starts it; the script writes what it saw into a file of the project.
#include "ProjectRun.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// The script records what it read and set as lines in seen.txt; the exact order matters, because
// QStringList equality compares item by item, so the doubled "clicked by btnGo" must appear twice
// and in that place.
TEST(ScriptProject, ScriptReadsAndDrivesTheControlsOfEveryForm)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    // The file name is appended to p.path() with no separator added; the same path is passed to
    // copyProjectFolder and read back after the run.
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/script_basics"), output);

    // Under --check the run must end with exit code 0 and print nothing on stdout; any text there
    // fails the test and is shown with stderr.
    const RunResult r = p.run({QStringLiteral("--check")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();

    // Lines are trimmed before comparison, so whitespace around what the script writes does not
    // count as a difference.
    QStringList seen = outputLines(output);
    for (QString& line : seen)
        line = line.trimmed();
    const QStringList expected{
        "Caption=Go", "Text=Ann", "Other=Bob", "Form=Second", "Caption=Go!", "Visible=False", "Style=bold",
        "Color=255", "clicked by btnGo", "Text=after click", "clicked by btnGo",
    };
    // Joining with '|' shows the whole recorded list on one line when the lists differ.
    EXPECT_EQ(seen, expected) << seen.join(QLatin1Char('|')).toStdString();
}

// A script that frees a control and then assigns to it must stop with a script error that mentions
// "freed", not bring the process down.
TEST(ScriptProject, FreedControlIsAScriptErrorNotACrash)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    // A minimal project is written inline: one script-enabled form holding one edit, which the
    // script reaches by its name edGone.
    p.write(QStringLiteral("forms.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"T\" ScriptEnabled=\"True\">"
            "<TdbEdit Name=\"edGone\" Left=\"8\" Top=\"8\" Width=\"80\" Height=\"21\"/></frmMain></main>\n");
    // A one-table tables.ini is written beside forms.xml, just as the other inline projects in
    // these tests do.
    p.write(QStringLiteral("tables.ini"), "[people]\n-name=TEXT\n");
    p.write(QStringLiteral("Script/script.pas"), "var e: TdbEdit;\nbegin\n  e := edGone;\n  e.Free;\n"
                                                 "  e.Text := 'x';\nend.\n");
    const RunResult r = p.run({QStringLiteral("--check")});
    // Exit code -1 is read here as a run that did not end normally; a nonzero code other than -1
    // is the reported script error.
    EXPECT_NE(r.exitCode, -1) << "the program ended normally";
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("freed"), Qt::CaseInsensitive)) << r.out.toStdString();
}

// One headless run walks the script through show and change events, modal forms, refused and
// accepted closes, a handler that fails, input and confirm dialogs, ini files and string lists;
// the expected lines are the script's own record in order.
TEST(ScriptProject, HeadlessRunRoutesEventsAndBuildsFormsDialogsIniFilesAndLists)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/script_events"), output);

    // Only the exit code is checked against stderr here; stdout is not asserted in this test.
    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

    // "after broken handler" following "visible after close False" shows that a failing event
    // handler does not stop the run, and "main form still works: Zed" shows the main form keeps
    // the value set by the earlier change event.
    const QStringList expected{
        "main block",
        "show frmMain Start",
        "change edName=Zed",
        "notes 1",
        "controls 3 typed True",
        "shown Ask",
        "pressed OK",
        "modal 1 presses 1",
        "shown Ask",
        "modal 2",
        "shown Ask",
        "close refused",
        "visible after refused close True",
        "visible after close False",
        "after broken handler",
        "input nobody",
        "query False kept",
        "confirm 7",
        "save 2",
        "ini Ann 4 default",
        "sorted apple,fig,pear fig at 1",
        "values red size 2",
        "main form still works: Zed",
    };
    QStringList seen = outputLines(output);
    for (QString& line : seen)
        line = line.trimmed();
    EXPECT_EQ(seen, expected) << seen.join(QLatin1Char('|')).toStdString();
    // The failing handler was shown, with its position, and the run went on.
    EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral("\\[Error\\] broken handler at \\d+:\\d+"))))
        << r.err.toStdString();
    // In a headless run the confirmation text appears on stderr with a [Confirm] prefix.
    EXPECT_TRUE(r.err.contains(QStringLiteral("[Confirm] Go on?"))) << r.err.toStdString();
}

// The same project is run twice; the first run's record starts with a grid shown with 0 rows, the
// second expects the form's grid to come up with the three cities that the first run left behind.
TEST(ScriptProject, ScriptDrivesLookupGridAndPictureControlsOnADatabase)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/script_data"), output);

    RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QStringList firstRun{
        "shown with 0 rows:",
        "combo -1 1 2 3",
        "combo selected Aalborg",
        "combo edited -1 2 3 10",
        "checked TF 2 Bergen!,Tromso",
        "unchecked 0",
        "item 99: List index out of bounds (99)",
        "combo sql -1 1 3",
        "combo cleared 0",
        "grid 3 Aalborg,Bergen,Oslo, id 3",
        "grid selected 1",
        "self-loading update 3 TT",
        "free T Bergen,Aalborg, id 2 outside \"\"",
        "written Changed",
        "cleared 0",
        "picture T 3x2 F red.png",
        "picture cleared T",
        "panel 255",
    };
    // trimmedOutputLines is called a second time only to build the failure message, which reads
    // the file again.
    EXPECT_EQ(trimmedOutputLines(output), firstRun) << trimmedOutputLines(output).join(QLatin1Char('|')).toStdString();

    // The grid of the host form loads itself when the form shows.
    QFile::remove(output);
    r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // On the second run the script writes a single line, so any further line fails the comparison.
    EXPECT_EQ(trimmedOutputLines(output), QStringList{"shown with 3 rows: Aalborg,Bergen,Oslo,"});
}

TEST(ScriptProject, FormsReachEachOthersControlsThroughTheFormName)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/script_forms"), output);

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The first line shows that a bare control name resolves to the first form owning such a
    // control, while qualifying it with a form name reaches the other form's Edit1.
    const QStringList expected{
        // A bare Edit1 is the main form's: the first form that owns one.
        "bare Edit1=main",
        "through forms Edit1=main Edit1=edit",
        "filled edName >Ann",
        "after Ann main+ main main",
        "with Order with main main",
        "row pen []",
        "row ink [blue]",
        "null note []",
        "shown NewRecord new name parent customers 7",
        "class TfrmEdit",
    };
    EXPECT_EQ(trimmedOutputLines(output), expected) << trimmedOutputLines(output).join(QLatin1Char('|')).toStdString();
}

TEST(ScriptProject, ScriptFindsItsFolderFilesArgumentsRegistryAndUser)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/script_host"), output);

    // Only "first" and "-x" reach the script, as "args 2 first -x []" shows: the --headless option
    // is not counted among its arguments.
    const RunResult r = p.run({QStringLiteral("--headless"), QStringLiteral("first"), QStringLiteral("-x")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QStringList expected{
        "args 2 first -x []",
        "title T",
        "app Shop 500 T settings.ini",
        "user -1 [] F",
        "user 12 ann clerk T",
        "folder TTT",
        "exists TTFF",
        "prices 5",
        "copy TT",
        "ini Corner",
        "deleted TF",
        "open missing F",
        "read pen 3 T 2.5 [] Item,Count,Paid,Price",
        "read only: Failed to set data for 'Item'",
        "wrong type: Invalid data type for 'Item'",
        "keys Prices TF",
        "delete TFF",
    };
    EXPECT_EQ(trimmedOutputLines(output), expected) << trimmedOutputLines(output).join(QLatin1Char('|')).toStdString();
    // New files keep the name as written, inside the folder that exists.
    EXPECT_TRUE(p.exists(QStringLiteral("Data/Copy.txt")));
    EXPECT_TRUE(p.exists(QStringLiteral("Data/Shop.ini")));
    EXPECT_FALSE(p.exists(QStringLiteral("data")));
}

// A reference through a form to a control that form lacks must fail compilation, with exit code 1,
// and every such reference must be reported, not just the first.
TEST(ScriptProject, BadComponentNameThroughAFormIsACompileErrorWithItsPosition)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.write(QStringLiteral("forms.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main><frmMain Caption=\"T\" ScriptEnabled=\"True\">"
            "<TdbEdit Name=\"edName\" Left=\"8\" Top=\"8\" Width=\"80\" Height=\"21\"/></frmMain></main>\n");
    p.write(QStringLiteral("tables.ini"), "[people]\n-name=TEXT\n");
    p.write(QStringLiteral("Script/script.pas"), "begin\n  frmMain.edName.Text := 'x';\n  frmMain.NoSuchEdit.Text := 'y';\n"
                                                 "  frmMain.Missing2.Text := 'z';\nend.\n");
    const RunResult r = p.run({QStringLiteral("--check")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("NoSuchEdit.* at 3:\\d+")))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("Missing2.* at 4:\\d+"))))
        << "every compile error is listed\n" << r.out.toStdString();
}

TEST(ScriptProject, CheckRunsTheStartEventAndReportsProblemsAndUnknownFormEntries)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.write(QStringLiteral("forms.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>"
            "<frmMain Caption=\"T\" ScriptEnabled=\"True\" dbOnShow=\"MainShow\" Positon=\"poScreenCenter\">"
            "<TdbEdit Name=\"edName\" Left=\"8\" Top=\"8\" Width=\"80\" Height=\"21\" BorderStyle=\"bsFancy\"/>"
            "<TdbSparkline Name=\"spark\" Left=\"8\" Top=\"40\"/>"
            "</frmMain></main>\n");
    p.write(QStringLiteral("tables.ini"), "[people]\n-name=TEXT\n");
    p.write(QStringLiteral("Script/script.pas"),
            "procedure MainShow(Sender: TObject; Action: string);\nbegin\n"
            "  ShowMessage('Welcome ' + Action);\n"
            "  MessageDlg('Careful', mtWarning, [mbOK], 0);\n"
            "  SQLExecute('SELECT name FROM nowhere');\n"
            "end;\nbegin\nend.\n");
    const RunResult r = p.run({QStringLiteral("--check")});
    // Exit code 1 comes from the warning dialog and the failing SQL; the plain ShowMessage alone
    // would not count as a problem.
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("Welcome"))) << "an information box is no problem\n" << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Careful"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("nowhere"))) << r.out.toStdString();
    for (const char* warning : {"Warning: forms.xml: frmMain: unknown attribute Positon=\"poScreenCenter\"",
                                "Warning: forms.xml: frmMain/TdbEdit edName: unknown value BorderStyle=\"bsFancy\"",
                                "Warning: forms.xml: frmMain/TdbSparkline spark: unknown control class TdbSparkline"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(warning))) << warning << "\n" << r.out.toStdString();
    // Name, Left, Top, Width and Height of edName must all be recognised; only BorderStyle's value
    // is flagged.
    EXPECT_FALSE(r.out.contains(QStringLiteral("Warning: forms.xml: frmMain/TdbEdit edName: unknown attribute")))
        << "every attribute the loader reads is known\n" << r.out.toStdString();
}

// The journal shows each unit's initialization before the main block and its finalization only
// after the close procedure, at program end.
TEST(ScriptProject, UnitsInitializeBeforeTheMainBlockAndFinalizeWhenTheProgramEnds)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("journal.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/script_units"), output);

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QStringList expected{
        "journal opened", "texts ready", "main block", "show Start", "Ann.....|ALK",
        "btnGo clicked, caption Done", "close procedure", "journal closed",
    };
    const QStringList seen = trimmedOutputLines(output);
    EXPECT_EQ(seen, expected) << seen.join(QLatin1Char('|')).toStdString();
}
