#pragma once
// The script's global MediaPlayer: the host's hidden player of class
// TMediaPlayer, which scripts may also create themselves.
namespace pascal {
class Engine;
}

namespace zentra {

// Registers the global object MediaPlayer; the class comes from the
// component model.
void registerMediaPlayer(pascal::Engine& engine);

} // namespace zentra
