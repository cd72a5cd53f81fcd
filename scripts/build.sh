#!/usr/bin/env bash
# Configures (once) and builds Tolbrane in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOLBRANE_BUILD_DIR:-$root/build}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" -j "$(nproc)"
