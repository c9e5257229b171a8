#include "platform/pascal/Engine.h"
#include "platform/pascal/HostRecords.h"

#include "platform/pascal/Compiler.h"
#include "platform/pascal/Serialize.h"
#include "platform/pascal/Stdlib.h"
#include "platform/pascal/TypeHelpers.h"
#include "platform/pascal/VM.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/PathLookup.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <iostream>
#include <sstream>

namespace pascal {

namespace {

std::string posText(SourcePos p) { return std::to_string(p.line) + ":" + std::to_string(p.col); }

// More source than any program has: a larger file is refused before it fills
// the memory (a device that never ends is no regular file).
constexpr std::uintmax_t kMaxSourceBytes = 64u << 20;

std::optional<Engine::SourceFile> readSourceFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    Engine::SourceFile file;
    file.path = fromUtf8(path);
    if (std::filesystem::file_size(path, ec) > kMaxSourceBytes) {
        file.error = "File too large: '" + path + "'";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    if (!(in && ss << in.rdbuf())) {
        file.error = "Cannot read file '" + path + "'";
        return file;
    }
    std::string bytes = ss.str();
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF && static_cast<unsigned char>(bytes[1]) == 0xBB
        && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.erase(0, 3);
    file.text = fromUtf8(bytes);
    return file;
}

} // namespace

Engine::Engine() = default;

Engine::~Engine()
{
    vm_.reset();
    forgetHandles();
}

// What this engine put into a handle table it may share with its parent
// leaves it with the engine: its named objects (they die with the engine's
// owner, and a handle left behind would be found again for a new object
// that the allocator places at the same address) and the objects of its
// classes.
void Engine::forgetHandles()
{
    HandleTable& table = handles();
    for (const auto& [name, handle] : reg_.objects)
        table.remove(handle);
    std::vector<const ClassInfo*> classes;
    for (auto& [key, cls] : reg_.classes)
        classes.push_back(cls.get());
    if (!classes.empty())
        table.removeClasses(classes);
}

void Engine::clear()
{
    vm_.reset();
    program_.reset();
    forgetHandles();
    reg_ = Registry();
    lines_.clear();
    errorMsg_.clear();
    errorPos_.clear();
}

void Engine::setParent(Engine* parent) { parent_ = parent; }

void Engine::freeObject(uint32_t handle)
{
    if (vm_ && handles().instance(handle))
        vm_->invoke(Value::object(handle), u"FREE", nullptr, 0);
}

std::optional<Value> Engine::newScriptInstance(const Value& classRef)
{
    return vm_ ? vm_->newScriptInstance(classRef) : std::nullopt;
}

HandleTable& Engine::handles()
{
    return parent_ ? parent_->handles() : ownHandles_;
}

std::optional<Engine::SourceFile> Engine::readUnit(const std::u16string& name, const std::u16string& from) const
{
    if (fileReader)
        return fileReader(name, from);
    std::vector<std::string> folders;
    if (!from.empty())
        folders.push_back(toUtf8(rtl::ExtractFilePath(from)));
    for (auto& dir : includePath_)
        folders.push_back(toUtf8(dir));
    folders.emplace_back();
    for (auto& folder : folders)
        if (auto file = readSourceFile(rtl::findPathIgnoringCase(folder, toUtf8(name))))
            return file;
    return std::nullopt;
}

bool Engine::compile()
{
    vm_.reset();
    program_.reset();
    errorMsg_.clear();
    errorPos_.clear();
    errors_.clear();
    warnings_.clear();
    auto prog = std::make_unique<Program>();
    prog->files.push_back(u"");
    // Paths of the files read, by index in prog->files (which holds the names as written).
    std::vector<std::u16string> paths{u""};
    FileLoader loader = [&](const std::u16string& name, int32_t fromIndex, std::string& error) -> std::optional<LoadedFile> {
        auto file = readUnit(name, paths[static_cast<size_t>(fromIndex)]);
        if (!file)
            return std::nullopt;
        if (!file->error.empty()) {
            error = file->error;
            return std::nullopt;
        }
        LoadedFile loaded{std::move(file->text), 0};
        auto known = std::find(paths.begin(), paths.end(), file->path);
        if (known != paths.end() && !file->path.empty()) {
            loaded.index = static_cast<int32_t>(known - paths.begin());
        } else {
            paths.push_back(file->path);
            prog->files.push_back(name);
            loaded.index = static_cast<int32_t>(prog->files.size()) - 1;
        }
        return loaded;
    };
    ParsedProgram parsed;
    std::vector<CompileError> errors;
    try {
        if (upper(syntaxType) != u"PASCALSCRIPT")
            throw CompileError{"Unknown syntax '" + toUtf8(syntaxType) + "'", {1, 1, 0}};
        parseProgram(lines_, loader, parsed);
        prog->files.push_back(kHostRecordsUnit);
        parseLibrary(hostRecordsSource(), static_cast<int32_t>(prog->files.size()) - 1, parsed.library);
        prog->files.push_back(kTypeHelpersUnit);
        parseLibrary(typeHelpersSource(), static_cast<int32_t>(prog->files.size()) - 1, parsed.library);
        errors = parsed.errors;
        // a program that did not parse whole is still compiled, for the errors of what did
        compileProgram(parsed, *this, *prog, errors);
    } catch (const CompileError& e) {
        if (errors.empty())  // the parse stopped: what it listed before still counts
            errors = parsed.errors;
        if (e.message != kTooManyErrors)
            errors.push_back(e);
    }
    auto message = [&](const CompileError& e) {
        std::string file;
        if (e.pos.file > 0 && static_cast<size_t>(e.pos.file) < prog->files.size())
            file = toUtf8(prog->files[static_cast<size_t>(e.pos.file)]);
        return CompileMessage{e.message, e.pos.line, e.pos.col, file};
    };
    for (auto& w : parsed.directives.warnings)
        warnings_.push_back(message(w));
    if (!errors.empty()) {
        std::stable_sort(errors.begin(), errors.end(), [](const CompileError& a, const CompileError& b) {
            return std::tie(a.pos.file, a.pos.line, a.pos.col) < std::tie(b.pos.file, b.pos.line, b.pos.col);
        });
        for (auto& e : errors)
            if (errors_.empty() || errors_.back().line != e.pos.line || errors_.back().col != e.pos.col
                || errors_.back().file != message(e).file)
                errors_.push_back(message(e));
        const CompileMessage& first = errors_.front();
        errorMsg_ = first.message + (first.file.empty() ? "" : " in '" + first.file + "'");
        errorPos_ = posText({first.line, first.col, 0});
        return false;
    }
    program_ = std::move(prog);
    try {
        link();
    } catch (const ScriptError& e) {
        errorMsg_ = e.what();
        errorPos_ = "1:1";
        program_.reset();
        vm_.reset();
        return false;
    }
    return true;
}

void Engine::link()
{
    vm_ = std::make_unique<VM>(*this, *program_);
    finalizationDue_ = false;
    vm_->link();
}

namespace {
RuntimeError makeRuntimeError(Engine& e, const Program& p, uint32_t handle, const VM& vm)
{
    const ClassInfo* cls = e.handles().classOf(handle);
    std::string msg = "Unknown error";
    SourcePos pos;
    if (const ExceptionObj* x = vm.exceptionObject(handle)) {
        msg = toUtf8(x->message);
        pos = x->pos;
    }
    std::string file;
    if (pos.file > 0 && static_cast<size_t>(pos.file) < p.files.size())
        file = toUtf8(p.files[static_cast<size_t>(pos.file)]);
    std::string clsName = cls ? toUtf8(cls->name) : "Exception";
    e.handles().remove(handle);
    return RuntimeError(msg, pos, clsName, file);
}

RuntimeError interrupted(const VM& vm)
{
    return RuntimeError("The script was stopped", vm.currentPos(), "EAbort", "");
}
} // namespace

void Engine::execute()
{
    if (!vm_)
        throw RuntimeError("The script is not compiled", {}, "Exception", "");
    finalizationDue_ = true;
    try {
        vm_->runMain();
    } catch (const Thrown& t) {
        throw makeRuntimeError(*this, *program_, t.handle, *vm_);
    } catch (const HaltRequest&) {
    } catch (const Interrupted&) {
        throw interrupted(*vm_);
    } catch (const ScriptError& e) {
        throw RuntimeError(e.what(), vm_->currentPos(), e.className, "");
    }
}

void Engine::finalize()
{
    if (!vm_ || !finalizationDue_)
        return;
    finalizationDue_ = false;
    const auto& routines = program_->routines;
    for (size_t i = routines.size(); i-- > static_cast<size_t>(program_->mainCount);) {
        if (routines[i].name.compare(0, 6, u"$FINAL") == 0) {
            std::vector<Value> none;
            call(static_cast<int>(i), none);
        }
    }
}

void Engine::saveCompiled(std::ostream& out) const
{
    if (program_) {
        std::string bytes = saveProgram(*program_);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

bool Engine::loadCompiled(std::istream& in)
{
    vm_.reset();
    program_.reset();
    errorMsg_.clear();
    errorPos_.clear();
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        program_ = loadProgram(ss.str());
        link();
    } catch (const LoadError& e) {
        errorMsg_ = e.what();
    } catch (const ScriptError& e) {
        errorMsg_ = std::string("Compiled script does not fit this program: ") + e.what();
    }
    if (!errorMsg_.empty()) {
        vm_.reset();
        program_.reset();
        return false;
    }
    return true;
}

bool Engine::hasRoutine(const std::u16string& name) const
{
    return program_ && (program_->findRoutine(upper(name)) >= 0 || (vm_ && vm_->boundMethod(name)));
}

Value Engine::call(int routine, std::vector<Value>& args)
{
    try {
        return vm_->call(routine, args);
    } catch (const Thrown& t) {
        throw makeRuntimeError(*this, *program_, t.handle, *vm_);
    } catch (const HaltRequest&) {
        return Value::null();
    } catch (const Interrupted&) {
        throw interrupted(*vm_);
    } catch (const ScriptError& e) {
        throw RuntimeError(e.what(), vm_->currentPos(), e.className, "");
    }
}

Value Engine::callFunction(const std::u16string& name, std::vector<Value> args)
{
    return callFunction1(name, args);
}

Value Engine::callFunction1(const std::u16string& name, std::vector<Value>& args)
{
    if (!program_ || !vm_)
        return Value::null();
    if (const Value* method = vm_->boundMethod(name)) {
        // a script method bound to a host event: its object goes first
        Value m = *method;
        args.insert(args.begin(), m.arr()->items[1]);
        Value r = call(static_cast<int32_t>(m.arr()->items[0].i), args);
        args.erase(args.begin());
        return r;
    }
    int idx = program_->findRoutine(upper(name));
    if (idx < 0)
        return Value::null();
    return call(idx, args);
}

Value Engine::evaluate(const std::u16string& expression)
{
    if (!program_ || !vm_)
        throw RuntimeError("The script is not compiled", {}, "Exception", "");
    if (vm_->busy())
        throw RuntimeError("An expression cannot be evaluated while the script runs", {}, "Exception", "");
    ExprP e;
    Program& p = *program_;
    size_t codeSize = p.code.size(), routineCount = p.routines.size(), constCount = p.constants.size();
    size_t typeCount = p.types.size(), nameCount = p.names.size(), builtinCount = p.builtins.size(),
           hostCount = p.hostFuncs.size();
    auto restore = [&] {
        p.code.resize(codeSize);
        p.positions.resize(codeSize);
        p.routines.resize(routineCount);
        p.constants.resize(constCount);
        p.types.resize(typeCount);
        p.names.resize(nameCount);
        p.builtins.resize(builtinCount);
        p.hostFuncs.resize(hostCount);
        vm_->link();
        vm_->syncConstants();
    };
    int idx;
    try {
        e = parseExpression(expression);
        idx = compileEvaluator(*e, *this, p);
        vm_->link();
        vm_->syncConstants();
    } catch (const CompileError& err) {
        restore();
        throw RuntimeError(err.message, err.pos, "Exception", "");
    } catch (const ScriptError& err) {
        restore();
        throw RuntimeError(err.what(), {}, "Exception", "");
    }
    std::vector<Value> none;
    Value v;
    try {
        v = call(idx, none);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return v;
}

// ---- registration ---------------------------------------------------------------

void Engine::addEnum(const std::u16string& typeName, const std::u16string& names)
{
    EnumInfo info;
    info.name = typeName;
    std::u16string cur;
    auto flush = [&] {
        size_t a = cur.find_first_not_of(u' '), b = cur.find_last_not_of(u' ');
        if (a != std::u16string::npos)
            info.values.push_back(cur.substr(a, b - a + 1));
        cur.clear();
    };
    for (char16_t c : names) {
        if (c == u',') flush();
        else cur.push_back(c);
    }
    flush();
    for (size_t i = 0; i < info.values.size(); ++i)
        reg_.enumValues[upper(info.values[i])] = {upper(typeName), static_cast<int>(i)};
    reg_.enums[upper(typeName)] = std::move(info);
}

void Engine::addEnumSet(const std::u16string& typeName, const std::u16string& enumName)
{
    EnumInfo info;
    info.name = typeName;
    info.isSet = true;
    if (const EnumInfo* base = findEnum(upper(enumName)))
        info.values = base->values;
    reg_.enums[upper(typeName)] = std::move(info);
}

void Engine::addConst(const std::u16string& name, const std::u16string& typeName, const Value& v)
{
    reg_.constants[upper(name)] = HostConst{typeName, v, name};
}

void Engine::addObject(const std::u16string& name, void* instance, const ClassInfo* cls)
{
    reg_.objects[upper(name)] = handles().add(instance, cls);
    reg_.objectNames[upper(name)] = name;
}

void Engine::addMethod(const std::u16string& decl, CallHandler handler)
{
    Signature s = parseSignature(decl);
    std::u16string k = upper(s.name);
    reg_.functions[k] = HostFunction{std::move(s), std::move(handler)};
}

void Engine::addVariable(const std::u16string& name, const std::u16string& typeName, CallHandler get, CallHandler set)
{
    HostVariable v{name, typeName, {parseSignature(u"function " + name + u": " + typeName), std::move(get)},
                   {parseSignature(u"procedure " + name + u"(const Value: " + typeName + u")"), std::move(set)}};
    reg_.variables[upper(name)] = std::move(v);
}

ClassInfo& Engine::addClass(const std::u16string& name, const std::u16string& ancestor)
{
    auto c = std::make_unique<ClassInfo>();
    c->name = name;
    c->key = upper(name);
    c->ancestor = ancestor.empty() ? nullptr : findClass(upper(ancestor));
    ClassInfo& ref = *c;
    reg_.classes[ref.key] = std::move(c);
    return ref;
}

template <class T, class F>
static const T* chain(const Engine* e, F&& own)
{
    for (const Engine* cur = e; cur; cur = cur->parent())
        if (const T* r = own(cur))
            return r;
    const Engine& std = standardEngine();
    if (e != &std)
        return own(&std);
    return nullptr;
}

const ClassInfo* Engine::findClass(const std::u16string& name) const
{
    std::u16string k = upper(name);
    return chain<ClassInfo>(this, [&](const Engine* e) -> const ClassInfo* {
        auto it = e->reg_.classes.find(k);
        return it == e->reg_.classes.end() ? nullptr : it->second.get();
    });
}

const HostFunction* Engine::findFunction(const std::u16string& key) const
{
    return chain<HostFunction>(this, [&](const Engine* e) -> const HostFunction* {
        auto it = e->reg_.functions.find(key);
        if (it != e->reg_.functions.end())
            return &it->second;
        if (auto v = e->reg_.variables.find(key); v != e->reg_.variables.end())
            return &v->second.get;
        const std::u16string_view setter = u":=";
        if (key.size() > setter.size() && std::u16string_view(key).substr(key.size() - setter.size()) == setter)
            if (auto v = e->reg_.variables.find(key.substr(0, key.size() - setter.size()));
                v != e->reg_.variables.end())
                return &v->second.set;
        return nullptr;
    });
}

int64_t Engine::randSeed() const
{
    return vm_ ? vm_->randSeed : 0;
}

void Engine::setRandSeed(int64_t seed)
{
    if (!vm_)
        return;
    vm_->randSeed = seed;
    vm_->random.seed(static_cast<uint64_t>(seed));
}

const HostVariable* Engine::findVariable(const std::u16string& key) const
{
    return chain<HostVariable>(this, [&](const Engine* e) -> const HostVariable* {
        auto it = e->reg_.variables.find(key);
        return it == e->reg_.variables.end() ? nullptr : &it->second;
    });
}

const HostConst* Engine::findConst(const std::u16string& key) const
{
    return chain<HostConst>(this, [&](const Engine* e) -> const HostConst* {
        auto it = e->reg_.constants.find(key);
        return it == e->reg_.constants.end() ? nullptr : &it->second;
    });
}

const uint32_t* Engine::findObject(const std::u16string& key) const
{
    return chain<uint32_t>(this, [&](const Engine* e) -> const uint32_t* {
        auto it = e->reg_.objects.find(key);
        return it == e->reg_.objects.end() ? nullptr : &it->second;
    });
}

const EnumInfo* Engine::findEnum(const std::u16string& key) const
{
    return chain<EnumInfo>(this, [&](const Engine* e) -> const EnumInfo* {
        auto it = e->reg_.enums.find(key);
        return it == e->reg_.enums.end() ? nullptr : &it->second;
    });
}

const std::pair<std::u16string, int>* Engine::findEnumValue(const std::u16string& key) const
{
    return chain<std::pair<std::u16string, int>>(this, [&](const Engine* e) -> const std::pair<std::u16string, int>* {
        auto it = e->reg_.enumValues.find(key);
        return it == e->reg_.enumValues.end() ? nullptr : &it->second;
    });
}

// ---- program lookups ------------------------------------------------------------

namespace {

// `name` in capitals is `upperName`; no copy made, as hosts look routines up per call.
bool sameUpper(std::u16string_view name, std::u16string_view upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i] >= u'a' && name[i] <= u'z' ? static_cast<char16_t>(name[i] - 32) : name[i];
        if (c != upperName[i])
            return false;
    }
    return true;
}

} // namespace

int32_t Program::findRoutine(const std::u16string& upperName) const
{
    for (size_t i = static_cast<size_t>(mainCount); i < routines.size(); ++i)
        if (routines[i].depth == 1 && sameUpper(routines[i].name, upperName))
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace pascal
