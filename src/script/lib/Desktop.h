#pragma once
// What scripts ask of the desktop beyond single functions: opening files with
// their program, a fresh temporary file, and the facts of the screen.
#include <QString>

namespace scriptlib {

// With `openWith` empty the desktop opens the file with its associated
// program; otherwise the program `openWith` starts with the file name as its
// one argument (no shell reads it). Headless runs only write to standard
// error what would start. True when it was handed over or started.
bool OpenFile(const QString& fileName, const QString& openWith = QString());

// Creates a new empty file with a unique name in the user's temporary folder
// and returns its full path; empty text when none can be created.
QString GetTempFileName();

// The primary screen, in device-independent pixels.
struct ScreenFacts {
    int width = 0;
    int height = 0;
    int workAreaLeft = 0;
    int workAreaTop = 0;
    int workAreaWidth = 0;
    int workAreaHeight = 0;
    int pixelsPerInch = 96;
};
// Zeros (and 96 pixels per inch) without a screen.
ScreenFacts screenFacts();

} // namespace scriptlib
