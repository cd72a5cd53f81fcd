#!/usr/bin/env bash
# Builds Tolbrane and runs every test (Qt's offscreen platform, no display needed).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/ensure-deps.sh"
"$root/scripts/build.sh"
build="${TOLBRANE_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# The tests' own print service was installed above: it must start.
export TOLBRANE_PRINT_QUEUE_REQUIRED=1
cd "$build"
# Two tests a core: some of each test's time is spent waiting (the print
# service, a second workstation, a package being built), which the others
# take up.
ctest --output-on-failure -j "$((2 * $(nproc)))" "$@"
