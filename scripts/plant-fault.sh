#!/usr/bin/env bash
# Proves that the sequence explorer finds a fault of a kind: plants it (a
# patch of tests/explorer/plants/) in the code, builds the explorer and runs
# ./test.sh's fixed budget of it, which must fail naming the plant's rule (the
# patch's first line, "Rule: ..."); then takes the plant out and builds the
# explorer again. Not part of ./test.sh: each plant costs a build and a run.
#
#   scripts/plant-fault.sh tests/explorer/plants/substitute-keeps-the-price.patch
#
# The files the patch touches must have no changes of their own (the plant is
# taken out with the patch reversed). The same budget is run on the code as
# it is first: where it already finds a fault of that rule (a known fault not
# mended yet, ExpectedFinds.h), planting one proves nothing, and the script
# says so (exit 2). Exit 0: the planted fault was found; 1: it was not, or the
# patch no longer applies.
# TOLBRANE_JOBS caps the build's parallel jobs (all cores otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
patch=$(realpath "${1:?the plant: a patch of tests/explorer/plants/}")
rule=$(sed -n '1s/^Rule: //p' "$patch")
[[ -n "$rule" ]] || { echo "$patch does not name its rule on its first line (Rule: ...)" >&2; exit 1; }
build="${TOLBRANE_BUILD_DIR:-$root/build}"
jobs="${TOLBRANE_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen TOLBRANE_EXPLORE_KNOWN="$rule"
logs="$build/explore"
mkdir -p "$logs"
log="$logs/plant-$(basename "$patch" .patch)"

# The fixed budget of the explorer: both parts side by side; prints their
# failures, succeeds when one names the rule.
finds_rule() {
  local stage=$1 pids=() part
  for part in ExploreFirstPart ExploreSecondPart; do
    "$build/tests/tests_explorer" --gtest_filter="$part.*" >"$log.$stage.$part" 2>&1 &
    pids+=($!)
  done
  wait "${pids[@]}" || true
  grep -h -A12 "the explorer found a fault" "$log.$stage".* || true
  grep -q "^$rule: " "$log.$stage".*
}

mapfile -t touched < <(git -C "$root" apply --numstat "$patch" | cut -f3)
if ! git -C "$root" diff --quiet HEAD -- "${touched[@]}"; then
  echo "The plant touches files with changes of their own (${touched[*]}): commit or set them aside first." >&2
  exit 1
fi
if ! git -C "$root" apply --check "$patch"; then
  echo "$patch no longer applies to this code: plant the fault again where its rule now lives." >&2
  exit 1
fi

cmake --build "$build" --target tests_explorer -j "$jobs"
if finds_rule unplanted; then
  echo "Found without the plant: a fault of the rule \"$rule\" is there already (ExpectedFinds.h). Nothing to prove."
  exit 2
fi

git -C "$root" apply "$patch"
trap 'git -C "$root" apply -R "$patch"; cmake --build "$build" --target tests_explorer -j "$jobs" >/dev/null' EXIT
cmake --build "$build" --target tests_explorer -j "$jobs"
if finds_rule planted; then
  echo "The planted fault ($(basename "$patch")) was found: \"$rule\"."
  exit 0
fi
echo "The planted fault ($(basename "$patch")) was NOT found within the fixed budget." >&2
exit 1
