#pragma once
// Charts for scripts: TChart, its axes, title and legend, the series kinds
// with their values, and ChartPreview.
namespace pascal {
class Engine;
}

namespace zentra {

void registerChartClasses(pascal::Engine& engine);

} // namespace zentra
