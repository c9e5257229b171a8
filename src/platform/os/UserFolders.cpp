#include "platform/os/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace os {

QString userConfigFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(folder);
}

bool ensureFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(path);
    return QFileInfo(path).isDir();
}

} // namespace os
