// Runs each algorithm of cases/ with this interpreter (in process) and with
// lua5.4 (as a child process, its start-up subtracted), prints the ratios of
// their CPU times and the geometric mean, then the time to compile a
// 20,000-line script. CPU time, best of several runs, keeps the figures steady
// on a machine shared with other work.
#include "platform/pascal/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <time.h>

namespace {

// The number of runs each measurement takes its best from.
constexpr int kRepeats = 5;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// CPU time of this process, including all of its threads, in milliseconds.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// User plus system CPU time of children that have finished and been waited for. The difference
// across one `std::system` call is that child's time, including the shell it goes through.
double childrenCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto ms = [](const timeval& v) { return static_cast<double>(v.tv_sec) * 1e3 + static_cast<double>(v.tv_usec) / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

void registerHost(pascal::Engine& e)
{
    // A host function the "hostcalls" case can call from the script.
    e.addMethod(u"function HostAbs(X: Integer): Integer", [](pascal::CallContext& c) {
        int64_t x = pascal::toInt(c.args[0]);
        return pascal::Value::integer(x < 0 ? -x : x);
    });
}

// Best run time of the script in milliseconds, and its output.
double runOurs(const std::string& source, std::string& output)
{
    double best = 1e300;
    for (int r = 0; r < kRepeats; ++r) {
        // A fresh engine is built and compiled on each repeat. Only `execute` falls inside the CPU
        // timing.
        pascal::Engine e;
        registerHost(e);
        e.lines() = pascal::fromUtf8(source);
        std::string out;
        e.output = [&](const std::u16string& s) { out += pascal::toUtf8(s); };
        if (!e.compile()) {
            std::cerr << "compile error " << e.errorPos() << ": " << e.errorMsg() << "\n";
            std::exit(1);
        }
        double t0 = processCpuMs();
        e.execute();
        best = std::min(best, processCpuMs() - t0);
        // The output of the last repeat is returned for comparison with Lua's output.
        output = out;
    }
    return best;
}

double runLua(const std::string& args, std::string& output)
{
    double best = 1e300;
    std::string tmp = "/tmp/pascal_bench_lua.out";
    for (int r = 0; r < kRepeats; ++r) {
        double t0 = childrenCpuMs();
        // Lua's output is redirected to a fixed file in /tmp. The file is read once, after the
        // last repeat.
        int rc = std::system(("lua5.4 " + args + " > " + tmp).c_str());
        best = std::min(best, childrenCpuMs() - t0);
        // Any non-zero exit ends the benchmark, because a failed run's time would mean nothing.
        if (rc != 0) {
            std::cerr << "lua5.4 failed on " << args << "\n";
            std::exit(1);
        }
    }
    output = readFile(tmp);
    return best;
}

// A script of the size and kind project scripts reach: many routines with
// the usual statements.
std::string bigScript(int lines)
{
    std::string s = "var Total: Integer; Names: TStringList;\n";
    int n = 0;
    int count = 0;
    // Each routine adds 19 lines, and the closing block adds 3. For 20000 lines this gives 1053
    // routines: 1 + 1053 × 19 + 3 = 20011 lines, the count `main` prints.
    while (count < lines - 3) {
        s += "function Calc" + std::to_string(n) + "(a, b: Integer; const Title: String): String;\n"
             "var i, k: Integer; t: String;\n"
             "begin\n"
             "  k := 0;\n"
             "  for i := a to b do\n"
             "    if (i mod 3 = 0) or (i > 10) then k := k + i * 2 else k := k - 1;\n"
             "  case k of\n"
             "    0: t := 'zero';\n"
             "    1..9: t := 'small';\n"
             "  else t := IntToStr(k);\n"
             "  end;\n"
             "  try\n"
             "    Result := Title + ': ' + t + ' ' + FormatFloat('0.00', k / 3);\n"
             "  except\n"
             "    Result := ExceptionMessage;\n"
             "  end;\n"
             "  Total := Total + Length(Result);\n"
             "end;\n\n";
        count += 19;
        ++n;
    }
    s += "begin\n  Total := 0;\nend.\n";
    return s;
}

} // namespace

int main()
{
    const std::string dir = PASCAL_BENCH_CASES;
    const char* cases[] = {"fib", "loops", "sieve", "strings", "mandelbrot", "sort", "hostcalls"};
    std::string dummy;
    // CPU time of an empty Lua run. It is subtracted from every case so that Lua's start-up is not
    // counted.
    double luaStart = runLua("-e ''", dummy);
    std::printf("%-12s %10s %10s %8s\n", "benchmark", "ours ms", "lua ms", "ratio");
    double logSum = 0;
    double worst = 0;
    int n = 0;
    for (const char* c : cases) {
        std::string ourOut, luaOut;
        double ours = runOurs(readFile(dir + "/" + c + ".pas"), ourOut);
        // The floor of 0.1 ms keeps the ratio finite and positive when a case is no slower than
        // start-up.
        double lua = std::max(0.1, runLua(dir + "/" + c + ".lua", luaOut) - luaStart);
        // Differing outputs are reported, but the case is still counted.
        if (ourOut != luaOut)
            std::printf("  (outputs differ: ours '%s', lua '%s')\n", ourOut.c_str(), luaOut.c_str());
        double ratio = ours / lua;
        // The sum of logs turns into the geometric mean below, as `exp(logSum / n)`.
        logSum += std::log(ratio);
        worst = std::max(worst, ratio);
        ++n;
        std::printf("%-12s %10.1f %10.1f %8.2f\n", c, ours, lua, ratio);
    }
    std::printf("geometric mean of ratios: %.2f (goal <= 1.0), worst: %.2f (goal <= 2.0)\n", std::exp(logSum / n), worst);

    std::string big = bigScript(20000);
    // Counts the lines actually produced, not the requested 20000.
    int lines = static_cast<int>(std::count(big.begin(), big.end(), '\n'));
    double best = 1e300;
    for (int r = 0; r < kRepeats; ++r) {
        pascal::Engine e;
        e.lines() = pascal::fromUtf8(big);
        double t0 = processCpuMs();
        // Only compiling is timed. Each repeat uses a new engine, so nothing from an earlier
        // compile carries over.
        bool ok = e.compile();
        best = std::min(best, processCpuMs() - t0);
        if (!ok) {
            std::cerr << "compile error " << e.errorPos() << ": " << e.errorMsg() << "\n";
            return 1;
        }
    }
    std::printf("compile %d lines: %.1f ms (goal < 100 ms)\n", lines, best);
    return 0;
}
