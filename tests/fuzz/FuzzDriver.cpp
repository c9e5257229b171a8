// Drives a fuzz target (LLVMFuzzerTestOneInput) without libFuzzer: every seed
// of the corpus folders, then a fixed number of inputs mutated from them with a
// fixed random seed, so a run is repeatable and short enough for every test run.
// Built with clang and -DZENTRA_FUZZ=ON, the same targets link libFuzzer instead.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void readCorpus(const std::filesystem::path& dir, std::vector<std::string>& seeds)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
}

std::string mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937& rng)
{
    const char interesting[] = "\0\n\r[]=;\"'\\%_-+>^~*@<>/&#{}():,. \xff\xef\xbb\xbf";
    int rounds = 1 + rng() % 8;
    for (int r = 0; r < rounds; ++r) {
        size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 6) {
        case 0: if (!s.empty() && pos < s.size()) s[pos] = static_cast<char>(rng()); break;
        case 1: s.insert(pos, 1, interesting[rng() % (sizeof interesting - 1)]); break;
        case 2: if (pos < s.size()) s.erase(pos, 1 + rng() % std::min<size_t>(16, s.size() - pos)); break;
        case 3: { const std::string& other = seeds[rng() % seeds.size()];
                  if (!other.empty()) { size_t from = rng() % other.size();
                  s.insert(pos, other.substr(from, 1 + rng() % 64)); } break; }
        case 4: if (pos < s.size()) s.insert(pos, s.substr(pos, 1 + rng() % 32)); break;
        case 5: s.insert(pos, std::string(1 + rng() % 4, static_cast<char>(rng()))); break;
        }
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    // Every folder argument is a corpus; a number is the count of mutated inputs.
    std::vector<std::string> seeds;
    long iterations = 20000;
    for (int i = 1; i < argc; ++i) {
        if (std::filesystem::is_directory(argv[i]))
            readCorpus(argv[i], seeds);
        else
            iterations = std::atol(argv[i]);
    }
    std::sort(seeds.begin(), seeds.end());
    if (seeds.empty())
        seeds.emplace_back();
    for (const std::string& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    std::mt19937 rng(20261213);
    for (long i = 0; i < iterations; ++i) {
        std::string input = mutate(seeds[rng() % seeds.size()], seeds, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::printf("%zu seeds, %ld mutated inputs: no crash\n", seeds.size(), iterations);
    return 0;
}
