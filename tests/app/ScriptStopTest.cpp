// A script that never ends stops when asked: by a time limit in --check, by
// SIGINT or SIGTERM in a running program, which then closes normally. A script
// that frees the main form ends the program the same normal way.
#include "ProjectRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray kEndless = "procedure Spin;\nvar i: Integer;\nbegin\n  while True do\n    i := i + 1;\nend;\n";
// Mark(F) leaves a file F behind: the test sees how far the script came.
const QString kMark = QStringLiteral("\nprocedure Mark(const F: string);\nvar L: TStringList;\nbegin\n"
                                     "  L := TStringList.Create;\n  L.Add('x');\n  L.SaveToFile(F);\n  L.Free;\nend;\n\n");

TEST(ScriptStop, CheckStopsAScriptThatRunsTooLongAndSaysWhere)
{
    TestProject p;
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\""));
    p.write("tables.ini", "[people]\n-name=TEXT\n");
    p.write("Script/script.pas", kEndless + "\nbegin\n  Spin;\nend.\n");
    const RunResult r = p.run({"--check", "--script-timeout", "1"});
    ASSERT_NE(r.exitCode, -1) << r.err.toStdString();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("The script was stopped")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("The script was stopped at 5:")) << "the loop's line: " << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("longer than 1 seconds")) << r.out.toStdString();
}

class SignalStop : public ::testing::TestWithParam<int> {};

TEST_P(SignalStop, StopsTheRunningScriptThenClosesNormally)
{
    TestProject p;
    const QString started = p.path() + "started.txt";
    const QString closed = p.path() + "closed.txt";
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\" dbOnShow=\"MainShow\" dbOnClose=\"Closing\""));
    p.write("tables.ini", "[people]\n-name=TEXT\n");
    p.write("Script/script.pas",
            kEndless
                + (kMark + QStringLiteral("procedure MainShow(Sender: TObject);\nbegin\n  Mark('%1');\n  Spin;\nend;\n\n"
                                          "procedure Closing(Sender: TObject; Action: string);\nbegin\n  Mark('%2');\nend;\n\n"
                                          "begin\nend.\n"))
                      .arg(started, closed)
                      .toUtf8());

    QProcess zentra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", p.configPath());
    zentra.setProcessEnvironment(env);
    zentra.start(ZENTRA_EXE, {"--headless", "--project", p.path()});
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(started) && waited.elapsed() < 30000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(started)) << zentra.readAllStandardError().toStdString();
    QThread::msleep(100);
    ::kill(static_cast<pid_t>(zentra.processId()), GetParam());
    ASSERT_TRUE(zentra.waitForFinished(30000)) << "the endless script was not stopped";
    const QString err = QString::fromUtf8(zentra.readAllStandardError());
    EXPECT_EQ(zentra.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(zentra.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("The script was stopped")) << err.toStdString();
    EXPECT_TRUE(QFile::exists(closed)) << "the close procedure ran: " << err.toStdString();
    EXPECT_TRUE(p.exists("settings.ini")) << "the settings were saved";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalStop, ::testing::Values(SIGINT, SIGTERM));

// Freed inside its own show procedure: the procedure runs to its end, then the
// program closes as when the form is closed, leaving no process without a window.
TEST(MainFormFree, InItsOwnShowProcedureEndsTheProgramCleanly)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    p.write("forms.xml", minimalForms("ScriptEnabled=\"True\" dbOnShow=\"MainShow\" dbOnClose=\"Closing\""));
    p.write("tables.ini", "[people]\n-name=TEXT\n");
    p.write("Script/script.pas",
            (kMark + QStringLiteral("procedure MainShow(Sender: TObject);\nbegin\n  frmMain.Free;\n  Mark('%1');\nend;\n\n"
                                    "procedure Closing(Sender: TObject; Action: string);\nbegin\n  Mark('%2');\nend;\n\n"
                                    "begin\nend.\n"))
                .arg(p.path() + "after-free.txt", p.path() + "closed.txt")
                .toUtf8());
    const RunResult r = p.run({"--headless"});
    ASSERT_NE(r.exitCode, -1) << "the program did not end: " << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(p.exists("after-free.txt")) << "the show procedure went on after the free: " << r.err.toStdString();
    EXPECT_TRUE(p.exists("closed.txt")) << "the close procedure ran: " << r.err.toStdString();
    EXPECT_TRUE(p.exists("settings.ini")) << "the settings were saved";
}

} // namespace
