#include "platform/vcl/Component.h"

#include "platform/vcl/ClassBuilder.h"

#include <QHash>

namespace vcl {

namespace {

// Per owner, its components by case-folded name: finding one (and checking
// that a new name is free) looks up instead of comparing every name, so a form
// with thousands of controls loads in linear time. Kept beside the class so
// that its layout, which every control shares, stays as it is.
QHash<const TComponent*, QHash<QString, TComponent*>>& nameIndex()
{
    // Never destroyed: components may outlive static destruction.
    static auto* index = new QHash<const TComponent*, QHash<QString, TComponent*>>;
    return *index;
}

void indexName(const TComponent* owner, TComponent* component)
{
    if (!component->Name().isEmpty())
        nameIndex()[owner].insert(component->Name().toCaseFolded(), component);
}

void forgetName(const TComponent* owner, TComponent* component)
{
    const auto names = nameIndex().find(owner);
    if (names == nameIndex().end())
        return;
    const auto it = names->constFind(component->Name().toCaseFolded());
    if (it != names->cend() && it.value() == component)
        names->erase(it);
}

} // namespace

const ClassInfo& TPersistent::staticClassInfo()
{
    static const ClassInfo& info = ClassBuilder<TPersistent>("TPersistent", nullptr).build();
    return info;
}

const ClassInfo& TComponent::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TComponent>("TComponent", &TPersistent::staticClassInfo())
            .property("Name", &TComponent::Name, &TComponent::SetName)
            .property("Tag", &TComponent::Tag, &TComponent::SetTag)
            .readOnly("ComponentCount", &TComponent::ComponentCount)
            .readOnly("ComponentIndex", &TComponent::ComponentIndex)
            .method("Components", "function Components(Index: Integer): TComponent",
                    [](TComponent& c, QVariantList& args) -> QVariant {
                        return QVariant::fromValue(static_cast<TPersistent*>(c.Components(args.value(0).toInt())));
                    })
            .method("FindComponent", "function FindComponent(const AName: string): TComponent",
                    [](TComponent& c, QVariantList& args) -> QVariant {
                        auto found = c.FindComponent(args.value(0).toString());
                        return QVariant::fromValue(static_cast<TPersistent*>(found));
                    })
            .creatable()
            .build();
    return info;
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    while (!m_components.empty())
        delete m_components.back(); // removes itself from the list
    if (m_owner)
        m_owner->RemoveComponent(this);
    nameIndex().remove(this);
}

void TComponent::SetName(const QString& name)
{
    if (name == objectName())
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(QStringLiteral("\"%1\" is not a valid component name").arg(name).toStdString());
    if (m_owner && !name.isEmpty()) {
        TComponent* other = m_owner->FindComponent(name);
        if (other && other != this)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name).toStdString());
    }
    if (m_owner)
        forgetName(m_owner, this);
    setObjectName(name);
    if (m_owner)
        indexName(m_owner, this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return m_components[size_t(index)];
}

int TComponent::ComponentIndex() const
{
    if (!m_owner)
        return -1;
    const auto& list = m_owner->m_components;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

TComponent* TComponent::FindComponent(QStringView name) const
{
    if (name.isEmpty())
        return nullptr;
    const auto names = nameIndex().constFind(this);
    return names == nameIndex().cend() ? nullptr : names->value(name.toString().toCaseFolded(), nullptr);
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->m_owner == this)
        return;
    if (!component->Name().isEmpty() && FindComponent(component->Name()))
        throw EComponentError(
            QStringLiteral("A component named %1 already exists").arg(component->Name()).toStdString());
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    component->m_owner = this;
    component->setParent(this);
    m_components.push_back(component);
    indexName(this, component);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->m_owner != this)
        return;
    std::erase(m_components, component);
    forgetName(this, component);
    component->m_owner = nullptr;
    component->setParent(nullptr);
}

// Letters of any script, as in current Pascal dialects, then letters, digits
// and underscores.
bool TComponent::IsValidIdent(QStringView name)
{
    if (name.isEmpty())
        return false;
    auto letter = [](QChar c) { return c == u'_' || c.isLetter(); };
    if (!letter(name[0]))
        return false;
    for (QChar c : name)
        if (!letter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

} // namespace vcl
