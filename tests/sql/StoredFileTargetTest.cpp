#include "sql/StoredFileTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sql;

TEST(StoredFileTarget, FoldersRelativeToTheDatabaseAndFreeNames)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString base = root.path();
    const QString database = base + QStringLiteral("/data/app.db");
    const QString source = QStringLiteral("C:\\pictures\\photo.jpg");
    const struct { const char* folder; const char* target; const char* stored; } cases[] = {
        {"files", "/data/files/photo.jpg", "\\files\\photo.jpg"},
        {"files/", "/data/files/photo.jpg", "\\files\\photo.jpg"},
        {"\\files\\sub", "/data/files/sub/photo.jpg", "\\files\\sub\\photo.jpg"},
        {"\\", "/data/photo.jpg", "\\photo.jpg"},
        {"/", "/data/photo.jpg", "\\photo.jpg"},
        {"x", "/data/x/photo.jpg", "\\x\\photo.jpg"},
    };
    for (const auto& c : cases) {
        const StoredFileLocation at = StoredFileTarget(source, database, QString::fromUtf8(c.folder));
        EXPECT_EQ(at.targetPath, base + QString::fromUtf8(c.target)) << c.folder;
        EXPECT_EQ(at.storedPath, QString::fromUtf8(c.stored)) << c.folder;
        EXPECT_TRUE(QDir(QFileInfo(at.targetPath).absolutePath()).exists()) << c.folder;
    }

    const QString absolute = base + QStringLiteral("/store");
    StoredFileLocation at = StoredFileTarget(source, database, absolute);
    EXPECT_EQ(at.targetPath, absolute + QStringLiteral("/photo.jpg"));
    EXPECT_EQ(at.storedPath, absolute + QStringLiteral("\\photo.jpg"));

    for (const char* taken : {"/data/files/photo.jpg", "/data/files/photo(1).jpg"}) {
        QFile file(base + QString::fromUtf8(taken));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    at = StoredFileTarget(source, database, QStringLiteral("files"));
    EXPECT_EQ(at.targetPath, base + QStringLiteral("/data/files/photo(2).jpg"));
    EXPECT_EQ(at.storedPath, QStringLiteral("\\files\\photo(2).jpg"));
}

TEST(StoredFileTarget, NameSuffixGoesBeforeTheExtension)
{
    const struct { const char* path; const char* result; } cases[] = {
        {"C:\\a\\photo.jpg", "C:\\a\\photo(1).jpg"},
        {"/a.b/readme", "/a.b/readme(1)"},
        {"/a/archive.tar.gz", "/a/archive.tar(1).gz"},
        {"name", "name(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertNameSuffix(QString::fromUtf8(c.path), QStringLiteral("(1)")).toStdString(), c.result);
}
