#pragma once
// Where a file that is stored in the database is also copied to, and the path
// kept for it. The copy-to folder is written as in project files: with "\",
// either absolute (a drive "C:\...", a network path "\\server\...", or here
// a path beginning with "/") or relative to the database file's folder.
#include <QString>

namespace sql {

struct StoredFileLocation {
    QString targetPath; // where to copy the file, as a path of this system
    QString storedPath; // absolute for absolute folders, else "\folder\name"
};

// Creates the target folder when missing and picks a free name: photo.jpg,
// photo(1).jpg, photo(2).jpg and so on. `copyToFolder` must not be empty.
StoredFileLocation StoredFileTarget(const QString& sourceFile, const QString& databaseFile,
                                    const QString& copyToFolder);
// The path with `suffix` put between the file's name and its extension.
QString InsertNameSuffix(const QString& path, const QString& suffix);

} // namespace sql
