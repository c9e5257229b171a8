#pragma once
// Fonts and text lines of report objects, shared by the preparation (which
// measures) and the drawing (which paints) so that both agree on where a
// line breaks. Windows font names map to installed fonts of the same
// metrics, so text fits the boxes its author drew.
#include "platform/report/ReportModel.h"

#include <QFont>
#include <QStringList>

namespace report {

// The font of a report object, sized in report pixels.
QFont reportFont(const FontStyle& style);
// The installed family standing in for a Windows family ("Arial" -> "Liberation Sans").
QString substituteFamily(const QString& family);

// The memo's text broken into the lines drawn inside its box.
QStringList textLines(const ReportObject& object, const QString& text, const FontStyle& font);
double lineHeight(const FontStyle& font);
// Height the memo needs for the text, gaps included.
double textHeight(const ReportObject& object, const QString& text, const FontStyle& font);
double textWidth(const QString& text, const FontStyle& font);

} // namespace report
