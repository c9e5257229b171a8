#include "platform/report/ReportText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

namespace report {

namespace {

struct Substitute {
    const char* windows;
    const char* installed;
};
// Metric-compatible families from the distribution's font packages.
constexpr Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans"},         {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
    {"Calibri", "Carlito"},               {"Cambria", "Caladea"},
    {"Tahoma", "DejaVu Sans"},            {"Verdana", "DejaVu Sans"},
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
};

} // namespace

QString substituteFamily(const QString& family)
{
    for (const Substitute& s : kSubstitutes)
        if (family.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.installed);
    return family;
}

QFont reportFont(const FontStyle& style)
{
    QFont font(substituteFamily(style.name));
    font.setPixelSize(qMax(1, qRound(style.pixelSize())));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double lineHeight(const FontStyle& style)
{
    return QFontMetricsF(reportFont(style)).lineSpacing();
}

double textWidth(const QString& text, const FontStyle& style)
{
    const QFontMetricsF metrics(reportFont(style));
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QStringList textLines(const ReportObject& object, const QString& text, const FontStyle& style)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));
    const bool sideways = object.rotation == 90 || object.rotation == 270;
    const double width = (sideways ? object.height : object.width) - 2 * object.gapX;
    if (!object.wordWrap || width <= 0)
        return paragraphs;
    const QFont font = reportFont(style);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return lines;
}

double textHeight(const ReportObject& object, const QString& text, const FontStyle& style)
{
    return textLines(object, text, style).size() * lineHeight(style) + 2 * object.gapY;
}

} // namespace report
