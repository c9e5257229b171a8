#include "script/ScriptBridge.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Reflection.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Types.h"
#include "script/RectValues.h"
#include "script/RuntimeClasses.h"

#include <QPointer>
#include <algorithm>
#include <map>

namespace zentra {

namespace {

std::u16string u16(const QString& s) { return s.toStdU16String(); }
QString qs(const std::u16string& s) { return QString::fromStdU16String(s); }

int depth(const vcl::ClassInfo* c)
{
    int d = 0;
    for (; c->parent; c = c->parent)
        ++d;
    return d;
}

bool isSequential(const vcl::EnumType& type)
{
    for (size_t i = 0; i < type.values().size(); ++i)
        if (type.values()[i].value != static_cast<int>(i))
            return false;
    return true;
}

bool isDateType(const QString& typeName)
{
    return typeName.compare(QLatin1String("TDateTime"), Qt::CaseInsensitive) == 0
        || typeName.compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0
        || typeName.compare(QLatin1String("TTime"), Qt::CaseInsensitive) == 0;
}

pascal::Value setValue(unsigned mask)
{
    pascal::Value v = pascal::Value::emptySet();
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (1u << bit))
            v.set()->bits.set(bit);
    return v;
}

unsigned setMask(const pascal::Value& v)
{
    if (v.type != pascal::VT::Set)
        return static_cast<unsigned>(pascal::toInt(v));
    unsigned mask = 0;
    for (int bit = 0; bit < 32; ++bit)
        if (v.set()->bits.test(bit))
            mask |= 1u << bit;
    return mask;
}

// Failures inside the component model reach the script as script errors,
// which the interpreter gives a position.
template <class F>
auto hostCall(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const pascal::ScriptError&) {
        throw;
    } catch (const std::exception& e) {
        throw pascal::ScriptError(e.what());
    }
}

// Types that appear in event parameters and method declarations rather than
// in properties.
const char* const kExtraEnums[] = {"TShiftStateItem", "TMouseButton", "TCloseAction", "TCursor", "TUDBtnType",
                                    "TSysLinkType", "TGridDrawStateItem"};

int scriptDepth = 0;

} // namespace

bool scriptCodeRunning() { return scriptDepth > 0; }
ScriptRunScope::ScriptRunScope() { ++scriptDepth; }
ScriptRunScope::~ScriptRunScope() { --scriptDepth; }

ScriptBridge::ScriptBridge(pascal::Engine& engine, std::function<void(const pascal::RuntimeError&)> onEventError)
    : engine_(engine), onEventError_(std::move(onEventError))
{
}

void ScriptBridge::registerComponentModel()
{
    qtClasses_.clear();
    publishRuntimeClasses();
    registerEnums();
    std::vector<const vcl::ClassInfo*> classes = vcl::registeredClasses();
    std::stable_sort(classes.begin(), classes.end(),
                     [](const vcl::ClassInfo* a, const vcl::ClassInfo* b) { return depth(a) < depth(b); });
    for (const vcl::ClassInfo* info : classes)
        registerClass(*info);
    registerScriptMembers();
    addNamed(u"Screen", vcl::TScreen::Instance(), scriptClassOf(vcl::TScreen::Instance()));
}

void ScriptBridge::registerEnums()
{
    std::map<QString, const vcl::EnumType*> enums;
    std::map<QString, const vcl::EnumType*> sets;
    for (const vcl::ClassInfo* info : vcl::registeredClasses())
        for (const vcl::PropertyInfo& p : info->properties) {
            if (!p.enumType)
                continue;
            enums[p.enumType->name()] = p.enumType;
            if (p.kind == vcl::PropKind::Set)
                sets[p.typeName] = p.enumType;
        }
    for (const char* name : kExtraEnums)
        if (const vcl::EnumType* type = vcl::findEnumType(QString::fromLatin1(name)))
            enums[type->name()] = type;

    for (const auto& [name, type] : enums) {
        if (isSequential(*type)) {
            QStringList names;
            for (const vcl::EnumValue& v : type->values())
                names << v.name;
            engine_.addEnum(u16(name), u16(names.join(QLatin1Char(','))));
        } else {
            for (const vcl::EnumValue& v : type->values())
                engine_.addConst(u16(v.name), u"Integer", pascal::Value::integer(v.value));
        }
    }
    for (const auto& [name, type] : sets)
        if (isSequential(*type))
            engine_.addEnumSet(u16(name), u16(type->name()));
    if (vcl::findEnumType(u"TShiftStateItem"))
        engine_.addEnumSet(u"TShiftState", u"TShiftStateItem");
    if (vcl::findEnumType(u"TGridDrawStateItem"))
        engine_.addEnumSet(u"TGridDrawState", u"TGridDrawStateItem");
    for (const vcl::ColorName& c : vcl::colorNames())
        engine_.addConst(pascal::ascii(c.name), u"Integer", pascal::Value::integer(c.value));
}

void ScriptBridge::registerClass(const vcl::ClassInfo& info)
{
    const std::u16string name = u16(info.name);
    // A library class of the same name (TObject, TStrings) stays the one scripts see.
    if (engine_.findClass(pascal::upper(name)))
        return;
    pascal::ClassInfo& cls = engine_.addClass(name, info.parent ? u16(info.parent->name) : u"TObject");
    qtClasses_.insert(&cls);
    if (info.name == QLatin1String("TComponent"))
        cls.destroy = [](void* instance) {
            // Later, so a handler may free its own sender; the handle is gone at
            // once. Project forms stay: the host keeps its list of them; forms
            // the script created itself go like any other component. Freeing
            // the main form ends the program as closing it does, once the
            // event that asked has returned (never a process without a window).
            auto* component = static_cast<vcl::TComponent*>(instance);
            if (vcl::TForm* main = vcl::TForm::MainForm(); main && component == main)
                QMetaObject::invokeMethod(main, [main] { main->Close(); }, Qt::QueuedConnection);
            else if (!component->InheritsFrom(u"TForm") || component->property(kCreatedByScript).toBool())
                component->deleteLater();
        };
    if (info.create)
        cls.addConstructor(u"constructor Create(AOwner: TComponent)", [this](pascal::CallContext& c) {
            return hostCall([&] { return construct(c); });
        });

    for (const vcl::PropertyInfo& p : info.properties) {
        const vcl::PropertyInfo* prop = &p;
        pascal::PropSetter setter;
        if (p.set)
            setter = [this, prop](void* instance, const pascal::ClassInfo*, const std::u16string&, const pascal::Value& v) {
                hostCall([&] { prop->set(static_cast<vcl::TPersistent*>(instance), propertyVariant(*prop, v)); });
            };
        cls.addProperty(
            u16(p.name), u16(p.typeName),
            [this, prop](void* instance, const pascal::ClassInfo*, const std::u16string&) {
                return hostCall([&] { return propertyValue(*prop, static_cast<const vcl::TPersistent*>(instance)); });
            },
            std::move(setter));
    }

    for (const vcl::MethodInfo& m : info.methods) {
        pascal::Signature sig;
        try {
            sig = pascal::parseSignature(u16(m.declaration));
        } catch (const std::exception&) {
            continue; // a declaration the dialect cannot express stays hidden from scripts
        }
        std::vector<bool> byRef;
        for (const pascal::ParamSig& param : sig.params)
            byRef.push_back(param.byRef);
        cls.addMethod(u16(m.declaration), [this, invoke = m.invoke, byRef](pascal::CallContext& c) {
            QVariantList args;
            for (int i = 0; i < c.argc; ++i)
                args << toVariant(c.args[i]);
            const QVariant result = hostCall([&] { return invoke(static_cast<vcl::TPersistent*>(c.instance), args); });
            for (int i = 0; i < c.argc && i < args.size() && i < static_cast<int>(byRef.size()); ++i)
                if (byRef[i])
                    c.args[i] = toValue(args[i]);
            return toValue(result);
        });
    }

    for (const vcl::EventInfo& e : info.events)
        cls.addEvent(u16(e.name), [this](void* instance, const std::u16string& event, const std::u16string& proc) {
            bindEvent(static_cast<vcl::TPersistent*>(instance), event, proc);
        });
}

void ScriptBridge::bindEvent(vcl::TPersistent* instance, const std::u16string& event, const std::u16string& proc)
{
    const vcl::EventInfo* info = instance->classInfo().findEvent(qs(event));
    if (!info || !info->assign)
        return;
    if (proc.empty()) {
        info->assign(instance, {});
        return;
    }
    // The event's parameters after Sender tell which arguments are sets and characters.
    std::vector<std::u16string> types;
    try {
        const pascal::Signature sig = pascal::parseSignature(u"procedure E(" + u16(info->parameters) + u")");
        for (size_t i = 1; i < sig.params.size(); ++i)
            types.push_back(pascal::upper(sig.params[i].typeName));
    } catch (const std::exception&) {
        types.clear();
    }
    QPointer<QObject> alive(&context_);
    info->assign(instance, [this, alive, proc, types](vcl::TComponent* sender, QVariantList& args) {
        if (!alive)
            return;
        std::vector<pascal::Value> values;
        values.push_back(objectValue(sender));
        for (int i = 0; i < args.size(); ++i)
            values.push_back(argumentValue(args[i], i < static_cast<int>(types.size()) ? types[i] : std::u16string()));
        try {
            const ScriptRunScope running;
            engine_.callFunction1(proc, values);
        } catch (const pascal::RuntimeError& e) {
            if (onEventError_)
                onEventError_(e);
            return;
        }
        for (int i = 0; i < args.size() && i + 1 < static_cast<int>(values.size()); ++i)
            args[i] = toVariant(values[i + 1]);
    });
}

void ScriptBridge::addForms(const std::vector<vcl::TComponent*>& forms)
{
    // Forms first, so that a component never hides a form of the same name.
    for (vcl::TComponent* form : forms)
        if (form && !form->Name().isEmpty())
            addNamed(u16(form->Name()), form, formClass(*form));
    for (vcl::TComponent* form : forms)
        if (form)
            addOwnedComponents(*form);
}

void ScriptBridge::addOwnedComponents(vcl::TComponent& owner)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        vcl::TComponent* component = owner.Components(i);
        // A bare name means the component of the first form that owns one of
        // that name: the host form, then the project forms in their file order.
        // Every form reaches its own through the form name.
        if (!component->Name().isEmpty() && !engine_.findObject(pascal::upper(u16(component->Name()))))
            addNamed(u16(component->Name()), component, scriptClassOf(component));
        addOwnedComponents(*component);
    }
}

namespace {

void collectNamedComponents(vcl::TComponent& owner, std::vector<vcl::TComponent*>& out)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        vcl::TComponent* component = owner.Components(i);
        if (!component->Name().isEmpty())
            out.push_back(component);
        collectNamedComponents(*component, out);
    }
}

} // namespace

const pascal::ClassInfo* ScriptBridge::formClass(vcl::TComponent& form)
{
    const pascal::ClassInfo* base = scriptClassOf(&form);
    if (!base)
        return nullptr;
    // The form's own class, named as its designer would name it ("TfrmMain"),
    // unless a class of that name exists already.
    std::u16string name = u16(form.Name());
    name.insert(name.begin(), u'T');
    while (engine_.findClass(pascal::upper(name)))
        name += u"Form";
    pascal::ClassInfo& cls = engine_.addClass(name, base->name);
    qtClasses_.insert(&cls);

    std::vector<vcl::TComponent*> components;
    collectNamedComponents(form, components);
    for (vcl::TComponent* component : components) {
        const std::u16string member = u16(component->Name());
        const std::u16string key = pascal::upper(member);
        const pascal::ClassInfo* type = scriptClassOf(component);
        // A component named like a member of the form class (or twice) stays
        // reachable through FindComponent only.
        if (!type || cls.hasMember(key))
            continue;
        cls.addProperty(member, type->name,
                        [this, target = QPointer<vcl::TComponent>(component), member,
                         formName = form.Name()](void*, const pascal::ClassInfo*, const std::u16string&) {
                            if (!target)
                                throw pascal::ScriptError("Component '" + pascal::toUtf8(member) + "' of form '"
                                                              + formName.toStdString() + "' has been freed",
                                                          "EAccessViolation");
                            return objectValue(target);
                        });
    }
    return &cls;
}

const pascal::ClassInfo* ScriptBridge::scriptClassOf(QObject* object) const
{
    const pascal::ClassInfo* cls = nullptr;
    if (auto* p = qobject_cast<vcl::TPersistent*>(object))
        for (const vcl::ClassInfo* info = &p->classInfo(); info && !cls; info = info->parent)
            cls = engine_.findClass(pascal::upper(u16(info->name)));
    return cls;
}

void ScriptBridge::addNamed(const std::u16string& name, QObject* object, const pascal::ClassInfo* cls)
{
    engine_.addObject(name, object, cls);
    const uint32_t handle = engine_.handles().find(object);
    QObject::connect(object, &QObject::destroyed, &context_, [this, handle] { engine_.handles().remove(handle); });
}

pascal::Value ScriptBridge::objectValue(QObject* object)
{
    if (!object)
        return pascal::Value::null();
    pascal::HandleTable& handles = engine_.handles();
    if (uint32_t handle = handles.find(object))
        return pascal::Value::object(handle);
    const uint32_t handle = handles.add(object, scriptClassOf(object));
    QObject::connect(object, &QObject::destroyed, &context_, [this, handle] { engine_.handles().remove(handle); });
    return pascal::Value::object(handle);
}

pascal::Value ScriptBridge::construct(pascal::CallContext& c)
{
    const vcl::ClassInfo* info = vcl::findClass(qs(c.cls->name));
    while (info && !info->create)
        info = info->parent;
    if (!info)
        throw pascal::ScriptError("Class '" + pascal::toUtf8(c.cls->name) + "' cannot be created");
    const bool ownerGiven = c.argc > 0 && !c.args[0].isNullish()
                            && !(c.args[0].type == pascal::VT::Object && c.args[0].i == 0);
    auto* owner = ownerGiven ? qobject_cast<vcl::TComponent*>(toVariant(c.args[0]).value<QObject*>()) : nullptr;
    if (ownerGiven && !owner)
        throw pascal::ScriptError("The owner of a new component must be a component");
    vcl::TComponent* component = info->create(owner);
    component->setProperty(kCreatedByScript, true);
    return objectValue(component);
}

pascal::Value ScriptBridge::argumentValue(const QVariant& v, const std::u16string& typeKey)
{
    if (typeKey == u"CHAR") {
        const QString text = v.toString();
        return pascal::Value::chr(text.isEmpty() ? u'\0' : text[0].unicode());
    }
    if (const pascal::EnumInfo* type = typeKey.empty() ? nullptr : engine_.findEnum(typeKey); type && type->isSet)
        return setValue(v.toUInt());
    return toValue(v);
}

pascal::Value ScriptBridge::propertyValue(const vcl::PropertyInfo& prop, const vcl::TPersistent* instance)
{
    using vcl::PropKind;
    // An object property that holds nothing reads as nil, so "= nil" holds.
    if (prop.kind == PropKind::Object && prop.object) {
        QObject* object = prop.object(instance);
        return object ? objectValue(object) : pascal::Value::object(0);
    }
    if (prop.kind == PropKind::Strings && prop.strings) {
        rtl::TStrings* list = prop.strings(instance);
        if (!list)
            return pascal::Value::null();
        rtl::TObject* object = list;
        pascal::HandleTable& handles = engine_.handles();
        if (uint32_t handle = handles.find(object))
            return pascal::Value::object(handle);
        const pascal::ClassInfo* cls = engine_.findClass(pascal::upper(pascal::ascii(object->ClassName())));
        const uint32_t handle = handles.add(object, cls ? cls : engine_.findClass(u"TSTRINGS"));
        // The list lives and dies with the component that holds it.
        QObject::connect(instance, &QObject::destroyed, &context_, [this, handle] { engine_.handles().remove(handle); });
        return pascal::Value::object(handle);
    }
    const QVariant v = prop.get ? prop.get(instance) : QVariant();
    switch (prop.kind) {
    case PropKind::Integer:
    case PropKind::Enumeration:
    case PropKind::Color: return pascal::Value::integer(v.toLongLong());
    case PropKind::Set: return setValue(v.toUInt());
    case PropKind::Boolean: return pascal::Value::boolean(v.toBool());
    case PropKind::Float:
        return isDateType(prop.typeName) ? pascal::Value::date(v.toDouble()) : pascal::Value::real(v.toDouble());
    case PropKind::String:
    case PropKind::Strings: return pascal::Value::str(u16(v.toString()));
    case PropKind::Object: return toValue(v);
    }
    return toValue(v);
}

QVariant ScriptBridge::propertyVariant(const vcl::PropertyInfo& prop, const pascal::Value& v) const
{
    using vcl::PropKind;
    switch (prop.kind) {
    case PropKind::Integer:
    case PropKind::Enumeration:
    case PropKind::Color: return static_cast<int>(pascal::toInt(v));
    case PropKind::Set: return setMask(v);
    case PropKind::Boolean: return pascal::toBool(v);
    case PropKind::Float: return pascal::toFloat(v);
    case PropKind::String:
    case PropKind::Strings: return qs(pascal::toStr(v));
    case PropKind::Object: return toVariant(v);
    }
    return toVariant(v);
}

pascal::Value ScriptBridge::toValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return pascal::Value::null();
    if (v.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return objectValue(v.value<QObject*>());
    switch (v.typeId()) {
    case QMetaType::QChar: return pascal::Value::chr(v.toChar().unicode());
    case QMetaType::Bool: return pascal::Value::boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return pascal::Value::integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return pascal::Value::real(v.toDouble());
    case QMetaType::QRect: return rectToValue(v.toRect());
    case QMetaType::QPoint: return pointToValue(v.toPoint());
    default: return pascal::Value::str(u16(v.toString()));
    }
}

QVariant ScriptBridge::toVariant(const pascal::Value& v) const
{
    switch (v.type) {
    case pascal::VT::Empty:
    case pascal::VT::Null: return {};
    case pascal::VT::Bool: return v.i != 0;
    case pascal::VT::Int: return static_cast<qlonglong>(v.i);
    case pascal::VT::Double:
    case pascal::VT::Date: return v.d;
    case pascal::VT::Currency: return static_cast<double>(v.i) / 10000.0;
    case pascal::VT::Set: return setMask(v);
    case pascal::VT::Object: {
        const auto handle = static_cast<uint32_t>(v.i);
        const pascal::ClassInfo* cls = engine_.handles().classOf(handle);
        // Library objects (string lists, streams) are no QObjects.
        if (cls && !qtClasses_.count(cls))
            return {};
        auto* object = static_cast<QObject*>(engine_.handles().instance(handle));
        if (auto* p = qobject_cast<vcl::TPersistent*>(object))
            return QVariant::fromValue(p);
        return QVariant::fromValue(object);
    }
    // TRect and TPoint; other records have no counterpart on the host's side
    case pascal::VT::Record:
        switch (v.rec()->fields.size()) {
        case 4: return rectFromValue(v);
        case 2: return pointFromValue(v);
        default: return {};
        }
    default: return qs(pascal::toStr(v));
    }
}

} // namespace zentra
