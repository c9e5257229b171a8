// The INI reader must take any bytes without crashing and write back what it read.
#include "platform/rtl/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rtl::IniFile ini;
    ini.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    rtl::IniFile again;
    again.parse(ini.text());
    if (again.text() != ini.text())
        std::abort();
    return 0;
}
