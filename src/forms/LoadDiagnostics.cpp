#include "forms/LoadDiagnostics.h"

namespace zentra::forms {

namespace {

LoadDiagnostics* recording = nullptr;

} // namespace

LoadDiagnostics::LoadDiagnostics()
{
    recording = this;
    previous_ = setAttributeReadObserver([this](const XmlElement& element, const QString& attribute) {
        read_[&element].insert(attribute);
        if (previous_)
            previous_(element, attribute);
    });
}

LoadDiagnostics::~LoadDiagnostics()
{
    setAttributeReadObserver(std::move(previous_));
    if (recording == this)
        recording = nullptr;
}

void LoadDiagnostics::unknownValue(const XmlElement& element, const QString& attribute, const QString& value)
{
    if (recording)
        recording->unknownValues_[&element].append({attribute, value});
}

void LoadDiagnostics::unknownClass(const XmlElement& element)
{
    if (recording)
        recording->unknownClasses_.insert(&element);
}

QStringList LoadDiagnostics::warnings(const QList<XmlElement>& forms) const
{
    QStringList out;
    for (const XmlElement& form : forms)
        collect(form, form.name, out);
    return out;
}

void LoadDiagnostics::collect(const XmlElement& element, const QString& path, QStringList& out) const
{
    if (unknownClasses_.contains(&element)) {
        out << QStringLiteral("forms.xml: %1: unknown control class %2").arg(path, element.name);
        return;
    }
    const QSet<QString> read = read_.value(&element);
    for (const auto& [attribute, value] : element.attributes)
        if (!read.contains(attribute))
            out << QStringLiteral("forms.xml: %1: unknown attribute %2=\"%3\"").arg(path, attribute, value);
    for (const auto& [attribute, value] : unknownValues_.value(&element))
        out << QStringLiteral("forms.xml: %1: unknown value %2=\"%3\"").arg(path, attribute, value);
    for (const XmlElement& child : element.children) {
        QString childPath = path + QLatin1Char('/') + child.name;
        for (const auto& [attribute, value] : child.attributes)
            if (attribute == QLatin1String("Name") && !value.isEmpty())
                childPath += QLatin1Char(' ') + value;
        collect(child, childPath, out);
    }
}

} // namespace zentra::forms
