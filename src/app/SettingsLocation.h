#pragma once
// Where settings.ini lives: the project folder, or, when the user asked for it
// (value SettingsInAppData of the per-user store), a folder of the user's own
// configuration folder named after the executable.
#include <QString>

class QWidget;

namespace zentra {

// "Software\OrreryConfigs\" + executable file name + "\": holds SettingsInAppData
// and the saved MySQL password.
QString userSettingsKey();

// The stored answer: false when the key or the value is missing, or the value
// is not an integer; true for any nonzero integer.
bool SettingsInAppData();
// Stores the answer as an integer 1 or 0; false when the store cannot be written.
bool WriteSettingsInAppData(bool inAppData);

// <user config folder>/Orrery/Configs/<executable file name>/
QString appDataSettingsFolder();

// Sets appState().settingsFolder by the stored answer: the per-user folder when
// it exists or can be made (else "Can't create directory for settings.ini" in a
// box owned by `owner`, and the folder stays as it was), otherwise the project folder.
void ApplySettingsLocation(QWidget* owner);

} // namespace zentra
