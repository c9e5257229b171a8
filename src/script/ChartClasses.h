#pragma once
// Charts for scripts: TChart, its axes, title and legend, the series kinds
// with their values, and ChartPreview.
#include "platform/pascal/Registry.h"

namespace pascal {
class Engine;
}

namespace zentra {

void registerChartClasses(pascal::Engine& engine);
// ChartPreview(AOwner, TeePanel): the preview window of the chart TeePanel.
pascal::Value chartPreview(pascal::CallContext& c);

} // namespace zentra
