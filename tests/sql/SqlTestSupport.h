#pragma once
// Shared pieces of the SQL tests: a clean start-up state per test, a project
// folder in a temporary directory, a QApplication for the widget tests, and
// the text of the SQL error an action ends in.
#include "app/state/AppState.h"
#include "sql/SqlError.h"
#include "sql/TableCatalogue.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace sqltest {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "test_sql";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// The message of the SQL error the action ends in, or "<no error>".
inline QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const sql::SqlError& error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

// Writes `text` as tables.ini into a fresh project folder and points the
// start-up state at it, with the engine given.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        zentra::AppState& state = zentra::appState();
        state = zentra::AppState();
        state.projectFolder = folder.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        zentra::appState() = zentra::AppState();
        sql::FreeTableCatalogue();
    }

    QString writeFile(const QString& name, const QByteArray& text)
    {
        return testsupport::writeFile(folder.filePath(name), text);
    }

    QString loadTables(const QByteArray& text)
    {
        const QString path = writeFile(QStringLiteral("tables.ini"), text);
        sql::LoadTableCatalogue(path);
        return path;
    }

    QTemporaryDir folder;
};

} // namespace sqltest
