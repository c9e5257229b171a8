#include "app/state/ProjectFiles.h"

#include "app/state/AppState.h"
#include "platform/rtl/PathLookup.h"

namespace zentra {

QString resolveCaseInsensitive(const QString& folder, const QString& relative)
{
    // A leading delimiter still means below the folder.
    qsizetype start = 0;
    while (start < relative.size() && (relative[start] == QLatin1Char('/') || relative[start] == QLatin1Char('\\')))
        ++start;
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return QString::fromStdString(rtl::findPathIgnoringCase(base.toStdString(), relative.mid(start).toStdString()));
}

QString projectFile(const QString& relative)
{
    return resolveCaseInsensitive(appState().projectFolder, relative);
}

} // namespace zentra
