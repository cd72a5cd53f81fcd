#!/usr/bin/env bash
# The history check reads what runs at a commit from its sources alone; this
# holds that reading to what the build made of this commit's sources: every
# case the test programs list (gtest_list_tests, less DISABLED_ ones) and
# every test ctest lists that is not one program's suite, by name, as many
# as there are. A way to build or register tests that the check cannot read
# fails here first, before the check misses a loss through it.
#
#   tests/history/reads-what-runs.sh BUILD-DIR
#
# Ends with 77 where the sources differ from the commit (a work tree with
# changes to its tests or CMake files) or no history is here.
set -euo pipefail
export LC_ALL=C
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "not a git clone: no commit to read"
  exit 77
fi
if [[ -n $(git status --porcelain --untracked-files=no -- tests bench fuzz '*CMakeLists.txt' '*.cmake') ]]; then
  echo "the tests differ from the commit: the build is not the commit's"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

read_by_check=$scratch/read
scripts/check-history.sh --runs HEAD >"$read_by_check"

# What ctest lists: the programs' suites ("<area>/<Suite>", each program
# listed once by its suites' file) and every other test by its name.
listed=$scratch/listed
(cd "$build" && ctest -N) | sed -n -E 's/^ *Test +#[0-9]+: (.*)$/\1/p' >"$scratch/ctest"
grep -v -E '^[A-Za-z0-9_]+(/[A-Za-z0-9_]+)+$' "$scratch/ctest" | sed 's/^/ctest /' >"$listed" || true
programs=$(sed -n -E 's/^add_test\(\[==\[[^]]*\]==\] \[==\[([^]]*)\]==\].*/\1/p' "$build"/tests/*_suites.cmake | sort -u)
[[ -n $programs ]] || { echo "FAILED: ctest lists no test program in $build"; exit 1; }
# Each program lists its cases, all at once: each spends its time loading.
pids=()
for program in $programs; do
  QT_QPA_PLATFORM=offscreen "$program" --gtest_list_tests >"$scratch/cases.${program##*/}" 2>"$scratch/errors.${program##*/}" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || { cat "$scratch"/errors.*; echo "FAILED: a test program could not list its cases"; exit 1; }
done
# A parameterised case ("Sites/TakeHomeTarget." "  Only/KVT  # GetParam() = ...")
# is read as its TEST_P, "TakeHomeTarget.Only", and its suite's instantiation
# as "Sites/TakeHomeTarget".
awk '
  /^[^ ]/ { suite = $1; sub(/\.$/, "", suite); if (suite ~ /\//) print suite; each = sub(/^.*\//, "", suite); next }
  /^  / { name = $1; if (each) sub(/\/[^\/]*$/, "", name); print suite "." name }
' "$scratch"/cases.* | grep -v -E '(^|\.)DISABLED_' | sort -u >>"$listed"
sort -u -o "$listed" "$listed"

cases=$(grep -c -E '^[^ ]+\.' "$listed" || true)
instances=$(grep -c -E '^[^ .]+/[^ .]+$' "$listed" || true)
others=$(grep -c '^ctest ' "$listed" || true)
if ! diff -u --label "read by the history check" --label "listed by the build" "$read_by_check" "$listed"; then
  echo "FAILED: the history check reads another set of tests than the build lists"
  echo "(a case only the build lists either ends before it asserts, and runs nothing, or is added in a way"
  echo "scripts/check-history.sh does not read; a case only the check reads is built by nothing)"
  exit 1
fi
echo "the history check reads the $cases cases and $instances instantiations the $(wc -w <<<"$programs") test programs" \
  "list and the $others other ctest tests"
