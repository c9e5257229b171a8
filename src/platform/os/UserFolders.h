#pragma once
// Per-user folders: where the key store lives and where settings move when the
// user asks for them to be kept apart from the project folder.
#include <QString>

namespace os {

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config. No trailing '/'.
QString userConfigFolder();

// Makes `path` exist with all its missing parents; true when it is a folder afterwards.
bool ensureFolder(const QString& path);

} // namespace os
