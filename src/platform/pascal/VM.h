// Runs the instruction form: one value stack shared by all frames, globals
// and constants in one array, script exceptions unwound to try blocks.
#pragma once

#include "platform/pascal/Builtins.h"
#include "platform/pascal/Program.h"
#include "platform/pascal/Registry.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pascal {

class Engine;

// Calls a host member with exactly the arguments its declaration names:
// missing trailing ones take their defaults, too few or too many are an error.
Value callDeclared(const MethodInfo& m, CallContext& ctx);

// The object behind every script exception.
struct ExceptionObj {
    std::u16string message;
    SourcePos pos;
};

// An object of a class the script declares. Exceptions among them need the
// message of every exception object, so all of them carry it.
struct ScriptObject : ExceptionObj {
    int32_t cls = -1;
    std::vector<Value> fields;
    // The object of the host class the script class derives from (TStringList,
    // TComponent) and what keeps it alive; one that nothing keeps is freed
    // through its class when the script object goes.
    void* host = nullptr;
    std::shared_ptr<void> hostOwned;
    const ClassInfo* hostClass = nullptr;

    ScriptObject() = default;
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;
    ~ScriptObject();
};


// A script exception in flight (its object's handle).
struct Thrown {
    uint32_t handle;
};

// Halt ends the program quietly.
struct HaltRequest {};

// A stop request seen by the running script; no except block catches it.
struct Interrupted {};

class VM {
public:
    VM(Engine& engine, const Program& program);
    ~VM();

    // Resolves standard functions, host functions and objects; throws ScriptError.
    void link();
    // Runs every main block in order.
    void runMain();
    // Calls routine `index` with `args` (var parameters get references to them).
    Value call(int32_t index, std::vector<Value>& args);

    // True while script code runs (the host was called from the script).
    bool busy() const { return !frames_.empty(); }
    // Takes constants the program gained after the VM was made (Evaluate).
    void syncConstants();

    Engine& engine() { return engine_; }
    const Program& program() const { return P; }
    Value makeValue(int32_t type) const;
    // The innermost exception being handled; 0 when none.
    uint32_t currentException() const { return excStack_.empty() ? 0 : excStack_.back(); }
    uint32_t newException(const std::u16string& message, const std::string& className, SourcePos pos);
    const ExceptionObj* exceptionObject(uint32_t handle) const;
    // Position of the instruction being run.
    SourcePos currentPos() const;
    std::mt19937_64 random;
    int64_t randSeed = 0;   // what RandSeed reads: the last seed set

    // Object members by name, as CALLM/GETPROP/SETPROP use them.
    Value invoke(const Value& obj, const std::u16string& name, Value* args, int argc);
    Value getProperty(const Value& obj, const std::u16string& name);
    void setProperty(const Value& obj, const std::u16string& name, const Value& v);

    // Objects of script classes: a new one with its fields at their empty
    // values, and the one behind a value (a script error when it is nil,
    // freed or not a script object).
    uint32_t newObject(int32_t cls);
    // The object a class reference makes when it names a script class (as
    // `C.Create` without a constructor of its own); nullopt for a host class.
    std::optional<Value> newScriptInstance(const Value& classRef);
    ScriptObject* scriptObject(const Value& v);
    const ClassInfo* scriptClassInfo(int32_t cls) const { return classInfos_[static_cast<size_t>(cls)].get(); }

    // Routine values: an Integer routine index, or a method pointer (an
    // array of routine and object). A host event stores a name that
    // boundMethod() turns back into the method pointer.
    std::u16string eventName(const Value& routine);
    const Value* boundMethod(const std::u16string& name) const;

private:
    struct Frame {
        const Instr* pc;      // where to continue in this frame after a call returns
        Value* base;
        int32_t routine;
        int32_t staticLink;   // frame of the enclosing routine; -1 for global routines
    };
    struct Handler {
        size_t frame;
        int32_t target;
        size_t excDepth;
    };

    Engine& engine_;
    const Program& P;
    std::vector<Value> globals_;
    std::unique_ptr<Value[]> stack_;
    size_t stackSize_ = 0;
    std::vector<Frame> frames_;
    std::vector<Handler> handlers_;
    std::vector<uint32_t> excStack_;
    std::vector<BuiltinFn> builtins_;
    std::vector<const struct HostFunction*> hostFns_;
    std::vector<uint32_t> objects_;
    const Instr* lastPc_ = nullptr;
    // Values of the fixed arrays and records each routine makes for its
    // locals, and of all frames now on the stack: recursion with large local
    // arrays ends as a stack overflow before it fills the memory.
    std::vector<size_t> routineCells_;
    size_t frameCells_ = 0;
    std::vector<std::unique_ptr<ClassInfo>> classInfos_;
    std::vector<char> hostParts_;   // per script class: its objects carry a host object
    // Class references: a script class's index plus one, a host class's
    // index here as -(index + 1); 0 is nil.
    std::vector<const ClassInfo*> hostRefs_;
    int64_t classRef(const ClassInfo* cls);
    const ClassInfo* refClass(const Value& ref);
    Value newFromRef(const Value& ref);
    // `C.Create(args)` through a reference whose class the compiler does not
    // know: block[0] holds the reference, block[1] receives the new object and
    // the arguments follow. Returns the script constructor still to run on
    // the object, or -1.
    int32_t constructFromRef(Value* block, const std::u16string& name, int argc);
    std::u16string hostExceptionMessage(const ClassInfo* host, const std::u16string& name, Value* args, int argc);
    std::vector<Value> bound_;

    // The registry form of the script's classes, so hosts and Variants reach their members.
    void linkClasses();
    int32_t virtualTarget(const Value& self, int32_t slot);
    ScriptObject* scriptPart(void* instance, int32_t cls);
    // The host object of a script object whose class derives from a host
    // class that keeps state: made with the host's constructor `ctor` and
    // `args` (missing ones take their defaults, or nil), replacing any earlier one.
    void buildHostPart(uint32_t handle, ScriptObject& obj, const std::u16string& ctor, Value* args, int argc);
    Value invokeHost(const Value& obj, const std::u16string& name, Value* args, int argc);

    void run(size_t stopFrames);
    Value* stackTop();
    void pushFrame(int32_t routine, Value* base);
    void popFrame();
    bool dispatch(uint32_t exc, size_t stopFrames, const Instr*& pc, Value*& base);
    uint32_t objectHandle(int32_t nameIndex);
    void releaseException(uint32_t handle);
    std::pair<void*, const ClassInfo*> resolve(const Value& obj);
    size_t typeCells(int32_t type, int depth = 0) const;
};

} // namespace pascal
