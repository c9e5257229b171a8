/*
 * Turns the bytes of a report file into a Report. decodeReportText first settles the text encoding
 * and strips the XML encoding declaration. Reader then walks the XML in one pass: the report
 * element, its dataset and variable lists, pages, bands in pages and objects in bands. Attributes
 * it does not know are kept as name/value pairs in each item's extra list. Unknown elements are
 * either captured whole as XML text or skipped with a warning. Every problem is collected in
 * ReadResult as an error or a warning instead of stopping the program. The free helpers parse the
 * numbers, booleans, colours and pictures that the attributes carry.
 */
#include "platform/report/ReportReader.h"
#include "platform/report/ReportNames.h"

#include "platform/rtl/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

QString declaredEncoding(const QByteArray& bytes)
{
    // Only the first 200 bytes are searched, read as Latin-1 so any byte maps to one character.
    // The result is lower-cased, or empty when there is no declaration.
    static const QRegularExpression pattern(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const auto match = pattern.match(QString::fromLatin1(bytes.left(200)));
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

bool isValidUtf8(const QByteArray& bytes)
{
    // The stateless decoder checks the whole array at once, so a sequence cut off at the end also
    // counts as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

QString fromCodePage(const QByteArray& bytes, rtl::AnsiCodePage page)
{
    const std::u16string text = rtl::fromAnsi(std::string_view(bytes.constData(), size_t(bytes.size())), page);
    return QString::fromStdU16String(text);
}

// Properties stored as ".UTF8" carry the UTF-8 bytes one character each.
QString utf8Property(const QString& value)
{
    // Each character is treated as one byte. A character above 0xFF shows the value is not in this
    // form, and it is returned unchanged. For example "Ã©" (0xC3 0xA9) becomes "é". Bytes that are
    // not valid UTF-8 also leave the value as it is.
    QByteArray bytes;
    bytes.reserve(value.size());
    for (QChar c : value) {
        if (c.unicode() > 0xFF)
            return value;
        bytes.append(char(c.unicode()));
    }
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : value;
}

// Only the low byte selects the colour, so 0xFF00000F and 0x8000000F both give the button face
// grey.
QColor systemColor(qint64 value)
{
    // The Windows system colours a report may name, with their usual values.
    switch (int(value & 0xFF)) {
    case 5: case 14: return Qt::white;               // window, highlight text
    case 15: case 4: case 22: return QColor(240, 240, 240); // button face, menu, light
    case 16: return QColor(160, 160, 160);           // button shadow
    case 13: return QColor(0, 120, 215);             // highlight
    default: return Qt::black;                       // window text and the rest
    }
}

class Reader {
public:
    // The text is already decoded, so the XML reader works on characters and never on the file's
    // bytes.
    Reader(const QString& text, QString fileName) : xml(text), file(std::move(fileName)) {}

    // Returns the whole result. usable depends only on whether at least one page was read, so a
    // file that breaks off after a page gives both an error and a usable report.
    ReadResult read()
    {
        // Comments, the declaration and other leading tokens are skipped to reach the root
        // element.
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        if (xml.hasError() || xml.name() != QLatin1String("TfrxReport")) {
            result.error = xml.hasError() ? damaged() : QStringLiteral("Report file \"%1\" is not a report (no report element).").arg(file);
            return std::move(result);
        }
        readReportElement();
        // A parse error is recorded only if no earlier error was set.
        if (xml.hasError() && result.error.isEmpty())
            result.error = damaged();
        result.usable = !result.report.pages.empty();
        return std::move(result);
    }

private:
    QXmlStreamReader xml;
    QString file;
    ReadResult result;

    QString damaged() const
    {
        return QStringLiteral("Report file \"%1\" is damaged at line %2: %3.")
            .arg(file)
            .arg(xml.lineNumber())
            .arg(xml.errorString());
    }

    void warn(const QString& text) { result.warnings.append(QStringLiteral("Report file \"%1\": %2").arg(file, text)); }

    // The element at the reader and everything in it, as XML text; empty
    // when the file breaks off inside it.
    QByteArray capture()
    {
        QByteArray out;
        QXmlStreamWriter writer(&out);
        int depth = 0;
        do {
            if (xml.isStartElement())
                ++depth;
            if (depth > 0 && !xml.isStartDocument() && !xml.isDTD())
                writer.writeCurrentToken(xml);
            if (xml.isEndElement() && --depth == 0)
                break;
            xml.readNext();
        } while (!xml.atEnd());
        // On a parse error or unclosed element the partial text is discarded. The caller still
        // appends the empty result.
        return xml.hasError() || depth != 0 ? QByteArray() : out;
    }

    void readReportElement()
    {
        Report& report = result.report;
        // Known report attributes fill their fields. All others keep their name, value and order
        // in extra.
        for (const auto& a : xml.attributes()) {
            const QString name = a.qualifiedName().toString();
            const QString value = a.value().toString();
            if (name == QLatin1String("Version"))
                report.version = value;
            else if (name == QLatin1String("ScriptText.Text"))
                report.scriptText = value;
            else if (name == QLatin1String("ScriptLanguage"))
                report.scriptLanguage = value;
            else if (name == QLatin1String("OnBeforePrint"))
                report.onBeforePrint = value;
            else
                report.extra.append({name, value});
        }
        // Any top-level element other than the dataset list, the variable list or a report page is
        // kept whole in otherPages as XML text.
        while (xml.readNextStartElement()) {
            const auto tag = xml.name();
            if (tag == QLatin1String("Datasets"))
                readItems([&](const QXmlStreamAttributes& at) {
                    report.dataSets.append({at.value(QLatin1String("DataSet")).toString(),
                                            at.value(QLatin1String("DataSetName")).toString()});
                });
            else if (tag == QLatin1String("Variables"))
                readItems([&](const QXmlStreamAttributes& at) {
                    report.variables.append({at.value(QLatin1String("Name")).toString(),
                                             at.value(QLatin1String("Value")).toString()});
                });
            else if (tag == QLatin1String("TfrxReportPage"))
                readPage();
            else
                report.otherPages.append(capture());
        }
    }

    // Calls each with the attributes of every child element and then skips that child's content,
    // so elements nested in the items are ignored.
    template <typename F> void readItems(F&& each)
    {
        while (xml.readNextStartElement()) {
            each(xml.attributes());
            xml.skipCurrentElement();
        }
    }

    // A present but unreadable PaperWidth, PaperHeight, PaperSize or Columns falls back to the
    // number given here. A missing attribute keeps the Page default. Columns is never below 1.
    void readPage()
    {
        Page page;
        for (const auto& a : xml.attributes()) {
            const QString name = a.qualifiedName().toString();
            const QString value = a.value().toString();
            if (name == QLatin1String("Name")) page.name = value;
            else if (name == QLatin1String("PaperWidth")) page.paperWidth = parseNumber(value, 210);
            else if (name == QLatin1String("PaperHeight")) page.paperHeight = parseNumber(value, 297);
            else if (name == QLatin1String("PaperSize")) page.paperSize = int(parseNumber(value, 9));
            else if (name == QLatin1String("Orientation"))
                page.orientation = value == QLatin1String("poLandscape") ? Orientation::Landscape : Orientation::Portrait;
            else if (name == QLatin1String("LeftMargin")) page.leftMargin = parseNumber(value);
            else if (name == QLatin1String("RightMargin")) page.rightMargin = parseNumber(value);
            else if (name == QLatin1String("TopMargin")) page.topMargin = parseNumber(value);
            else if (name == QLatin1String("BottomMargin")) page.bottomMargin = parseNumber(value);
            else if (name == QLatin1String("Columns")) page.columns = qMax(1, int(parseNumber(value, 1)));
            else if (name == QLatin1String("PrintOnPreviousPage")) page.printOnPreviousPage = parseBool(value);
            else if (name == QLatin1String("TitleBeforeHeader")) page.titleBeforeHeader = parseBool(value, true);
            else if (name == QLatin1String("OnBeforePrint")) page.onBeforePrint = value;
            else page.extra.append({name, value});
        }
        // Each child must be a band class. Anything else is skipped with a warning, so objects
        // placed directly on a page are lost. The page is added even when it has no bands.
        while (xml.readNextStartElement()) {
            const QString cls = xml.name().toString();
            if (const auto kind = bandKindOfClass(cls)) {
                page.bands.push_back(readBand(*kind, cls));
            } else {
                warn(QStringLiteral("\"%1\" of class \"%2\" on page \"%3\" is not inside a band and is left out.")
                         .arg(xml.attributes().value(QLatin1String("Name")).toString(), cls, page.name));
                xml.skipCurrentElement();
            }
        }
        result.report.pages.push_back(std::move(page));
    }

    Band readBand(BandKind kind, const QString& cls)
    {
        Band band;
        band.kind = kind;
        band.className = cls;
        for (const auto& a : xml.attributes()) {
            const QString name = a.qualifiedName().toString();
            const QString value = a.value().toString();
            if (name == QLatin1String("Name")) band.name = value;
            else if (name == QLatin1String("Top")) band.top = parseNumber(value);
            else if (name == QLatin1String("Height")) band.height = parseNumber(value);
            else if (name == QLatin1String("Visible")) band.visible = parseBool(value, true);
            else if (name == QLatin1String("DataSetName")) band.dataSet = value;
            else if (name == QLatin1String("RowCount")) band.rowCount = int(parseNumber(value));
            else if (name == QLatin1String("Condition")) band.condition = value;
            else if (name == QLatin1String("Child")) band.child = value;
            else if (name == QLatin1String("KeepTogether")) band.keepTogether = parseBool(value);
            else if (name == QLatin1String("StartNewPage")) band.startNewPage = parseBool(value);
            else if (name == QLatin1String("Stretched")) band.stretched = parseBool(value);
            else if (name == QLatin1String("AllowSplit")) band.allowSplit = parseBool(value);
            else if (name == QLatin1String("PrintOnFirstPage")) band.printOnFirstPage = parseBool(value, true);
            else if (name == QLatin1String("PrintOnLastPage")) band.printOnLastPage = parseBool(value, true);
            else if (name == QLatin1String("ReprintOnNewPage")) band.reprintOnNewPage = parseBool(value);
            else if (name == QLatin1String("OnBeforePrint")) band.onBeforePrint = value;
            else if (name == QLatin1String("OnAfterData")) band.onAfterData = value;
            else if (name == QLatin1String("OnAfterPrint")) band.onAfterPrint = value;
            else band.extra.append({name, value});
        }
        // Objects of unknown classes are warned about and kept as XML text in otherObjects, unlike
        // unknown elements at page level, which are dropped.
        while (xml.readNextStartElement()) {
            const QString objectClass = xml.name().toString();
            if (const auto objectKind = objectKindOfClass(objectClass)) {
                band.objects.push_back(readObject(*objectKind, objectClass));
            } else {
                warn(QStringLiteral("object \"%1\" in band \"%2\" has the unknown class \"%3\" and is left out.")
                         .arg(xml.attributes().value(QLatin1String("Name")).toString(), band.name, objectClass));
                band.otherObjects.append(capture());
            }
        }
        return band;
    }

    // Height is stored as given. Size is in points and becomes a negative pixel height at 96 per
    // inch: Size 10 gives -qRound(10 × 96 / 72) = -qRound(13.33) = -13. When both appear, the
    // later one in the attribute order wins.
    static void applyFont(FontStyle& font, const QString& key, const QString& value)
    {
        if (key == QLatin1String("Name")) font.name = value;
        else if (key == QLatin1String("Height")) font.height = int(parseNumber(value, -13));
        else if (key == QLatin1String("Size")) font.height = -qRound(parseNumber(value, 10) * 96 / 72);
        else if (key == QLatin1String("Color")) font.color = parseColor(value);
        else if (key == QLatin1String("Charset")) font.charset = int(parseNumber(value, 1));
        else if (key == QLatin1String("Style")) {
            // Style is either a bit set (5 means bold and underline) or a list of names such as
            // "[fsBold,fsItalic]". With names, any style not mentioned is turned off.
            bool number = false;
            const int bits = value.toInt(&number);
            if (number) {
                font.bold = bits & 1; font.italic = bits & 2; font.underline = bits & 4; font.strikeOut = bits & 8;
            } else {
                font.bold = value.contains(QLatin1String("fsBold"));
                font.italic = value.contains(QLatin1String("fsItalic"));
                font.underline = value.contains(QLatin1String("fsUnderline"));
                font.strikeOut = value.contains(QLatin1String("fsStrikeOut"));
            }
        }
    }

    // Same two forms as the font style: 15 sets all four sides, and "ftLeft,ftTop" sets only those
    // two.
    static void applyFrameType(Frame& frame, const QString& value)
    {
        bool number = false;
        const int bits = value.toInt(&number);
        if (number) {
            frame.left = bits & 1; frame.right = bits & 2; frame.top = bits & 4; frame.bottom = bits & 8;
        } else {
            frame.left = value.contains(QLatin1String("ftLeft"));
            frame.right = value.contains(QLatin1String("ftRight"));
            frame.top = value.contains(QLatin1String("ftTop"));
            frame.bottom = value.contains(QLatin1String("ftBottom"));
        }
    }

    // Keys arrive without the "Highlight." prefix when the highlight comes from object attributes.
    // Font keys have their "Font." prefix removed before going to applyFont. Unknown keys are
    // ignored.
    static void applyHighlight(Highlight& h, const QString& key, const QString& value)
    {
        if (key == QLatin1String("Condition")) h.condition = value;
        else if (key == QLatin1String("Color") || key == QLatin1String("Fill.BackColor")) h.fill = parseColor(value);
        else if (key.startsWith(QLatin1String("Font."))) applyFont(h.font, key.mid(5), value);
        else if (key == QLatin1String("ApplyFont")) h.applyFont = parseBool(value, true);
        else if (key == QLatin1String("Visible")) h.visible = parseBool(value, true);
    }

    ObjectPtr readObject(ObjectKind kind, const QString& cls)
    {
        auto object = std::make_shared<ReportObject>();
        ReportObject& o = *object;
        o.kind = kind;
        o.className = cls;
        // These kinds start without word wrap. Because this happens before the attributes are
        // read, an explicit WordWrap attribute still overrides it.
        if (kind == ObjectKind::Picture || kind == ObjectKind::Line || kind == ObjectKind::Shape)
            o.wordWrap = false;
        Highlight single;
        bool hasSingle = false;
        for (const auto& a : xml.attributes()) {
            const QString name = a.qualifiedName().toString();
            const QString value = a.value().toString();
            // The four text attributes all write o.text, so the last of them in attribute order
            // wins. Memo.UTF8 is first converted back from its byte-per-character form.
            if (name == QLatin1String("Name")) o.name = value;
            else if (name == QLatin1String("Left")) o.left = parseNumber(value);
            else if (name == QLatin1String("Top")) o.top = parseNumber(value);
            else if (name == QLatin1String("Width")) o.width = parseNumber(value);
            else if (name == QLatin1String("Height")) o.height = parseNumber(value);
            else if (name == QLatin1String("Visible")) o.visible = parseBool(value, true);
            else if (name == QLatin1String("Text") || name == QLatin1String("Memo.UTF8W") || name == QLatin1String("Memo.Text")
                     || name == QLatin1String("Lines.Text"))
                o.text = value;
            else if (name == QLatin1String("Memo.UTF8")) o.text = utf8Property(value);
            else if (name == QLatin1String("DataSetName")) o.dataSet = value;
            else if (name == QLatin1String("DataField")) o.dataField = value;
            else if (name.startsWith(QLatin1String("Font."))) applyFont(o.font, name.mid(5), value);
            else if (name == QLatin1String("Frame.Typ")) applyFrameType(o.frame, value);
            else if (name == QLatin1String("Frame.Width")) o.frame.width = parseNumber(value, 1);
            else if (name == QLatin1String("Frame.Color")) o.frame.color = parseColor(value);
            else if (name == QLatin1String("Frame.Style")) o.frame.style = frameStyleOfName(value);
            else if (name == QLatin1String("Color") || name == QLatin1String("Fill.BackColor")) o.fill = parseColor(value);
            else if (name == QLatin1String("HAlign")) o.hAlign = hAlignOfName(value);
            else if (name == QLatin1String("VAlign")) o.vAlign = vAlignOfName(value);
            else if (name == QLatin1String("Rotation")) o.rotation = int(parseNumber(value));
            else if (name == QLatin1String("WordWrap")) o.wordWrap = parseBool(value, true);
            else if (name == QLatin1String("AutoWidth")) o.autoWidth = parseBool(value);
            else if (name == QLatin1String("AllowExpressions")) o.allowExpressions = parseBool(value, true);
            else if (name == QLatin1String("HideZeros")) o.hideZeros = parseBool(value);
            else if (name == QLatin1String("ExpressionDelimiters")) o.expressionDelimiters = value;
            else if (name == QLatin1String("GapX")) o.gapX = parseNumber(value, 2);
            else if (name == QLatin1String("GapY")) o.gapY = parseNumber(value, 1);
            else if (name == QLatin1String("DisplayFormat.FormatStr")) o.displayFormat.formatStr = value;
            else if (name == QLatin1String("DisplayFormat.Kind")) o.displayFormat.kind = formatKindOfName(value);
            else if (name == QLatin1String("DisplayFormat.DecimalSeparator")) o.displayFormat.decimalSeparator = value;
            else if (name.startsWith(QLatin1String("Highlight."))) {
                // Highlight attributes on the object itself build one highlight, which is
                // collected separately and added after the loop.
                applyHighlight(single, name.mid(10), value);
                hasSingle = true;
            } else if (name == QLatin1String("StretchMode")) o.stretchMode = stretchModeOfName(value);
            else if (name == QLatin1String("ShiftMode")) o.shiftMode = shiftModeOfName(value);
            else if (name == QLatin1String("OnBeforePrint")) o.onBeforePrint = value;
            else if (name == QLatin1String("OnAfterData")) o.onAfterData = value;
            else if (name == QLatin1String("Picture.PropData") || name == QLatin1String("Picture")) o.picture = unpackPicture(value);
            else if (name == QLatin1String("KeepAspectRatio")) o.keepAspectRatio = parseBool(value, true);
            else if (name == QLatin1String("Stretched")) o.stretchPicture = parseBool(value, true);
            else if (name == QLatin1String("Center")) o.center = parseBool(value);
            else if (name == QLatin1String("Diagonal")) o.diagonal = parseBool(value);
            else if (name == QLatin1String("Shape")) o.shape = shapeKindOfName(value);
            else if (name == QLatin1String("CodeParams.Margin")) o.qrMargin = int(parseNumber(value, 2));
            else if (name == QLatin1String("CodeParams.PixelSize")) o.qrPixelSize = parseNumber(value, 2);
            else if (name == QLatin1String("CodeParams.Encoding")) o.qrEncoding = value;
            else if (name == QLatin1String("Page")) o.subreportPage = value;
            else o.extra.append({name, value});
        }
        // A highlight with a blank condition is dropped. The attribute highlight is added before
        // any highlights from a child list.
        if (hasSingle && !single.condition.trimmed().isEmpty())
            o.highlights.append(single);
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Highlights")) {
                // Each item of the list becomes one highlight, built from its attributes alone.
                // Items with blank conditions are dropped.
                readItems([&](const QXmlStreamAttributes& at) {
                    Highlight h;
                    for (const auto& a : at)
                        applyHighlight(h, a.qualifiedName().toString(), a.value().toString());
                    if (!h.condition.trimmed().isEmpty())
                        o.highlights.append(h);
                });
            } else if (xml.name() == QLatin1String("Formats")) {
                // Only the first format item is used. It replaces every field of any DisplayFormat
                // attributes read above.
                bool first = true;
                readItems([&](const QXmlStreamAttributes& at) {
                    if (!std::exchange(first, false))
                        return;
                    o.displayFormat.formatStr = at.value(QLatin1String("FormatStr")).toString();
                    o.displayFormat.kind = formatKindOfName(at.value(QLatin1String("Kind")).toString());
                    o.displayFormat.decimalSeparator = at.value(QLatin1String("DecimalSeparator")).toString();
                });
            } else {
                xml.skipCurrentElement();
            }
        }
        return object;
    }
};

} // namespace

// A UTF-8 byte order mark is stripped. Both UTF-16 marks pass the whole array, mark included, to
// rtl::decodeText. Without a mark, a declared windows-1251, windows-1252, iso-8859-1 or cp1252
// encoding picks that code page. Any other declaration, or none, gives UTF-8 when the bytes are
// valid UTF-8 and the system's code page otherwise.
QString decodeReportText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return QString::fromStdU16String(rtl::decodeText(std::string_view(bytes.constData(), size_t(bytes.size()))));
    const QString encoding = declaredEncoding(bytes);
    QString text;
    if (encoding == QLatin1String("windows-1251") || encoding == QLatin1String("cp1251"))
        text = fromCodePage(bytes, rtl::AnsiCodePage::Windows1251);
    else if (encoding == QLatin1String("windows-1252") || encoding == QLatin1String("iso-8859-1")
             || encoding == QLatin1String("cp1252"))
        text = fromCodePage(bytes, rtl::AnsiCodePage::Windows1252);
    else if (isValidUtf8(bytes))
        text = QString::fromUtf8(bytes);
    else // declared UTF-8 but written in the system's code page
        text = fromCodePage(bytes, rtl::ansiCodePage());
    // The text is decoded already: the declaration must not make the XML reader decode again.
    static const QRegularExpression declaration(QStringLiteral("^(\\s*<\\?xml[^>]*?)\\sencoding\\s*=\\s*[\"'][^\"']*[\"']"));
    // Only the encoding attribute is removed and the rest of the declaration stays: "<?xml
    // version="1.0" encoding="windows-1251"?>" becomes "<?xml version="1.0"?>". The pattern is
    // anchored at the start, so a later encoding text is left untouched.
    text.replace(declaration, QStringLiteral("\\1"));
    return text;
}

// Surrounding spaces are trimmed and commas become dots, so " 12,5 " reads as 12.5. Empty or
// non-numeric text gives the fallback.
double parseNumber(const QString& text, double fallback)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : fallback;
}

// "True" and "False" match in any case. Only the exact digits 1 and 0 count, and anything else,
// including empty text, gives the fallback.
bool parseBool(const QString& text, bool fallback)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    return fallback;
}

// A non-numeric text is looked up as a colour name. The two special values give an invalid QColor.
// Negative values, or values with any bit in the top byte, are system colours.
QColor parseColor(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return colorOfName(text.trimmed());
    if (value == 0x1FFFFFFF || value == 0x20000000) // none, default
        return {};
    if (value < 0 || (value & 0xFF000000))
        return systemColor(value);
    // The low byte is red, the next is green and the third is blue: 255 gives pure red and
    // 0xFF0000 gives pure blue.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QByteArray unpackPicture(const QString& hex)
{
    // Characters that are not hex digits are skipped by fromHex.
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    static const QList<QByteArray> magics = {QByteArray("\x89PNG", 4), QByteArray("\xFF\xD8\xFF", 3), QByteArray("BM"),
                                             QByteArray("GIF8"), QByteArray("\xD7\xCD\xC6\x9A", 4),
                                             QByteArray("\x01\x00\x00\x00", 4)};
    // A leading length byte from 1 to 63, followed by 'T' and enough data, marks a class name to
    // skip. A first byte of 10 sets from to 11.
    qsizetype from = 0;
    // A class name comes first, preceded by its length.
    if (!data.isEmpty() && quint8(data[0]) > 0 && quint8(data[0]) < 64 && data.size() > quint8(data[0]) + 1
        && data[1] == 'T')
        from = 1 + quint8(data[0]);
    // The earliest signature found within 8 bytes of from marks the start of the image. When none
    // is found, everything after the skipped class name is returned.
    qsizetype best = -1;
    for (const QByteArray& magic : magics) {
        const qsizetype at = data.indexOf(magic, from);
        if (at >= 0 && at <= from + 8 && (best < 0 || at < best))
            best = at;
    }
    return best >= 0 ? data.mid(best) : data.mid(from);
}

ReadResult readReport(const QByteArray& bytes, const QString& fileName)
{
    // Input that is empty or only whitespace is reported without parsing.
    if (bytes.trimmed().isEmpty()) {
        ReadResult empty;
        empty.error = QStringLiteral("Report file \"%1\" is empty.").arg(fileName);
        return empty;
    }
    return Reader(decodeReportText(bytes), fileName).read();
}

ReadResult readReportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult failed;
        failed.error = QStringLiteral("Report file \"%1\" cannot be read: %2.").arg(path, file.errorString());
        return failed;
    }
    // Messages name the file without its directory, though the open error above gives the full
    // path.
    return readReport(file.readAll(), QFileInfo(path).fileName());
}

} // namespace report
