#!/usr/bin/env bash
# The run's check (scripts/check-what-ran.sh) names each way a test stops
# testing, by what ran. ./test.sh is run from a scratch folder, its packages
# and build taken as they are (those steps do nothing there), on a ctest
# folder of its own that holds the suites of the planted files
# (history/plants.txt), asked for those suites alone:
#
#  - on the test programs as built, the check passes;
#  - on the planted programs (built beside them, each way planted in a copy of
#    its file), with CI set, it fails naming exactly the planted tests, each
#    as the table says: did not run, was skipped, evaluated no assertion;
#  - with "-E Upgrade" planted in ./test.sh's ctest line and the Upgrade suite
#    asked for, it fails naming each case of that suite the list names.
#
# No program is built here: the planted programs are the build's.
#
#   tests/history/check-finds-what-did-not-run.sh BUILD
set -euo pipefail
export LC_ALL=C
build=$(cd "${1:?usage: $0 BUILD}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/history/plants.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
list=$root/tests/what-runs.txt

# A folder to run ./test.sh from: the script and the check as they are here,
# the packages' and the build's steps doing nothing.
runner() {
  local dir=$1
  mkdir -p "$dir/scripts" "$dir/tests"
  cp "$root/test.sh" "$dir/"
  cp "$root/scripts/check-what-ran.sh" "$dir/scripts/"
  cp "$list" "$dir/tests/"
  printf '#!/bin/sh\nexit 0\n' >"$dir/scripts/ensure-deps.sh"
  cp "$dir/scripts/ensure-deps.sh" "$dir/scripts/build.sh"
  chmod +x "$dir/scripts/"*.sh
}

# A ctest folder of the suites of some areas' programs, each program taken
# from PROGRAMS (the build's, or the planted ones).
suites() {
  local dir=$1 programs=$2 area
  shift 2
  mkdir -p "$dir"
  for area in "$@"; do
    sed "s|\\[==\\[$build/tests/tests_$area\\]==\\]|[==[$programs/tests_$area]==]|" \
      "$build/tests/tests_${area}_suites.cmake"
  done >"$dir/CTestTestfile.cmake"
}

# ./test.sh of RUNNER on ctest folder FOLDER with ctest's ARGUMENTS: its
# ending in ended, and what its check named ("<what it says> <test>",
# sorted) in REPLY.
run() {
  local runner=$1 folder=$2 out
  shift 2
  ended=0
  out=$(TOLBRANE_BUILD_DIR=$folder "$runner/test.sh" "$@" 2>&1) || ended=$?
  REPLY=$(awk '
    /^FAILED: [0-9]+ tests? / { kind = $0; sub(/^FAILED: [0-9]+ tests? /, "", kind); sub(/:$/, "", kind); next }
    /^FAILED/ { kind = "" }
    kind != "" && /^  [^ ]/ { print kind "\t" substr($0, 3) }
  ' <<<"$out" | sort)
  last_output=$out
}

# What the check must say of each planted test: "<what it says>\t<listed test>".
says() {
  case $1 in
    absent) echo "did not run" ;;
    skipped) echo "was skipped" ;;
    unchecked) echo "evaluated no assertion" ;;
  esac
}
expected=$scratch/expected
asked=()
areas=()
while read -r way file test outcome; do
  [[ $way == helper || $way == folder-deleted || $way == ctest-excludes ]] && continue
  area=${file#tests/}
  area=${area%/*}
  area=${area//\//_}
  areas+=("$area")
  asked+=("$area/${test%%.*}")
  case $way in
    define-test | not-built) grep -F "$area/$test." "$list" ;;
    value-cut) grep -E "^$area/$test\\..*/TROQ\$" "$list" ;;
    *) grep -x -F "$area/$test" "$list" ;;
  esac | sed "s|^|$(says "$outcome")\t|" >>"$expected" || fail "the list names no test of $way ($area/$test)"
done < <(plants)
sort -u -o "$expected" "$expected"
readarray -t areas < <(printf '%s\n' "${areas[@]}" | sort -u)
selected="^($(printf '%s\n' "${asked[@]}" | sort -u | paste -s -d '|'))\$"
for area in "${areas[@]}"; do
  [[ -x $build/tests/planted/tests_$area ]] || fail "no planted program of $area in $build/tests/planted"
done
[[ $failed -eq 0 ]] || exit 1

runner "$scratch/as-is"

# The suites as built: the check passes.
suites "$scratch/built" "$build/tests" "${areas[@]}"
run "$scratch/as-is" "$scratch/built" -R "$selected"
if [[ $ended -ne 0 ]]; then
  echo "$last_output"
  fail "the suites as built ended with $ended, not 0"
fi

# The same suites planted: each way is named as the table says, and nothing else.
suites "$scratch/planted" "$build/tests/planted" "${areas[@]}"
CI=true run "$scratch/as-is" "$scratch/planted" -R "$selected"
[[ $ended -eq 1 ]] || { echo "$last_output"; fail "the planted suites ended with $ended, not 1"; }
if [[ $REPLY != "$(cat "$expected")" ]]; then
  fail "the check of the planted suites named another set than the planted tests"
  diff <(cat "$expected") <(echo "$REPLY") || true
fi

# "-E Upgrade" in ./test.sh's ctest line, the Upgrade suite asked for.
runner "$scratch/excluding"
(cd "$scratch/excluding" && while read -r way file test outcome; do
  [[ $way == ctest-excludes ]] && plant "$way" "$file" "$test"
done < <(plants))
read -r _ _ excluded outcome < <(plants | awk '$1 == "ctest-excludes"')
suites "$scratch/upgrade" "$build/tests" "${excluded%%/*}"
run "$scratch/excluding" "$scratch/upgrade" -R "^$excluded\$"
[[ $ended -eq 1 ]] || { echo "$last_output"; fail "the run without $excluded ended with $ended, not 1"; }
expected_excluded=$(grep -F "$excluded." "$list" | sed "s|^|$(says "$outcome")\t|" | sort)
[[ -n $expected_excluded ]] || fail "the list names no case of $excluded"
if [[ $REPLY != "$expected_excluded" ]]; then
  fail "the check of the run without $excluded named another set than its cases"
  diff <(echo "$expected_excluded") <(echo "$REPLY") || true
fi

if [[ $failed -eq 0 ]]; then
  echo "the run's check names the $(wc -l <"$expected") planted tests and the $(wc -l <<<"$expected_excluded")" \
    "cases of $excluded that ctest was told to leave out"
fi
exit $failed
