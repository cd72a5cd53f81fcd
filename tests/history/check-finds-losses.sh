#!/usr/bin/env bash
# The history check finds every way a test stops running. In a scratch clone
# of this commit, made-up commits each take tests away: a TEST wrapped in
# "#if 0", a TEST skipped by GTEST_SKIP() as its first statement, a test
# folder no longer built by tests/CMakeLists.txt, a TEST deleted with its name
# among the words of a message that does not say it goes, a ctest test
# renamed, a TEST renamed DISABLED_ ("Tests: tidy"), "return;" as a TEST's
# first statement, its body in "if (false) { ... }", a TEST inside "#ifdef" of
# a name nothing defines, GTEST_SKIP() as its second statement, a file moved
# to the top of tests/, into bench/ or into tests/support (a library, no
# program), tests/explorer deleted with its lines ("Tests: one place"), a
# parameterised suite's instantiation deleted, and a TEST deleted under a
# message saying it "is not removed"; a TEST whose removal its message says
# is not named. The check must end with status 1
# naming exactly those losses, and name the 17 losses of e0884a9; any other
# ending (a script error included) fails this test. Then, from the start
# again, each way of plants.txt is a commit that also takes the tests it
# stops off the list of the tests that run (tests/what-runs.txt): the check
# must name exactly the names the list lost, and the tests as the reading of
# the sources names them where it sees the way too.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if ! git rev-parse --git-dir >/dev/null 2>&1 || [[ -f "$(git rev-parse --git-dir)/shallow" ]] ||
  ! git rev-parse -q --verify e0884a9^{commit} >/dev/null; then
  echo "the history is not whole in this clone: nothing to check"
  exit 77
fi
# test_lines and the ways of plants.txt.
source "$root/tests/history/plants.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# What the check says is lost ("takes away ..."), sorted, in REPLY; its
# ending in ended.
losses() {
  local out
  ended=0
  out=$("$@" 2>&1) || ended=$?
  REPLY=$(sed -n -E 's/.*: takes away (.*), which its message does not name$/\1/p' <<<"$out" | sort)
  if [[ $ended -ne 1 ]]; then
    echo "$out"
  fi
}

# The same set, or which differ.
same() {
  local what=$1 expected=$2 found=$3
  if [[ $expected != "$found" ]]; then
    fail "$what: expected and found differ"
    diff <(echo "$expected") <(echo "$found") || true
  fi
}

# The losses of e0884a9, its message naming none of them.
losses scripts/check-history.sh e0884a9^..e0884a9
[[ $ended -eq 1 ]] || fail "the check of e0884a9 ended with status $ended, not 1"
same "e0884a9" "$(sort <<'EOF'
CashReportsAtObrix.EachLineAndTotalIsWhatTheCustomersPaid
CashReportsRule.EveryReportThatTotalsStoredAssessmentLinesTakesTheChargeRule
CashSaleByHand.ABillClosedMeanwhileSellsNothing
LookupsTest.WhatALookUpAcceptedTheSaveAsksByTheSameRule
PackageRequests.APackageProcessedElsewhereMeanwhileIsNamedAndTheListsAreReadAgain
PageChecksums.ANewDatabaseCarriesAChecksumOnEveryPage
PriceInOut.WhereTheLineAddsItsVatTheBoxOpensOnThePriceThatGivesItBack
ReportQuery.RowsAreFoldedAfterTheProgramsRule
ReturnFormTest.LateChargesClosedMeanwhileRefuseTheSaveUntilBillingOpensThemAgain
cashsales/CashSalePosting.cpp:postCashSale Gate::BillOpen #1
homemeds/HomeMedsQueries.cpp:processPackageRequest Gate::PackagePending #1
returns/ReturnDocumentPosting.cpp:postReturnLines Gate::BillOpen #1
returns/ReturnDocumentPosting.cpp:postReturnLines Gate::BillOpen #2
returns/ReturnDocumentPosting.cpp:postReturnLines Gate::NotCleared #1
returns/ReturnDocumentPosting.cpp:postReturnLines Gate::VisitOpen #1
returns/ReturnDocumentPosting.cpp:postReturnLines Gate::VisitOpen #2
unitdose/UnitDosePosting.cpp:postUnitDoseLines Gate::NoDischargeNotice #1
EOF
)" "$REPLY"

# The scratch clone, at this commit, with the check as it is here.
clone=$scratch/clone
git clone -q --shared --no-checkout "$root" "$clone"
cd "$clone"
git checkout -q --detach "$(git -C "$root" rev-parse HEAD)"
git config user.name "Made-up losses"
git config user.email "losses@example.invalid"
cp "$root/scripts/check-history.sh" scripts/check-history.sh
git update-index --assume-unchanged scripts/check-history.sh
start=$(git rev-parse HEAD)
commit() {
  git commit -q -a -m "$1"
}

# A TEST wrapped in "#if 0".
file=tests/hospital/db/LockProceduresTest.cpp
read -r first last < <(test_lines $file "ApplicationLocks.AnswerAsTheServerDoes")
sed -i -e "${last}a #endif" -e "${first}i #if 0" $file
commit "Lock procedure tests: the answers' table kept for later"

# GTEST_SKIP() as a TEST's first statement.
file=tests/hospital/db/UpgradeTest.cpp
read -r first last < <(test_lines $file "Upgrade.ADamagedFileStopsItBeforeAnythingIsChanged")
sed -i "$((first + 1))a \    GTEST_SKIP();" $file
commit "Upgrade tests: the damaged file's case waits for its fixture"

# A test folder no longer built: every TEST of it is lost.
grep -q 'cashsales returns shell app)' tests/CMakeLists.txt
sed -i 's/cashsales returns shell app)/cashsales shell app)/' tests/CMakeLists.txt
commit "Tests: one program fewer to link"

# A TEST deleted, its name among the words of a message that does not say it goes.
file=tests/platform/db/HostileInputTest.cpp
read -r first last < <(test_lines $file "HostileInput.TwoMinusSignsNeverBecomeAComment")
sed -i "${first},${last}d" $file
commit "HostileInput.TwoMinusSignsNeverBecomeAComment shares the comment cases of the lexer's own test"

# A ctest test under another name.
sed -i 's/NAME unity.file_local_names/NAME unity.local_names/' tests/CMakeLists.txt
commit "The unity batches' check under a shorter name"

# The names of the TESTs of the files given, as they were at the start.
tests_of() {
  git grep -h -E '^\s*TEST(_F|_P)?\(' "$start" -- "$@" |
    sed -E 's/^\s*TEST(_F|_P)?\(\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+).*/\2.\3/'
}

# A TEST renamed DISABLED_ under a message that names nothing.
file=tests/platform/vb/ColorsTwipsTest.cpp
sed -i 's/^TEST(Colors, BlueInTheHighByte)/TEST(Colors, DISABLED_BlueInTheHighByte)/' $file
commit "Tests: tidy"

# "return;" as a TEST's first statement.
file=tests/platform/vb/AppErrorTest.cpp
read -r first last < <(test_lines $file "AppError.RaisedAgainKeepsNumberAndDescription")
sed -i "$((first + 1))a \    return;" $file
commit "Tests: the error's first case waits for its fixture"

# A TEST's body inside "if (false) { ... }".
read -r first last < <(test_lines $file "AppError.ForeignExceptionsBecomeAppErrors")
sed -i -e "${last}i \    }" -e "$((first + 1))a \    if (false) {" $file
commit "Tests: foreign exceptions later"

# A TEST inside "#ifdef" of a name nothing defines.
file=tests/platform/vb/ColorsTwipsTest.cpp
read -r first last < <(test_lines $file "Twips.FifteenToAPixelAt96Dpi")
sed -i -e "${last}a #endif" -e "${first}i #ifdef TOLBRANE_PIXEL_TESTS" $file
commit "Tests: the pixel case where it is asked for"

# GTEST_SKIP() as a TEST's second statement.
file=tests/platform/vb/ConversionsTest.cpp
read -r first last < <(test_lines $file "Val.ReadsTheLeadingNumber")
after=$(awk -v from="$((first + 2))" -v to="$last" 'NR >= from && NR < to && /^    [^ ].*;$/ { print NR; exit }' $file)
sed -i "${after}a \    GTEST_SKIP();" $file
commit "Tests: the leading number's table is read again later"

# A file moved to the top of tests/, which no program is made of.
git mv tests/platform/vb/DatesTest.cpp tests/DatesTest.cpp
commit "Tests: the dates' cases at the top"
top_tests=$(tests_of tests/platform/vb/DatesTest.cpp)

# A file moved into bench/, which ctest runs nothing of.
git mv tests/platform/vb/LossQuestionsTest.cpp bench/LossQuestionsTest.cpp
commit "Benchmarks: the loss questions beside the others"
bench_tests=$(tests_of tests/platform/vb/LossQuestionsTest.cpp)

# A file moved into another tests folder, which is a library, no program.
git mv tests/platform/vb/RoundingTest.cpp tests/support/RoundingTest.cpp
commit "Tests: the rounding cases with the fixtures"
support_tests=$(tests_of tests/platform/vb/RoundingTest.cpp)

# tests/explorer deleted with its lines in tests/CMakeLists.txt.
git rm -q -r tests/explorer
sed -i -e '/rapidcheck/d' -e '/tests_explorer/d' tests/CMakeLists.txt
commit "Tests: one place"
explorer_tests=$(tests_of tests/explorer)

# A parameterised suite's instantiation deleted: its cases run for no value.
file=tests/homemeds/TakeHomeFormTest.cpp
grep -q '^INSTANTIATE_TEST_SUITE_P(Roads, TakeHomeRoad,' $file
sed -i '/^INSTANTIATE_TEST_SUITE_P(Roads, TakeHomeRoad,/,/);$/d' $file
commit "Tests: the take-home roads are walked by the explorer"

# A TEST deleted under a message that says it is not removed.
file=tests/platform/db/HostileInputTest.cpp
read -r first last < <(test_lines $file "HostileInput.NestingBeyondReasonFailsAsSqlServerFailsIt")
sed -i "${first},${last}d" $file
commit "Nesting

HostileInput.NestingBeyondReasonFailsAsSqlServerFailsIt is not removed: the
parser's own limit is tested beside it."

# A TEST removed as its commit's point: not a loss.
read -r first last < <(test_lines $file "HostileInput.LengthsAreCappedAsSqlServerCapsThem")
sed -i "${first},${last}d" $file
commit "Lengths capped

HostileInput.LengthsAreCappedAsSqlServerCapsThem is removed: the column sweep
holds every length it held."

losses scripts/check-history.sh "$start..HEAD"
[[ $ended -eq 1 ]] || fail "the check of the made-up commits ended with status $ended, not 1"
returns_tests=$(git grep -h -E '^\s*TEST(_F|_P)?\(' "$start" -- tests/returns |
  sed -E 's/^\s*TEST(_F|_P)?\(\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+).*/\2.\3/')
[[ $(wc -l <<<"$returns_tests") -gt 10 ]] || fail "the returns folder holds too few tests to prove anything"
for moved in top_tests bench_tests support_tests explorer_tests; do
  [[ -n ${!moved} ]] || fail "$moved: the moved files hold no test to prove anything"
done
same "the made-up commits" "$(sort -u <<EOF
ApplicationLocks.AnswerAsTheServerDoes
Upgrade.ADamagedFileStopsItBeforeAnythingIsChanged
HostileInput.TwoMinusSignsNeverBecomeAComment
ctest unity.file_local_names
$returns_tests
Colors.BlueInTheHighByte
AppError.RaisedAgainKeepsNumberAndDescription
AppError.ForeignExceptionsBecomeAppErrors
Twips.FifteenToAPixelAt96Dpi
Val.ReadsTheLeadingNumber
$top_tests
$bench_tests
$support_tests
$explorer_tests
HostileInput.NestingBeyondReasonFailsAsSqlServerFailsIt
Roads/TakeHomeRoad
EOF
)" "$(sort -u <<<"$REPLY")"

# What ran decides. From the start again, each way of plants.txt a commit of
# its own, "Tests: tidy", that also takes the tests it stops off the list of
# the tests that run, as a whole run would leave them off or a hand would
# take a skipped one off: the check names each name the list loses, and,
# where the reading of the sources sees the way too, the tests as it names
# them.
git checkout -q --detach "$start"
list=tests/what-runs.txt
[[ -f $list ]] || fail "no $list at the start"
unlisted=$scratch/unlisted
read_by_sources=$scratch/read-by-sources
: >"$unlisted"
: >"$read_by_sources"
while read -r way file test outcome; do
  [[ $way == helper ]] && continue
  if [[ $file == test.sh ]]; then
    area=${test%%/*} test=${test#*/}
  else
    area=${file#tests/}
    [[ $way == folder-deleted ]] || area=${area%/*}
    area=${area//\//_}
  fi
  case $way in
    folder-deleted) grep -E "^$area/" $list ;;
    define-test | not-built | ctest-excludes) grep -F "$area/$test." $list ;;
    value-cut) grep -E "^$area/$test\\..*/TROQ\$" $list ;;
    *) grep -x -F "$area/$test" $list ;;
  esac >"$scratch/gone" || fail "the list names no test of $way ($area/$test)"
  cat "$scratch/gone" >>"$unlisted"
  case $way in
    disabled | if-false | skip-after-first-check) echo "$test" >>"$read_by_sources" ;;
    not-built | folder-deleted) tests_of "$file" >>"$read_by_sources" ;;
  esac
  plant "$way" "$file" "$test"
  grep -v -x -F -f "$scratch/gone" $list >"$scratch/kept" || true
  cp "$scratch/kept" $list
  commit "Tests: tidy"
done < <(plants)
losses scripts/check-history.sh "$start..HEAD"
[[ $ended -eq 1 ]] || fail "the check of the ways planted ended with status $ended, not 1"
same "the ways planted" "$(sort -u "$unlisted" "$read_by_sources")" "$(sort -u <<<"$REPLY")"

if [[ $failed -eq 0 ]]; then
  echo "the check names every made-up loss, the 17 of e0884a9 and every test a way planted takes off the list"
fi
exit $failed
