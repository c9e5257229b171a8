#include "app/CommandLine.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zentra::CommandLine;

TEST(CommandLine, DebugCountsOnlyAsFirstArgument)
{
    EXPECT_TRUE(CommandLine::parse({"zentra", "/debug", "--headless"}).debugRun);
    CommandLine later = CommandLine::parse({"zentra", "--headless", "/debug"});
    EXPECT_FALSE(later.debugRun);
    EXPECT_EQ(later.scriptArguments, QStringList{"/debug"}) << "a later /debug is the script's";
    EXPECT_FALSE(CommandLine::parse({"zentra", "/DEBUG"}).debugRun);
}

TEST(CommandLine, ArgumentsNotTheRuntimesOwnGoToTheScript)
{
    const CommandLine cl = CommandLine::parse({"zentra", "--project", "/p", "report", "-x", "--headless", "--",
                                               "--check", "last"});
    EXPECT_EQ(cl.projectDir, "/p");
    EXPECT_TRUE(cl.headless);
    EXPECT_FALSE(cl.check) << "after -- nothing is the runtime's";
    EXPECT_EQ(cl.scriptArguments, (QStringList{"report", "-x", "--check", "last"}));
    EXPECT_TRUE(cl.error.isEmpty());
    EXPECT_FALSE(CommandLine::parse({"zentra", "--hedless"}).error.isEmpty()) << "a mistyped option is no argument";
}

TEST(CommandLine, OptionsAndErrors)
{
    CommandLine cl = CommandLine::parse({"zentra", "--project", "/tmp/p", "--check"});
    EXPECT_EQ(cl.projectDir, "/tmp/p");
    EXPECT_TRUE(cl.check);
    EXPECT_TRUE(cl.headless) << "--check runs headless";
    EXPECT_FALSE(CommandLine::parse({"zentra", "--project"}).error.isEmpty());
    EXPECT_EQ(CommandLine::parse({"zentra", "--project=/x"}).projectDir, "/x");
}

TEST(CommandLine, ApiReferenceFormats)
{
    const struct {
        const char* argument;
        const char* format;
        bool error;
    } cases[] = {{"--api", "markdown", false}, {"--api=markdown", "markdown", false}, {"--api=json", "json", false},
                 {"--api=xml", "", true}};
    for (const auto& c : cases) {
        const CommandLine cl = CommandLine::parse({"zentra", c.argument});
        EXPECT_EQ(cl.api, QString::fromLatin1(c.format)) << c.argument;
        EXPECT_EQ(!cl.error.isEmpty(), c.error) << c.argument;
    }
}

TEST(CommandLine, ProjectFolderChoice)
{
    QTemporaryDir exeDir, other;
    CommandLine none = CommandLine::parse({"zentra"});
    EXPECT_EQ(zentra::projectFolderFor(none, exeDir.path()), QDir::currentPath() + "/")
        << "without forms.xml beside the program the current folder is the project";
    QFile forms(exeDir.path() + "/forms.xml");
    ASSERT_TRUE(forms.open(QIODevice::WriteOnly));
    forms.close();
    EXPECT_EQ(zentra::projectFolderFor(none, exeDir.path()), exeDir.path() + "/");
    CommandLine given = CommandLine::parse({"zentra", "--project", other.path() + "/sub/.."});
    EXPECT_EQ(zentra::projectFolderFor(given, exeDir.path()), other.path() + "/");
}
