#pragma once
// Builds a class's reflection table from member functions, so that a
// published property is one line next to the class:
//
//   static const ClassInfo info = ClassBuilder<TEdit>("TEdit", &TWinControl::staticClassInfo())
//       .property("Text", &TEdit::Text, &TEdit::SetText)
//       .enumeration("CharCase", "TEditCharCase", &TEdit::CharCase, &TEdit::SetCharCase)
//       .event("OnChange", &TEdit::OnChange)
//       .creatable()
//       .build();
//
// Getters take no argument; setters take the value. An instance of another
// class handed to an accessor reads as an invalid QVariant and ignores writes.
#include "platform/vcl/EventAdapters.h"
#include "platform/vcl/Reflection.h"
#include "platform/rtl/Strings.h"

#include <type_traits>

namespace vcl {

template <class T>
class ClassBuilder {
public:
    ClassBuilder(const char* name, const ClassInfo* parent)
    {
        m_info.name = QString::fromLatin1(name);
        m_info.parent = parent;
    }

    // Integer, double, bool and QString properties; the kind follows the type.
    template <class G, class S>
    ClassBuilder& property(const char* name, G (T::*get)() const, void (T::*set)(S))
    {
        using V = std::decay_t<G>;
        PropertyInfo p = simple<V>(name, get);
        p.set = [set](TPersistent* o, const QVariant& v) {
            if (auto t = dynamic_cast<T*>(o))
                (t->*set)(v.value<V>());
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }
    template <class G>
    ClassBuilder& readOnly(const char* name, G (T::*get)() const)
    {
        m_info.properties.push_back(simple<std::decay_t<G>>(name, get));
        return *this;
    }
    // A float property with a type name of its own (TDateTime).
    ClassBuilder& floatProperty(const char* name, const char* typeName, double (T::*get)() const,
                                void (T::*set)(double))
    {
        property(name, get, set);
        m_info.properties.back().typeName = QString::fromLatin1(typeName);
        return *this;
    }

    template <class E>
    ClassBuilder& enumeration(const char* name, const char* typeName, E (T::*get)() const, void (T::*set)(E))
    {
        PropertyInfo p = base(name, PropKind::Enumeration, typeName);
        p.enumType = findEnumType(p.typeName);
        p.get = [get](const TPersistent* o) -> QVariant {
            auto t = dynamic_cast<const T*>(o);
            return t ? QVariant(int((t->*get)())) : QVariant();
        };
        if (set)
            p.set = [set](TPersistent* o, const QVariant& v) {
                if (auto t = dynamic_cast<T*>(o))
                    (t->*set)(static_cast<E>(v.toInt()));
            };
        m_info.properties.push_back(std::move(p));
        return *this;
    }
    // A set of the enumeration elementType, held as a bit mask.
    ClassBuilder& setProperty(const char* name, const char* typeName, const char* elementType,
                              TSet (T::*get)() const, void (T::*set)(TSet))
    {
        PropertyInfo p = base(name, PropKind::Set, typeName);
        p.enumType = findEnumType(QString::fromLatin1(elementType));
        p.get = [get](const TPersistent* o) -> QVariant {
            auto t = dynamic_cast<const T*>(o);
            return t ? QVariant(uint((t->*get)())) : QVariant();
        };
        p.set = [set](TPersistent* o, const QVariant& v) {
            if (auto t = dynamic_cast<T*>(o))
                (t->*set)(v.toUInt());
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }
    ClassBuilder& color(const char* name, TColor (T::*get)() const, void (T::*set)(TColor))
    {
        property(name, get, set);
        m_info.properties.back().kind = PropKind::Color;
        m_info.properties.back().typeName = QStringLiteral("TColor");
        return *this;
    }
    // A nested object (Font) or a referenced component (Menu, ActivePage).
    template <class O>
    ClassBuilder& object(const char* name, const char* typeName, O* (T::*get)() const,
                         void (T::*set)(O*) = nullptr)
    {
        PropertyInfo p = base(name, PropKind::Object, typeName);
        p.object = [get](const TPersistent* o) -> TPersistent* {
            auto t = dynamic_cast<const T*>(o);
            return t ? static_cast<TPersistent*>((t->*get)()) : nullptr;
        };
        p.get = [f = p.object](const TPersistent* o) {
            return QVariant::fromValue(f(o));
        };
        if (set)
            p.set = [set](TPersistent* o, const QVariant& v) {
                if (auto t = dynamic_cast<T*>(o))
                    (t->*set)(dynamic_cast<O*>(v.value<TPersistent*>()));
            };
        m_info.properties.push_back(std::move(p));
        return *this;
    }
    // A list of strings; as a value it is its Text, one item per line.
    ClassBuilder& strings(const char* name, rtl::TStrings* (T::*get)() const)
    {
        PropertyInfo p = base(name, PropKind::Strings, "TStrings");
        p.strings = [get](const TPersistent* o) -> rtl::TStrings* {
            auto t = dynamic_cast<const T*>(o);
            return t ? (t->*get)() : nullptr;
        };
        p.get = [f = p.strings](const TPersistent* o) -> QVariant {
            rtl::TStrings* list = f(o);
            return list ? QVariant(QString::fromStdU16String(list->Text())) : QVariant();
        };
        p.set = [f = p.strings](TPersistent* o, const QVariant& v) {
            if (rtl::TStrings* list = f(o))
                list->SetText(v.toString().toStdU16String());
        };
        m_info.properties.push_back(std::move(p));
        return *this;
    }

    ClassBuilder& method(const char* name, const char* declaration,
                         std::function<QVariant(T&, QVariantList&)> call)
    {
        MethodInfo m;
        m.name = QString::fromLatin1(name);
        m.declaration = QString::fromLatin1(declaration);
        m.invoke = [call](TPersistent* o, QVariantList& args) -> QVariant {
            auto t = dynamic_cast<T*>(o);
            return t ? call(*t, args) : QVariant();
        };
        m_info.methods.push_back(std::move(m));
        return *this;
    }

    template <class Signature>
    ClassBuilder& event(const char* name, std::function<Signature> T::*member)
    {
        using Adapter = EventAdapter<std::function<Signature>>;
        EventInfo e;
        e.name = QString::fromLatin1(name);
        e.typeName = QString::fromLatin1(Adapter::typeName);
        e.parameters = QString::fromLatin1(Adapter::parameters);
        e.assign = [member](TPersistent* o, EventHandler h) {
            if (auto t = dynamic_cast<T*>(o))
                t->*member = h ? Adapter::wrap(std::move(h)) : std::function<Signature>();
        };
        e.assigned = [member](const TPersistent* o) {
            auto t = dynamic_cast<const T*>(o);
            return t && bool(t->*member);
        };
        m_info.events.push_back(std::move(e));
        return *this;
    }
    // An event whose signature is shared with another event type.
    template <class Signature>
    ClassBuilder& event(const char* name, std::function<Signature> T::*member, const char* typeName,
                        const char* parameters)
    {
        event(name, member);
        m_info.events.back().typeName = QString::fromLatin1(typeName);
        m_info.events.back().parameters = QString::fromLatin1(parameters);
        return *this;
    }

    // The class can be created by name with an owner.
    ClassBuilder& creatable()
    {
        m_info.create = [](TComponent* owner) -> TComponent* { return new T(owner); };
        return *this;
    }

    // Stores the table for the life of the program and registers it by name.
    const ClassInfo& build() { return publishClass(std::move(m_info)); }

private:
    static PropertyInfo base(const char* name, PropKind kind, const char* typeName)
    {
        PropertyInfo p;
        p.name = QString::fromLatin1(name);
        p.kind = kind;
        p.typeName = QString::fromLatin1(typeName);
        return p;
    }

    template <class V, class G>
    static PropertyInfo simple(const char* name, G get)
    {
        static_assert(std::is_same_v<V, int> || std::is_same_v<V, double> || std::is_same_v<V, bool>
                          || std::is_same_v<V, QString>,
                      "use enumeration(), setProperty(), color() or object() for this type");
        PropertyInfo p;
        if constexpr (std::is_same_v<V, int>)
            p = base(name, PropKind::Integer, "Integer");
        else if constexpr (std::is_same_v<V, double>)
            p = base(name, PropKind::Float, "Double");
        else if constexpr (std::is_same_v<V, bool>)
            p = base(name, PropKind::Boolean, "Boolean");
        else
            p = base(name, PropKind::String, "string");
        p.get = [get](const TPersistent* o) -> QVariant {
            auto t = dynamic_cast<const T*>(o);
            return t ? QVariant::fromValue((t->*get)()) : QVariant();
        };
        return p;
    }

    ClassInfo m_info;
};

} // namespace vcl
