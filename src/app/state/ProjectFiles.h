#pragma once
// Project files written on Windows name their files with "\" and in any
// letter case; on this platform the names are matched without regard to case.
#include <QString>

namespace zentra {

// The path of `relative` ("Script\script.pas", "forms.xml") below `folder`,
// each part matched without regard to case against what exists. Parts that do
// not exist keep their spelling, so the result is where the file would be made.
QString resolveCaseInsensitive(const QString& folder, const QString& relative);

// resolveCaseInsensitive() below the project folder.
QString projectFile(const QString& relative);

} // namespace zentra
