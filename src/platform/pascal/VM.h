// Runs the instruction form: one value stack shared by all frames, globals
// and constants in one array, script exceptions unwound to try blocks.
#pragma once

#include "platform/pascal/Builtins.h"
#include "platform/pascal/Program.h"
#include "platform/pascal/Registry.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace pascal {

class Engine;

// The object behind every script exception.
struct ExceptionObj {
    std::u16string message;
    SourcePos pos;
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

    // Object members by name, as CALLM/GETPROP/SETPROP use them.
    Value invoke(const Value& obj, const std::u16string& name, Value* args, int argc);
    Value getProperty(const Value& obj, const std::u16string& name);
    void setProperty(const Value& obj, const std::u16string& name, const Value& v);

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
