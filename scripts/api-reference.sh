#!/usr/bin/env bash
# Regenerates docs/script-api.md from the program itself (zentra --api), so the
# script reference always matches the registrations in the code. Builds the
# program first when build/ exists; run scripts/setup.sh once before.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$root/build" -j2 --target zentra >/dev/null
QT_QPA_PLATFORM=offscreen "$root/build/src/app/zentra" --api > "$root/docs/script-api.md.new"
mv "$root/docs/script-api.md.new" "$root/docs/script-api.md"
echo "docs/script-api.md regenerated"
