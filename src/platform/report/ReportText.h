#pragma once
// Fonts and text lines of report objects, shared by the preparation (which
// measures) and the drawing (which paints) so that both agree on where a
// line breaks. Windows font names map to installed fonts of the same
// metrics, so text fits the boxes its author drew.
#include "platform/report/ReportModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <array>

namespace report {

// The font of a report object's style, sized in report pixels, with its
// metrics; made once per style and kept.
struct StyleFont {
    explicit StyleFont(const QFont& font);
    QFont font;
    QFontMetricsF metrics;
    // The metrics every line needs, read once.
    double ascent, descent, lineSpacing;
    // The laid-out width of one line of text; recent texts are remembered, as
    // columns repeat their values (dates, amounts, names) row after row.
    double width(const QString& text) const;
    // The text is no wider than `width` (it needs no breaking).
    bool fitsOnOneLine(const QString& text, double width) const;

private:
    std::array<double, 256> latinAdvance_;
    mutable QHash<QString, double> widths_;
};
const StyleFont& styleFont(const FontStyle& style);
// The installed family standing in for a Windows family ("Arial" -> "Liberation Sans").
QString substituteFamily(const QString& family);

// The memo's text broken into the lines drawn inside its box.
QStringList textLines(const ReportObject& object, const QString& text, const FontStyle& font);
double lineHeight(const FontStyle& font);
// Height the memo needs for the text, gaps included.
double textHeight(const ReportObject& object, const QString& text, const FontStyle& font);
double textWidth(const QString& text, const FontStyle& font);

} // namespace report
