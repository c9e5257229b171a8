// A project whose script reaches the runtime's own dialogs (the image viewer
// among them) and its grids through their form names, run headless as a user
// starts it; the script writes what it saw into a file of the project.
#include "app/ProjectRun.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeDialogsProject, ScriptReachesTheDialogsGridsAndDataSourceByName)
{
    TestProject p;
    ASSERT_TRUE(p.valid());
    const QString output = p.path() + QStringLiteral("seen.txt");
    copyProjectFolder(p, QStringLiteral(SCRIPT_PROJECTS "/runtime_dialogs"), output);

    const RunResult r = p.run({QStringLiteral("--headless")});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QStringList expected{
        "about About: Cities 1.0 OK",
        "login db.local:3306 Connect",
        "options Database location app folder True file enabled False",
        "options visible False",
        // No project form owns a bCancel, so the bare name is the options dialog's.
        "bare bCancel of frmOptionsZentra",
        "modal 2 False",
        "viewer Image Viewer True False",
        "viewer visible False",
        "grids True True size",
        "state browse",
        "data change Oslo",
        "state inactive",
    };
    EXPECT_EQ(trimmedOutputLines(output), expected) << r.err.toStdString();
}

} // namespace
