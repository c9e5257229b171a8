// zentra-pascal [-c OUT.dcu | -l] FILE: compiles and runs a program;
// Write/WriteLn go to standard output; every compile error and ignored
// directive, and a run-time error, go with their position to standard error. With -c the compiled form is written to OUT.dcu instead of running,
// with -l its instructions are listed; a FILE that is a compiled form runs
// without compiling.
#include "platform/pascal/Engine.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string readFile(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void listProgram(const pascal::Program& p)
{
    for (size_t r = 0; r < p.routines.size(); ++r) {
        const pascal::RoutineInfo& ri = p.routines[r];
        std::cout << pascal::toUtf8(ri.name) << " (frame " << ri.frameSize << ")\n";
        for (int32_t pc = ri.entry; pc < ri.end; ++pc) {
            const pascal::Instr& in = p.code[static_cast<size_t>(pc)];
            const pascal::OpInfo& info = pascal::opInfo(in.op);
            std::cout << "  " << pc << "\t" << info.name;
            const int32_t ops[] = {in.a, in.b, in.c};
            const pascal::OK kinds[] = {info.a, info.b, info.c};
            for (int i = 0; i < 3; ++i) {
                if (kinds[i] == pascal::OK::None) continue;
                if (kinds[i] == pascal::OK::Reg && ops[i] < 0) std::cout << " g" << ~ops[i];
                else std::cout << " " << ops[i];
            }
            std::cout << "\t; " << p.positions[static_cast<size_t>(pc)].line << "\n";
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string compiledOut;
    bool list = false;
    int arg = 1;
    if (argc > 3 && std::string(argv[1]) == "-c") {
        compiledOut = argv[2];
        arg = 3;
    } else if (argc > 2 && std::string(argv[1]) == "-l") {
        list = true;
        arg = 2;
    }
    if (arg >= argc) {
        std::cerr << "usage: zentra-pascal [-c OUT.dcu] FILE\n";
        return 2;
    }
    std::string path = argv[arg];
    bool ok = false;
    std::string bytes = readFile(path, ok);
    if (!ok) {
        std::cerr << path << ": cannot open file\n";
        return 2;
    }

    pascal::Engine engine;
    engine.exponentRealWrite = true;
    std::string out;
    engine.output = [&](const std::u16string& s) {
        out += pascal::toUtf8(s);
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    };
    if (bytes.compare(0, 4, "ZPSC") == 0) {
        std::istringstream in(bytes);
        if (!engine.loadCompiled(in)) {
            std::cerr << path << ": error: " << engine.errorMsg() << "\n";
            return 1;
        }
    } else {
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        engine.lines() = pascal::fromUtf8(bytes);
        size_t slash = path.find_last_of('/');
        engine.includePath().push_back(pascal::fromUtf8(slash == std::string::npos ? "." : path.substr(0, slash)));
        bool ok = engine.compile();
        auto report = [&](const pascal::Engine::CompileMessage& m, const char* kind) {
            std::cerr << (m.file.empty() ? path : m.file) << ":" << m.line << ":" << m.col << ": " << kind << ": "
                      << m.message << "\n";
        };
        for (auto& w : engine.warnings())
            report(w, "warning");
        for (auto& e : engine.errors())
            report(e, "error");
        if (!ok)
            return 1;
    }
    if (list) {
        listProgram(*engine.program());
        return 0;
    }
    if (!compiledOut.empty()) {
        std::ofstream file(compiledOut, std::ios::binary);
        engine.saveCompiled(file);
        return file ? 0 : 1;
    }
    try {
        engine.execute();
        engine.finalize();
    } catch (const pascal::RuntimeError& e) {
        std::cout << out << std::flush;
        std::string file = e.file.empty() ? path : e.file;
        std::cerr << file << ":" << e.pos.line << ":" << e.pos.col << ": runtime error: " << e.className << ": "
                  << e.what() << "\n";
        return 1;
    }
    std::cout << out << std::flush;
    return 0;
}
