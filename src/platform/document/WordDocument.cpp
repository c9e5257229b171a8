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
    QByteArray body;
    for (const QString& p : paragraphs)
        body += "<text:p>" + escaped(p).replace(QLatin1Char('\t'), QStringLiteral("<text:tab/>")).toUtf8() + "</text:p>";
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") + kOfficeNamespaces
           + "><office:body><office:text>" + body + "</office:text></office:body></office:document-content>\n";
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
    int start = 0;
    for (int i = 0; i < list.size(); ++i) {
        Paragraph& p = list[i];
        const int length = int(p.text().size());
        if (position > start + length && i + 1 < list.size()) {
            start += length + 1;
            continue;
        }
        const int offset = std::clamp(position - start, 0, length);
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
    return header + m_dom.toByteArray(-1);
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
