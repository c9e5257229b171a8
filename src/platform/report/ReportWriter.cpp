/*
 * Serializes the in-memory report model into report XML. writeReport opens a TfrxReport root and
 * writes the report-level attributes, the dataset and variable lists, the kept raw XML of
 * unmodelled pages and then each page. Each page writes its bands, and each band writes its
 * objects. Model fields become attributes, many of them only when they differ from a default, and
 * each element's ExtraAttributes are replayed after the known attributes. writeReportFile wraps
 * this in a QSaveFile so that a failed save leaves the file already at the path untouched.
 */
#include "platform/report/ReportWriter.h"
#include "platform/report/ReportNames.h"

#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

// Uses ten significant digits in the shorter of fixed or exponent form without trailing zeros, so
// 12.5 prints as "12.5" and 1.0/3 prints as "0.3333333333".
QString number(double value) { return QString::number(value, 'g', 10); }
// Booleans are spelled "True"/"False" with a capital letter, not as Qt's lowercase words.
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Packs the four style flags into one integer: bold is 1, italic 2, underline 4 and strike-out 8,
// so bold plus underline gives 5.
int fontStyleBits(const FontStyle& f) { return (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0); }

// Writes the five font attributes under a dotted prefix, so "Font." yields Font.Charset,
// Font.Color and so on; highlight items reuse it with the same prefix.
void writeFont(QXmlStreamWriter& w, const QString& prefix, const FontStyle& f)
{
    w.writeAttribute(prefix + QStringLiteral("Charset"), QString::number(f.charset));
    w.writeAttribute(prefix + QStringLiteral("Color"), colorNumber(f.color));
    w.writeAttribute(prefix + QStringLiteral("Height"), QString::number(f.height));
    w.writeAttribute(prefix + QStringLiteral("Name"), f.name);
    w.writeAttribute(prefix + QStringLiteral("Style"), QString::number(fontStyleBits(f)));
}

void writeExtra(QXmlStreamWriter& w, const ExtraAttributes& extra)
{
    // Replays attributes the model did not interpret, in map order, after the known ones. It must
    // run before any child element is started, because QXmlStreamWriter accepts attributes only
    // right after a start element.
    for (const auto& [name, value] : extra)
        w.writeAttribute(name, value);
}

void writeIf(QXmlStreamWriter& w, const QString& name, const QString& value)
{
    // Omits the attribute entirely when the value is empty, so an unset event handler or data
    // field leaves no trace in the output.
    if (!value.isEmpty())
        w.writeAttribute(name, value);
}

// Copies a kept element (read as XML text) into the output.
void writeRaw(QXmlStreamWriter& w, const QByteArray& xml)
{
    // The first pass only validates the fragment. An empty or malformed fragment is dropped, so
    // tokens are copied only from a fragment that parses completely.
    QXmlStreamReader check(xml);
    while (!check.atEnd())
        check.readNext();
    if (xml.isEmpty() || check.hasError())
        return;
    // A second reader replays the tokens from the start. Document start and end tokens are skipped
    // because the fragment is nested inside the element currently open in w.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartDocument() || r.isEndDocument())
            continue;
        w.writeCurrentToken(r);
    }
}

void writeObject(QXmlStreamWriter& w, const ReportObject& o)
{
    // A read class name wins over the one derived from the kind, so an object read with an
    // unmodelled class keeps it.
    const QString cls = o.className.isEmpty() ? classOfObjectKind(o.kind) : o.className;
    w.writeStartElement(cls);
    w.writeAttribute(QStringLiteral("Name"), o.name);
    w.writeAttribute(QStringLiteral("Left"), number(o.left));
    w.writeAttribute(QStringLiteral("Top"), number(o.top));
    w.writeAttribute(QStringLiteral("Width"), number(o.width));
    w.writeAttribute(QStringLiteral("Height"), number(o.height));
    // Visible appears only on hidden objects; a visible object carries no Visible attribute.
    if (!o.visible)
        w.writeAttribute(QStringLiteral("Visible"), boolText(false));
    writeIf(w, QStringLiteral("DataField"), o.dataField);
    writeIf(w, QStringLiteral("DataSetName"), o.dataSet);
    writeIf(w, QStringLiteral("OnBeforePrint"), o.onBeforePrint);
    writeIf(w, QStringLiteral("OnAfterData"), o.onAfterData);
    switch (o.kind) {
    // The memo, system memo and check box kinds share the full set of font, alignment, formatting
    // and text attributes.
    case ObjectKind::Memo:
    case ObjectKind::SysMemo:
    case ObjectKind::CheckBox:
        writeFont(w, QStringLiteral("Font."), o.font);
        w.writeAttribute(QStringLiteral("HAlign"), nameOfHAlign(o.hAlign));
        w.writeAttribute(QStringLiteral("VAlign"), nameOfVAlign(o.vAlign));
        w.writeAttribute(QStringLiteral("WordWrap"), boolText(o.wordWrap));
        w.writeAttribute(QStringLiteral("AutoWidth"), boolText(o.autoWidth));
        w.writeAttribute(QStringLiteral("AllowExpressions"), boolText(o.allowExpressions));
        w.writeAttribute(QStringLiteral("HideZeros"), boolText(o.hideZeros));
        w.writeAttribute(QStringLiteral("ExpressionDelimiters"), o.expressionDelimiters);
        w.writeAttribute(QStringLiteral("GapX"), number(o.gapX));
        w.writeAttribute(QStringLiteral("GapY"), number(o.gapY));
        w.writeAttribute(QStringLiteral("Rotation"), QString::number(o.rotation));
        w.writeAttribute(QStringLiteral("StretchMode"), nameOfStretchMode(o.stretchMode));
        w.writeAttribute(QStringLiteral("ShiftMode"), nameOfShiftMode(o.shiftMode));
        // The display format block is skipped only for the plain text kind with an empty format
        // string. Any other case writes the format string and kind, and adds the decimal separator
        // when it is set.
        if (o.displayFormat.kind != DisplayFormat::Kind::Text || !o.displayFormat.formatStr.isEmpty()) {
            writeIf(w, QStringLiteral("DisplayFormat.DecimalSeparator"), o.displayFormat.decimalSeparator);
            w.writeAttribute(QStringLiteral("DisplayFormat.FormatStr"), o.displayFormat.formatStr);
            w.writeAttribute(QStringLiteral("DisplayFormat.Kind"), nameOfFormatKind(o.displayFormat.kind));
        }
        w.writeAttribute(QStringLiteral("Text"), o.text);
        break;
    case ObjectKind::Picture:
        w.writeAttribute(QStringLiteral("KeepAspectRatio"), boolText(o.keepAspectRatio));
        w.writeAttribute(QStringLiteral("Stretched"), boolText(o.stretchPicture));
        w.writeAttribute(QStringLiteral("Center"), boolText(o.center));
        if (!o.picture.isEmpty())
            w.writeAttribute(QStringLiteral("Picture.PropData"), QString::fromLatin1(o.picture.toHex().toUpper()));
        break;
    case ObjectKind::Line:
        w.writeAttribute(QStringLiteral("Diagonal"), boolText(o.diagonal));
        break;
    case ObjectKind::Shape:
        w.writeAttribute(QStringLiteral("Shape"), nameOfShapeKind(o.shape));
        break;
    case ObjectKind::QrCode:
        w.writeAttribute(QStringLiteral("CodeParams.Margin"), QString::number(o.qrMargin));
        w.writeAttribute(QStringLiteral("CodeParams.PixelSize"), number(o.qrPixelSize));
        w.writeAttribute(QStringLiteral("CodeParams.Encoding"), o.qrEncoding);
        w.writeAttribute(QStringLiteral("Text"), o.text);
        break;
    case ObjectKind::Barcode:
        w.writeAttribute(QStringLiteral("Text"), o.text);
        break;
    case ObjectKind::Subreport:
        w.writeAttribute(QStringLiteral("Page"), o.subreportPage);
        break;
    }
    // Fill and frame attributes are written for every kind, after the kind-specific ones.
    w.writeAttribute(QStringLiteral("Color"), colorNumber(o.fill));
    w.writeAttribute(QStringLiteral("Frame.Color"), colorNumber(o.frame.color));
    w.writeAttribute(QStringLiteral("Frame.Style"), nameOfFrameStyle(o.frame.style));
    // Frame sides become a bit mask: left is 1, right 2, top 4 and bottom 8, so a frame with only
    // left and bottom lines is written as 9.
    w.writeAttribute(QStringLiteral("Frame.Typ"), QString::number((o.frame.left ? 1 : 0) | (o.frame.right ? 2 : 0)
                                                                  | (o.frame.top ? 4 : 0) | (o.frame.bottom ? 8 : 0)));
    w.writeAttribute(QStringLiteral("Frame.Width"), number(o.frame.width));
    writeExtra(w, o.extra);
    // Conditional highlights become a Highlights child with one item per entry, each carrying its
    // own condition, font, back colour and visibility.
    if (!o.highlights.isEmpty()) {
        w.writeStartElement(QStringLiteral("Highlights"));
        for (const Highlight& h : o.highlights) {
            w.writeStartElement(QStringLiteral("item"));
            w.writeAttribute(QStringLiteral("Condition"), h.condition);
            w.writeAttribute(QStringLiteral("ApplyFont"), boolText(h.applyFont));
            writeFont(w, QStringLiteral("Font."), h.font);
            w.writeAttribute(QStringLiteral("Fill.BackColor"), colorNumber(h.fill));
            w.writeAttribute(QStringLiteral("Visible"), boolText(h.visible));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter& w, const Band& b)
{
    // Follows the same class-name rule as objects: a read class name wins over the one derived
    // from the kind.
    w.writeStartElement(b.className.isEmpty() ? classOfBandKind(b.kind) : b.className);
    w.writeAttribute(QStringLiteral("Name"), b.name);
    w.writeAttribute(QStringLiteral("Top"), number(b.top));
    w.writeAttribute(QStringLiteral("Height"), number(b.height));
    if (!b.visible)
        w.writeAttribute(QStringLiteral("Visible"), boolText(false));
    writeIf(w, QStringLiteral("DataSetName"), b.dataSet);
    // RowCount is written only when it is nonzero.
    if (b.rowCount)
        w.writeAttribute(QStringLiteral("RowCount"), QString::number(b.rowCount));
    writeIf(w, QStringLiteral("Condition"), b.condition);
    writeIf(w, QStringLiteral("Child"), b.child);
    w.writeAttribute(QStringLiteral("KeepTogether"), boolText(b.keepTogether));
    w.writeAttribute(QStringLiteral("StartNewPage"), boolText(b.startNewPage));
    w.writeAttribute(QStringLiteral("Stretched"), boolText(b.stretched));
    w.writeAttribute(QStringLiteral("AllowSplit"), boolText(b.allowSplit));
    // The first-page and last-page flags are written only on page header and page footer bands.
    if (b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter) {
        w.writeAttribute(QStringLiteral("PrintOnFirstPage"), boolText(b.printOnFirstPage));
        w.writeAttribute(QStringLiteral("PrintOnLastPage"), boolText(b.printOnLastPage));
    }
    if (b.reprintOnNewPage)
        w.writeAttribute(QStringLiteral("ReprintOnNewPage"), boolText(true));
    writeIf(w, QStringLiteral("OnBeforePrint"), b.onBeforePrint);
    writeIf(w, QStringLiteral("OnAfterData"), b.onAfterData);
    writeIf(w, QStringLiteral("OnAfterPrint"), b.onAfterPrint);
    writeExtra(w, b.extra);
    // Modelled objects are written first and kept raw objects after them. In the output, a band's
    // unmodelled children therefore follow its modelled ones, whatever their original order.
    for (const ObjectPtr& o : b.objects)
        writeObject(w, *o);
    for (const QByteArray& raw : b.otherObjects)
        writeRaw(w, raw);
    w.writeEndElement();
}

void writePage(QXmlStreamWriter& w, const Page& p)
{
    // Every page uses this one fixed element name.
    w.writeStartElement(QStringLiteral("TfrxReportPage"));
    w.writeAttribute(QStringLiteral("Name"), p.name);
    w.writeAttribute(QStringLiteral("PaperWidth"), number(p.paperWidth));
    w.writeAttribute(QStringLiteral("PaperHeight"), number(p.paperHeight));
    w.writeAttribute(QStringLiteral("PaperSize"), QString::number(p.paperSize));
    // Any orientation other than landscape is written as portrait.
    w.writeAttribute(QStringLiteral("Orientation"),
                     p.orientation == Orientation::Landscape ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait"));
    w.writeAttribute(QStringLiteral("LeftMargin"), number(p.leftMargin));
    w.writeAttribute(QStringLiteral("RightMargin"), number(p.rightMargin));
    w.writeAttribute(QStringLiteral("TopMargin"), number(p.topMargin));
    w.writeAttribute(QStringLiteral("BottomMargin"), number(p.bottomMargin));
    // Columns appears only for more than one column, PrintOnPreviousPage only when it is set, and
    // TitleBeforeHeader only when it is turned off.
    if (p.columns > 1)
        w.writeAttribute(QStringLiteral("Columns"), QString::number(p.columns));
    if (p.printOnPreviousPage)
        w.writeAttribute(QStringLiteral("PrintOnPreviousPage"), boolText(true));
    if (!p.titleBeforeHeader)
        w.writeAttribute(QStringLiteral("TitleBeforeHeader"), boolText(false));
    writeIf(w, QStringLiteral("OnBeforePrint"), p.onBeforePrint);
    writeExtra(w, p.extra);
    // Bands are written in the page's stored order, not in the order the canvas displays them.
    for (const Band& b : p.bands)
        writeBand(w, b);
    w.writeEndElement();
}

} // namespace

QByteArray writeReport(const Report& report)
{
    // The writer appends into this byte array, and auto formatting adds line breaks and
    // indentation.
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("TfrxReport"));
    // An empty version falls back to "6.0".
    w.writeAttribute(QStringLiteral("Version"), report.version.isEmpty() ? QStringLiteral("6.0") : report.version);
    w.writeAttribute(QStringLiteral("ScriptLanguage"), report.scriptLanguage);
    writeIf(w, QStringLiteral("OnBeforePrint"), report.onBeforePrint);
    writeExtra(w, report.extra);
    // The script body is written as the ScriptText.Text attribute, after the extra attributes.
    w.writeAttribute(QStringLiteral("ScriptText.Text"), report.scriptText);
    // Each dataset item pairs the component name with the name the report uses for it. The element
    // is skipped when there are no datasets.
    if (!report.dataSets.isEmpty()) {
        w.writeStartElement(QStringLiteral("Datasets"));
        for (const DataSetRef& d : report.dataSets) {
            w.writeStartElement(QStringLiteral("item"));
            w.writeAttribute(QStringLiteral("DataSet"), d.component);
            w.writeAttribute(QStringLiteral("DataSetName"), d.userName);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    if (!report.variables.isEmpty()) {
        w.writeStartElement(QStringLiteral("Variables"));
        for (const Variable& v : report.variables) {
            w.writeStartElement(QStringLiteral("item"));
            w.writeAttribute(QStringLiteral("Name"), v.name);
            // Category entries carry only a Name; ordinary variables also carry a Value.
            if (!v.isCategory())
                w.writeAttribute(QStringLiteral("Value"), v.value);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // Kept raw pages are written before the modelled pages, so after a round trip the unmodelled
    // pages come first.
    for (const QByteArray& raw : report.otherPages)
        writeRaw(w, raw);
    for (const Page& p : report.pages)
        writePage(w, p);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool writeReportFile(const Report& report, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any existing file as it was.
    QSaveFile file(path);
    // The report is serialized inside this condition, once the file is open. The chain stops at
    // the first step that fails, and errorString then describes that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeReport(report)) < 0 || !file.commit()) {
        // error is optional; a null pointer simply skips the message.
        if (error)
            *error = QStringLiteral("The report cannot be saved to \"%1\": %2.").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace report
