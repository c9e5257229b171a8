/*
 * Keeps the settings-location choice as one integer in the per-user key store, under a key built
 * from the executable's file name. ApplySettingsLocation reads that integer and points
 * appState().settingsFolder either at the project folder or at a per-user configuration folder it
 * creates on demand.
 */
#include "app/SettingsLocation.h"

#include "app/state/AppState.h"
#include "platform/os/KeyStore.h"
#include "platform/os/UserFolders.h"
#include "platform/vcl/Dialogs.h"

#include <QFileInfo>

namespace zentra {

namespace {

const QString kSettingsInAppData = QStringLiteral("SettingsInAppData");

// Only the file name keys the store, so a renamed executable starts afresh.
QString executableFileName()
{
    return QFileInfo(appState().executableName).fileName();
}

} // namespace

QString userSettingsKey()
{
    // Example: an executable at /opt/app/orrery gives "Software\OrreryConfigs\orrery\".
    return QStringLiteral("Software\\OrreryConfigs\\") + executableFileName() + QLatin1Char('\\');
}

bool SettingsInAppData()
{
    const auto value = os::KeyStore().readInteger(userSettingsKey(), kSettingsInAppData);
    return value && *value != 0;
}

bool WriteSettingsInAppData(bool inAppData)
{
    return os::KeyStore().writeInteger(userSettingsKey(), kSettingsInAppData, inAppData ? 1 : 0);
}

QString appDataSettingsFolder()
{
    return os::userConfigFolder() + QStringLiteral("/Orrery/Configs/") + executableFileName() + QLatin1Char('/');
}

void ApplySettingsLocation(QWidget* owner)
{
    AppState& state = appState();
    if (!SettingsInAppData()) {
        state.settingsFolder = state.projectFolder;
        return;
    }
    const QString folder = appDataSettingsFolder();
    // With no executable file name the folder would be the shared Configs folder itself. That case
    // takes the error branch, like a folder that cannot be made.
    if (!executableFileName().isEmpty() && os::ensureFolder(folder))
        state.settingsFolder = folder;
    else
        vcl::messageBox(owner, QStringLiteral("Can't create directory for settings.ini"), QStringLiteral("Error"));
}

} // namespace zentra
