#include "controls/StoredFiles.h"

#include <QFileInfo>

namespace zentra::controls {

QString LinkedFilePath(const QString& link, const QString& databaseFile)
{
    QString path = link;
    if (link.startsWith(QLatin1Char('\\')) && !link.startsWith(QLatin1String("\\\\")))
        path.prepend(QFileInfo(databaseFile).absolutePath());
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString StoredFileBaseName(const QString& storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("file");
    return name;
}

} // namespace zentra::controls
