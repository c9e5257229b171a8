// The runtime library's global variables: RandSeed and the formatting
// globals (DecimalSeparator, ShortDateFormat, ...) with the FormatSettings
// object holding the same fields. They read and write the process-wide
// format settings, so assigning one changes what the conversions do.
#pragma once

namespace pascal {

class Engine;

void registerHostVariables(Engine& engine);

} // namespace pascal
