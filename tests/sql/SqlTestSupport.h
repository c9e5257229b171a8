#pragma once
// Shared pieces of the SQL tests: a clean start-up state per test, a project
// folder in a temporary directory, and a QApplication for the widget tests.
#include "app/state/AppState.h"
#include "sql/TableCatalogue.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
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
