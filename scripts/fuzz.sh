#!/usr/bin/env bash
# Coverage-guided fuzzing with libFuzzer (clang): builds the fuzz targets of
# fuzz/ into build-fuzz/ and runs each for SECONDS (default 20; longer on
# demand, e.g. scripts/fuzz.sh 3600). An input that crashes a target is
# written into fuzz/corpus/<target>/ as crash-<hash>: keep it there, and every
# later run (the plain test run too) replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZENTRA_FUZZ=ON -DZENTRA_FUZZ_SECONDS="$seconds"
targets=$(cd "$root/fuzz" && ls ./*.cmake | sed -e 's|^\./||' -e 's|\.cmake$||')
# shellcheck disable=SC2086
cmake --build "$root/build-fuzz" -j2 --target $targets
cd "$root/build-fuzz"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest -L fuzz --output-on-failure -j1
