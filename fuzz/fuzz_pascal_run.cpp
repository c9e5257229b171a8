// Any text that compiles must also run to its end or to a script error, never
// crash; a run that goes on too long is stopped from a watchdog thread.
#include "platform/pascal/Engine.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Stops any script run that outlasts its deadline (endless loops are valid input).
class Watchdog {
public:
    Watchdog()
    {
        std::thread([this] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const uint32_t run = pascal::currentScriptRun();
                if (run != 0 && run == watched_ && Clock::now() - since_ > std::chrono::milliseconds(200))
                    pascal::requestInterrupt();
                else if (run != watched_) {
                    watched_ = run;
                    since_ = Clock::now();
                }
            }
        }).detach();
    }

private:
    uint32_t watched_ = 0;
    Clock::time_point since_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Watchdog watchdog;
    pascal::Engine engine;
    engine.fileReader = [](const std::u16string&, const std::u16string&) -> std::optional<pascal::Engine::SourceFile> {
        return std::nullopt;
    };
    engine.output = [](const std::u16string&) {};
    engine.lines() = pascal::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!engine.compile())
        return 0;
    try {
        engine.execute();
    } catch (const pascal::RuntimeError&) {
        // a script error is a valid end
    }
    return 0;
}
