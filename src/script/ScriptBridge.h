#pragma once
// Makes the component model visible to scripts: every reflected class becomes
// an interpreter class of the same name (properties, methods, events), every
// reflected enumeration a script enumeration, and forms with the components
// they own become script objects by name.
//
// Objects travel as handles of the engine's handle table; a component that is
// destroyed loses its handle at once, so a script still holding it gets a
// script error instead of touching freed memory.
#include "platform/pascal/Engine.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <unordered_set>
#include <vector>

namespace vcl {
class TComponent;
class TPersistent;
struct PropertyInfo;
struct ClassInfo;
} // namespace vcl

namespace zentra {

// Whether script code runs now (the main block, a routine the runtime calls,
// an event procedure): what it shows is the script's own doing.
bool scriptCodeRunning();

// Marks script code running for its lifetime.
class ScriptRunScope {
public:
    ScriptRunScope();
    ~ScriptRunScope();
    ScriptRunScope(const ScriptRunScope&) = delete;
    ScriptRunScope& operator=(const ScriptRunScope&) = delete;
};

// Marks an object made by a script's constructor call: the script may free it.
inline constexpr const char* kCreatedByScript = "zentraCreatedByScript";

class ScriptBridge {
public:
    // `onEventError` shows a script failure inside an event handler; the
    // event itself goes on as if the handler had returned.
    ScriptBridge(pascal::Engine& engine, std::function<void(const pascal::RuntimeError&)> onEventError);
    ScriptBridge(const ScriptBridge&) = delete;
    ScriptBridge& operator=(const ScriptBridge&) = delete;

    // Registers the enumerations, colour names, classes and the Screen object
    // of the component model into the engine (again after each Engine::clear()).
    void registerComponentModel();
    // The forms and every component they own, as script objects by Name;
    // each form is an object of its own class whose read-only properties are
    // the components it owns, so `frmMain.Edit1` reaches frmMain's Edit1.
    void addForms(const std::vector<vcl::TComponent*>& forms);
    void addForm(vcl::TComponent* form) { addForms({form}); }

    pascal::Value objectValue(QObject* object);
    pascal::Value toValue(const QVariant& v);
    QVariant toVariant(const pascal::Value& v) const;

private:
    // An event argument as its declared type (upper case) wants it.
    pascal::Value argumentValue(const QVariant& v, const std::u16string& typeKey);
    pascal::Value propertyValue(const vcl::PropertyInfo& prop, const vcl::TPersistent* instance);
    // "TButton.Create(Owner)": a new component of the class named in the call.
    pascal::Value construct(pascal::CallContext& c);
    // Members scripts use beyond the reflection tables (index properties,
    // modal forms without a screen, the runtime controls' extras).
    void registerScriptMembers();
    QVariant propertyVariant(const vcl::PropertyInfo& prop, const pascal::Value& v) const;
    void registerEnums();
    // A global script object by name.
    void addNamed(const std::u16string& name, QObject* object, const pascal::ClassInfo* cls);
    void addOwnedComponents(vcl::TComponent& owner);
    const pascal::ClassInfo* formClass(vcl::TComponent& form);
    // The most derived class of the object that scripts know.
    const pascal::ClassInfo* scriptClassOf(QObject* object) const;
    void registerClass(const vcl::ClassInfo& info);
    void bindEvent(vcl::TPersistent* instance, const std::u16string& event, const std::u16string& proc);

    pascal::Engine& engine_;
    std::function<void(const pascal::RuntimeError&)> onEventError_;
    // Owns the destroyed-signal connections and tells event handlers that
    // outlive the bridge to do nothing.
    QObject context_;
    // The classes registered here: their instances are QObjects.
    std::unordered_set<const pascal::ClassInfo*> qtClasses_;
};

} // namespace zentra
