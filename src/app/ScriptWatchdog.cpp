/*
 * Runs watch() on a thread of its own from construction until destruction; thread_ is declared
 * after the atomics, so they exist before the thread reads them. Every 50 ms it pulses any running
 * script and times each run by its run number, so the limit counts from when a new run was first
 * seen.
 */
#include "app/ScriptWatchdog.h"

#include "platform/pascal/Engine.h"
#include "platform/pascal/ScriptPulse.h"

#include <chrono>

namespace zentra {

ScriptWatchdog::ScriptWatchdog(int limitSeconds) : limitSeconds_(limitSeconds), thread_([this] { watch(); }) {}

ScriptWatchdog::~ScriptWatchdog()
{
    done_ = true;
    thread_.join();
}

void ScriptWatchdog::watch()
{
    using Clock = std::chrono::steady_clock;
    uint32_t watched = 0;
    Clock::time_point since;
    while (!done_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const uint32_t run = pascal::currentScriptRun();
        if (run == 0)
            continue;
        pascal::requestPulse();
        if (run != watched) {
            watched = run;
            since = Clock::now();
        } else if (limitSeconds_ > 0 && Clock::now() - since > std::chrono::seconds(limitSeconds_)) {
            fired_ = true;
            pascal::requestInterrupt();
            // Resetting to 0 makes the next poll treat the same run as new, so a run that keeps
            // going is interrupted again only after another full limit.
            watched = 0;
        }
    }
}

} // namespace zentra
