// Any text must compile or fail with a message and a position, never crash.
#include "platform/pascal/Engine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pascal::Engine engine;
    engine.fileReader = [](const std::u16string&, const std::u16string&) -> std::optional<pascal::Engine::SourceFile> { return std::nullopt; };
    engine.lines() = pascal::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!engine.compile() && (engine.errorMsg().empty() || engine.errorPos().find(':') == std::string::npos))
        std::abort();
    return 0;
}
