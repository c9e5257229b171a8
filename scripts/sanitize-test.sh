#!/usr/bin/env bash
# Builds the project with the address and undefined-behaviour sanitizers into
# build-sanitize/ and runs the whole test suite there; a sanitizer report
# fails the test it happens in. Run scripts/setup.sh (or scripts/test.sh)
# first: it installs the packages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTRA_SANITIZE=ON
cmake --build "$root/build-sanitize" -j2
cd "$root/build-sanitize"
# Leak checking stays off: the toolkit and font libraries keep memory until exit.
# The size check of delete stays off too: Qt WebEngine's own library frees some
# of its objects with another size than it allocated them with.
ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j2 --timeout 900
