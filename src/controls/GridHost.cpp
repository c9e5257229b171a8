#include "controls/GridHost.h"

namespace zentra::controls {

namespace {
GridHost* g_host = nullptr;
}

GridHost* gridHost()
{
    return g_host;
}

void setGridHost(GridHost* host)
{
    g_host = host;
}

} // namespace zentra::controls
