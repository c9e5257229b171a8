#pragma once
// Stops a script that runs longer than a time limit without a break (the
// --check mode, where nobody is there to stop an endless loop by hand). A
// thread of its own watches the script while the user-interface thread runs it.
#include <atomic>
#include <thread>

namespace zentra {

class ScriptWatchdog {
public:
    explicit ScriptWatchdog(int limitSeconds);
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
