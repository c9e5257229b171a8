#!/usr/bin/env bash
# Sets the project up and starts the sample application. Without a screen
# (no DISPLAY) it runs headless: message boxes go to standard error.
# Extra arguments are passed to zentra (for example --headless or --check).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" >/dev/null
args=("$@")
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ ! " ${args[*]} " =~ " --headless " ]]; then
  args+=(--headless)
fi
exec "$root/build/src/app/zentra" --project "$root/examples/sample" "${args[@]}"
