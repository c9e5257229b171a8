/*
 * Serialises forms into one indented JSON array. Each form contributes its name, class name and
 * published property texts, followed by one entry for each component it owns, in component order.
 * A component entry adds the name of its parent control. Components that are not controls, and
 * controls without a parent, get an empty parent text.
 */
#include "forms/FormsDump.h"

#include "forms/TAForm.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zentra::forms {

namespace {

QJsonObject propsOf(const vcl::TPersistent* object)
{
    QJsonObject props;
    // Each published property is inserted as its text under its own name; a repeated name keeps
    // the last value.
    for (const auto& [name, text] : vcl::publishedValues(object))
        props.insert(name, text);
    return props;
}

QJsonObject componentEntry(const vcl::TComponent* component)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("name"), component->Name());
    entry.insert(QStringLiteral("class"), component->ClassName());
    const auto* control = dynamic_cast<const vcl::TControl*>(component);
    // Only a TControl has a parent, so other components fall through to null here.
    const vcl::TWinControl* parent = control ? control->Parent() : nullptr;
    entry.insert(QStringLiteral("parent"), parent ? parent->Name() : QString());
    entry.insert(QStringLiteral("props"), propsOf(component));
    return entry;
}

} // namespace

QByteArray dumpFormsJson(const QList<vcl::TForm*>& forms)
{
    QJsonArray array;
    for (const vcl::TForm* form : forms) {
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), form->Name());
        entry.insert(QStringLiteral("class"), form->ClassName());
        entry.insert(QStringLiteral("props"), propsOf(form));
        QJsonArray controls;
        for (int i = 0; i < form->ComponentCount(); ++i)
            controls.append(componentEntry(form->Components(i)));
        entry.insert(QStringLiteral("controls"), controls);
        array.append(entry);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray dumpFormsJson(const QList<TAForm*>& forms)
{
    // Copies the TAForm pointers into a list of their vcl::TForm base, so both overloads share one
    // writer.
    return dumpFormsJson(QList<vcl::TForm*>(forms.begin(), forms.end()));
}

} // namespace zentra::forms
