// Any bytes offered as a compiled script must be loaded or refused with a
// message, never crash; what loads saves to a form that loads back unchanged.
#include "platform/pascal/Engine.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    pascal::Engine engine;
    std::istringstream in(bytes);
    if (!engine.loadCompiled(in)) {
        if (engine.errorMsg().empty())
            std::abort();
        return 0;
    }
    std::ostringstream out;
    engine.saveCompiled(out);
    pascal::Engine again;
    std::istringstream in2(out.str());
    if (!again.loadCompiled(in2))
        std::abort();
    std::ostringstream out2;
    again.saveCompiled(out2);
    if (out2.str() != out.str())
        std::abort();
    return 0;
}
