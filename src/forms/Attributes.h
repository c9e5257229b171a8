#pragma once
// Typed reading of one element's attributes. Every reading falls back to its
// default silently: a bad value never stops the loading.
#include "forms/EnumValues.h"
#include "forms/FormsXml.h"

namespace zentra::forms {

// Decimal integer, or `fallback` when the text is not one.
int textToInt(const QString& text, int fallback);
// "True"/"False" in any case, or a number (zero is false); else `fallback`.
bool textToBool(const QString& text, bool fallback);

class Attributes {
public:
    explicit Attributes(const XmlElement& element) : element_(element) {}

    const XmlElement& element() const { return element_; }
    QString text(const QString& name) const { return element_.attribute(name); }
    bool has(const QString& name) const { return element_.hasAttribute(name); }
    int integer(const QString& name, int fallback) const { return textToInt(text(name), fallback); }
    bool boolean(const QString& name, bool fallback) const { return textToBool(text(name), fallback); }
    // True only for the exact text "True".
    bool exactTrue(const QString& name) const { return text(name) == QLatin1String("True"); }
    // Enabled unless the text is exactly "False".
    bool notExactFalse(const QString& name) const { return text(name) != QLatin1String("False"); }
    int enumeration(const QString& name, const EnumTable& table) const
    {
        return enumeration(name, table, table.defaultValue);
    }
    // A value the table does not know gives `fallback` and is told to the
    // load diagnostics.
    int enumeration(const QString& name, const EnumTable& table, int fallback) const;
    quint32 set(const QString& name, const SetType& type) const { return parseSetAttribute(text(name), type); }

private:
    const XmlElement& element_;
};

} // namespace zentra::forms
