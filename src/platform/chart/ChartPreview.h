#pragma once
// The chart's preview window: the chart as drawn, with buttons to print it
// and to save it as a PNG picture or a PDF file.
#include "platform/chart/ChartModel.h"

class QWidget;

namespace chart {

// Shows the window modally over parent. Without a screen (headless runs)
// nothing is shown and it returns at once.
void showPreview(const Chart& model, QWidget* parent, bool headless);
// Prints the chart on the default printer, one page; false when none prints.
bool printChart(const Chart& model);

} // namespace chart
