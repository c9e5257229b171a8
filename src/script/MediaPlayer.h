#pragma once
// The script's global MediaPlayer. This build has no media back end: the
// player keeps its settings, plays nothing, and says so through Error and
// ErrorMessage after every command, as a player without a device would.
namespace pascal {
class Engine;
}

namespace zentra {

// Registers the class TMediaPlayer (unless known already) and the global
// object MediaPlayer of it.
void registerMediaPlayer(pascal::Engine& engine);

} // namespace zentra
