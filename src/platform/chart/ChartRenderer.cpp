#include "platform/chart/ChartRenderer.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cmath>

namespace chart {

namespace {

// Day 0 of a script's TDateTime, as milliseconds since the Unix epoch.
constexpr double kDelphiEpochMs = -2209161600000.0;
constexpr double kMsPerDay = 86400000.0;

struct Axes {
    QAbstractAxis* x = nullptr;
    QAbstractAxis* y = nullptr;
};

QAbstractAxis* makeValueAxis(const Axis& model)
{
    QAbstractAxis* axis = nullptr;
    if (model.dateTime) {
        auto* dt = new QDateTimeAxis;
        dt->setFormat(QStringLiteral("dd.MM.yyyy"));
        if (!model.automatic)
            dt->setRange(QDateTime::fromMSecsSinceEpoch(qint64(kDelphiEpochMs + model.minimum * kMsPerDay)),
                         QDateTime::fromMSecsSinceEpoch(qint64(kDelphiEpochMs + model.maximum * kMsPerDay)));
        axis = dt;
    } else {
        auto* v = new QValueAxis;
        if (!model.automatic)
            v->setRange(model.minimum, model.maximum);
        axis = v;
    }
    axis->setTitleText(model.title);
    axis->setVisible(model.visible);
    return axis;
}

// Date axes of Qt Charts count milliseconds since the Unix epoch.
double axisValue(double value, bool dateTime) { return dateTime ? kDelphiEpochMs + value * kMsPerDay : value; }

void colourPoints(QXYSeries* xy, const Series& s)
{
    for (int i = 0; i < static_cast<int>(s.points.size()); ++i) {
        const ChartPoint& p = s.points[i];
        if (p.color.isValid())
            xy->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, p.color);
        if (s.kind == SeriesKind::Bubble)
            xy->setPointConfiguration(i, QXYSeries::PointConfiguration::Size, std::max(2.0, p.radius * 2));
    }
}

QXYSeries* xySeries(const Series& s, const Chart& model)
{
    QXYSeries* xy = nullptr;
    if (s.kind == SeriesKind::Point || s.kind == SeriesKind::Bubble) {
        auto* scatter = new QScatterSeries;
        scatter->setMarkerSize(s.pointerSize * 2);
        if (s.pointerFrameColor.isValid())
            scatter->setBorderColor(s.pointerFrameColor);
        xy = scatter;
    } else {
        xy = new QLineSeries;
    }
    for (const ChartPoint& p : s.points)
        if (!p.null)
            xy->append(axisValue(p.x, model.bottom.dateTime || s.xDateTime),
                       axisValue(p.y, model.left.dateTime || s.yDateTime));
    QColor colour = s.kind == SeriesKind::Point && s.pointerColor.isValid() ? s.pointerColor : s.color;
    if (colour.isValid())
        xy->setColor(colour);
    colourPoints(xy, s);
    xy->setPointLabelsVisible(s.marksVisible);
    xy->setPointLabelsFormat(s.horizontal() ? QStringLiteral("@xPoint") : QStringLiteral("@yPoint"));
    return xy;
}

QAbstractSeries* areaSeries(const Series& s, const Chart& model)
{
    auto* upper = static_cast<QLineSeries*>(xySeries(s, model));
    auto* lower = new QLineSeries;
    // The area fills down to zero, or for a horizontal area across to zero.
    for (const QPointF& p : upper->points())
        lower->append(s.horizontal() ? QPointF(0, p.y()) : QPointF(p.x(), 0));
    auto* area = new QAreaSeries(upper, lower);
    if (s.color.isValid())
        area->setColor(s.color);
    area->setPointLabelsVisible(s.marksVisible);
    return area;
}

QAbstractSeries* barSeries(const Series& s, QStringList& categories)
{
    QAbstractBarSeries* bars = s.kind == SeriesKind::HorizBar ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                                : new QBarSeries;
    auto* set = new QBarSet(s.title);
    for (const ChartPoint& p : s.points) {
        *set << (p.null ? 0 : (s.kind == SeriesKind::HorizBar ? p.x : p.y));
        if (categories.size() < static_cast<int>(set->count()))
            categories << (p.label.isEmpty() ? QString::number(set->count()) : p.label);
    }
    if (s.color.isValid())
        set->setColor(s.color);
    for (int i = 0; i < static_cast<int>(s.points.size()); ++i)
        if (s.points[i].color.isValid())
            set->setColor(s.points[i].color); // one colour per set in Qt Charts: the last point's wins
    bars->append(set);
    bars->setLabelsVisible(s.marksVisible);
    return bars;
}

QAbstractSeries* pieSeries(const Series& s)
{
    auto* pie = new QPieSeries;
    for (const ChartPoint& p : s.points) {
        if (p.null)
            continue;
        QPieSlice* slice = pie->append(p.label.isEmpty() ? QString::number(p.y) : p.label, p.y);
        if (p.color.isValid())
            slice->setColor(p.color);
        slice->setLabelVisible(s.marksVisible);
    }
    return pie;
}

// Arrows and Gantt bars are segments: each one a two-point line.
std::vector<QAbstractSeries*> segmentSeries(const Series& s)
{
    std::vector<QAbstractSeries*> out;
    for (const ChartPoint& p : s.points) {
        if (p.null)
            continue;
        auto* line = new QLineSeries;
        const bool gantt = s.kind == SeriesKind::Gantt;
        line->append(p.x, p.y);
        line->append(p.x2, gantt ? p.y : p.y2);
        QPen pen(p.color.isValid() ? p.color : (s.color.isValid() ? s.color : QColor(Qt::red)));
        pen.setWidth(gantt ? 8 : 2);
        line->setPen(pen);
        line->setName(s.title);
        out.push_back(line);
    }
    return out;
}

// A shape is a filled figure in the box of its first point: the upper and
// lower outline of a rectangle or an ellipse.
QAbstractSeries* shapeSeries(const Series& s)
{
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    if (!s.points.empty() && !s.points.front().null) {
        const ChartPoint& p = s.points.front();
        const double left = std::min(p.x, p.x2), right = std::max(p.x, p.x2);
        const double bottom = std::min(p.y, p.y2), top = std::max(p.y, p.y2);
        if (s.shapeStyle == ShapeStyle::Circle) {
            constexpr int kSteps = 48;
            const double cx = (left + right) / 2, cy = (bottom + top) / 2, rx = (right - left) / 2, ry = (top - bottom) / 2;
            for (int i = 0; i <= kSteps; ++i) {
                const double angle = std::numbers::pi * i / kSteps;
                upper->append(cx - rx * std::cos(angle), cy + ry * std::sin(angle));
                lower->append(cx - rx * std::cos(angle), cy - ry * std::sin(angle));
            }
        } else {
            upper->append(left, top);
            upper->append(right, top);
            lower->append(left, bottom);
            lower->append(right, bottom);
        }
    }
    auto* area = new QAreaSeries(upper, lower);
    if (s.color.isValid())
        area->setColor(s.color);
    return area;
}

} // namespace

QChart* buildChart(const Chart& model)
{
    auto* qc = new QChart;
    qc->setTitle(model.titleVisible ? model.title : QString());
    qc->legend()->setVisible(model.legendVisible);
    qc->setBackgroundBrush(model.background);
    qc->setAnimationOptions(QChart::NoAnimation);

    QStringList categories;
    Axes axes;
    auto attach = [&](QAbstractSeries* series, bool categorised, bool horizontal, bool firstOfSeries) {
        qc->addSeries(series);
        if (!firstOfSeries)
            for (QLegendMarker* m : qc->legend()->markers(series))
                m->setVisible(false);
        if (series->type() == QAbstractSeries::SeriesTypePie)
            return;
        if (!axes.x) {
            axes.x = makeValueAxis(model.bottom);
            axes.y = makeValueAxis(model.left);
            qc->addAxis(axes.x, Qt::AlignBottom);
            qc->addAxis(axes.y, Qt::AlignLeft);
        }
        if (categorised) {
            // Bar series need a category axis on their category side.
            auto* cat = new QBarCategoryAxis;
            cat->append(categories);
            qc->addAxis(cat, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
            (horizontal ? axes.y : axes.x)->setVisible(false);
            series->attachAxis(cat);
            series->attachAxis(horizontal ? axes.x : axes.y);
        } else {
            series->attachAxis(axes.x);
            series->attachAxis(axes.y);
        }
    };
    for (const std::shared_ptr<Series>& s : model.series) {
        if (!s->visible)
            continue;
        QAbstractSeries* single = nullptr;
        switch (s->kind) {
        case SeriesKind::Line:
        case SeriesKind::HorizLine:
        case SeriesKind::Point:
        case SeriesKind::Bubble: single = xySeries(*s, model); break;
        case SeriesKind::Area:
        case SeriesKind::HorizArea: single = areaSeries(*s, model); break;
        case SeriesKind::Bar:
        case SeriesKind::HorizBar: {
            categories.clear();
            single = barSeries(*s, categories);
            single->setName(s->title);
            attach(single, true, s->kind == SeriesKind::HorizBar, true);
            continue;
        }
        case SeriesKind::Pie: single = pieSeries(*s); break;
        case SeriesKind::Shape: single = shapeSeries(*s); break;
        case SeriesKind::Arrow:
        case SeriesKind::Gantt: {
            bool first = true;
            for (QAbstractSeries* part : segmentSeries(*s)) {
                attach(part, false, false, first);
                first = false;
            }
            continue;
        }
        }
        single->setName(s->title);
        attach(single, false, false, true);
    }
    return qc;
}

void renderTo(QPainter& painter, const Chart& model, const QRectF& target)
{
    QGraphicsScene scene;
    QChart* qc = buildChart(model);
    scene.addItem(qc);
    qc->setGeometry(QRectF(QPointF(0, 0), target.size()));
    scene.setSceneRect(qc->geometry());
    scene.render(&painter, target, qc->geometry());
}

QImage renderImage(const Chart& model, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(model.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderTo(painter, model, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

bool saveChart(const Chart& model, const QString& fileName)
{
    const QSize size(model.width, model.height);
    if (fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter writer(fileName);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        renderTo(painter, model, QRectF(QPointF(0, 0), QSizeF(size)));
        return painter.end();
    }
    // Scripts name bitmap files ".bmp" and metafiles ".wmf"/".emf"; other
    // extensions choose their own format, unknown ones PNG.
    QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (format != "bmp" && format != "jpg" && format != "jpeg" && format != "png")
        format = "png";
    return renderImage(model, size).save(fileName, format.constData());
}

} // namespace chart
