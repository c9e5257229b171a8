// Registers TObject's constructor, TList, TStrings/TStringList, the streams
// and the INI files of the runtime library. A host class registered as a
// descendant of one of these must hand out instances of the matching
// library class (as rtl::TObject*), since the members cast to it.
#pragma once

namespace pascal {

class Engine;

void registerRtlClasses(Engine& engine);

} // namespace pascal
