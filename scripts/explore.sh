#!/usr/bin/env bash
# Walks the work forms with the sequence explorer (tests/explorer) for longer
# than ./test.sh does: a new seed each round until the minutes are up, the
# demo's sites in two halves side by side, a failing walk shrunk to its
# shortest sequence and printed as a regression test.
#
#   scripts/explore.sh [--minutes N] [--seed S] [--site X|default] [--form F]
#                      [--walks W] [--steps N] [--known fail|RULE] [--no-shrink]
#                      [--shrink-minutes M] [--round-trip MS]
#
#   --minutes N   go on for N minutes (default: one round)
#   --seed S      the first round's seed (default: ./test.sh's); a failure
#                 names the round that found it: --seed that round, with its
#                 --site and --form, walks it again
#   --site X      only this site ("default" for the demo's default site)
#   --form F      only this work form (frmEntry, ...)
#   --walks W     walks of each form a round (default: ./test.sh's)
#   --steps N     steps of a walk on average (default: ./test.sh's)
#   --known fail  count the known faults (tests/explorer/ExpectedFinds.h) as
#                 faults too: to shrink one, or to see a planted fault found;
#                 --known "<rule>" only those of that rule ("price not its item's own")
#   --no-shrink   report a failing walk as it was
#   --shrink-minutes M  shrink a failing walk for at most M minutes (3): each
#                 candidate walk opens the site again
#   --round-trip MS  walk as over a distant server's link: each statement a
#                 round trip of MS milliseconds on the program's clock, so
#                 that the commands' waits show as they do on the server
# The logs are in build/explore/; the exit status is 1 when a fault was found.
# TOLBRANE_JOBS caps the build's parallel jobs (all cores otherwise).
set -euo pipefail
export TOLBRANE_EXPLORE_SHRINK=1
root=$(cd "$(dirname "$0")/.." && pwd)
build="${TOLBRANE_BUILD_DIR:-$root/build}"

while (($#)); do
  case "$1" in
    --minutes) export TOLBRANE_EXPLORE_MINUTES="$2"; shift 2 ;;
    --seed) export TOLBRANE_EXPLORE_SEED="$2"; shift 2 ;;
    --site) export TOLBRANE_EXPLORE_SITE="$2"; shift 2 ;;
    --form) export TOLBRANE_EXPLORE_FORM="$2"; shift 2 ;;
    --walks) export TOLBRANE_EXPLORE_WALKS="$2"; shift 2 ;;
    --steps) export TOLBRANE_EXPLORE_STEPS="$2"; shift 2 ;;
    --known) export TOLBRANE_EXPLORE_KNOWN="$2"; shift 2 ;;
    --no-shrink) export TOLBRANE_EXPLORE_SHRINK=0; shift ;;
    --shrink-minutes) export TOLBRANE_EXPLORE_SHRINK_MINUTES="$2"; shift 2 ;;
    --round-trip) export TOLBRANE_EXPLORE_ROUND_TRIP_MS="$2"; shift 2 ;;
    *) echo "unknown option: $1 (see the head of $0)" >&2; exit 2 ;;
  esac
done

"$root/scripts/ensure-deps.sh"
if [[ ! -f "$build/build.ninja" ]]; then
  "$root/scripts/build.sh"
else
  cmake --build "$build" --target tests_explorer -j "${TOLBRANE_JOBS:-$(nproc)}"
fi

export QT_QPA_PLATFORM=offscreen
logs="$build/explore"
mkdir -p "$logs"
# One site: one walker. Every site: the two halves side by side.
parts=(ExploreFirstPart ExploreSecondPart)
[[ -n "${TOLBRANE_EXPLORE_SITE:-}" ]] && parts=(ExploreFirstPart)
pids=()
for part in "${parts[@]}"; do
  "$build/tests/tests_explorer" --gtest_filter="$part.*" >"$logs/$part.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
for part in "${parts[@]}"; do
  grep -v "This plugin does not support\|^Using configuration\|XDG_RUNTIME_DIR" "$logs/$part.log" || true
done
if ((status)); then
  echo "The explorer found a fault: see above, and $logs/ for the whole run." >&2
fi
exit "$status"
