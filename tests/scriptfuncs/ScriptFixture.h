#pragma once
// Runs small project scripts through the script host with the runtime's
// functions registered, in a project folder of their own with an SQLite
// database, and collects what they write and the boxes they show.
#include "app/state/AppState.h"
#include "platform/vcl/Dialogs.h"
#include "script/dbScript.h"
#include "sql/Database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace scriptfuncs {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_scriptfuncs";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(folder.isValid());
        zentra::AppState& state = zentra::appState();
        state = zentra::AppState();
        state.projectFolder = folder.path() + QLatin1Char('/');
        state.databaseFile = folder.filePath(QStringLiteral("sqlite.db"));
        state.scriptEnabled = true;
        state.script = &script;
        sql::db().sqlite().open(state.databaseFile);
        QDir(folder.path()).mkdir(QStringLiteral("Script"));
        script.engine().output = [this](const std::u16string& s) { output += QString::fromStdU16String(s); };
        previous = vcl::setMessageInterceptor([this](const vcl::MessageRequest& r) {
            boxes.push_back(r);
            return boxAnswer;
        });
    }
    void TearDown() override
    {
        vcl::setMessageInterceptor(previous);
        sql::db().sqlite().close();
        zentra::appState() = zentra::AppState();
    }

    // Runs a whole program; false when it did not compile or its main block failed.
    bool runProgram(const QString& program)
    {
        output.clear();
        boxes.clear();
        QFile file(folder.filePath(QStringLiteral("Script/script.pas")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(program.toUtf8());
        file.close();
        script.RunScript();
        return script.loaded() && !script.mainBlockFailed();
    }
    // Runs statements as the main block and returns what they wrote.
    QString run(const QString& statements, const QString& declarations = {})
    {
        EXPECT_TRUE(runProgram(declarations + QStringLiteral("\nbegin\n") + statements + QStringLiteral("\nend.")))
            << boxText().toStdString();
        return output;
    }
    // The texts of every box shown, one per line.
    QString boxText() const
    {
        QStringList texts;
        for (const vcl::MessageRequest& r : boxes)
            texts << r.text;
        return texts.join(QLatin1Char('\n'));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    // A Pascal string literal of a text.
    static QString quoted(QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
    zentra::TScript script;
    QString output;
    std::vector<vcl::MessageRequest> boxes;
    vcl::MsgResult boxAnswer = vcl::MsgResult::No;
    vcl::MessageInterceptor previous;
};

} // namespace scriptfuncs
