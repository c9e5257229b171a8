#include "script/ApiReference.h"

#include "platform/pascal/Engine.h"
#include "platform/pascal/Stdlib.h"
#include "script/ScriptBridge.h"
#include "script/SharedEngine.h"
#include "script/dbScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <algorithm>

namespace zentra {

namespace {

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

struct Property {
    QString name, type;
    bool readOnly = false;
};

struct IndexProperty {
    QString name, type;
    QStringList indexTypes;
    bool isDefault = false;
};

struct ClassEntry {
    QString name, ancestor;
    QStringList constructors, methods, events;
    QList<Property> properties;
    QList<IndexProperty> indexProperties;
};

struct Constant {
    QString name, type, value;
};

struct EnumEntry {
    QString name;
    QStringList values;
};

// Everything in name order (ignoring case), so the output is stable.
struct Reference {
    QMap<QString, QString> functions; // key: upper-case name
    QMap<QString, ClassEntry> classes;
    QMap<QString, EnumEntry> enumerations, sets;
    QMap<QString, Constant> constants;
    QMap<QString, QString> objects;   // name -> class
    QMap<QString, Constant> variables; // key: upper-case name; no value
};

template <class Map, class Fn>
QStringList sortedBy(const Map& map, Fn text)
{
    QStringList out;
    for (const auto& [key, value] : map)
        out << text(value);
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

ClassEntry classEntry(const pascal::ClassInfo& info)
{
    ClassEntry c;
    c.name = q(info.name);
    c.ancestor = info.ancestor ? q(info.ancestor->name) : QString();
    c.constructors = sortedBy(info.constructors, [](const pascal::MethodInfo& m) { return q(m.sig.declaration); });
    c.methods = sortedBy(info.methods, [](const pascal::MethodInfo& m) { return q(m.sig.declaration); });
    c.events = sortedBy(info.eventNames, [](const std::u16string& name) { return q(name); });
    for (const QString& name : sortedBy(info.properties, [](const pascal::PropertyInfo& p) { return q(p.name); })) {
        const pascal::PropertyInfo& p = info.properties.at(pascal::upper(name.toStdU16String()));
        c.properties.append({name, q(p.typeName), !p.setter});
    }
    for (const QString& name :
         sortedBy(info.indexProperties, [](const pascal::IndexPropertyInfo& p) { return q(p.name); })) {
        const std::u16string key = pascal::upper(name.toStdU16String());
        const pascal::IndexPropertyInfo& p = info.indexProperties.at(key);
        QStringList indexTypes;
        for (const std::u16string& t : p.indexTypes)
            indexTypes << q(t);
        c.indexProperties.append({name, q(p.typeName), indexTypes, info.defaultProperty == key});
    }
    return c;
}

// A string as a script writes it: quoted runs, control characters as #nn
// (a raw line break would cut the reference's table row).
QString pascalLiteral(const QString& text)
{
    QString out;
    bool quoted = false;
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            if (quoted)
                out += QLatin1Char('\'');
            quoted = false;
            out += QLatin1Char('#') + QString::number(c.unicode());
            continue;
        }
        if (!quoted)
            out += QLatin1Char('\'');
        quoted = true;
        out += c == QLatin1Char('\'') ? QStringLiteral("''") : QString(c);
    }
    if (quoted)
        out += QLatin1Char('\'');
    return out.isEmpty() ? QStringLiteral("''") : out;
}

// A set constant lists its elements by name when its type is known, by ordinal otherwise.
QString constantText(const pascal::Value& v, const pascal::EnumInfo* setType)
{
    if (v.type == pascal::VT::Set) {
        QStringList elements;
        for (size_t i = 0; i < v.set()->bits.size(); ++i)
            if (v.set()->bits.test(i))
                elements << (setType && i < setType->values.size() ? q(setType->values[i]) : QString::number(i));
        return QLatin1Char('[') + elements.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    if (v.isString())
        return pascalLiteral(q(pascal::toStr(v)));
    return q(pascal::toStr(v));
}

// The engine's registrations, its parents' and the interpreter's standard
// ones, in the order a script's lookup takes them: a name registered nearer
// the project hides the same name further up.
Reference collect(const pascal::Engine& project)
{
    QList<const pascal::Engine*> engines;
    for (const pascal::Engine* e = &project; e; e = e->parent())
        engines << e;
    if (!engines.contains(&pascal::standardEngine()))
        engines << &pascal::standardEngine();
    Reference r;
    for (const pascal::Engine* e : engines) {
        const pascal::Registry& reg = e->registrations();
        for (const auto& [key, f] : reg.functions)
            if (!r.functions.contains(q(key)))
                r.functions.insert(q(key), q(f.sig.declaration));
        for (const auto& [key, cls] : reg.classes)
            if (!r.classes.contains(q(key)))
                r.classes.insert(q(key), classEntry(*cls));
        for (const auto& [key, info] : reg.enums) {
            QMap<QString, EnumEntry>& target = info.isSet ? r.sets : r.enumerations;
            if (r.enumerations.contains(q(key)) || r.sets.contains(q(key)))
                continue;
            EnumEntry entry{q(info.name), {}};
            for (const std::u16string& value : info.values)
                entry.values << q(value);
            target.insert(q(key), entry);
        }
        for (const auto& [key, c] : reg.constants)
            if (!r.constants.contains(q(key)))
                r.constants.insert(q(key), {q(c.name), q(c.typeName),
                                            constantText(c.value, e->findEnum(pascal::upper(c.typeName)))});
        for (const auto& [key, v] : reg.variables)
            if (!r.variables.contains(q(key)))
                r.variables.insert(q(key), {q(v.name), q(v.typeName), {}});
        for (const auto& [key, handle] : reg.objects) {
            const auto name = reg.objectNames.find(key);
            const QString shown = name == reg.objectNames.end() ? q(key) : q(name->second);
            const pascal::ClassInfo* cls = e->handles().classOf(handle);
            if (!r.objects.contains(shown))
                r.objects.insert(shown, cls ? q(cls->name) : QString());
        }
    }
    return r;
}

QString code(const QString& text) { return QLatin1Char('`') + text + QLatin1Char('`'); }

QString anchor(const QString& className) { return QLatin1String("#") + className.toLower(); }

QString markdown(const Reference& r)
{
    QString out;
    out += QLatin1String("# Script reference\n\n"
                         "What a project script can call, as `zentra --api` prints it from the runtime's own\n"
                         "registrations. A project's forms and their components are script objects as well,\n"
                         "each under its `Name`. The interpreter's standard routines (`IntToStr`, `Copy`,\n"
                         "`Format`, ...) are always there and are not listed. Regenerate this file with\n"
                         "`scripts/api-reference.sh`.\n\n");
    out += QLatin1String("## Global functions\n\n");
    for (const QString& decl : r.functions)
        out += QLatin1String("- ") + code(decl) + QLatin1Char('\n');

    out += QLatin1String("\n## Global variables\n\n");
    for (const Constant& v : r.variables)
        out += QLatin1String("- ") + code(v.name + QLatin1String(": ") + v.type) + QLatin1Char('\n');

    out += QLatin1String("\n## Classes\n");
    for (const ClassEntry& c : r.classes) {
        // Each part of a class stands in its own paragraph.
        QStringList parts;
        if (!c.ancestor.isEmpty())
            parts << QLatin1String("Ancestor: [") + c.ancestor + QLatin1String("](") + anchor(c.ancestor) + QLatin1Char(')');
        if (!c.constructors.isEmpty()) {
            QStringList lines;
            for (const QString& decl : c.constructors)
                lines << QLatin1String("- ") + code(decl);
            parts << lines.join(QLatin1Char('\n'));
        }
        if (!c.properties.isEmpty() || !c.indexProperties.isEmpty()) {
            QStringList lines{QStringLiteral("| Property | Type | Access |"), QStringLiteral("|---|---|---|")};
            for (const Property& p : c.properties)
                lines << QLatin1String("| ") + p.name + QLatin1String(" | ") + p.type + QLatin1String(" | ")
                             + (p.readOnly ? QLatin1String("read only") : QLatin1String("read, write")) + QLatin1String(" |");
            for (const IndexProperty& p : c.indexProperties)
                lines << QLatin1String("| ") + p.name + QLatin1Char('[') + p.indexTypes.join(QLatin1String(", "))
                             + QLatin1String("] | ") + p.type + QLatin1String(" | indexed")
                             + (p.isDefault ? QLatin1String(", default") : QString()) + QLatin1String(" |");
            parts << lines.join(QLatin1Char('\n'));
        }
        if (!c.methods.isEmpty()) {
            QStringList lines{QStringLiteral("Methods:"), QString()};
            for (const QString& decl : c.methods)
                lines << QLatin1String("- ") + code(decl);
            parts << lines.join(QLatin1Char('\n'));
        }
        if (!c.events.isEmpty())
            parts << QLatin1String("Events: ") + c.events.join(QLatin1String(", "));
        out += QLatin1String("\n### ") + c.name + QLatin1String("\n");
        for (const QString& part : parts)
            out += QLatin1Char('\n') + part + QLatin1Char('\n');
    }

    out += QLatin1String("\n## Enumerations\n\n");
    for (const EnumEntry& e : r.enumerations)
        out += QLatin1String("- ") + code(e.name) + QLatin1String(": ") + e.values.join(QLatin1String(", ")) + QLatin1Char('\n');
    out += QLatin1String("\n## Sets\n\n");
    for (const EnumEntry& e : r.sets)
        out += QLatin1String("- ") + code(e.name) + QLatin1String(": set of ") + e.values.join(QLatin1String(", "))
               + QLatin1Char('\n');
    out += QLatin1String("\n## Constants\n\n| Name | Type | Value |\n|---|---|---|\n");
    for (const Constant& c : r.constants)
        out += QLatin1String("| ") + c.name + QLatin1String(" | ") + c.type + QLatin1String(" | ") + c.value
               + QLatin1String(" |\n");
    out += QLatin1String("\n## Objects\n\n| Name | Class |\n|---|---|\n");
    for (auto it = r.objects.cbegin(); it != r.objects.cend(); ++it)
        out += QLatin1String("| ") + it.key() + QLatin1String(" | ") + it.value() + QLatin1String(" |\n");
    return out;
}

QJsonArray strings(const QStringList& list) { return QJsonArray::fromStringList(list); }

QJsonArray enumArray(const QMap<QString, EnumEntry>& map)
{
    QJsonArray out;
    for (const EnumEntry& e : map)
        out.append(QJsonObject{{"name", e.name}, {"values", strings(e.values)}});
    return out;
}

QString json(const Reference& r)
{
    QJsonArray functions;
    for (const QString& decl : r.functions)
        functions.append(decl);
    QJsonArray classes;
    for (const ClassEntry& c : r.classes) {
        QJsonArray properties;
        for (const Property& p : c.properties)
            properties.append(QJsonObject{{"name", p.name}, {"type", p.type}, {"readOnly", p.readOnly}});
        QJsonArray indexed;
        for (const IndexProperty& p : c.indexProperties)
            indexed.append(QJsonObject{
                {"name", p.name}, {"type", p.type}, {"indexTypes", strings(p.indexTypes)}, {"default", p.isDefault}});
        classes.append(QJsonObject{{"name", c.name},
                                   {"ancestor", c.ancestor},
                                   {"constructors", strings(c.constructors)},
                                   {"properties", properties},
                                   {"indexedProperties", indexed},
                                   {"methods", strings(c.methods)},
                                   {"events", strings(c.events)}});
    }
    QJsonArray constants;
    for (const Constant& c : r.constants)
        constants.append(QJsonObject{{"name", c.name}, {"type", c.type}, {"value", c.value}});
    QJsonArray objects;
    for (auto it = r.objects.cbegin(); it != r.objects.cend(); ++it)
        objects.append(QJsonObject{{"name", it.key()}, {"class", it.value()}});
    QJsonArray variables;
    for (const Constant& v : r.variables)
        variables.append(QJsonObject{{"name", v.name}, {"type", v.type}});
    const QJsonObject root{{"functions", functions}, {"classes", classes},  {"enumerations", enumArray(r.enumerations)},
                           {"sets", enumArray(r.sets)},   {"constants", constants}, {"objects", objects},
                           {"variables", variables}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace

QString scriptApiReference(ApiFormat format)
{
    pascal::Engine engine;
    engine.setParent(&sharedScriptEngine());
    ScriptBridge bridge(engine, [](const pascal::RuntimeError&) {});
    registerScriptInterface(engine, bridge);
    const Reference reference = collect(engine);
    return format == ApiFormat::Json ? json(reference) : markdown(reference);
}

} // namespace zentra
