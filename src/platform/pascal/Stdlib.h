// The classes every script can use without a host: Exception and its kin.
#pragma once

namespace pascal {

class Engine;

// The engine at the end of every engine's parent chain; registers the
// standard classes on first use.
Engine& standardEngine();

void registerStandardClasses(Engine& engine);

} // namespace pascal
