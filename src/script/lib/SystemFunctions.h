#pragma once
// The script's functions about the operating system, the user and the
// desktop session.
#include <QString>

namespace scriptlib {

QString GetUserName();
// The host name, at most 255 characters.
QString GetComputerName();
// Empty text when the variable is not set.
QString GetEnvironmentVariable(const QString& name);
// Milliseconds since the system started, wrapping at 2^32 like a cardinal.
quint32 GetTickCount();
// Blocks the calling (user-interface) thread.
void Sleep(int milliseconds);

// The serial number of a volume as unsigned decimal text. Linux has no drive
// letters: "C" stands for the root file system, whose file-system id is the
// serial; any other letter names no volume and answers empty text.
QString GetHardDiskSerial(const QString& driveLetter);

// Keyboard layouts belong to the desktop session, which offers applications
// no way to switch them: always false.
bool ChangeKeyboardLayout(int lang);

void ClipboardSet(const QString& text);
QString ClipboardGet();

// 0 to 3 sound the desktop's bell; other values play nothing.
void MessageBeep(int typeSound);
// A PC speaker is not reachable from a desktop application: the desktop's
// bell sounds instead, whatever the frequency and duration.
void Beep(int frequency, int duration);
// Starts the sound file with the desktop's sound player (paplay, pw-play or
// aplay) in the background; true when it started.
bool PlaySound(const QString& fileName);

// The mouse position in screen coordinates.
void GetCursorPos(int& x, int& y);

// Ends (SIGTERM) every process whose executable file name or full path
// equals `exeFileName` without regard to case; 1 when the last termination
// tried succeeded, 0 when none matched or it failed.
int KillTask(const QString& exeFileName);

// Replaces the runtime's message text of key `nameMessage`.
void Translate(const QString& nameMessage, const QString& value);

} // namespace scriptlib
