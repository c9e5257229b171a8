// zentra-pascal FILE.pas: compiles and runs a program; Write/WriteLn go to
// standard output, errors with their position to standard error.
#include "platform/pascal/Engine.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: zentra-pascal FILE.pas\n";
        return 2;
    }
    std::string path = argv[1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot open file\n";
        return 2;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);

    pascal::Engine engine;
    engine.lines() = pascal::fromUtf8(bytes);
    size_t slash = path.find_last_of('/');
    engine.includePath().push_back(pascal::fromUtf8(slash == std::string::npos ? "." : path.substr(0, slash)));
    std::string out;
    engine.output = [&](const std::u16string& s) {
        out += pascal::toUtf8(s);
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    };
    if (!engine.compile()) {
        std::cerr << path << ":" << engine.errorPos() << ": error: " << engine.errorMsg() << "\n";
        return 1;
    }
    try {
        engine.execute();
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
