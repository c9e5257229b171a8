#pragma once
// The form definition file read into a plain element tree: element names in
// document order, attributes as text in file order. The loader works on this
// tree only, so it never sees the XML reader itself.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

namespace zentra::forms {

struct XmlElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QList<XmlElement> children;

    // An absent attribute reads as the empty text.
    QString attribute(const QString& attributeName) const;
    bool hasAttribute(const QString& attributeName) const;
};

// Told the name of every attribute asked of an element, present or not; the
// documentation check uses it to list what the loader reads. None by default.
using AttributeReadObserver = std::function<void(const XmlElement& element, const QString& attributeName)>;
// Returns the observer it replaces.
AttributeReadObserver setAttributeReadObserver(AttributeReadObserver observer);

struct FormsXmlResult {
    bool ok = false;
    QString errorText;            // the reader's message with file, line and column
    QList<XmlElement> forms;      // the children of `main`; the first is the host form
};

// Elements nested deeper than this are refused as a malformed file: every
// level becomes a widget level, and the toolkit recurses through them.
inline constexpr int MaxElementDepth = 200;

FormsXmlResult parseFormsXml(const QByteArray& content, const QString& fileName);
FormsXmlResult readFormsXml(const QString& path);

} // namespace zentra::forms
