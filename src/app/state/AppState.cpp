#include "app/state/AppState.h"

namespace zentra {

AppState& appState()
{
    static AppState state;
    return state;
}

} // namespace zentra
