#!/usr/bin/env bash
# Installs every Debian package the project needs and builds it into build/.
# Usage: scripts/setup.sh [extra cmake options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packages=$(grep -v '^#' "$root/scripts/packages.txt" | xargs)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=$(dpkg-query -W -f='${Package} ${Status}\n' $packages 2>/dev/null | grep -vc 'install ok installed$' || true)
if [ "$missing" != "0" ] || ! dpkg-query -W $packages >/dev/null 2>&1; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $packages
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$root/build" -j2
