#pragma once
// Draws a chart with Qt Charts: onto any painter (picture, PDF, printer) or
// into a scene a preview window shows.
#include "platform/chart/ChartModel.h"

#include <QImage>

class QChart;
class QPainter;

namespace chart {

// A new Qt chart showing the model as it is now; the caller owns it.
QChart* buildChart(const Chart& model);
QImage renderImage(const Chart& model, QSize size);
void renderTo(QPainter& painter, const Chart& model, const QRectF& target);
// Saves a picture (PNG, BMP, JPEG by the file's extension) or, for ".pdf", a
// PDF page. False when the file cannot be written.
bool saveChart(const Chart& model, const QString& fileName);

} // namespace chart
