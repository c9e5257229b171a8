#pragma once
// What a chart shows: its title, legend, axes and series with their values,
// kept apart from the drawing so scripts can fill and clear it at any time.
#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace chart {

enum class SeriesKind { Line, Bar, HorizBar, Area, Pie, Point, Bubble, Arrow, Gantt, HorizLine, HorizArea, Shape };

// The figure a shape series draws in the box of its first point, (x, y) to (x2, y2).
enum class ShapeStyle { Rectangle, Circle };

struct ChartPoint {
    double x = 0;
    double y = 0;
    // Arrows end at (x2, y2); Gantt bars run from x to x2 at height y.
    double x2 = 0;
    double y2 = 0;
    double radius = 0; // bubbles
    bool null = false; // a gap: kept in the list, not drawn
    QString label;
    QColor color; // invalid: the series colour
};

struct Series {
    SeriesKind kind = SeriesKind::Line;
    QString title;
    QColor color; // invalid: the chart picks one
    bool visible = true;
    bool marksVisible = false; // the value written beside each point
    int pointerSize = 4;
    QColor pointerColor;
    QColor pointerFrameColor;
    bool xDateTime = false;
    bool yDateTime = false;
    std::vector<ChartPoint> points;
    ShapeStyle shapeStyle = ShapeStyle::Rectangle; // shapes only

    int add(ChartPoint point);
    // Adds at the next index: x (or y for horizontal kinds) counts up from 0.
    int addValue(double value, const QString& label, const QColor& color);
    void clear() { points.clear(); }
    bool horizontal() const;
};

struct Axis {
    QString title;
    bool visible = true;
    bool automatic = true;
    double minimum = 0;
    double maximum = 0;
    bool dateTime = false;
};

struct Chart {
    QString title;
    bool titleVisible = true;
    bool legendVisible = true;
    QColor background = Qt::white;
    int width = 400;
    int height = 250;
    Axis bottom, left, top, right;
    std::vector<std::shared_ptr<Series>> series;

    void addSeries(const std::shared_ptr<Series>& s);
    void removeSeries(const Series* s);
};

} // namespace chart
