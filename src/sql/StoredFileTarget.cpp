/*
 * Works out where a file stored in the database is copied to and which path is kept for it. The
 * copy-to folder is made to end in a backslash and, when not absolute, is placed under the
 * database file's folder. The result is turned into a path of this system, and a free name is
 * found by adding (1), (2) and so on before the extension.
 */
#include "sql/StoredFileTarget.h"

#include <QDir>
#include <QFileInfo>

namespace sql {

namespace {

const QChar backslash('\\');

qsizetype nameStart(const QString& path)
{
    // With neither separator present, lastIndexOf gives -1, so the name starts at 0 and the whole
    // path is the name.
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(backslash)) + 1;
}

QString fileNameOf(const QString& path)
{
    return path.mid(nameStart(path));
}

// Project files separate folders with "\"; the file system here uses "/".
QString systemPath(QString path)
{
    if (QDir::separator() == QLatin1Char('/'))
        path.replace(backslash, QLatin1Char('/'));
    return path;
}

bool isAbsoluteFolder(const QString& folder)
{
    // A lone "/" is not absolute here, because it must be longer than one character;
    // StoredFileTarget treats it as the database folder itself.
    return folder.startsWith(QStringLiteral("\\\\")) || (folder.size() > 1 && folder[1] == QLatin1Char(':'))
        || (folder.size() > 1 && folder.front() == QLatin1Char('/'));
}

} // namespace

QString InsertNameSuffix(const QString& path, const QString& suffix)
{
    const qsizetype start = nameStart(path);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot that lies before the name, as in "C:\a.b\photo", is ignored, so "(1)" goes at the end:
    // "C:\a.b\photo(1)".
    const qsizetype extension = dot >= start ? dot : path.size();
    return path.left(extension) + suffix + path.mid(extension);
}

StoredFileLocation StoredFileTarget(const QString& sourceFile, const QString& databaseFile,
                                    const QString& copyToFolder)
{
    QString folder = copyToFolder;
    // A folder of just "/" or "\" stands for the database file's own folder and gets no trailing
    // backslash added.
    const bool rootOnly = folder == QLatin1String("/") || folder == QString(backslash);
    if (!rootOnly) {
        if (folder.endsWith(QLatin1Char('/')))
            folder.back() = backslash;
        else if (!folder.endsWith(backslash))
            folder += backslash;
    }
    const QString name = fileNameOf(sourceFile);
    QString target;
    if (isAbsoluteFolder(folder)) {
        target = folder + name;
    } else {
        if (rootOnly)
            folder = backslash;
        else if (!folder.startsWith(backslash) && !(folder.size() > 1 && folder[1] == QLatin1Char(':')))
            folder.prepend(backslash);
        target = QFileInfo(databaseFile).absolutePath() + folder + name;
    }
    target = systemPath(target);

    // The folder must exist before the copy; mkpath creates every missing level.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString free = target;
    // Each try is built from the original target, so names run photo(1), photo(2) and never
    // photo(1)(2).
    for (int n = 1; QFileInfo::exists(free); ++n)
        free = InsertNameSuffix(target, QStringLiteral("(%1)").arg(n));
    // The stored path keeps the backslash form of the folder, with the name actually chosen.
    return {free, folder + fileNameOf(free)};
}

} // namespace sql
