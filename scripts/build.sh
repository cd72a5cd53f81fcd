#!/usr/bin/env bash
# Configures (once) and builds Tolbrane in ./build.
#
# With TOLBRANE_CI=1 (.ci/run sets it) the build is CI's: a fresh clone's,
# built once, tested and thrown away. It carries no debug information (no
# test reads it; line tables alone made each optimised compilation a third
# longer), leaves out the benchmarks, which no test runs, and optimises the
# program at -O1 instead of -O2: its libraries compile in a fifth less time,
# and the tests spend their time mostly in Qt and SQLite. It compiles with
# clang where the machine has it: the test programs, unoptimised, compile in
# less than half GCC's time; a developer's build stays GCC's, so both
# compilers keep building the code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOLBRANE_BUILD_DIR:-$root/build}"
if [[ ! -f "$build/build.ninja" ]]; then
  if [[ ${TOLBRANE_CI:-} == 1 ]]; then
    profile=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" -DTOLBRANE_BENCH=OFF)
    if command -v clang++ >/dev/null; then
      profile+=(-DCMAKE_CXX_COMPILER=clang++)
    fi
  else
    # Optimised as a developer's RelWithDebInfo build, with line tables only
    # (-g1): a failure's backtrace still names files and lines, and the clean
    # build on a CI machine spends far less time writing and linking debug
    # information.
    profile=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${profile[@]}" "$@"
fi
cmake --build "$build" -j "$(nproc)"
