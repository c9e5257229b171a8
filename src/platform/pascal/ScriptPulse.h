#pragma once
// Pulses of a running script: a host keeps its interface answering during a
// long run (and lets the user stop it) by having the script call back now and
// then on its own thread.
#include <functional>

namespace pascal {

// Asks the script that runs now to call the pulse handler once, on its own
// thread, at its next loop turn or routine call. Safe to call from another thread.
void requestPulse();
// The handler requestPulse runs (empty: none); set on the scripts' thread.
void setPulseHandler(std::function<void()> handler);

} // namespace pascal
