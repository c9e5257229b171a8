#include "script/SharedEngine.h"

#include "platform/pascal/Engine.h"
#include "script/ScriptTypes.h"
#include "script/StandardDialogs.h"
#include "script/StandardLibrary.h"

namespace zentra {

pascal::Engine& sharedScriptEngine()
{
    // Never destroyed: project engines and their objects may outlive static destruction order.
    static pascal::Engine* engine = [] {
        auto* e = new pascal::Engine;
        registerStandardDialogs(*e);
        registerScriptTypes(*e);
        registerStandardLibrary(*e);
        return e;
    }();
    return *engine;
}

} // namespace zentra
