#!/usr/bin/env bash
# Names every test and every save-gate proof a commit takes away without its
# message naming it. A test or a gate goes only when that is the commit's
# point; a merge or a copy that drops one by accident fails here.
#
#   scripts/check-history.sh [RANGE]
#
# RANGE is a git revision range (default: every commit after the one that
# started this check). For a merge, what one side deleted from the common
# base is that side's commit's to name; anything else the merge lacks of
# either parent is lost in the merge. Ends with status 1 when something was
# lost, 0 otherwise, 77 where the history to read is not in this clone.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "not a git clone: no history to check"
  exit 77
fi
readonly kStart=86428cd
range="${1:-$kStart..HEAD}"
if ! git rev-list "$range" >/dev/null 2>&1 || [[ -f "$(git rev-parse --git-dir)/shallow" ]]; then
  echo "the history of $range is not whole in this clone: nothing to check"
  exit 77
fi
cache=$(mktemp -d)
trap 'rm -rf "$cache"' EXIT

# "Suite.Name" of every test in the tree of commit $1.
tests_of() {
  local kept="$cache/t$1"
  [[ -f $kept ]] || tests_in "$1" >"$kept"
  cat "$kept"
}
tests_in() {
  git grep -h -E '^\s*TEST(_F|_P)?\(' "$1" -- tests bench fuzz 2>/dev/null |
    sed -E 's/^\s*TEST(_F|_P)?\(\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+).*/\2.\3/' | sort -u || true
}

# "file:function Gate::Name" of every save-gate proof row in commit $1, once
# per row (a save may prove one gate twice).
gates_of() {
  local kept="$cache/g$1"
  [[ -f $kept ]] || gates_in "$1" >"$kept"
  cat "$kept"
}
gates_in() {
  git show "$1:tests/app/SaveGatesTest.cpp" 2>/dev/null |
    grep -o -E '\{"[A-Za-z0-9_/]+\.cpp:[A-Za-z0-9_:]+", Gate::[A-Za-z]+' |
    sed -E 's/^\{"//; s/", / /' | sort | awk '{n[$0]++; print $0 " #" n[$0]}' || true
}

# What commit $1 lacks of parent $2 (the item lists by $3: tests_of or
# gates_of), less what the other parents' side deleted from their base.
lost_against() {
  local commit=$1 parent=$2 of=$3
  comm -23 <($of "$parent") <($of "$commit")
}

status=0
for commit in $(git rev-list --reverse "$range"); do
  read -r -a parents <<<"$(git log -1 --format=%P "$commit")"
  message=$(git log -1 --format=%B "$commit")
  for of in tests_of gates_of; do
    lost=""
    if [[ ${#parents[@]} -le 1 ]]; then
      [[ ${#parents[@]} -eq 1 ]] && lost=$(lost_against "$commit" "${parents[0]}" $of)
    else
      base=$(git merge-base "${parents[0]}" "${parents[1]}")
      for p in "${parents[@]}"; do
        for item in $(lost_against "$commit" "$p" $of | tr ' ' '|'); do
          item=${item//|/ }
          # Deleted on the other side since the base: that side's own change.
          other_deleted=false
          for q in "${parents[@]}"; do
            [[ $q == "$p" ]] && continue
            # Read whole before grep answers: an early answer must not end
            # the writer with SIGPIPE, which pipefail would count as "no".
            if grep -qxF -- "$item" <($of "$base") && ! grep -qxF -- "$item" <($of "$q"); then
              other_deleted=true
            fi
          done
          $other_deleted || lost+="$item"$'\n'
        done
      done
    fi
    while IFS= read -r item; do
      [[ -z $item ]] && continue
      # The message names a test by its name, a gate row by its gate.
      if [[ $of == tests_of ]]; then key=${item#*.}; else key=${item#*Gate::}; key=${key%% *}; fi
      if ! grep -qF -- "$key" <<<"$message"; then
        echo "$(git log -1 --format='%h %s' "$commit" | cut -c1-100): takes away $item, which its message does not name"
        status=1
      fi
    done <<<"$(sort -u <<<"$lost")"
  done
done
[[ $status -eq 0 ]] && echo "no test or save-gate proof lost in $range"
exit $status
