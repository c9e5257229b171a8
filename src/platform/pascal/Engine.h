// The script engine as a host sees it: registration, program text, compile,
// execute, calls into the script, the compiled form and evaluation.
//
// Typical use: register classes, functions, constants and objects (or set a
// parent engine that has them), put the text in lines(), compile(), then
// execute() once; later callFunction() runs event procedures by name. A
// program read with loadCompiled() is ready to execute() without compile().
// Objects the host hands to scripts go through handles(); a host that
// destroys such an object removes its handle, and scripts still holding it
// then get "Object has been freed" instead of touching freed memory.
#pragma once

#include "platform/pascal/Program.h"
#include "platform/pascal/Registry.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pascal {

class VM;

// A script failure that reached the host: text, position and exception class.
struct RuntimeError : std::runtime_error {
    SourcePos pos;
    std::string className;
    std::string file;
    RuntimeError(const std::string& m, SourcePos p, std::string cls, std::string f)
        : std::runtime_error(m), pos(p), className(std::move(cls)), file(std::move(f)) {}
};

// Stops the script that runs now, at its next loop turn or routine call, with
// a RuntimeError that no except block of the script catches; scripts called
// later run normally. Safe to call from a signal handler or another thread.
void requestInterrupt();
// While the host is inside a call into a script: a number that differs from
// one outermost call to the next (a watchdog tells a long run from many short
// ones by it); 0 when no script runs.
uint32_t currentScriptRun();

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Forgets the program, its state and this engine's registrations.
    void clear();
    // Registrations and objects of `parent` are seen by this engine's scripts,
    // and its handle table is shared; the parent must outlive this engine.
    void setParent(Engine* parent);
    Engine* parent() const { return parent_; }
    std::vector<std::u16string>& includePath() { return includePath_; }
    std::u16string& lines() { return lines_; }
    // The dialect name; only "PascalScript" is known.
    std::u16string syntaxType = u"PascalScript";

    bool compile();
    const std::string& errorMsg() const { return errorMsg_; }
    // Every error of the last compile (up to a limit), in the order of the
    // text, and the directives it ignored; each with its place.
    struct CompileMessage {
        std::string message;
        int32_t line = 0, col = 0;
        std::string file;   // the unit or include file as the script names it; empty for the program
    };
    const std::vector<CompileMessage>& errors() const { return errors_; }
    const std::vector<CompileMessage>& warnings() const { return warnings_; }
    // "line:column" of the last compile error.
    const std::string& errorPos() const { return errorPos_; }
    // Runs the main blocks; throws RuntimeError.
    void execute();
    // Runs the units' finalization sections, the last included unit first,
    // once after each execute(); the host calls it when the program ends.
    // Throws RuntimeError.
    void finalize();
    bool compiled() const { return program_ != nullptr; }

    // Compiled form.
    void saveCompiled(std::ostream& out) const;
    // Replaces the program by a compiled one; false with errorMsg() when the data is not valid.
    bool loadCompiled(std::istream& in);

    // Calls a script routine by name; Null when there is none. CallFunction1
    // also writes back the values the routine assigned to `var` parameters.
    Value callFunction(const std::u16string& name, std::vector<Value> args);
    Value callFunction1(const std::u16string& name, std::vector<Value>& args);
    bool hasRoutine(const std::u16string& name) const;
    // Value of an expression over the program's globals and routines; throws RuntimeError.
    Value evaluate(const std::u16string& expression);

    // Registration.
    void addEnum(const std::u16string& typeName, const std::u16string& names);
    void addEnumSet(const std::u16string& typeName, const std::u16string& enumName);
    void addConst(const std::u16string& name, const std::u16string& typeName, const Value& v);
    void addObject(const std::u16string& name, void* instance, const ClassInfo* cls);
    void addMethod(const std::u16string& decl, CallHandler handler);
    // A global variable of the host; `set` receives the new value as args[0].
    void addVariable(const std::u16string& name, const std::u16string& typeName, CallHandler get, CallHandler set);
    ClassInfo& addClass(const std::u16string& name, const std::u16string& ancestor);
    const ClassInfo* findClass(const std::u16string& name) const;
    // This engine's own registrations, without its parent's (read only).
    const Registry& registrations() const { return reg_; }

    // Lookups through the parent chain (used by the compiler and the VM).
    // A variable's reading is found as a function of its name, its
    // assignment under hostSetterKey().
    const HostFunction* findFunction(const std::u16string& key) const;
    const HostVariable* findVariable(const std::u16string& key) const;
    const HostConst* findConst(const std::u16string& key) const;
    const uint32_t* findObject(const std::u16string& key) const;
    const EnumInfo* findEnum(const std::u16string& key) const;
    const std::pair<std::u16string, int>* findEnumValue(const std::u16string& key) const;

    // Frees an object as the script's Free does, its destructor first;
    // nothing for nil, an object already freed, or when no script runs.
    void freeObject(uint32_t handle);
    // An object of the script class a class reference names, its fields
    // empty and its host part made by the host's constructor (no script
    // constructor runs); nullopt for a host class or when no script runs.
    std::optional<Value> newScriptInstance(const Value& classRef);
    HandleTable& handles();
    const HandleTable& handles() const { return const_cast<Engine*>(this)->handles(); }
    // RandSeed: the seed Random's sequence starts from; setting it restarts
    // the sequence, so a script that sets it draws the same numbers each run.
    int64_t randSeed() const;
    void setRandSeed(int64_t seed);
    // Where Write/WriteLn go; standard output unless set.
    std::function<void(const std::u16string&)> output;
    // Write/WriteLn show a Double without decimals in the exponent form of
    // console programs (" 3.5000000000000000E+000"); project scripts, whose
    // Write shows a value's text ("3.5"), leave this off.
    bool exponentRealWrite = false;
    // Finds and reads the file a script names in `uses` or `{$I}`: `name` as
    // written, `from` the path of the file naming it (empty for the program
    // text). The path identifies the file, so a unit named under two spellings
    // is read once. By default the name is looked up ignoring letter case,
    // with "\\" or "/" between folders, beside the naming file and then in
    // the include path. nullopt when there is no such file.
    struct SourceFile {
        std::u16string path;
        std::u16string text;
        std::string error;   // set when the file exists but cannot be read
    };
    std::function<std::optional<SourceFile>(const std::u16string& name, const std::u16string& from)> fileReader;

    const Program* program() const { return program_.get(); }

private:
    Engine* parent_ = nullptr;
    std::vector<std::u16string> includePath_;
    std::u16string lines_;
    std::string errorMsg_, errorPos_;
    std::vector<CompileMessage> errors_, warnings_;
    Registry reg_;
    HandleTable ownHandles_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<VM> vm_;
    bool finalizationDue_ = false;

    void link();
    void forgetHandles();
    Value call(int routine, std::vector<Value>& args);
    std::optional<SourceFile> readUnit(const std::u16string& name, const std::u16string& from) const;
};

} // namespace pascal
