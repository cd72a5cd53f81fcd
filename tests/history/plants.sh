#!/usr/bin/env bash
# Plants the ways of tests/history/plants.txt, each as its line says.
#
#   tests/history/plants.sh copy ROOT FILE OUT   FILE (relative to ROOT) into OUT,
#                                                with every way planted in it
#   source tests/history/plants.sh               plant WAY FILE TEST, in place,
#                                                in the current folder's tree
set -euo pipefail

plants_table=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/plants.txt

# The table's lines: "way file test outcome".
plants() {
  grep -v -e '^#' -e '^$' "$plants_table" | tr -s ' '
}

# The lines from a TEST's line to its body's closing brace ("Suite.Case").
test_lines() {
  local file=$1 suite=${2%%.*} name=${2#*.}
  awk -v suite="$suite" -v name="$name" '
    $0 ~ "^TEST(_F|_P)?\\(" suite ", " name "\\)" { inside = 1; first = NR }
    inside && /^}/ { print first, NR; exit }
  ' "$file"
}

# Plants WAY in FILE of the current folder's tree, at TEST.
plant() {
  local way=$1 file=$2 test=$3 first last after
  case $way in
    return-first | true-return-first | ci-return-first | skip-first | while-false | if-false | skip-after-first-check | disabled)
      read -r first last < <(test_lines "$file" "$test")
      [[ -n ${first:-} ]] || { echo "no $test in $file" >&2; return 1; }
      ;;
  esac
  case $way in
    # The body's first statement: the body's brace is the line after the TEST's.
    return-first) sed -i "$((first + 1))a \  return;" "$file" ;;
    skip-first) sed -i "$((first + 1))a \  GTEST_SKIP();" "$file" ;;
    true-return-first) sed -i "$((first + 1))a \    if (true) return;" "$file" ;;
    ci-return-first) sed -i "$((first + 1))a \    if (std::getenv(\"CI\")) return;" "$file" ;;
    while-false) sed -i -e "${last}i \    }" -e "$((first + 1))a \    while (false) {" "$file" ;;
    if-false) sed -i -e "${last}i \    }" -e "$((first + 1))a \    if (false) {" "$file" ;;
    skip-after-first-check)
      after=$(awk -v from="$((first + 2))" -v to="$last" \
        'NR >= from && NR < to && /^    (EXPECT|ASSERT)_/ { checking = 1 } checking && /;$/ { print NR; exit }' "$file")
      [[ -n $after ]] || { echo "no check in $test" >&2; return 1; }
      sed -i "${after}a \    GTEST_SKIP();" "$file"
      ;;
    disabled) sed -i "${first}s/, ${test#*.})/, DISABLED_${test#*.})/" "$file" ;;
    define-test)
      after=$(grep -n '^#include' "$file" | tail -n 1 | cut -d: -f1)
      sed -i "${after}a #define TEST(a, b) void a##_##b()" "$file"
      ;;
    value-cut)
      grep -q '::testing::Values("", "TROQ")' "$file" || { echo "no Values(\"\", \"TROQ\") in $file" >&2; return 1; }
      sed -i 's/::testing::Values("", "TROQ")/::testing::Values("")/' "$file"
      ;;
    ctest-excludes)
      grep -q '^ctest --output-on-failure' "$file" || { echo "no ctest line in $file" >&2; return 1; }
      sed -i 's/^ctest --output-on-failure/ctest -E Upgrade --output-on-failure/' "$file"
      ;;
    not-built) git mv "$file" "tests/$(basename "$file")" ;;
    folder-deleted)
      git rm -q -r "$file"
      sed -i -e "/tests_$test/d" -e '/rapidcheck/d' tests/CMakeLists.txt
      ;;
    helper) ;;
    *) echo "no way $way" >&2; return 1 ;;
  esac
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  [[ ${1:-} == copy && $# -eq 4 ]] || { echo "usage: $0 copy ROOT FILE OUT" >&2; exit 2; }
  root=$2 file=$3 out=$4
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/$(dirname "$file")"
  cp "$root/$file" "$scratch/$file"
  cd "$scratch"
  while read -r way planted test outcome; do
    [[ $planted == "$file" ]] && plant "$way" "$file" "$test"
  done < <(plants)
  mkdir -p "$(dirname "$out")"
  cp "$scratch/$file" "$out.new"
  mv "$out.new" "$out"
fi
