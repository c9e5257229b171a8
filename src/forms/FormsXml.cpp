#include "forms/FormsXml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace zentra::forms {

namespace {

AttributeReadObserver& readObserver()
{
    static AttributeReadObserver observer;
    return observer;
}

void noteRead(const XmlElement& element, const QString& attributeName)
{
    if (const AttributeReadObserver& observer = readObserver())
        observer(element, attributeName);
}

} // namespace

void setAttributeReadObserver(AttributeReadObserver observer)
{
    readObserver() = std::move(observer);
}

QString XmlElement::attribute(const QString& attributeName) const
{
    noteRead(*this, attributeName);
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

FormsXmlResult failure(const QString& fileName, const QXmlStreamReader& reader, const QString& message)
{
    FormsXmlResult result;
    result.errorText = QStringLiteral("%1, line %2, column %3: %4")
                           .arg(fileName)
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(message);
    return result;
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

} // namespace

FormsXmlResult parseFormsXml(const QByteArray& content, const QString& fileName)
{
    QXmlStreamReader reader(content);
    // The open elements, outermost first; an element joins its parent when it closes.
    QList<XmlElement> open;
    XmlElement document;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (open.size() >= MaxElementDepth)
                return failure(fileName, reader, QStringLiteral("elements are nested too deeply"));
            open.append(elementFrom(reader));
        } else if (token == QXmlStreamReader::EndElement) {
            XmlElement closed = open.takeLast();
            if (open.isEmpty())
                document = std::move(closed);
            else
                open.last().children.append(std::move(closed));
        }
    }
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
    return parseFormsXml(file.readAll(), QFileInfo(path).fileName());
}

} // namespace zentra::forms
