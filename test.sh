#!/usr/bin/env bash
# Builds Tolbrane and runs every test (Qt's offscreen platform, no display
# needed), then holds what ran to the tests' list (scripts/check-what-ran.sh).
# Arguments go to ctest: ./test.sh -R cashsales runs those tests alone.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/ensure-deps.sh"
"$root/scripts/build.sh"
build="${TOLBRANE_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# The tests' own print service was installed above: it must start.
export TOLBRANE_PRINT_QUEUE_REQUIRED=1
cd "$build"
# Each test program writes what each of its tests did here.
export TOLBRANE_TEST_RECORDS=$build/test-records
rm -rf "$TOLBRANE_TEST_RECORDS"
mkdir -p "$TOLBRANE_TEST_RECORDS"
# Two tests a core: some of each test's time is spent waiting (the print
# service, a second workstation, a package being built), which the others
# take up.
status=0
ctest --output-on-failure -j "$((2 * $(nproc)))" --output-junit "$TOLBRANE_TEST_RECORDS/ctest.xml" "$@" || status=$?
"$root/scripts/check-what-ran.sh" "$build" "$@" || status=1
exit $status
