// The author documentation that the program itself can vouch for: the
// checked-in script reference is what "zentra --api" prints today, its JSON
// form says the same, and the command-line page covers every option.
#include "app/CommandLine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString runZentra(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZENTRA_EXE), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString sourceFile(const char* relative)
{
    QFile f(QStringLiteral(ZENTRA_SOURCE_ROOT "/") + QLatin1String(relative));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(ReferenceDocs, TheCheckedInScriptReferenceIsWhatTheProgramPrints)
{
    const QString printed = runZentra({QStringLiteral("--api")});
    ASSERT_FALSE(printed.isEmpty());
    const QString checkedIn = sourceFile("docs/script-api.md");
    if (printed != checkedIn) {
        const QStringList a = printed.split(QLatin1Char('\n')), b = checkedIn.split(QLatin1Char('\n'));
        qsizetype line = 0;
        while (line < a.size() && line < b.size() && a[line] == b[line])
            ++line;
        FAIL() << "docs/script-api.md differs from `zentra --api` from line " << line + 1 << ":\n  printed:    "
               << a.value(line).toStdString() << "\n  checked in: " << b.value(line).toStdString()
               << "\nRegenerate it with scripts/api-reference.sh and commit the result.";
    }
}

TEST(ReferenceDocs, TheJsonReferenceNamesTheSameInterface)
{
    const QJsonObject json = QJsonDocument::fromJson(runZentra({QStringLiteral("--api=json")}).toUtf8()).object();
    const QString markdown = runZentra({QStringLiteral("--api")});
    ASSERT_FALSE(json.isEmpty());

    const QJsonArray functions = json.value(QStringLiteral("functions")).toArray();
    EXPECT_GT(functions.size(), 100);
    for (const QJsonValue& f : functions)
        EXPECT_TRUE(markdown.contains(QStringLiteral("- `") + f.toString() + QLatin1Char('`'))) << f.toString().toStdString();

    QSet<QString> classNames;
    for (const QJsonValue& c : json.value(QStringLiteral("classes")).toArray())
        classNames.insert(c.toObject().value(QStringLiteral("name")).toString());
    for (const char* expected : {"TdbEdit", "TdbStringGridEx", "TStringList", "TForm"})
        EXPECT_TRUE(classNames.contains(QLatin1String(expected))) << expected;
    for (const QJsonValue& c : json.value(QStringLiteral("classes")).toArray()) {
        const QJsonObject cls = c.toObject();
        const QString ancestor = cls.value(QStringLiteral("ancestor")).toString();
        EXPECT_TRUE(ancestor.isEmpty() || classNames.contains(ancestor))
            << cls.value(QStringLiteral("name")).toString().toStdString() << " names the unknown ancestor "
            << ancestor.toStdString();
        EXPECT_TRUE(markdown.contains(QStringLiteral("\n### ") + cls.value(QStringLiteral("name")).toString() + QLatin1Char('\n')));
    }
    for (const char* section : {"enumerations", "sets", "constants", "objects"})
        EXPECT_FALSE(json.value(QLatin1String(section)).toArray().isEmpty()) << section;
}

TEST(ReferenceDocs, TheCommandLinePageCoversEveryOption)
{
    const QString page = sourceFile("docs/command-line.md");
    ASSERT_FALSE(page.isEmpty());
    static const QRegularExpression option(QStringLiteral("(?:^|\\s)(--[a-z-]+|/debug)"));
    int options = 0;
    for (const QRegularExpressionMatch& m : option.globalMatch(zentra::CommandLine::usage())) {
        ++options;
        EXPECT_TRUE(page.contains(QLatin1Char('`') + m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_GE(options, 7);
}
