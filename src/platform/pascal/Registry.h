// What a host makes known to scripts: enumerations, sets, constants, objects,
// global functions and classes with their members.
#pragma once

#include "platform/pascal/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pascal {

class Engine;
struct ClassInfo;

// The arguments of one call: args[0..argc) in declaration order; a handler
// writes `var` arguments back into them.
struct CallContext {
    Engine& engine;
    void* instance;               // null for global functions and constructors
    const ClassInfo* cls;
    const std::u16string& name;   // upper case; index properties end in ".GET" / ".SET"
    Value* args;
    int argc;
};

using CallHandler = std::function<Value(CallContext&)>;
using PropGetter = std::function<Value(void* instance, const ClassInfo* cls, const std::u16string& name)>;
using PropSetter = std::function<void(void* instance, const ClassInfo* cls, const std::u16string& name, const Value& v)>;
// Told when a script assigns a procedure name to an event property; an empty name clears it.
using EventBinder = std::function<void(void* instance, const std::u16string& event, const std::u16string& procName)>;

struct ParamSig {
    std::u16string name;
    bool byRef = false;
    bool hasDefault = false;
    Value defaultValue;
    std::u16string typeName;
};

struct Signature {
    std::u16string declaration;   // the text it was parsed from
    std::u16string name;          // as declared
    std::vector<ParamSig> params;
    bool isFunction = false;
    std::u16string resultType;
    int minArgs() const;
};

// Parses "function Name(a: Integer; var b: String = ''): Boolean"; throws CompileError.
Signature parseSignature(const std::u16string& decl);

struct MethodInfo {
    Signature sig;
    CallHandler handler;
};

struct PropertyInfo {
    std::u16string name;
    std::u16string typeName;
    PropGetter getter;
    PropSetter setter;            // empty: read-only
};

struct IndexPropertyInfo {
    std::u16string name;
    std::vector<std::u16string> indexTypes;
    std::u16string typeName;
    CallHandler handler;
};

// A member name that starts here is looked up in the host class a script
// class derives from, past the script's own overrides (`inherited Add`).
inline constexpr std::u16string_view kHostMemberPrefix = u"$HOST.";

struct ClassInfo {
    std::u16string name;
    std::u16string key;           // upper case
    const ClassInfo* ancestor = nullptr;
    std::unordered_map<std::u16string, MethodInfo> constructors;
    std::unordered_map<std::u16string, MethodInfo> methods;
    std::unordered_map<std::u16string, PropertyInfo> properties;
    std::unordered_map<std::u16string, IndexPropertyInfo> indexProperties;
    std::u16string defaultProperty;   // upper case
    std::unordered_map<std::u16string, EventBinder> events;
    std::unordered_map<std::u16string, std::u16string> eventNames;   // upper-case name -> name as registered
    // Frees an instance the script created (Free, Destroy); null: the host owns its instances.
    std::function<void(void* instance)> destroy;
    // A class declared in a script: its index in that program and the VM running it.
    int32_t scriptClass = -1;
    const void* scriptOwner = nullptr;

    ClassInfo& addConstructor(const std::u16string& decl, CallHandler h);
    ClassInfo& addMethod(const std::u16string& decl, CallHandler h);
    ClassInfo& addProperty(const std::u16string& name, const std::u16string& type, PropGetter get, PropSetter set = {});
    ClassInfo& addIndexProperty(const std::u16string& name, std::vector<std::u16string> indexTypes,
                                const std::u16string& type, CallHandler h);
    ClassInfo& addDefaultProperty(const std::u16string& name, std::vector<std::u16string> indexTypes,
                                  const std::u16string& type, CallHandler h);
    ClassInfo& addEvent(const std::u16string& name, EventBinder binder);

    bool inheritsFrom(const std::u16string& upperName) const;
    const MethodInfo* findMethod(const std::u16string& key) const;
    const MethodInfo* findConstructor(const std::u16string& key) const;
    const PropertyInfo* findProperty(const std::u16string& key) const;
    const IndexPropertyInfo* findIndexProperty(const std::u16string& key) const;
    const IndexPropertyInfo* findDefaultProperty() const;
    const EventBinder* findEvent(const std::u16string& key) const;
    bool hasMember(const std::u16string& key) const;
    // Its objects hold state of their own that a script class deriving from
    // it must carry (a TStringList's lines), unlike TObject or Exception.
    bool keepsState() const;
};

struct HostFunction {
    Signature sig;
    CallHandler handler;
};

// A global the host owns: scripts read it through `get` (a function of no
// arguments under its name) and assign it through `set` (one argument).
struct HostVariable {
    std::u16string name;          // as registered
    std::u16string typeName;
    HostFunction get, set;
};
// The name a variable's assignment is called under.
inline std::u16string hostSetterKey(const std::u16string& key) { return key + u":="; }

struct HostConst {
    std::u16string typeName;
    Value value;
    std::u16string name;          // as registered
};

struct EnumInfo {
    std::u16string name;
    std::vector<std::u16string> values;
    bool isSet = false;
};

// One engine's registrations; lookups fall through to the parent engine's.
struct Registry {
    std::unordered_map<std::u16string, std::unique_ptr<ClassInfo>> classes;
    std::unordered_map<std::u16string, HostFunction> functions;
    std::unordered_map<std::u16string, HostConst> constants;
    std::unordered_map<std::u16string, HostVariable> variables;
    std::unordered_map<std::u16string, uint32_t> objects;    // name -> handle
    std::unordered_map<std::u16string, std::u16string> objectNames; // upper-case name -> name as registered
    std::unordered_map<std::u16string, EnumInfo> enums;      // type name -> values
    std::unordered_map<std::u16string, std::pair<std::u16string, int>> enumValues; // value -> (type, ordinal)
};

// Objects as 32-bit handles: index in the low 20 bits, a generation above it,
// so a handle to a freed object is recognised instead of followed.
class HandleTable {
public:
    uint32_t add(void* instance, const ClassInfo* cls, std::shared_ptr<void> owned = nullptr);
    void remove(uint32_t handle);
    // Null when the handle is 0, stale or unknown.
    void* instance(uint32_t handle) const;
    const ClassInfo* classOf(uint32_t handle) const;
    uint32_t find(const void* instance) const;
    // What keeps the object alive (the instance itself when nothing does).
    void* owner(uint32_t handle) const;
    // A script object built on a host object: the host's entry becomes the
    // script object's (its class and keeper), its instance stays the host's.
    std::shared_ptr<void> adopt(uint32_t handle, const ClassInfo* cls, std::shared_ptr<void> owned);
    // The object behind a live handle becomes `instance`.
    void rebind(uint32_t handle, void* instance);
    // Drops every object of these classes (their engine is going away).
    void removeClasses(const std::vector<const ClassInfo*>& classes);
    size_t liveCount() const { return live; }

private:
    struct Entry {
        void* instance = nullptr;
        const ClassInfo* cls = nullptr;
        std::shared_ptr<void> owned;
        uint32_t gen = 1;
        bool used = false;
    };
    const Entry* entry(uint32_t handle) const;
    std::vector<Entry> entries{1};   // index 0 is nil
    std::vector<uint32_t> freeList;
    std::unordered_map<const void*, uint32_t> byInstance;
    size_t live = 0;
};

} // namespace pascal
