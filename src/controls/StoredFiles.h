#pragma once
// Paths of files kept in or linked from the database, as project files
// write them (with "\"), turned into paths of this system.
#include <QString>

namespace zentra::controls {

// A link that begins with one backslash (not two) lies below the database
// file's folder; any other link is taken as it is. "\" becomes "/".
QString LinkedFilePath(const QString& link, const QString& databaseFile);

// The name part of a stored file name (after the last "/" or "\"), so that
// writing it into a folder never leaves that folder; "file" when nothing
// usable is left.
QString StoredFileBaseName(const QString& storedName);

} // namespace zentra::controls
