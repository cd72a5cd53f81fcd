#!/usr/bin/env bash
# Names every name that two sources of one unity batch each keep to
# themselves (their anonymous namespace, a static or a const at namespace
# scope, a using-declaration). A batch compiles its sources as one
# translation unit: such a name is a redefinition at best, and at worst a
# helper of the same name with other parameters compiles and a later
# source's call takes the earlier source's overload. Give the helper a name
# of its own, or share it where the rule is the same (cmake/UnityBuild.cmake).
#
#   scripts/check-file-local-names.sh BUILD_DIR
#
# The batches are the build's own (BUILD_DIR's Unity/unity_*_cxx.cxx), so the
# sources compiled alone are left out as the build leaves them out. Ends with
# status 1 naming each such name, 0 when there is none, 77 when the build
# compiles no batches (CMAKE_UNITY_BUILD off).
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find "$build" -path '*/Unity/unity_*_cxx.cxx' | sort >"$work/batches"
if [[ ! -s $work/batches ]]; then
  echo "$build compiles no unity batches: nothing to check"
  exit 77
fi

# "batch<TAB>source" for each source of each batch, Qt's generated code (in
# the build folder) left out.
xargs awk -v build="$build/" '
  FNR == 1 {
    batch = FILENAME
    if (match(batch, /CMakeFiles\/[^\/]*\.dir\/Unity\/unity_[0-9]*/)) {
      batch = substr(batch, RSTART + 11, RLENGTH - 11); sub(/\.dir\/Unity\/unity_/, " batch ", batch)
    }
  }
  /^#include "/ {
    source = $0; sub(/^#include "/, "", source); sub(/"$/, "", source)
    if (index(source, build) != 1) print batch "\t" source
  }' <"$work/batches" >"$work/members"

# A batch of a target since removed may name sources that are gone.
while IFS=$'\t' read -r batch source; do
  [[ -f $source ]] && printf '%s\t%s\n' "$batch" "$source"
done <"$work/members" >"$work/present"
mv "$work/present" "$work/members"

cut -f2 "$work/members" | sort -u | xargs awk -f "$root/scripts/file-local-names.awk" >"$work/names"

# Two sources' names clash unless both are using-declarations of one name.
awk -F'\t' -v root="$root/" '
  function shown(path) { return index(path, root) == 1 ? substr(path, length(root) + 1) : path }
  NR == FNR { count[$1]++; name[$1, count[$1]] = $2; kind[$1, count[$1]] = $3; next }
  {
    batch = $1; source = $2
    for (i = 1; i <= count[source]; i++) {
      key = batch SUBSEP name[source, i]
      what = kind[source, i] ~ /^using / ? kind[source, i] : source
      if ((key, what) in seen) continue
      seen[key, what] = 1
      if (!(key in clashes)) order[++keys] = key
      clashes[key]++
      where[key] = where[key] (clashes[key] > 1 ? ", " : "") shown(source) " (" kind[source, i] ")"
    }
  }
  END {
    for (k = 1; k <= keys; k++) {
      if (clashes[order[k]] < 2) continue
      split(order[k], part, SUBSEP)
      printf "%s: %s is kept to itself by %s\n", part[1], part[2], where[order[k]]
      found = 1
    }
    exit found
  }' "$work/names" "$work/members" >"$work/clashes" || status=$?

if [[ ${status:-0} -ne 0 ]]; then
  cat "$work/clashes"
  echo "Each name above is one two sources of a batch keep to themselves: give one a name of its own,"
  echo "or share the rule they both hold (cmake/UnityBuild.cmake)."
  exit 1
fi
echo "$(wc -l <"$work/members") sources in $(wc -l <"$work/batches") batches: no name kept to itself twice"
