#include "platform/report/ReportText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <memory>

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

namespace {

QFont makeFont(const FontStyle& style)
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

// Fonts and their metrics are made once per style: a report uses a handful
// of styles for thousands of texts.
struct CachedFont {
    QFont font;
    QFontMetricsF metrics;
};

const CachedFont& cachedFont(const FontStyle& style)
{
    static QHash<QString, std::shared_ptr<CachedFont>> cache;
    const QString key = style.name + QLatin1Char('|') + QString::number(style.height) + QLatin1Char('|')
                        + QString::number(int(style.bold) | int(style.italic) << 1 | int(style.underline) << 2 | int(style.strikeOut) << 3);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFont font = makeFont(style);
        it = cache.insert(key, std::make_shared<CachedFont>(CachedFont{font, QFontMetricsF(font)}));
    }
    return **it;
}

} // namespace

QFont reportFont(const FontStyle& style) { return cachedFont(style).font; }

double lineHeight(const FontStyle& style)
{
    return cachedFont(style).metrics.lineSpacing();
}

double textWidth(const QString& text, const FontStyle& style)
{
    const QFontMetricsF& metrics = cachedFont(style).metrics;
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
    const CachedFont& cached = cachedFont(style);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // Most texts fit on their line: no layout needed.
        if (paragraph.isEmpty() || cached.metrics.horizontalAdvance(paragraph) <= width) {
            lines.append(paragraph);
            continue;
        }
        const QFont& font = cached.font;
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
