#!/usr/bin/env bash
# Holds a run of the tests to their list, tests/what-runs.txt: each listed
# test that ctest was asked to run ran to its end, was not skipped and
# evaluated an assertion in its body; each test that ran is listed. What a
# test's source looks like decides nothing here: a body that returns first,
# skips, sits in a loop that never turns, or a suite nothing registers, all
# show in what ran. ./test.sh runs this after ctest, with ctest's arguments.
#
#   scripts/check-what-ran.sh BUILD [CTEST-ARGUMENTS...]
#   scripts/check-what-ran.sh --write BUILD   (the list, from BUILD's last whole run)
#
# The run's records are in BUILD/test-records (TOLBRANE_TEST_RECORDS): a line
# per GoogleTest case, which its program wrote as the case ended
# (tests/support/RunRecords.h), and ctest's results (ctest.xml) for every
# other test, a script's ("ctest <name>" in the list). The tests ctest was
# asked to run are those `ctest -N CTEST-ARGUMENTS` lists: a program's suite,
# "<area>/<suite>", asks for its listed cases. When ctest was asked for every
# test it has, every listed test is asked for, one whose suite ctest no
# longer has included; a run of some tests by hand (./test.sh -R x) answers
# for those alone.
#
# Nothing may skip on CI (TOLBRANE_CI=1), where every test's need is met:
# ./test.sh installs what the tests use and requires the print service; but
# for the history's checks in a clone made without the whole history (a
# shallow clone), which has no history to read.
# Elsewhere a few scripts' tests skip where this clone or build folder lacks
# what they read (kMaySkip).
#
# Ends with 1 naming each test that did not, 0 otherwise, 2 when the run's
# records are not there.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
list=$root/tests/what-runs.txt

# Tests that skip where the clone or the build folder lacks what they read.
readonly kMaySkip=(
  history.no_test_lost        # a clone without the whole history, or none
  history.check_finds_a_loss  # the same
  history.reads_what_runs     # the same, or a work tree whose tests differ from its commit
  unity.file_local_names      # a build folder configured without unity batches
)

write=0
if [[ ${1:-} == --write ]]; then
  write=1
  shift
fi
build=$(cd "${1:?usage: $0 [--write] BUILD [CTEST-ARGUMENTS...]}" && pwd)
shift
records=$build/test-records
if [[ ! -d $records || ! -f $records/ctest.xml ]]; then
  echo "no records of a run in $records: run the tests with ./test.sh"
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "name<TAB>status<TAB>assertions" of every case recorded, and "ctest
# name<TAB>status" of every other test ctest ran (run, fail, notrun, disabled).
cat "$records"/*.ran 2>/dev/null | sort -t $'\t' -k1,1 -u >"$work/cases" || true
sed -n -E 's/^[[:space:]]*<testcase name="([^"]*)".* status="([a-z]*)".*/\1\t\2/p' "$records/ctest.xml" |
  sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&amp;/\&/g' >"$work/ctest"
awk -F '\t' '$1 !~ /\// { print "ctest " $1 "\t" $2 }' "$work/ctest" | sort >"$work/others"

if [[ $write -eq 1 ]]; then
  if [[ ! -f $records/whole ]]; then
    echo "the last run in $build was not of every test: run ./test.sh with no arguments, then write the list"
    exit 2
  fi
  failures=$(awk -F '\t' '$2 == "fail" || $2 == "failed" { print "  " $1 }' "$work/ctest" "$work/cases")
  if [[ -n $failures ]]; then
    echo "the last run failed these tests: a test whose program died before it ran is not listed; see what is dropped"
    echo "$failures"
  fi
  {
    cat <<'EOF'
# Every test that runs, one a line: a GoogleTest case as <area>/<suite>.<case>
# (with its instance), each other ctest test as "ctest <name>". ./test.sh fails
# when a test listed here does not run to its end, skips or evaluates no
# assertion, and when a test that runs is not here; scripts/check-history.sh,
# when a commit takes a name away without its message naming it. Written from
# a whole run by scripts/check-what-ran.sh --write build (docs/development.md).
EOF
    { cut -f 1 "$work/cases"; awk -F '\t' '$2 != "disabled" { print $1 }' "$work/others"; } | sort -u
  } >"$work/list"
  grep -v '^#' "$list" 2>/dev/null | sort >"$work/before" || true
  grep -v '^#' "$work/list" >"$work/after"
  added=$(comm -13 "$work/before" "$work/after" | wc -l)
  dropped=$(comm -23 "$work/before" "$work/after")
  cp "$work/list" "$list"
  echo "tests/what-runs.txt: $(wc -l <"$work/after") tests, $added new"
  if [[ -n $dropped ]]; then
    echo "no longer run, so no longer listed ($(wc -l <<<"$dropped")): a commit takes a test away only as its point,"
    echo "naming it in its message (scripts/check-history.sh):"
    sed 's/^/  /' <<<"$dropped"
  fi
  exit 0
fi

# What ctest was asked to run, and whether that is everything it has.
asked() { (cd "$build" && ctest -N "$@") | sed -n -E 's/^ *Test +#[0-9]+: (.*)$/\1/p' | sed 's/ (Disabled)$//' | sort -u; }
asked "$@" >"$work/asked"
asked >"$work/all"
rm -f "$records/whole"
if cmp -s "$work/asked" "$work/all"; then
  whole=1
  touch "$records/whole"
else
  whole=0
fi
onCi=0
[[ ${TOLBRANE_CI:-} == 1 ]] && onCi=1
shallow=0
[[ $(git -C "$root" rev-parse --is-shallow-repository 2>/dev/null) == true ]] && shallow=1
if [[ ! -f $list ]]; then
  echo "FAILED: there is no list of the tests that run ($list)"
  exit 1
fi

grep -v -e '^#' -e '^$' "$list" | awk -F '\t' -v whole="$whole" -v onCi="$onCi" -v shallow="$shallow" -v maySkip="${kMaySkip[*]}" '
  FILENAME == ARGV[2] { asked[$1] = 1; next }
  FILENAME == ARGV[3] { status[$1] = $2; count[$1] = $3; next }
  FILENAME == ARGV[4] { status[$1] = $2; count[$1] = "-"; next }
  { listed[$0] = 1 }
  END {
    n = split(maySkip, each, " ")
    for (i = 1; i <= n; ++i) mayskip["ctest " each[i]] = 1
    for (test in listed) {
      # The ctest test that runs it: a script test by its name, a case by its suite.
      if (test ~ /^ctest /) by = substr(test, 7)
      else { by = test; sub(/\..*/, "", by) }
      if (!whole && !(by in asked)) continue
      ++judged
      if (!(test in status) || status[test] == "disabled") fault("did not run", test)
      else if (status[test] == "skipped" || status[test] == "notrun") {
        if (!(test in mayskip) || (onCi && !(shallow && test ~ /^ctest history\./))) fault("was skipped", test)
        else ++skipped
      }
      else if (count[test] == "0") fault("evaluated no assertion", test)
      else if (count[test] != "-") assertions += count[test]
    }
    for (test in status) if (!(test in listed) && status[test] != "disabled") fault("ran, and the list does not name it", test)
    if (faults) {
      for (k = 1; k <= nkinds; ++k) {
        print "FAILED: " counted[kinds[k]] " " (counted[kinds[k]] == 1 ? "test" : "tests") " " kinds[k] ":"
        fflush()
        printf "%s", names[kinds[k]] | "sort"
        close("sort")
      }
      exit 1
    }
    print judged " listed tests asked for ran to their end, evaluating " assertions " assertions" \
      (skipped ? "; " skipped " skipped where this clone or build folder lacks what they read" : "")
  }
  function fault(kind, test) {
    if (!(kind in counted)) kinds[++nkinds] = kind
    ++counted[kind]; names[kind] = names[kind] "  " test "\n"; ++faults
  }
' - "$work/asked" "$work/cases" "$work/others" || {
  status=$?
  [[ $status -eq 1 ]] || { echo "FAILED: the run's records could not be read"; exit 2; }
  echo "(tests/what-runs.txt lists every test that runs; after adding tests, write it again from a whole run:"
  echo " scripts/check-what-ran.sh --write build. A test goes from it only as its commit's point, named in its message.)"
  exit 1
}
