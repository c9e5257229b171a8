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
// of styles for thousands of texts, and looks its style up several times per text.
struct FontKey {
    QString name;
    int height;
    int flags;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0) { return qHashMulti(seed, key.name, key.height, key.flags); }

} // namespace

StyleFont::StyleFont(const QFont& f)
    : font(f), metrics(f), ascent(metrics.ascent()), descent(metrics.descent()), lineSpacing(metrics.lineSpacing())
{
    for (size_t c = 0; c < latinAdvance_.size(); ++c)
        latinAdvance_[c] = metrics.horizontalAdvance(QChar(char16_t(c)));
}

double StyleFont::width(const QString& text) const
{
    constexpr qsizetype kRemembered = 4096;
    if (const auto it = widths_.constFind(text); it != widths_.cend())
        return *it;
    if (widths_.size() >= kRemembered)
        widths_.clear();
    const double measured = metrics.horizontalAdvance(text);
    widths_.insert(text, measured);
    return measured;
}

bool StyleFont::fitsOnOneLine(const QString& text, double width) const
{
    // The glyphs' own advances add up to at least the laid-out width (no
    // kerning; a ligature is narrower), so a text well inside by that sum
    // fits without being laid out. Control characters (tabs) are measured.
    double sum = 0;
    for (const QChar c : text) {
        if (c.unicode() >= latinAdvance_.size() || c.unicode() < 32) {
            sum = -1;
            break;
        }
        sum += latinAdvance_[c.unicode()];
    }
    if (sum >= 0 && sum + 0.5 <= width)
        return true;
    return this->width(text) <= width;
}

const StyleFont& styleFont(const FontStyle& style)
{
    static QHash<FontKey, std::shared_ptr<StyleFont>> cache;
    // Texts of one object follow each other: the style asked last is asked again most.
    static FontKey lastKey;
    static const StyleFont* last = nullptr;
    const FontKey key{style.name, style.height,
                      int(style.bold) | int(style.italic) << 1 | int(style.underline) << 2 | int(style.strikeOut) << 3};
    if (last && key == lastKey)
        return *last;
    auto it = cache.find(key);
    if (it == cache.end()) {
        const QFont font = makeFont(style);
        it = cache.insert(key, std::make_shared<StyleFont>(font));
    }
    lastKey = key;
    last = it->get();
    return *last;
}

double lineHeight(const FontStyle& style)
{
    return styleFont(style).lineSpacing;
}

double textWidth(const QString& text, const FontStyle& style)
{
    const StyleFont& font = styleFont(style);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, font.width(line));
    return widest;
}

QStringList textLines(const ReportObject& object, const QString& text, const FontStyle& style)
{
    QStringList paragraphs;
    // Most texts are one line: split only those that are not.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        QString normal = text;
        normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (normal.endsWith(QLatin1Char('\n')))
            normal.chop(1);
        paragraphs = normal.split(QLatin1Char('\n'));
    } else {
        paragraphs.append(text);
    }
    const bool sideways = object.rotation == 90 || object.rotation == 270;
    const double width = (sideways ? object.height : object.width) - 2 * object.gapX;
    if (!object.wordWrap || width <= 0)
        return paragraphs;
    const StyleFont& cached = styleFont(style);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // Most texts fit on their line: no layout needed.
        if (paragraph.isEmpty() || cached.fitsOnOneLine(paragraph, width)) {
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
