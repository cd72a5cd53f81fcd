#!/usr/bin/env bash
# Configures (once) and builds Tolbrane in ./build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOLBRANE_BUILD_DIR:-$root/build}"
if [[ ! -f "$build/build.ninja" ]]; then
  # Optimised as a developer's RelWithDebInfo build, with line tables only
  # (-g1): a failure's backtrace still names files and lines, and the clean
  # build on a CI machine spends far less time writing and linking debug
  # information.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "$@"
fi
cmake --build "$build" -j "$(nproc)"
