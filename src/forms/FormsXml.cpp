/*
 * Reads the form definition file into XmlElement trees with QXmlStreamReader. A separate pass
 * first checks UTF-8 itself so that it can report the exact position of the first bad byte. Only
 * start and end elements are kept; text, comments and processing instructions are dropped. Every
 * attribute lookup on an element also reports to one process-wide observer, if one is set.
 */
#include "forms/FormsXml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <utility>

#include <optional>

namespace zentra::forms {

namespace {

AttributeReadObserver& readObserver()
{
    // A single function-local static shared by all elements; it starts empty, so noteRead does
    // nothing until an observer is set.
    static AttributeReadObserver observer;
    return observer;
}

void noteRead(const XmlElement& element, const QString& attributeName)
{
    // An empty std::function converts to false, so no call is made then.
    if (const AttributeReadObserver& observer = readObserver())
        observer(element, attributeName);
}

} // namespace

AttributeReadObserver setAttributeReadObserver(AttributeReadObserver observer)
{
    // Returns the previous observer so a caller can restore it; installing an empty one switches
    // observation off.
    return std::exchange(readObserver(), std::move(observer));
}

QString XmlElement::attribute(const QString& attributeName) const
{
    noteRead(*this, attributeName);
    // A linear search on the exact, case-sensitive qualified name; the first match wins.
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return {};
}

bool XmlElement::hasAttribute(const QString& attributeName) const
{
    noteRead(*this, attributeName);
    for (const auto& entry : attributes)
        if (entry.first == attributeName)
            return true;
    return false;
}

namespace {

FormsXmlResult failureAt(const QString& fileName, qint64 line, qint64 column, const QString& message)
{
    FormsXmlResult result;
    result.errorText = QStringLiteral("%1, line %2, column %3: %4").arg(fileName).arg(line).arg(column).arg(message);
    return result;
}

FormsXmlResult failure(const QString& fileName, const QXmlStreamReader& reader, const QString& message)
{
    return failureAt(fileName, reader.lineNumber(), reader.columnNumber(), message);
}

XmlElement elementFrom(const QXmlStreamReader& reader)
{
    XmlElement element;
    element.name = reader.name().toString();
    const auto attributes = reader.attributes();
    element.attributes.reserve(attributes.size());
    for (const auto& attribute : attributes)
        element.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
    return element;
}

// Offset of the first byte that is not valid UTF-8; -1 when there is none.
qsizetype firstInvalidUtf8(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char c = data[i];
        int more;
        char32_t code;
        if (c < 0x80) { ++i; continue; }
        // Lead bytes C0 and C1 could only start overlong two-byte forms and F5 upward would exceed
        // U+10FFFF, so they fall to the return below together with stray continuation bytes 80 to
        // BF.
        if (c >= 0xC2 && c <= 0xDF) { more = 1; code = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { more = 2; code = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { more = 3; code = c & 0x07; }
        else return i;
        for (int k = 1; k <= more; ++k) {
            // A sequence cut off by the end of the data, or broken by a byte that is not of the
            // form 10xxxxxx, is reported at its lead byte.
            if (i + k >= size || (data[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (data[i + k] & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += more + 1;
    }
    return -1;
}

// The reader reports bad UTF-8 only where its decoder stops, often lines
// later; the position of the first bad byte is what the author needs.
std::optional<FormsXmlResult> checkEncoding(const QByteArray& content, const QString& fileName)
{
    // Only the first 200 bytes, lowercased, are searched for a declaration, and a file declaring
    // another encoding is left to the reader. The offset 10 skips `encoding=` and its opening
    // quote, so `encoding="UTF-8"` yields "utf-8"; a file without a declaration is checked as
    // UTF-8.
    const QByteArray prolog = content.left(200).toLower();
    const qsizetype declared = prolog.indexOf("encoding=");
    if (declared >= 0 && !prolog.mid(declared + 10, 5).startsWith("utf-8"))
        return std::nullopt;
    const qsizetype bad = firstInvalidUtf8(content);
    if (bad < 0)
        return std::nullopt;
    // The line is one more than the newlines before the bad byte. The column is one more than the
    // UTF-16 length of that line's text up to the byte: for example, the 4 bytes of `a="é` decode
    // to 4 characters, giving column 5.
    const qsizetype lineStart = bad == 0 ? 0 : content.lastIndexOf('\n', bad - 1) + 1;
    return failureAt(fileName, content.left(bad).count('\n') + 1,
                     QString::fromUtf8(content.mid(lineStart, bad - lineStart)).size() + 1,
                     QStringLiteral("The text is not valid UTF-8"));
}

} // namespace

FormsXmlResult parseFormsXml(const QByteArray& content, const QString& fileName)
{
    if (std::optional<FormsXmlResult> badEncoding = checkEncoding(content, fileName))
        return *badEncoding;
    QXmlStreamReader reader(content);
    // The open elements, outermost first; an element joins its parent when it closes.
    QList<XmlElement> open;
    XmlElement document;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Checked before appending, so at most MaxElementDepth elements are ever open.
            if (open.size() >= MaxElementDepth)
                return failure(fileName, reader, QStringLiteral("elements are nested too deeply"));
            open.append(elementFrom(reader));
        } else if (token == QXmlStreamReader::EndElement) {
            // The reader reports only end elements that match an open start element, so open is
            // not empty here.
            XmlElement closed = open.takeLast();
            // The outermost element closing becomes the document; any later top-level content is a
            // reader error.
            if (open.isEmpty())
                document = std::move(closed);
            else
                open.last().children.append(std::move(closed));
        }
    }
    // After an error the reader is at its end, so the loop has stopped and the reader's message is
    // reported where it stopped.
    if (reader.hasError())
        return failure(fileName, reader, reader.errorString());

    FormsXmlResult result;
    result.ok = true;
    // A document whose element is not `main` holds no forms.
    if (document.name == QLatin1String("main"))
        result.forms = std::move(document.children);
    return result;
}

FormsXmlResult readFormsXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FormsXmlResult result;
        result.errorText = QStringLiteral("%1: %2").arg(path, file.errorString());
        return result;
    }
    // Parse errors name only the file's base name, while an open failure names the full path.
    return parseFormsXml(file.readAll(), QFileInfo(path).fileName());
}

} // namespace zentra::forms
