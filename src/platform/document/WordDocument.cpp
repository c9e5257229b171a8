#include "platform/document/WordDocument.h"

#include "platform/document/OpenDocument.h"
#include "platform/document/ZipArchive.h"
#include "platform/document/ZipReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace document {

namespace {

using Package = QList<std::pair<QString, QByteArray>>;

const QString kWordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kTextNamespace = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kDocxMain = QStringLiteral("word/document.xml");
const QString kOdtMain = QStringLiteral("content.xml");
const char* const kOdtType = "application/vnd.oasis.opendocument.text";

// Builds the tree with every text kept as written: QDomDocument's own parser
// drops texts of blanks only, and a run holding one space is such a text.
bool parseKeepingSpaces(QDomDocument& dom, const QByteArray& data, QString* error)
{
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    QDomNode current;
    const auto parent = [&]() -> QDomNode { return current.isNull() ? QDomNode(dom) : current; };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QDomElement e = dom.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            parent().appendChild(e);
            current = e;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = current.parentNode();
            if (current.isDocument())
                current = QDomNode();
            break;
        case QXmlStreamReader::Characters:
            if (current.isNull())
                break;
            if (reader.isCDATA())
                current.appendChild(dom.createCDATASection(reader.text().toString()));
            else if (QDomText last = current.lastChild().toText(); !last.isNull() && !last.isCDATASection())
                last.appendData(reader.text().toString());
            else
                current.appendChild(dom.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            parent().appendChild(dom.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                 reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (reader.hasError() && error)
        *error = QStringLiteral("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    return !reader.hasError() && !dom.documentElement().isNull();
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

bool isOdfSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// An OpenDocument paragraph's text as it reads: white space in the XML
// collapses to one space and is dropped at the paragraph's start, while the
// space, tab and line-break elements become the characters they stand for.
void readOdfSpaces(QDomDocument& dom, const QDomElement& paragraph, const QString& prefix)
{
    bool afterSpace = true;
    const std::function<void(QDomNode)> walk = [&](QDomNode parent) {
        for (QDomNode node = parent.firstChild(); !node.isNull();) {
            const QDomNode next = node.nextSibling();
            if (node.isText() && !node.isCDATASection()) {
                QString read;
                for (const QChar c : node.toText().data()) {
                    if (!isOdfSpace(c))
                        read += c;
                    else if (!afterSpace)
                        read += QLatin1Char(' ');
                    afterSpace = isOdfSpace(c);
                }
                node.toText().setData(read);
            } else if (const QDomElement e = node.toElement(); !e.isNull()) {
                const QString name = e.tagName();
                QString stands;
                if (name == prefix + QStringLiteral(":s"))
                    stands = QString(std::max(1, e.attribute(prefix + QStringLiteral(":c"), QStringLiteral("1")).toInt()),
                                     QLatin1Char(' '));
                else if (name == prefix + QStringLiteral(":tab"))
                    stands = QStringLiteral("\t");
                else if (name == prefix + QStringLiteral(":line-break"))
                    stands = QStringLiteral("\v");
                if (!stands.isEmpty()) {
                    parent.replaceChild(dom.createTextNode(stands), node);
                    afterSpace = stands.back() == QLatin1Char(' ');
                } else if (name != prefix + QStringLiteral(":p") && name != prefix + QStringLiteral(":h"))
                    walk(e);
            }
            node = next;
        }
    };
    walk(paragraph);
}

// The reverse on saving: spaces that XML would collapse, tabs and line
// breaks are written as their elements.
void writeOdfSpaces(QDomDocument& dom, const QDomElement& paragraph, const QString& prefix)
{
    bool afterSpace = true;
    const std::function<void(QDomNode)> walk = [&](QDomNode parent) {
        for (QDomNode node = parent.firstChild(); !node.isNull();) {
            const QDomNode next = node.nextSibling();
            if (node.isText() && !node.isCDATASection()) {
                const QString data = node.toText().data();
                QList<QDomNode> parts;
                QString plain;
                int spaces = 0;
                const auto takePlain = [&] {
                    if (!plain.isEmpty())
                        parts << dom.createTextNode(plain);
                    plain.clear();
                };
                const auto takeSpaces = [&] {
                    if (spaces == 0)
                        return;
                    QDomElement element = dom.createElement(prefix + QStringLiteral(":s"));
                    if (spaces > 1)
                        element.setAttribute(prefix + QStringLiteral(":c"), spaces);
                    parts << element;
                    spaces = 0;
                };
                for (const QChar c : data) {
                    if (c == QLatin1Char(' ') && afterSpace) {
                        takePlain();
                        ++spaces;
                        continue;
                    }
                    takeSpaces();
                    if (c == QLatin1Char('\t') || c == QLatin1Char('\v')) {
                        takePlain();
                        parts << dom.createElement(prefix + (c == QLatin1Char('\t') ? QStringLiteral(":tab")
                                                                                   : QStringLiteral(":line-break")));
                        afterSpace = false;
                        continue;
                    }
                    plain += c;
                    afterSpace = c == QLatin1Char(' ');
                }
                takeSpaces();
                takePlain();
                if (parts.size() != 1 || !parts.front().isText()) {
                    for (const QDomNode& part : parts)
                        parent.insertBefore(part, node);
                    parent.removeChild(node);
                }
            } else if (const QDomElement e = node.toElement(); !e.isNull()
                       && e.tagName() != prefix + QStringLiteral(":p") && e.tagName() != prefix + QStringLiteral(":h"))
                walk(e);
            node = next;
        }
    };
    walk(paragraph);
}

// Word keeps tabs and line breaks as elements of a run; they are read as
// texts holding '\t' and '\v', so that they count as characters and move
// with the text around them.
void readWordBreaks(QDomDocument& dom, const QString& prefix)
{
    const QString run = prefix + QStringLiteral(":r");
    for (const QString& tag : {prefix + QStringLiteral(":tab"), prefix + QStringLiteral(":br"), prefix + QStringLiteral(":cr")}) {
        const QDomNodeList found = dom.elementsByTagName(tag);
        QList<QDomElement> breaks;
        for (int i = 0; i < found.count(); ++i)
            breaks << found.item(i).toElement();
        for (QDomElement e : breaks) {
            const QString type = e.attribute(prefix + QStringLiteral(":type"));
            if (e.parentNode().toElement().tagName() != run || type == QLatin1String("page") || type == QLatin1String("column"))
                continue;
            QDomElement t = dom.createElement(prefix + QStringLiteral(":t"));
            t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            t.appendChild(dom.createTextNode(tag.endsWith(QLatin1String(":tab")) ? QStringLiteral("\t") : QStringLiteral("\v")));
            e.parentNode().replaceChild(t, e);
        }
    }
}

// The reverse on saving: a text's tabs and line breaks become elements.
void writeWordBreaks(QDomDocument& dom, const QString& prefix)
{
    const QDomNodeList found = dom.elementsByTagName(prefix + QStringLiteral(":t"));
    QList<QDomElement> texts;
    for (int i = 0; i < found.count(); ++i)
        texts << found.item(i).toElement();
    for (QDomElement t : texts) {
        const QString data = t.text();
        if (!data.contains(QLatin1Char('\t')) && !data.contains(QLatin1Char('\v')))
            continue;
        QDomNode parent = t.parentNode();
        QString piece;
        const auto takePiece = [&] {
            if (piece.isEmpty())
                return;
            QDomElement part = t.cloneNode(false).toElement();
            part.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            part.appendChild(dom.createTextNode(piece));
            parent.insertBefore(part, t);
            piece.clear();
        };
        for (const QChar c : data) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\v')) {
                takePiece();
                parent.insertBefore(dom.createElement(prefix + (c == QLatin1Char('\t') ? QStringLiteral(":tab")
                                                                                     : QStringLiteral(":br"))),
                                    t);
            } else
                piece += c;
        }
        takePiece();
        parent.removeChild(t);
    }
}

// Every paragraph element of an OpenDocument tree, nested ones included.
QList<QDomElement> odfParagraphs(const QDomDocument& dom, const QString& prefix)
{
    QList<QDomElement> list;
    for (const QString& tag : {prefix + QStringLiteral(":p"), prefix + QStringLiteral(":h")}) {
        const QDomNodeList nodes = dom.elementsByTagName(tag);
        for (int i = 0; i < nodes.count(); ++i)
            list << nodes.item(i).toElement();
    }
    return list;
}

Package docxPackage(const QStringList& paragraphs)
{
    QByteArray body;
    for (const QString& p : paragraphs)
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + escaped(p).toUtf8() + "</w:t></w:r></w:p>";
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    return {
        {QStringLiteral("[Content_Types].xml"),
         header + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                  "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                  "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                  "<Override PartName=\"/word/document.xml\" "
                  "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                  "</Types>"},
        {QStringLiteral("_rels/.rels"),
         header + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"word/document.xml\"/></Relationships>"},
        {kDocxMain, header + "<w:document xmlns:w=\"" + kWordNamespace.toUtf8() + "\"><w:body>" + body
                        + "</w:body></w:document>"},
    };
}

QByteArray odtContent(const QStringList& paragraphs)
{
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QDomDocument dom;
    parseKeepingSpaces(dom,
                       header + "<office:document-content " + kOfficeNamespaces
                           + "><office:body><office:text/></office:body></office:document-content>",
                       nullptr);
    QDomElement body = dom.elementsByTagName(QStringLiteral("office:text")).item(0).toElement();
    for (const QString& p : paragraphs) {
        QDomElement paragraph = dom.createElement(QStringLiteral("text:p"));
        paragraph.appendChild(dom.createTextNode(p));
        body.appendChild(paragraph);
        writeOdfSpaces(dom, paragraph, QStringLiteral("text"));
    }
    return header + dom.toByteArray(-1) + "\n";
}

bool writePackage(const QString& path, const Package& package, QString* error)
{
    ZipArchive zip;
    for (const auto& [name, bytes] : package)
        if (!zip.add(name, bytes, name == QLatin1String("mimetype"))) {
            if (error)
                *error = QStringLiteral("The document cannot be compressed");
            return false;
        }
    return zip.save(path, error);
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString());
    return false;
}

} // namespace

QString WordDocument::Paragraph::text() const
{
    QString t;
    for (const QDomText& run : runs)
        t += run.data();
    return t;
}

std::unique_ptr<WordDocument> WordDocument::blank()
{
    std::unique_ptr<WordDocument> doc(new WordDocument);
    doc->m_package = docxPackage({QString()});
    doc->m_mainName = kDocxMain;
    doc->load(doc->m_package.back().second, nullptr);
    return doc;
}

std::unique_ptr<WordDocument> WordDocument::open(const QString& path, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("The document \"%1\" cannot be opened: %2").arg(path, why);
        return nullptr;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    ZipReader zip;
    QString why;
    if (!zip.read(file.readAll(), &why))
        return fail(QStringLiteral("it is no .docx or .odt document (%1)").arg(why));
    std::unique_ptr<WordDocument> doc(new WordDocument);
    if (zip.contains(kDocxMain)) {
        doc->m_format = Format::Docx;
        doc->m_mainName = kDocxMain;
    } else if (zip.member(QStringLiteral("mimetype")).startsWith(kOdtType) && zip.contains(kOdtMain)) {
        doc->m_format = Format::Odt;
        doc->m_mainName = kOdtMain;
    } else
        return fail(QStringLiteral("it is no .docx or .odt document"));
    for (const QString& name : zip.names())
        doc->m_package.append({name, zip.member(name)});
    if (!doc->load(zip.member(doc->m_mainName), &why))
        return fail(why);
    return doc;
}

bool WordDocument::load(const QByteArray& main, QString* error)
{
    if (!parseKeepingSpaces(m_dom, main, error))
        return false;
    const QString wanted = m_format == Format::Docx ? kWordNamespace : kTextNamespace;
    const QDomNamedNodeMap attributes = m_dom.documentElement().attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        if (a.name().startsWith(QLatin1String("xmlns:")) && a.value() == wanted)
            m_prefix = a.name().mid(6);
    }
    if (m_prefix.isEmpty()) {
        if (error)
            *error = QStringLiteral("its text part names no text elements");
        return false;
    }
    if (m_format == Format::Odt)
        for (const QDomElement& paragraph : odfParagraphs(m_dom, m_prefix))
            readOdfSpaces(m_dom, paragraph, m_prefix);
    else
        readWordBreaks(m_dom, m_prefix);
    // An empty text element gets an empty text, so that edits can fill it.
    if (m_format == Format::Docx) {
        const QDomNodeList texts = m_dom.elementsByTagName(m_prefix + QStringLiteral(":t"));
        for (int i = 0; i < texts.count(); ++i)
            if (QDomNode t = texts.item(i); !t.firstChild().isText())
                t.insertBefore(m_dom.createTextNode(QString()), t.firstChild());
    }
    return true;
}

bool WordDocument::isParagraph(const QDomElement& e) const
{
    const QString name = e.tagName();
    if (!name.startsWith(m_prefix) || name.size() != m_prefix.size() + 2 || name[m_prefix.size()] != QLatin1Char(':'))
        return false;
    const QChar local = name.back();
    return local == QLatin1Char('p') || (m_format == Format::Odt && local == QLatin1Char('h'));
}

void WordDocument::collect(const QDomElement& element, QList<Paragraph>& out) const
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (isParagraph(child)) {
            Paragraph p{child, {}};
            collectRuns(child, p);
            out.append(p);
        } else
            collect(child, out);
    }
}

void WordDocument::collectRuns(const QDomNode& node, Paragraph& paragraph) const
{
    const QString textTag = m_prefix + QStringLiteral(":t");
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (m_format == Format::Odt && child.isText() && !child.isCDATASection()) {
            paragraph.runs.append(child.toText());
            continue;
        }
        const QDomElement e = child.toElement();
        if (e.isNull() || isParagraph(e))
            continue;
        if (m_format == Format::Docx && e.tagName() == textTag) {
            const QDomText text = e.firstChild().toText();
            if (!text.isNull())
                paragraph.runs.append(text);
        } else
            collectRuns(e, paragraph);
    }
}

QList<WordDocument::Paragraph> WordDocument::paragraphs() const
{
    QList<Paragraph> list;
    collect(m_dom.documentElement(), list);
    return list;
}

QStringList WordDocument::paragraphTexts() const
{
    QStringList texts;
    for (const Paragraph& p : paragraphs())
        texts << p.text();
    return texts;
}

QString WordDocument::text() const
{
    QString all;
    for (const QString& p : paragraphTexts())
        all += p + QLatin1Char('\r');
    return all;
}

QDomText WordDocument::addRun(Paragraph& paragraph)
{
    QDomText text = m_dom.createTextNode(QString());
    if (m_format == Format::Odt) {
        paragraph.element.appendChild(text);
    } else {
        QDomElement run = m_dom.createElement(m_prefix + QStringLiteral(":r"));
        QDomElement t = m_dom.createElement(m_prefix + QStringLiteral(":t"));
        t.appendChild(text);
        run.appendChild(t);
        paragraph.element.appendChild(run);
    }
    paragraph.runs.append(text);
    return text;
}

void WordDocument::keepSpaces(QDomText& run) const
{
    if (m_format == Format::Docx)
        run.parentNode().toElement().setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
}

void WordDocument::insert(int position, const QString& text)
{
    QList<Paragraph> list = paragraphs();
    if (list.isEmpty()) {
        // A document without paragraphs gets one at the end of its body.
        const QString bodyTag = m_format == Format::Docx ? m_prefix + QStringLiteral(":body") : QStringLiteral("office:text");
        QDomElement body = m_dom.elementsByTagName(bodyTag).item(0).toElement();
        if (body.isNull())
            body = m_dom.documentElement();
        body.appendChild(m_dom.createElement(m_prefix + QStringLiteral(":p")));
        list = paragraphs();
    }
    const auto [index, offset] = locate(list, position);
    Paragraph& p = list[index];
    int runStart = 0;
    for (QDomText& run : p.runs) {
        const int runLength = int(run.data().size());
        if (offset <= runStart + runLength) {
            run.setData(run.data().insert(offset - runStart, text));
            keepSpaces(run);
            splitAtBreaks();
            return;
        }
        runStart += runLength;
    }
    QDomText run = addRun(p);
    run.setData(text);
    keepSpaces(run);
    splitAtBreaks();
}

std::pair<int, int> WordDocument::locate(const QList<Paragraph>& list, int position) const
{
    int start = 0;
    for (int i = 0; i < list.size(); ++i) {
        const int length = int(list[i].text().size());
        if (position > start + length && i + 1 < list.size()) {
            start += length + 1;
            continue;
        }
        return {i, std::clamp(position - start, 0, length)};
    }
    return {0, 0};
}

int WordDocument::insert(int position, const Content& content)
{
    if (content.isEmpty())
        return 0;
    insert(position, QStringLiteral("\r"));
    QList<Paragraph> list = paragraphs();
    const int index = locate(list, position).first;
    QDomElement before = list[index].element;
    QDomElement after = list[index + 1].element;
    const QString properties = m_prefix + QStringLiteral(":pPr");
    int inserted = int(content.size()) - 1;
    for (qsizetype i = 0; i < content.size(); ++i) {
        QDomElement target = before;
        QDomNode at; // append at the end
        if (i > 0 && i + 1 < content.size()) {
            target = m_dom.createElement(m_prefix + QStringLiteral(":p"));
            after.parentNode().insertBefore(target, after);
        } else if (i > 0) {
            target = after;
            at = after.firstChild();
            while (!at.isNull() && at.toElement().tagName() == properties)
                at = at.nextSibling();
        }
        for (const Run& run : content[i]) {
            inserted += int(run.text.size());
            for (const QDomNode& node : runNodes(run))
                at.isNull() ? target.appendChild(node) : target.insertBefore(node, at);
        }
    }
    if (content.size() == 1) {
        // One paragraph joins the text after the position again.
        for (QDomNode n = after.firstChild(); !n.isNull();) {
            const QDomNode next = n.nextSibling();
            if (n.toElement().tagName() != properties)
                before.appendChild(n);
            n = next;
        }
        after.parentNode().removeChild(after);
    }
    return inserted;
}

QList<QDomNode> WordDocument::runNodes(const Run& run)
{
    if (m_format == Format::Odt) {
        QDomNode text = m_dom.createTextNode(run.text);
        if (!run.bold && !run.italic && !run.underline && !run.strikeOut)
            return {text};
        QDomElement span = m_dom.createElement(m_prefix + QStringLiteral(":span"));
        span.setAttribute(m_prefix + QStringLiteral(":style-name"), textStyle(run));
        span.appendChild(text);
        return {span};
    }
    const auto element = [&](const char* local) { return m_dom.createElement(m_prefix + QLatin1Char(':') + QLatin1String(local)); };
    QDomElement r = element("r");
    QDomElement properties = element("rPr");
    if (run.bold)
        properties.appendChild(element("b"));
    if (run.italic)
        properties.appendChild(element("i"));
    if (run.underline) {
        QDomElement u = element("u");
        u.setAttribute(m_prefix + QStringLiteral(":val"), QStringLiteral("single"));
        properties.appendChild(u);
    }
    if (run.strikeOut)
        properties.appendChild(element("strike"));
    if (properties.hasChildNodes())
        r.appendChild(properties);
    QDomElement t = element("t");
    t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    t.appendChild(m_dom.createTextNode(run.text));
    r.appendChild(t);
    return {r};
}

// The automatic text style of a run's formatting, added once.
QString WordDocument::textStyle(const Run& run)
{
    const QString name = QStringLiteral("InsertedText%1")
                             .arg(int(run.bold) | int(run.italic) << 1 | int(run.underline) << 2 | int(run.strikeOut) << 3);
    QDomElement styles = m_dom.elementsByTagName(QStringLiteral("office:automatic-styles")).item(0).toElement();
    if (styles.isNull()) {
        styles = m_dom.createElement(QStringLiteral("office:automatic-styles"));
        const QDomElement body = m_dom.elementsByTagName(QStringLiteral("office:body")).item(0).toElement();
        m_dom.documentElement().insertBefore(styles, body);
    }
    for (QDomElement s = styles.firstChildElement(); !s.isNull(); s = s.nextSiblingElement())
        if (s.attribute(QStringLiteral("style:name")) == name)
            return name;
    QDomElement style = m_dom.createElement(QStringLiteral("style:style"));
    style.setAttribute(QStringLiteral("style:name"), name);
    style.setAttribute(QStringLiteral("style:family"), QStringLiteral("text"));
    QDomElement properties = m_dom.createElement(QStringLiteral("style:text-properties"));
    if (run.bold)
        properties.setAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
    if (run.italic)
        properties.setAttribute(QStringLiteral("fo:font-style"), QStringLiteral("italic"));
    if (run.underline)
        properties.setAttribute(QStringLiteral("style:text-underline-style"), QStringLiteral("solid"));
    if (run.strikeOut)
        properties.setAttribute(QStringLiteral("style:text-line-through-style"), QStringLiteral("solid"));
    style.appendChild(properties);
    styles.appendChild(style);
    return name;
}

WordDocument::Content WordDocument::content() const
{
    Content all;
    for (const Paragraph& p : paragraphs()) {
        QList<Run> runs;
        readRuns(p.element, Run(), runs);
        all.append(runs);
    }
    return all;
}

namespace {

// A Word on/off property: present and not switched off by its value.
bool switchedOn(const QDomElement& properties, const QString& tag, const QString& valueName)
{
    const QDomElement e = properties.firstChildElement(tag);
    if (e.isNull())
        return false;
    const QString value = e.attribute(valueName).toLower();
    return value != QLatin1String("0") && value != QLatin1String("false") && value != QLatin1String("none");
}

// Text of the same formatting as the run before joins it.
void appendRun(QList<WordDocument::Run>& runs, const WordDocument::Run& format, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!runs.isEmpty() && runs.back().bold == format.bold && runs.back().italic == format.italic
        && runs.back().underline == format.underline && runs.back().strikeOut == format.strikeOut) {
        runs.back().text += text;
        return;
    }
    runs.append(format);
    runs.back().text = text;
}

} // namespace

void WordDocument::readRuns(const QDomElement& element, const Run& format, QList<Run>& out) const
{
    const auto local = [&](const QDomElement& e) { return e.tagName().mid(m_prefix.size() + 1); };
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (m_format == Format::Odt && node.isText()) {
            appendRun(out, format, node.toText().data());
            continue;
        }
        const QDomElement e = node.toElement();
        if (e.isNull() || isParagraph(e) || !e.tagName().startsWith(m_prefix + QLatin1Char(':')))
            continue;
        Run inner = format;
        if (m_format == Format::Odt) {
            if (local(e) == QLatin1String("span"))
                applyOdfTextStyle(e.attribute(m_prefix + QStringLiteral(":style-name")), inner);
            readRuns(e, inner, out);
            continue;
        }
        const QString name = local(e);
        if (name == QLatin1String("r")) {
            const QDomElement properties = e.firstChildElement(m_prefix + QStringLiteral(":rPr"));
            const QString val = m_prefix + QStringLiteral(":val");
            inner.bold = switchedOn(properties, m_prefix + QStringLiteral(":b"), val);
            inner.italic = switchedOn(properties, m_prefix + QStringLiteral(":i"), val);
            inner.underline = switchedOn(properties, m_prefix + QStringLiteral(":u"), val);
            inner.strikeOut = switchedOn(properties, m_prefix + QStringLiteral(":strike"), val);
            for (QDomElement t = e.firstChildElement(m_prefix + QStringLiteral(":t")); !t.isNull();
                 t = t.nextSiblingElement(m_prefix + QStringLiteral(":t")))
                appendRun(out, inner, t.text());
        } else if (name != QLatin1String("pPr"))
            readRuns(e, inner, out);
    }
}

// The character formatting of an automatic text style of the document.
void WordDocument::applyOdfTextStyle(const QString& styleName, Run& run) const
{
    const QDomNodeList styles = m_dom.elementsByTagName(QStringLiteral("style:style"));
    for (int i = 0; i < styles.count(); ++i) {
        const QDomElement style = styles.item(i).toElement();
        if (style.attribute(QStringLiteral("style:name")) != styleName)
            continue;
        const QDomElement p = style.firstChildElement(QStringLiteral("style:text-properties"));
        if (p.hasAttribute(QStringLiteral("fo:font-weight")))
            run.bold = p.attribute(QStringLiteral("fo:font-weight")) == QLatin1String("bold")
                       || p.attribute(QStringLiteral("fo:font-weight")).toInt() >= 600;
        if (p.hasAttribute(QStringLiteral("fo:font-style")))
            run.italic = p.attribute(QStringLiteral("fo:font-style")) != QLatin1String("normal");
        if (p.hasAttribute(QStringLiteral("style:text-underline-style")))
            run.underline = p.attribute(QStringLiteral("style:text-underline-style")) != QLatin1String("none");
        if (p.hasAttribute(QStringLiteral("style:text-line-through-style")))
            run.strikeOut = p.attribute(QStringLiteral("style:text-line-through-style")) != QLatin1String("none");
        return;
    }
}

bool WordDocument::replace(const QString& find, const QString& replacement, bool all, int from)
{
    if (find.isEmpty())
        return false;
    bool found = false;
    int start = 0;
    for (Paragraph& p : paragraphs()) {
        const int length = int(p.text().size());
        qsizetype at = p.text().indexOf(find, std::max(0, from - start), Qt::CaseInsensitive);
        start += length + 1;
        while (at >= 0) {
            // The match may span several runs: the replacement goes into the
            // run where it begins, the rest of the match leaves the runs after.
            qsizetype remaining = find.size();
            int runStart = 0;
            for (QDomText& run : p.runs) {
                const int runLength = int(run.data().size());
                QString data = run.data();
                if (remaining == find.size() && at < runStart + runLength) {
                    const qsizetype local = at - runStart;
                    const qsizetype take = std::min<qsizetype>(runLength - local, remaining);
                    data.replace(local, take, replacement);
                    remaining -= take;
                    run.setData(data);
                    keepSpaces(run);
                } else if (remaining < find.size() && remaining > 0) {
                    const qsizetype take = std::min<qsizetype>(runLength, remaining);
                    run.setData(data.remove(0, take));
                    remaining -= take;
                }
                runStart += runLength;
            }
            found = true;
            if (!all)
                break;
            at = p.text().indexOf(find, at + replacement.size(), Qt::CaseInsensitive);
        }
        if (found && !all)
            break;
    }
    splitAtBreaks();
    return found;
}

void WordDocument::splitAtBreaks()
{
    for (;;) {
        QList<Paragraph> list = paragraphs();
        Paragraph* paragraph = nullptr;
        qsizetype runIndex = -1, at = -1;
        for (Paragraph& p : list) {
            for (qsizetype i = 0; i < p.runs.size() && runIndex < 0; ++i) {
                const QString data = p.runs[i].data();
                const qsizetype cr = data.indexOf(QLatin1Char('\r')), lf = data.indexOf(QLatin1Char('\n'));
                at = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
                if (at >= 0)
                    runIndex = i;
            }
            if (runIndex >= 0) {
                paragraph = &p;
                break;
            }
        }
        if (!paragraph)
            return;
        const QString data = paragraph->runs[runIndex].data();
        const qsizetype breakLength = data.mid(at, 2) == QLatin1String("\r\n") ? 2 : 1;
        QDomElement clone = paragraph->element.cloneNode(true).toElement();
        paragraph->element.parentNode().insertAfter(clone, paragraph->element);
        Paragraph second{clone, {}};
        collectRuns(clone, second);
        for (qsizetype i = 0; i < paragraph->runs.size(); ++i) {
            if (i > runIndex)
                paragraph->runs[i].setData(QString());
            if (i < runIndex)
                second.runs[i].setData(QString());
        }
        paragraph->runs[runIndex].setData(data.left(at));
        second.runs[runIndex].setData(data.mid(at + breakLength));
        // Pictures and other content go with their side of the break.
        QDomNode top = paragraph->runs[runIndex];
        while (top.parentNode() != paragraph->element)
            top = top.parentNode();
        int index = 0;
        for (QDomNode n = paragraph->element.firstChild(); n != top; n = n.nextSibling())
            ++index;
        while (!top.nextSibling().isNull())
            paragraph->element.removeChild(top.nextSibling());
        QDomNode kept = clone.childNodes().item(index);
        const QString properties = m_prefix + QStringLiteral(":pPr");
        for (QDomNode n = kept.previousSibling(); !n.isNull();) {
            const QDomNode before = n.previousSibling();
            if (n.toElement().tagName() != properties)
                clone.removeChild(n);
            n = before;
        }
    }
}

QByteArray WordDocument::mainPart() const
{
    const QByteArray header = m_format == Format::Docx
                                  ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                  : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    QDomDocument written = m_dom.cloneNode(true).toDocument();
    if (m_format == Format::Docx)
        writeWordBreaks(written, m_prefix);
    else
        for (const QDomElement& paragraph : odfParagraphs(written, m_prefix))
            writeOdfSpaces(written, paragraph, m_prefix);
    return header + written.toByteArray(-1);
}

bool WordDocument::save(const QString& path, QString* error) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("docx")) {
        if (m_format != Format::Docx)
            return writePackage(path, docxPackage(paragraphTexts()), error);
    } else if (suffix == QLatin1String("odt")) {
        if (m_format != Format::Odt) {
            ZipArchive zip;
            return addOpenDocument(zip, kOdtType, odtContent(paragraphTexts())) && zip.save(path, error);
        }
    } else if (suffix == QLatin1String("txt")) {
        return writeBytes(path, paragraphTexts().join(QStringLiteral("\r\n")).toUtf8(), error);
    } else if (suffix == QLatin1String("pdf")) {
        QTextDocument text;
        text.setPlainText(paragraphTexts().join(QLatin1Char('\n')));
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setTitle(QFileInfo(path).completeBaseName());
            text.print(&writer);
        }
        return writeBytes(path, pdf.data(), error);
    } else {
        if (error)
            *error = QStringLiteral("The document cannot be saved as \"%1\": the name must end in .docx, .odt, .pdf or .txt")
                         .arg(path);
        return false;
    }
    Package package = m_package;
    for (auto& [name, bytes] : package)
        if (name == m_mainName)
            bytes = mainPart();
    return writePackage(path, package, error);
}

} // namespace document
