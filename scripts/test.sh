#!/usr/bin/env bash
# Sets the project up (packages, build) and runs the whole test suite.
# The MySQL tests start a private MariaDB server on loopback themselves.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root/build"
ctest --output-on-failure -j2 --timeout 600
