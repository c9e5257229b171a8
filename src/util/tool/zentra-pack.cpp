// zentra-pack PACK ENTRY=FILE [ENTRY=FILE ...]: writes a file pack holding
// each FILE under its ENTRY name, in the order given. The pack is written
// beside its final name and put in place once complete, so a failure leaves
// an existing pack as it was; the failure goes to standard error.
#include "platform/rtl/Utf.h"
#include "util/FilePackFiles.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::u16string> files, entries;
    for (int i = 2; i < argc; ++i) {
        const std::string pair = argv[i];
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            break;
        entries.push_back(rtl::toUtf16(pair.substr(0, equals)));
        files.push_back(rtl::toUtf16(pair.substr(equals + 1)));
    }
    if (argc < 3 || files.size() != size_t(argc - 2)) {
        std::cerr << "usage: zentra-pack PACK ENTRY=FILE [ENTRY=FILE ...]\n";
        return 2;
    }
    try {
        util::PackFiles(files, entries, rtl::toUtf16(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
