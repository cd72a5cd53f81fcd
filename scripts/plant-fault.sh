#!/usr/bin/env bash
# Proves that the sequence explorer finds a fault of a kind: plants it (a
# patch of tests/explorer/plants/) in a scratch copy of the code, builds the
# explorer there and runs ./test.sh's fixed budget of it, which must fail
# naming the plant's rule (the patch's first line, "Rule: ..."). Not part of
# ./test.sh: a scratch build takes minutes.
#
#   scripts/plant-fault.sh tests/explorer/plants/substitute-keeps-the-price.patch
#
# The same budget is run on the code as it is first: where it already finds
# a fault of that rule (a known fault not mended yet, ExpectedFinds.h),
# planting one proves nothing, and the script says so (exit 2). Exit 0: the
# planted fault was found; 1: it was not, or the patch no longer applies.
# TOLBRANE_JOBS caps the build's parallel jobs (all cores otherwise).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
patch=$(realpath "${1:?the plant: a patch of tests/explorer/plants/}")
rule=$(sed -n '1s/^Rule: //p' "$patch")
[[ -n "$rule" ]] || { echo "$patch does not name its rule on its first line (Rule: ...)" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen TOLBRANE_EXPLORE_KNOWN="$rule"

# The fixed budget of the explorer in a build folder: both parts side by
# side; prints their failures, succeeds when one names the rule.
finds_rule() {
  local build=$1 log=$2 pids=() part
  for part in ExploreFirstPart ExploreSecondPart; do
    "$build/tests/tests_explorer" --gtest_filter="$part.*" >"$log.$part" 2>&1 &
    pids+=($!)
  done
  wait "${pids[@]}" || true
  grep -h -A3 "the explorer found a fault" "$log".* || true
  grep -q "^$rule: " "$log".*
}

build="${TOLBRANE_BUILD_DIR:-$root/build}"
cmake --build "$build" --target tests_explorer -j "${TOLBRANE_JOBS:-$(nproc)}"
scratch=$(mktemp -d)
trap 'git -C "$root" worktree remove --force "$scratch/code" >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
if finds_rule "$build" "$scratch/unplanted"; then
  echo "Found without the plant: a fault of the rule \"$rule\" is there already (ExpectedFinds.h). Nothing to prove."
  exit 2
fi

git -C "$root" worktree add --detach "$scratch/code" HEAD >/dev/null
if ! git -C "$scratch/code" apply "$patch"; then
  echo "$patch no longer applies to this code: plant the fault again where its rule now lives." >&2
  exit 1
fi
cmake -S "$scratch/code" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DTOLBRANE_BENCH=OFF >/dev/null
cmake --build "$scratch/build" --target tests_explorer -j "${TOLBRANE_JOBS:-$(nproc)}"
if finds_rule "$scratch/build" "$scratch/planted"; then
  echo "The planted fault ($(basename "$patch")) was found: \"$rule\"."
  exit 0
fi
echo "The planted fault ($(basename "$patch")) was NOT found within the fixed budget." >&2
exit 1
