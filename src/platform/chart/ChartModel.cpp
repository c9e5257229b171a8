#include "platform/chart/ChartModel.h"

#include <algorithm>

namespace chart {

int Series::add(ChartPoint point)
{
    points.push_back(std::move(point));
    return static_cast<int>(points.size()) - 1;
}

int Series::addValue(double value, const QString& label, const QColor& color)
{
    ChartPoint p;
    const double index = static_cast<double>(points.size());
    p.x = horizontal() ? value : index;
    p.y = horizontal() ? index : value;
    p.label = label;
    p.color = color;
    return add(std::move(p));
}

bool Series::horizontal() const
{
    return kind == SeriesKind::HorizBar || kind == SeriesKind::HorizLine || kind == SeriesKind::HorizArea;
}

void Chart::addSeries(const std::shared_ptr<Series>& s)
{
    if (std::find(series.begin(), series.end(), s) == series.end())
        series.push_back(s);
}

void Chart::removeSeries(const Series* s)
{
    std::erase_if(series, [s](const std::shared_ptr<Series>& p) { return p.get() == s; });
}

} // namespace chart
