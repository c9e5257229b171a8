/*
 * Holds the process-wide registries for enumeration types and class descriptions, and converts
 * property values to and from text. Both registries are keyed by lowercased name, so every lookup
 * ignores case. ClassInfo lookups walk from a class up its parent chain, and the all- lists merge
 * that chain base first, with derived entries replacing same-named ones. propertyText and
 * setPropertyText pick a format by PropKind. publishedValues flattens an object's properties into
 * name and text pairs, following owned sub-objects and writing referenced components by name.
 */
#include "platform/vcl/Reflection.h"

#include "platform/vcl/Component.h"

#include <QHash>
#include <deque>
#include <map>

namespace vcl {

EnumType::EnumType(QString name, std::vector<EnumValue> values)
    : m_name(std::move(name)), m_values(std::move(values))
{
}

// Ordinals follow list order from 0, so the third name gets 2.
EnumType::EnumType(QString name, std::initializer_list<const char*> names) : m_name(std::move(name))
{
    int ordinal = 0;
    for (const char* n : names)
        m_values.push_back({QString::fromLatin1(n), ordinal++});
}

// Linear search; the first value whose name matches wins.
std::optional<int> EnumType::valueOf(QStringView name, Qt::CaseSensitivity cs) const
{
    for (const auto& v : m_values)
        if (name.compare(v.name, cs) == 0)
            return v.value;
    return std::nullopt;
}

QString EnumType::nameOf(int value) const
{
    for (const auto& v : m_values)
        if (v.value == value)
            return v.name;
    // A value with no name comes back as its number, so 7 gives "7".
    return QString::number(value);
}

std::vector<EnumType> standardEnumTypes(); // EnumTypes.cpp

namespace {

using EnumRegistry = std::map<QString, std::unique_ptr<EnumType>>;

EnumRegistry& enumRegistry()
{
    // Built on first use from the standard types; a later standard type with the same lowercased
    // name replaces an earlier one.
    static EnumRegistry registry = [] {
        EnumRegistry r;
        for (auto& t : standardEnumTypes()) {
            QString key = t.name().toLower();
            r[key] = std::make_unique<EnumType>(std::move(t));
        }
        return r;
    }();
    return registry;
}

std::map<QString, const ClassInfo*>& classRegistry()
{
    // Holds pointers only: a registered ClassInfo must outlive the registry, which publishClass
    // ensures by keeping its copies in a deque.
    static std::map<QString, const ClassInfo*> registry;
    return registry;
}

template <class Entry, class Member>
const Entry* findIn(const ClassInfo* info, QStringView name, Member member)
{
    // The first match from the class upward wins, so a derived class's entry hides a same-named
    // one in a base.
    for (; info; info = info->parent)
        for (const Entry& e : info->*member)
            if (name.compare(e.name, Qt::CaseInsensitive) == 0)
                return &e;
    return nullptr;
}

template <class Entry, class Member>
std::vector<const Entry*> collect(const ClassInfo* info, Member member)
{
    // Root first, so the result starts with base entries, and a derived entry of the same name
    // takes the base entry's slot. With base Caption, Color and derived Color, Hint, the result is
    // Caption, derived Color, Hint.
    std::vector<const ClassInfo*> chain;
    for (; info; info = info->parent)
        chain.insert(chain.begin(), info);
    std::vector<const Entry*> result;
    for (const ClassInfo* c : chain) {
        for (const Entry& e : c->*member) {
            auto same = std::find_if(result.begin(), result.end(), [&](const Entry* r) {
                return r->name.compare(e.name, Qt::CaseInsensitive) == 0;
            });
            if (same != result.end())
                *same = &e;
            else
                result.push_back(&e);
        }
    }
    return result;
}

QString floatText(double v)
{
    // Fifteen significant digits in the shorter of fixed or exponent form, so 0.1 prints as 0.1.
    return QString::number(v, 'g', 15);
}

} // namespace

const EnumType* findEnumType(QStringView name)
{
    auto& r = enumRegistry();
    auto it = r.find(name.toString().toLower());
    return it == r.end() ? nullptr : it->second.get();
}

const EnumType* registerEnumType(EnumType type)
{
    // A type of the same lowercased name replaces the earlier one, which is deleted, so pointers
    // found before it no longer hold.
    auto& slot = enumRegistry()[type.name().toLower()];
    slot = std::make_unique<EnumType>(std::move(type));
    return slot.get();
}

QString setToText(unsigned set, const EnumType& elements)
{
    QStringList names;
    // Only ordinals 0..31 fit the bits. With ordinals 0, 1 and 2, set 5 gives the first and third
    // names in brackets, separated by commas, and an empty set gives [].
    for (const auto& v : elements.values())
        if (v.value >= 0 && v.value < 32 && ((set >> v.value) & 1u))
            names << v.name;
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

unsigned textToSet(QStringView text, const EnumType& elements)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Spaces, commas and brackets all separate names, so "[x, z]" and "x z" read the same.
    while (i < n && (text[i] == u' ' || text[i] == u'['))
        ++i;
    unsigned result = 0;
    while (i < n) {
        qsizetype start = i;
        while (i < n && text[i] != u' ' && text[i] != u',' && text[i] != u']')
            ++i;
        auto value = elements.valueOf(text.mid(start, i - start), Qt::CaseInsensitive);
        // One unknown or out-of-range name makes the whole result 0, the same as an empty set.
        if (!value || *value < 0 || *value >= 32)
            return 0;
        result |= 1u << *value;
        while (i < n && (text[i] == u' ' || text[i] == u',' || text[i] == u']'))
            ++i;
    }
    return result;
}

bool ClassInfo::inheritsFrom(const ClassInfo& other) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c == &other)
            return true;
    return false;
}

bool ClassInfo::inheritsFrom(QStringView className) const
{
    for (const ClassInfo* c = this; c; c = c->parent)
        if (className.compare(c->name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const PropertyInfo* ClassInfo::findProperty(QStringView n) const
{
    return findIn<PropertyInfo>(this, n, &ClassInfo::properties);
}

const MethodInfo* ClassInfo::findMethod(QStringView n) const
{
    return findIn<MethodInfo>(this, n, &ClassInfo::methods);
}

const EventInfo* ClassInfo::findEvent(QStringView n) const
{
    return findIn<EventInfo>(this, n, &ClassInfo::events);
}

std::vector<const PropertyInfo*> ClassInfo::allProperties() const
{
    return collect<PropertyInfo>(this, &ClassInfo::properties);
}

std::vector<const MethodInfo*> ClassInfo::allMethods() const
{
    return collect<MethodInfo>(this, &ClassInfo::methods);
}

std::vector<const EventInfo*> ClassInfo::allEvents() const
{
    return collect<EventInfo>(this, &ClassInfo::events);
}

const ClassInfo* findClass(QStringView name)
{
    // Looking up a class first makes sure the standard classes are registered; registerClass alone
    // does not.
    registerStandardClasses();
    auto& r = classRegistry();
    auto it = r.find(name.toString().toLower());
    return it == r.end() ? nullptr : it->second;
}

void registerClass(const ClassInfo& info)
{
    classRegistry()[info.name.toLower()] = &info;
}

const ClassInfo& publishClass(ClassInfo&& info)
{
    static std::deque<ClassInfo> store;
    // A deque never moves its elements on emplace_back, so the reference returned and the pointer
    // registered stay valid.
    const ClassInfo& kept = store.emplace_back(std::move(info));
    registerClass(kept);
    return kept;
}

std::vector<const ClassInfo*> registeredClasses()
{
    registerStandardClasses();
    std::vector<const ClassInfo*> result;
    for (const auto& [key, info] : classRegistry())
        result.push_back(info);
    return result;
}

QString propertyText(const PropertyInfo& prop, const TPersistent* instance)
{
    if (!prop.get)
        return {};
    const QVariant v = prop.get(instance);
    switch (prop.kind) {
    case PropKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case PropKind::Enumeration:
        return prop.enumType ? prop.enumType->nameOf(v.toInt()) : QString::number(v.toInt());
    case PropKind::Set:
        return prop.enumType ? setToText(v.toUInt(), *prop.enumType) : QString::number(v.toUInt());
    case PropKind::Float:
        return floatText(v.toDouble());
    case PropKind::Integer:
    case PropKind::Color:
        return QString::number(v.toLongLong());
    case PropKind::String:
    case PropKind::Strings:
        return v.toString();
    case PropKind::Object:
        return {};
    }
    return {};
}

bool setPropertyText(const PropertyInfo& prop, TPersistent* instance, const QString& text)
{
    if (!prop.set)
        return false;
    bool ok = true;
    QVariant value;
    switch (prop.kind) {
    case PropKind::Boolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            ok = false;
        break;
    case PropKind::Enumeration: {
        // An enumeration accepts a name in any case or a plain number, so a value the type has no
        // name for can still be set as "3".
        auto v = prop.enumType ? prop.enumType->valueOf(text, Qt::CaseInsensitive) : std::nullopt;
        if (v)
            value = *v;
        else
            value = text.toInt(&ok);
        break;
    }
    case PropKind::Set:
        if (!prop.enumType)
            return false;
        // Set text cannot fail here: unknown names give the empty set, which is still written.
        value = textToSet(text, *prop.enumType);
        break;
    case PropKind::Float:
        value = text.toDouble(&ok);
        break;
    case PropKind::Integer:
    case PropKind::Color:
        value = text.toInt(&ok);
        break;
    case PropKind::String:
    case PropKind::Strings:
        value = text;
        break;
    case PropKind::Object:
        return false;
    }
    // A failed parse returns false before the setter runs, leaving the property as it was.
    if (!ok)
        return false;
    prop.set(instance, value);
    return true;
}

namespace {

void appendValues(const TPersistent* instance, const QString& prefix,
                  std::vector<std::pair<QString, QString>>& out, int depth)
{
    // The depth check stops at five levels of nesting, which also ends a chain of sub-objects that
    // leads back on itself.
    if (!instance || depth > 4)
        return;
    for (const PropertyInfo* p : instance->classInfo().allProperties()) {
        if (p->kind == PropKind::Object) {
            // A missing object is written with empty text, and nested values get dotted names, so
            // Size inside Font becomes Font.Size.
            const TPersistent* nested = p->object ? p->object(instance) : nullptr;
            // Components referenced by a property (Menu, PopupMenu) are
            // written by name; owned sub-objects (Font) are flattened.
            if (!nested)
                out.emplace_back(prefix + p->name, QString());
            else if (auto component = qobject_cast<const TComponent*>(nested))
                out.emplace_back(prefix + p->name, component->Name());
            else
                appendValues(nested, prefix + p->name + QLatin1Char('.'), out, depth + 1);
            continue;
        }
        out.emplace_back(prefix + p->name, propertyText(*p, instance));
    }
}

} // namespace

std::vector<std::pair<QString, QString>> publishedValues(const TPersistent* instance)
{
    std::vector<std::pair<QString, QString>> out;
    appendValues(instance, QString(), out, 0);
    return out;
}

} // namespace vcl
