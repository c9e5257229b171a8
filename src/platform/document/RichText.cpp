#include "platform/document/RichText.h"

#include "platform/rtl/TextEncoding.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace document {

namespace {

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int halfPoints = 0; // none given
    int colour = 0;     // 0: the automatic colour
    int font = -1;      // -1: the document's default font
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int firstTwips = 0;
    int rightTwips = 0;
    QList<QTextOption::Tab> tabs; // positions in twips
    QTextOption::TabType nextTabType = QTextOption::LeftTab; // set by \tqr, \tqc, taken by \tx
    QTextListFormat::Style numbering = QTextListFormat::ListStyleUndefined; // none
    int numberIndentTwips = -1; // \pnindent: the list's own indent; -1 when not given
};

enum class Destination { Text, FontTable, ColourTable, Numbering, Skip };

struct Group {
    CharState chars;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN: characters that stand in for a \u character
    bool starred = false; // \* seen: an unknown destination that follows is skipped
};

struct Font {
    QString name;
    std::optional<rtl::AnsiCodePage> codePage;
};

// Destinations whose content is no text of the document.
const QSet<QByteArray>& skippedDestinations()
{
    static const QSet<QByteArray> names = {
        "stylesheet", "info",     "pict",     "header",    "headerl",   "headerr",    "headerf",  "footer",
        "footerl",    "footerr",  "footerf",  "footnote",  "object",    "pntext",     "listtable", "listoverridetable",
        "rsidtbl",    "xmlnstbl", "latentstyles", "themedata", "colorschememapping", "datastore", "generator", "falt",
        "fldinst",    "listtext", "nonshppict", "shppict", "bkmkstart", "bkmkend",    "author",   "operator",
        "title",      "comment",  "subject",  "keywords",  "doccomm",   "template",   "filetbl",  "revtbl",
        "userprops",  "annotation", "atnid", "atnauthor", "txe",       "xe",         "tc",       "objdata"};
    return names;
}

const QHash<QByteArray, char16_t>& characterWords()
{
    static const QHash<QByteArray, char16_t> words = {
        {"tab", u'\t'},        {"line", QChar::LineSeparator}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},             {"rquote", 0x2019}, {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", u' '},              {"enspace", u' '},  {"qmspace", u' '},
        {"cell", u'\t'}};
    return words;
}

// The numbering words of a paragraph's numbering destination.
const QHash<QByteArray, QTextListFormat::Style>& listStyles()
{
    static const QHash<QByteArray, QTextListFormat::Style> styles = {
        {"pnlvlblt", QTextListFormat::ListDisc},         {"pnlvlbody", QTextListFormat::ListDecimal},
        {"pndec", QTextListFormat::ListDecimal},         {"pnlcltr", QTextListFormat::ListLowerAlpha},
        {"pnucltr", QTextListFormat::ListUpperAlpha},    {"pnlcrm", QTextListFormat::ListLowerRoman},
        {"pnucrm", QTextListFormat::ListUpperRoman}};
    return styles;
}

// How a list of that style is written.
QByteArray numberingWords(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return "\\pnlvlbody\\pndec";
    case QTextListFormat::ListLowerAlpha:
        return "\\pnlvlbody\\pnlcltr";
    case QTextListFormat::ListUpperAlpha:
        return "\\pnlvlbody\\pnucltr";
    case QTextListFormat::ListLowerRoman:
        return "\\pnlvlbody\\pnlcrm";
    case QTextListFormat::ListUpperRoman:
        return "\\pnlvlbody\\pnucrm";
    default:
        return "\\pnlvlblt";
    }
}

std::optional<rtl::AnsiCodePage> codePageOfNumber(int number)
{
    if (number == 1251)
        return rtl::AnsiCodePage::Windows1251;
    if (number == 1252)
        return rtl::AnsiCodePage::Windows1252;
    return std::nullopt;
}

std::optional<rtl::AnsiCodePage> codePageOfCharset(int charset)
{
    if (charset == 204)
        return rtl::AnsiCodePage::Windows1251;
    if (charset == 0)
        return rtl::AnsiCodePage::Windows1252;
    return std::nullopt;
}

// Characters a paragraph holds: no control characters but the tab, none of
// the separators and markers that the text document uses for itself.
bool isTextCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 || u == u'\t') && u != QChar::ParagraphSeparator && u != QChar::ObjectReplacementCharacter
           && u != 0xFDD0 && u != 0xFDD1;
}

// Deeper groups than this are counted, not kept: no document needs them.
constexpr int kDeepestGroup = 200;

class Reader {
public:
    Reader(const QByteArray& in, QTextDocument& document) : m_in(in), m_cursor(&document) {}

    bool read(QString* error)
    {
        m_stack.append(Group());
        qsizetype pos = 1; // the outer group is open
        while (pos < m_in.size()) {
            const char c = m_in[pos];
            if (c == '{') {
                flush();
                m_skipChars = 0;
                if (m_overflow > 0 || m_stack.size() >= kDeepestGroup) {
                    ++m_overflow;
                } else {
                    Group inner = m_stack.back();
                    inner.starred = false;
                    m_stack.append(inner);
                }
                ++pos;
            } else if (c == '}') {
                flush();
                m_skipChars = 0;
                ++pos;
                if (m_overflow > 0) {
                    --m_overflow;
                    continue;
                }
                if (m_stack.size() == 1) {
                    finishDocument();
                    return true;
                }
                const Group closed = m_stack.takeLast();
                if (closed.destination == Destination::Numbering) {
                    m_stack.back().paragraph.numbering = closed.paragraph.numbering;
                    m_stack.back().paragraph.numberIndentTwips = closed.paragraph.numberIndentTwips;
                }
            } else if (c == '\\') {
                pos = controlWord(pos + 1);
            } else {
                if (c != '\r' && c != '\n')
                    character(uchar(c));
                ++pos;
            }
        }
        finishDocument();
        if (error)
            *error = QStringLiteral("the RTF document ends before its groups close");
        return false;
    }

private:
    Group& top() { return m_stack.back(); }
    bool skipping() const { return m_overflow > 0 || m_stack.back().destination == Destination::Skip; }

    // Reads a control word or symbol starting after its backslash; returns
    // the position after it.
    qsizetype controlWord(qsizetype pos)
    {
        if (pos >= m_in.size())
            return pos;
        const char first = m_in[pos];
        if (!std::isalpha(uchar(first))) {
            if (first == '\'') {
                bool ok = false;
                const int value = m_in.mid(pos + 1, 2).toInt(&ok, 16);
                if (ok)
                    character(uchar(value));
                return pos + 3;
            }
            if (first == '*') {
                top().starred = true;
            } else if (first == '{' || first == '}' || first == '\\') {
                character(uchar(first));
            } else if (first == '~') {
                text(QChar(0x00A0));
            } else if (first == '_') {
                text(QChar(0x2011));
            } else if (first == '\r' || first == '\n') {
                word("par", false, 0);
            }
            return pos + 1;
        }
        qsizetype end = pos;
        while (end < m_in.size() && end - pos < 32 && std::isalpha(uchar(m_in[end])))
            ++end;
        const QByteArray name = m_in.mid(pos, end - pos);
        bool hasParameter = false;
        qint64 parameter = 0;
        bool negative = false;
        if (end < m_in.size() && m_in[end] == '-' && end + 1 < m_in.size() && std::isdigit(uchar(m_in[end + 1]))) {
            negative = true;
            ++end;
        }
        while (end < m_in.size() && std::isdigit(uchar(m_in[end]))) {
            hasParameter = true;
            parameter = std::min<qint64>(parameter * 10 + (m_in[end] - '0'), 1'000'000'000);
            ++end;
        }
        if (end < m_in.size() && m_in[end] == ' ')
            ++end;
        flush();
        word(name, hasParameter, int(negative ? -parameter : parameter));
        return end;
    }

    void word(const QByteArray& name, bool hasParameter, int parameter)
    {
        Group& g = top();
        if (g.starred) {
            g.starred = false;
            g.destination = name == "pn" ? Destination::Numbering : Destination::Skip;
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars; // a control word standing in for a \u character
            return;
        }
        if (skippedDestinations().contains(name)) {
            g.destination = Destination::Skip;
            return;
        }
        if (skipping())
            return;
        const bool on = !hasParameter || parameter != 0;
        if (name == "uc") {
            g.unicodeSkip = std::clamp(parameter, 0, 10);
        } else if (name == "u") {
            const QChar c(char16_t(parameter < 0 ? parameter + 65536 : parameter));
            if (g.destination == Destination::FontTable)
                m_fonts[m_fontNumber].name += c;
            else
                text(c);
            m_skipChars = g.unicodeSkip;
        } else if (name == "fonttbl") {
            g.destination = Destination::FontTable;
        } else if (name == "colortbl") {
            g.destination = Destination::ColourTable;
            m_colourStarted = false;
        } else if (name == "pn") {
            g.destination = Destination::Numbering;
        } else if (name == "ansicpg") {
            if (const auto page = codePageOfNumber(parameter))
                m_codePage = *page;
        } else if (name == "deff") {
            m_defaultFont = parameter;
        } else if (g.destination == Destination::FontTable) {
            if (name == "f")
                m_fontNumber = parameter;
            else if (name == "fcharset")
                m_fonts[m_fontNumber].codePage = codePageOfCharset(parameter);
        } else if (g.destination == Destination::ColourTable) {
            const int value = std::clamp(parameter, 0, 255);
            m_colourStarted = true;
            if (name == "red")
                m_colour.setRed(value);
            else if (name == "green")
                m_colour.setGreen(value);
            else if (name == "blue")
                m_colour.setBlue(value);
        } else if (g.destination == Destination::Numbering) {
            if (const auto style = listStyles().constFind(name); style != listStyles().constEnd())
                g.paragraph.numbering = *style;
            else if (name == "pnindent")
                g.paragraph.numberIndentTwips = std::max(0, parameter);
        } else if (name == "par" || name == "sect" || name == "page" || name == "row") {
            finishParagraph();
            m_blockPending = true;
        } else if (name == "pard") {
            g.paragraph = ParagraphState();
        } else if (name == "plain") {
            g.chars = CharState();
        } else if (name == "b") {
            g.chars.bold = on;
        } else if (name == "i") {
            g.chars.italic = on;
        } else if (name == "ul") {
            g.chars.underline = on;
        } else if (name == "ulnone") {
            g.chars.underline = false;
        } else if (name.startsWith("ul") && name != "ulc") {
            g.chars.underline = true; // dotted, double, word and the other kinds
        } else if (name == "strike" || name == "striked") {
            g.chars.strikeOut = on;
        } else if (name == "fs") {
            g.chars.halfPoints = std::clamp(parameter, 0, 3276);
        } else if (name == "cf") {
            g.chars.colour = std::max(0, parameter);
        } else if (name == "f") {
            g.chars.font = parameter;
        } else if (name == "ql") {
            g.paragraph.alignment = Qt::AlignLeft;
        } else if (name == "qc") {
            g.paragraph.alignment = Qt::AlignHCenter;
        } else if (name == "qr") {
            g.paragraph.alignment = Qt::AlignRight;
        } else if (name == "qj") {
            g.paragraph.alignment = Qt::AlignJustify;
        } else if (name == "li") {
            g.paragraph.leftTwips = parameter;
        } else if (name == "fi") {
            g.paragraph.firstTwips = parameter;
        } else if (name == "ri") {
            g.paragraph.rightTwips = parameter;
        } else if (name == "tqr") {
            g.paragraph.nextTabType = QTextOption::RightTab;
        } else if (name == "tqc") {
            g.paragraph.nextTabType = QTextOption::CenterTab;
        } else if (name == "tqdec") {
            g.paragraph.nextTabType = QTextOption::DelimiterTab;
        } else if (name == "tx" || name == "tb") {
            g.paragraph.tabs.append(QTextOption::Tab(std::max(0, parameter), g.paragraph.nextTabType,
                                                     g.paragraph.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            g.paragraph.nextTabType = QTextOption::LeftTab;
        } else if (const auto c = characterWords().constFind(name); c != characterWords().constEnd()) {
            text(QChar(*c));
        }
    }

    // A byte of text (or a \'hh escape) in the current destination.
    void character(uchar byte)
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        switch (top().destination) {
        case Destination::Text:
            if (m_overflow == 0)
                text(decoded(byte, top().chars.font));
            break;
        case Destination::FontTable:
            if (byte == ';')
                m_fonts[m_fontNumber].name = m_fonts[m_fontNumber].name.trimmed();
            else
                m_fonts[m_fontNumber].name += decoded(byte, m_fontNumber);
            break;
        case Destination::ColourTable:
            if (byte == ';') {
                m_colours.append(m_colourStarted ? m_colour : QColor());
                m_colour = QColor(0, 0, 0);
                m_colourStarted = false;
            }
            break;
        default:
            break;
        }
    }

    QChar decoded(uchar byte, int font) const
    {
        if (byte < 0x80)
            return QChar(byte);
        rtl::AnsiCodePage page = m_codePage;
        const auto known = m_fonts.constFind(font < 0 ? m_defaultFont : font);
        if (known != m_fonts.constEnd() && known->codePage)
            page = *known->codePage;
        const char raw = char(byte);
        const std::u16string text = rtl::fromAnsi(std::string_view(&raw, 1), page);
        return text.empty() ? QChar(u'?') : QChar(text[0]);
    }

    void text(QChar c)
    {
        if (skipping() || top().destination != Destination::Text || !isTextCharacter(c))
            return;
        if (m_blockPending) {
            m_cursor.insertBlock();
            m_blockPending = false;
        }
        m_buffer += c;
        m_bufferFormat = top().chars;
    }

    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        m_cursor.insertText(m_buffer, charFormat(m_bufferFormat));
        m_buffer.clear();
    }

    QTextCharFormat charFormat(const CharState& s) const
    {
        QTextCharFormat f;
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strikeOut);
        if (s.halfPoints > 0)
            f.setFontPointSize(s.halfPoints / 2.0);
        if (s.colour < m_colours.size() && m_colours[s.colour].isValid())
            f.setForeground(m_colours[s.colour]);
        const auto font = m_fonts.constFind(s.font < 0 ? m_defaultFont : s.font);
        if (font != m_fonts.constEnd() && !font->name.isEmpty())
            f.setFontFamilies({font->name});
        return f;
    }

    // Text after the last \par is a paragraph of its own; a \par at the
    // end opens none.
    void finishDocument()
    {
        if (m_blockPending)
            flush();
        else
            finishParagraph();
    }

    // The paragraph that a \par (or the document's end) closes takes the
    // paragraph settings in force.
    void finishParagraph()
    {
        flush();
        if (m_blockPending) {
            m_cursor.insertBlock();
            m_blockPending = false;
        }
        const ParagraphState& p = top().paragraph;
        QTextBlockFormat format;
        format.setAlignment(p.alignment);
        format.setLeftMargin(double(p.leftTwips) / kTwipsPerPixel);
        format.setTextIndent(double(p.firstTwips) / kTwipsPerPixel);
        format.setRightMargin(double(p.rightTwips) / kTwipsPerPixel);
        if (!p.tabs.isEmpty()) {
            QList<QTextOption::Tab> tabs = p.tabs;
            for (QTextOption::Tab& tab : tabs)
                tab.position /= kTwipsPerPixel;
            format.setTabPositions(tabs);
        }
        m_cursor.setBlockFormat(format);
        if (p.numbering == QTextListFormat::ListStyleUndefined)
            return;
        QTextListFormat list;
        list.setStyle(p.numbering);
        list.setIndent(listIndent(p));
        const QTextBlock previous = m_cursor.block().previous();
        if (previous.isValid() && previous.textList() && previous.textList()->format() == list)
            previous.textList()->add(m_cursor.block());
        else
            m_cursor.createList(list);
    }

    // How many list indents a numbered paragraph gets: as \pnindent says,
    // but one at least when the paragraph leaves no room for its bullet
    // (word processors write \pnindent0 with the room in \li and \fi).
    int listIndent(const ParagraphState& p) const
    {
        const int width = int(std::lround(m_cursor.document()->indentWidth() * kTwipsPerPixel));
        const int indent = p.numberIndentTwips < 0 ? 1 : int(std::lround(double(p.numberIndentTwips) / width));
        return indent == 0 && p.leftTwips + std::min(0, p.firstTwips) <= 0 ? 1 : indent;
    }

    const QByteArray& m_in;
    QTextCursor m_cursor;
    QList<Group> m_stack;
    int m_overflow = 0;
    int m_skipChars = 0;
    bool m_blockPending = false;
    QString m_buffer;
    CharState m_bufferFormat;
    rtl::AnsiCodePage m_codePage = rtl::AnsiCodePage::Windows1252;
    QHash<int, Font> m_fonts;
    int m_fontNumber = 0;
    int m_defaultFont = 0;
    QList<QColor> m_colours; // an invalid colour: the automatic one
    QColor m_colour = QColor(0, 0, 0);
    bool m_colourStarted = false;
};

// Text as RTF writes it: 7-bit characters as they are, others as \u
// escapes with '?' for readers that know no Unicode.
QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == u'\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u >= 0x80) {
            out += "\\u" + QByteArray::number(int(int16_t(u))) + '?';
        }
    }
    return out;
}

// A font name as the font table can hold it: no control characters, no
// semicolon (it ends a name), no blanks around.
QString tableName(const QString& name)
{
    QString kept;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c != QLatin1Char(';'))
            kept += c;
    return kept.trimmed();
}

QString familyOf(const QTextCharFormat& format, const QTextDocument& document)
{
    const QStringList families = format.fontFamilies().toStringList();
    const QString name = families.isEmpty() ? QString() : tableName(families.first());
    return name.isEmpty() ? tableName(document.defaultFont().family()) : name;
}

} // namespace

double leftIndentPixels(const QTextBlockFormat& format, const QTextDocument& document)
{
    return format.leftMargin() + format.indent() * document.indentWidth();
}

bool isRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

bool readRtf(const QByteArray& rtf, QTextDocument& into, QString* error)
{
    if (!isRtf(rtf)) {
        if (error)
            *error = QStringLiteral("the text is no RTF document");
        return false;
    }
    into.clear();
    Reader reader(rtf, into);
    return reader.read(error);
}

QByteArray writeRtf(const QTextDocument& document)
{
    QStringList fonts{tableName(document.defaultFont().family())};
    QList<QColor> colours;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (const QString family = familyOf(f, document); !fonts.contains(family))
                fonts << family;
            if (f.foreground().style() != Qt::NoBrush && !colours.contains(f.foreground().color()))
                colours << f.foreground().color();
        }
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(fonts[i]) + ";}";
    out += "}\n{\\colortbl ;";
    for (const QColor& c : colours)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
               + QByteArray::number(c.blue()) + ';';
    out += "}\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat b = block.blockFormat();
        out += "\\pard";
        const Qt::Alignment alignment = b.alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            out += "\\qc";
        else if (alignment & Qt::AlignRight)
            out += "\\qr";
        else if (alignment & Qt::AlignJustify)
            out += "\\qj";
        if (const int li = int(std::lround(leftIndentPixels(b, document) * kTwipsPerPixel)))
            out += "\\li" + QByteArray::number(li);
        if (const int fi = int(std::lround(b.textIndent() * kTwipsPerPixel)))
            out += "\\fi" + QByteArray::number(fi);
        if (const int ri = int(std::lround(b.rightMargin() * kTwipsPerPixel)))
            out += "\\ri" + QByteArray::number(ri);
        for (const QTextOption::Tab& tab : b.tabPositions()) {
            if (tab.type == QTextOption::RightTab)
                out += "\\tqr";
            else if (tab.type == QTextOption::CenterTab)
                out += "\\tqc";
            else if (tab.type == QTextOption::DelimiterTab)
                out += "\\tqdec";
            out += "\\tx" + QByteArray::number(std::lround(tab.position * kTwipsPerPixel));
        }
        if (const QTextList* list = block.textList())
            out += "{\\*\\pn" + numberingWords(list->format().style()) + "\\pnf0\\pnindent"
                   + QByteArray::number(std::lround(list->format().indent() * document.indentWidth() * kTwipsPerPixel)) + '}';
        // Runs written alike are joined, as reading them back joins them.
        QList<std::pair<QByteArray, QByteArray>> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            QByteArray words = "\\f" + QByteArray::number(fonts.indexOf(familyOf(f, document)));
            if (f.fontPointSize() > 0)
                words += "\\fs" + QByteArray::number(std::lround(f.fontPointSize() * 2));
            if (f.fontWeight() >= QFont::Bold)
                words += "\\b";
            if (f.fontItalic())
                words += "\\i";
            if (f.fontUnderline())
                words += "\\ul";
            if (f.fontStrikeOut())
                words += "\\strike";
            if (f.foreground().style() != Qt::NoBrush)
                words += "\\cf" + QByteArray::number(colours.indexOf(f.foreground().color()) + 1);
            const QByteArray text = escaped(fragment.text());
            if (text.isEmpty())
                continue;
            if (!runs.isEmpty() && runs.back().first == words)
                runs.back().second += text;
            else
                runs.append({words, text});
        }
        for (const auto& [words, text] : runs)
            out += '{' + words + ' ' + text + '}';
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

} // namespace document
