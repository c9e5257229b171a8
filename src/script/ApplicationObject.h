#pragma once
// The script's `Application` and `User` objects.
//
// `Application` answers for the running project as if the project were a
// program of its own: an executable named after the project folder, inside
// it, so that scripts finding their files through
// ExtractFilePath(Application.ExeName) find them in the project folder.
// `User` remembers who signed in through the project's own login form; the
// runtime has no login and never sets it.
#include <QString>

class QObject;

namespace pascal {
class Engine;
}

namespace zentra {

class ScriptBridge;

// The program path scripts see (Application.ExeName, ParamStr(0)).
QString projectProgramPath();

// Registers TApplication and TUser with the objects Application and User.
// `mainForm` is the host form (Application.MainForm).
void registerApplicationObjects(pascal::Engine& engine, ScriptBridge& bridge, QObject* mainForm);

} // namespace zentra
