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
export LC_ALL=C # one order for sort and comm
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

# Every list is read up front with as few programs as can be: starting a
# program costs more than reading a file, and a program or two a commit made
# this check the suite's longest test. Each file version is read once.

# The range's commits, each with its parents ("commit parent..."), oldest first.
git rev-list --reverse --parents "$range" >"$cache/commits"
declare -A base
while read -r commit first second rest; do
  [[ -n ${second:-} ]] && base[$commit]=$(git merge-base "$first" "$second")
done <"$cache/commits"
# Every commit whose lists the checks read: the range's, their parents, the bases.
{ tr ' ' '\n' <"$cache/commits"; printf '%s\n' "${base[@]}"; } | sort -u | sed '/^$/d' >"$cache/read"

# Each such commit's files under tests, bench and fuzz: "commit blob path".
while read -r c; do
  echo "commit $c"
  git ls-tree -r "$c" -- tests bench fuzz
done <"$cache/read" | awk '$1 == "commit" { c = $2 } $2 == "blob" { print c, $3, $4 }' >"$cache/files"

# The TEST lines of every file version, by one git grep over a tree made of
# them (each entry named by its blob), kept in a scratch folder beside the
# clone's own objects: the clone is never written to.
mkdir "$cache/objects"
scratch() {
  GIT_OBJECT_DIRECTORY="$cache/objects" \
    GIT_ALTERNATE_OBJECT_DIRECTORIES="$(cd "$(git rev-parse --git-common-dir)/objects" && pwd)" "$@"
}
awk '{ print $2 }' "$cache/files" | sort -u >"$cache/blobs"
: >"$cache/lines"
if [[ -s $cache/blobs ]]; then
  tree=$(awk '{ print "100644 blob " $1 "\t" $1 }' "$cache/blobs" | scratch git mktree --missing)
  # Status 1 is "no line matched"; anything else leaves the lists unread.
  scratch git grep -I -E '^\s*TEST(_F|_P)?\(' "$tree" >"$cache/lines" || [[ $? -eq 1 ]] || {
    echo "the tests of $range could not be read"
    exit 2
  }
fi

# "Suite.Name" of every test in the tree of each commit, sorted, in
# "$cache/t<commit>": "blob:line" lines made names, then gathered by commit.
sed -E 's/^[0-9a-f]+://; s/^([0-9a-f]+:)\s*TEST(_F|_P)?\(\s*([A-Za-z0-9_]+)\s*,\s*([A-Za-z0-9_]+).*/\1\3.\4/' \
  "$cache/lines" >"$cache/names"
awk -v dir="$cache" '
  FILENAME == ARGV[1] { at = index($0, ":"); names[substr($0, 1, at - 1)] = names[substr($0, 1, at - 1)] substr($0, at + 1) "\n"; next }
  FILENAME == ARGV[2] { printf "" >(dir "/t" $1); close(dir "/t" $1); next }
  ($2 in names) { n = split(names[$2], each, "\n"); for (i = 1; i < n; ++i) print $1 " " each[i] }
' "$cache/names" "$cache/read" "$cache/files" | sort -u |
  awk -v dir="$cache" '{ c = $1; sub(/^[^ ]* /, ""); if (c != last) { close(dir "/t" last); last = c } print >>(dir "/t" c) }'

# "file:function Gate::Name" of every save-gate proof row in each commit, once
# per row (a save may prove one gate twice), kept by the file's version.
declare -A gates_blob
while read -r c blob; do gates_blob[$c]=$blob; done < <(awk '$3 == "tests/app/SaveGatesTest.cpp" { print $1, $2 }' "$cache/files")
: >"$cache/g"
for blob in $(printf '%s\n' "${gates_blob[@]}" | sort -u); do
  git cat-file blob "$blob" |
    grep -o -E '\{"[A-Za-z0-9_/]+\.cpp:[A-Za-z0-9_:]+", Gate::[A-Za-z]+' |
    sed -E 's/^\{"//; s/", / /' | sort | awk '{n[$0]++; print $0 " #" n[$0]}' >"$cache/g$blob" || true
done

# The file of commit $2's list of $1 (tests or gates), in REPLY.
list() {
  if [[ $1 == tests ]]; then REPLY="$cache/t$2"; else REPLY="$cache/g${gates_blob[$2]:-}"; fi
}

# Every commit's message.
declare -A message
while IFS= read -r -d '' commit && IFS= read -r -d '' body; do
  message[${commit#$'\n'}]=$body
done < <(git log --no-walk=unsorted --format='%H%x00%B%x00' $(awk '{ print $1 }' "$cache/commits"))

status=0
while read -r -a line; do
  commit=${line[0]}
  parents=("${line[@]:1}")
  for of in tests gates; do
    list $of "$commit"
    mine=$REPLY
    lost=""
    if [[ ${#parents[@]} -le 1 ]]; then
      [[ ${#parents[@]} -eq 1 ]] && list $of "${parents[0]}" && lost=$(comm -23 "$REPLY" "$mine")
    else
      list $of "${base[$commit]}"
      based=$REPLY
      for p in "${parents[@]}"; do
        list $of "$p"
        for item in $(comm -23 "$REPLY" "$mine" | tr ' ' '|'); do
          item=${item//|/ }
          # Deleted on the other side since the base: that side's own change.
          other_deleted=false
          for q in "${parents[@]}"; do
            [[ $q == "$p" ]] && continue
            list $of "$q"
            if grep -qxF -- "$item" "$based" && ! grep -qxF -- "$item" "$REPLY"; then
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
      if [[ $of == tests ]]; then key=${item#*.}; else key=${item#*Gate::}; key=${key%% *}; fi
      if [[ ${message[$commit]} != *"$key"* ]]; then
        echo "$(git log -1 --format='%h %s' "$commit" | cut -c1-100): takes away $item, which its message does not name"
        status=1
      fi
    done <<<"$(sort -u <<<"$lost")"
  done
done <"$cache/commits"
[[ $status -eq 0 ]] && echo "no test or save-gate proof lost in $range"
exit $status
