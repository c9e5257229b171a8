#pragma once
// Watches the scripts from a thread of its own while the user-interface
// thread runs them: it pulses a running script regularly (so the host can keep
// a busy-script notice answering, see BusyScriptNotice) and, with a time limit
// (the --check mode, where nobody is there to stop an endless loop by hand),
// stops a script that runs longer than that without a break.
#include <atomic>
#include <thread>

namespace zentra {

class ScriptWatchdog {
public:
    // limitSeconds 0: no time limit, pulses only.
    explicit ScriptWatchdog(int limitSeconds = 0);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // A script has been stopped for running too long.
    bool fired() const { return fired_; }
    int limitSeconds() const { return limitSeconds_; }

private:
    void watch();
    const int limitSeconds_;
    std::atomic<bool> done_{false};
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

} // namespace zentra
