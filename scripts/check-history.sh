#!/usr/bin/env bash
# Names every test and every save-gate proof a commit stops running without
# its message saying so. A test or a gate goes only when that is the commit's
# point; a merge or a copy that drops one by accident fails here.
#
#   scripts/check-history.sh [RANGE]
#
# What runs at a commit is read from its sources: every TEST of a file in a
# test folder that its tests/CMakeLists.txt builds (or outside the test
# folders), not inside "#if 0", not skipped by GTEST_SKIP() as its first
# statement, not DISABLED_; and every add_test of its CMake files.
# A lost test is its commit's point only when a paragraph of the commit's
# message names it as a whole word (the case's name, or a ctest test's) and
# says it goes: removed, deleted, dropped, skipped, disabled, renamed, ...; a lost save-gate
# proof (tests/app/SaveGatesTest.cpp), when the message names its gate.
#
# RANGE is a git revision range (default: every commit after the one that
# started this check). For a merge, what one side took away since the common
# base is that side's commit's to name; anything else the merge lacks of
# either parent is lost in the merge. Ends with status 1 when something was
# lost, 0 otherwise, 77 where the history to read is not in this clone, 2 when
# the history could not be read.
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
unreadable() {
  echo "the tests of $range could not be read: $1"
  exit 2
}
trap 'unreadable "line $LINENO failed"' ERR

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

# Each such commit's files under tests, bench and fuzz and its CMake files:
# "commit blob path".
while read -r c; do
  echo "commit $c"
  git ls-tree -r "$c" -- tests bench fuzz CMakeLists.txt
done <"$cache/read" | awk '$1 == "commit" { c = $2 } $2 == "blob" { print c, $3, $4 }' >"$cache/files"

# The sources of every file version, by one git grep over a tree made of them
# (each entry named by its blob), kept in a scratch folder beside the clone's
# own objects: the clone is never written to. Read: each TEST line with the
# lines after it (its first statement), and the conditionals around it.
mkdir "$cache/objects"
scratch() {
  GIT_OBJECT_DIRECTORY="$cache/objects" \
    GIT_ALTERNATE_OBJECT_DIRECTORIES="$(cd "$(git rev-parse --git-common-dir)/objects" && pwd)" "$@"
}
awk '$3 ~ /\.(cpp|cc|h)$/ { print $2 }' "$cache/files" | sort -u >"$cache/blobs"
: >"$cache/lines"
if [[ -s $cache/blobs ]]; then
  tree=$(awk '{ print "100644 blob " $1 "\t" $1 }' "$cache/blobs" | scratch git mktree --missing)
  # Status 1 is "no line matched"; anything else leaves the lists unread.
  scratch git grep -I -n -A3 -E '^\s*TEST(_F|_P)?\(|^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b' "$tree" \
    >"$cache/lines" || [[ $? -eq 1 ]] || unreadable "git grep failed"
fi

# "blob Suite.Name" of every test that runs in each file version: its TEST
# line outside "#if 0" (and outside the "#else" of "#if 1"), its first
# statement no GTEST_SKIP(), and no DISABLED_ in its name.
awk '
  function flush(   n, i, depth, dead, line, name, rest, k, first) {
    if (blob == "") return
    depth = 0; dead = 0
    for (i = 1; i <= count; ++i) {
      line = text[i]
      if (line ~ /^[ \t]*#[ \t]*(if|ifdef|ifndef)([^A-Za-z0-9_]|$)/) {
        ++depth
        zero[depth] = line ~ /^[ \t]*#[ \t]*if[ \t]+0[ \t]*(\/[\/*].*)?$/
        one[depth] = line ~ /^[ \t]*#[ \t]*if[ \t]+1[ \t]*(\/[\/*].*)?$/
        continue
      }
      if (line ~ /^[ \t]*#[ \t]*(elif|else)([^A-Za-z0-9_]|$)/) {
        if (depth > 0) { was = zero[depth]; zero[depth] = one[depth] && line ~ /else/; one[depth] = 0; if (was) zero[depth] = 0 }
        continue
      }
      if (line ~ /^[ \t]*#[ \t]*endif/) { if (depth > 0) --depth; continue }
      if (!test[i]) continue
      dead = 0
      for (k = 1; k <= depth; ++k) if (zero[k]) dead = 1
      if (dead) continue
      name = line
      sub(/^[ \t]*TEST(_F|_P)?\([ \t]*/, "", name)
      split(name, parts, /[ \t]*,[ \t]*/)
      suite = parts[1]; sub(/[^A-Za-z0-9_].*$/, "", parts[2]); name = suite "." parts[2]
      if (suite !~ /^[A-Za-z0-9_]+$/ || parts[2] == "" || name ~ /(^|\.)DISABLED_/) continue
      # The first statement: after the body opens, skipping blank lines,
      # braces and comments, within the lines read after the TEST line.
      rest = line; first = ""
      if (index(rest, "{") > 0) { rest = substr(rest, index(rest, "{") + 1); first = rest }
      for (k = i + 1; first !~ /[^ \t{]/ && k <= i + 3 && num[k] == num[i] + (k - i); ++k) {
        first = text[k]
        if (first ~ /^[ \t]*\/\//) first = ""
      }
      sub(/^[ \t{]*/, "", first)
      if (first ~ /^GTEST_SKIP[ \t]*\(/) continue
      print blob, name
    }
    count = 0
  }
  /^--$/ { next }
  {
    if (!match($0, /^[0-9a-f]+:[0-9a-f]+[:-][0-9]+[:-]/)) next
    head = substr($0, 1, RLENGTH); body = substr($0, RLENGTH + 1)
    split(head, h, /[:-]/)
    if (h[2] != blob) { flush(); blob = h[2] }
    if (count > 0 && num[count] == h[3] + 0) next
    ++count; num[count] = h[3] + 0; text[count] = body
    test[count] = substr(head, length(h[1]) + length(h[2]) + 2, 1) == ":" && body ~ /^[ \t]*TEST(_F|_P)?\(/
  }
  END { flush() }
' "$cache/lines" >"$cache/names"

# The CMake files of every commit read whole, once a version: the test
# folders tests/CMakeLists.txt builds ("folders blob area...") and the
# add_test names ("ctest blob name").
awk '$3 ~ /(^|\/)CMakeLists\.txt$/ { print $2 }' "$cache/files" | sort -u >"$cache/cmake-blobs"
git cat-file --batch <"$cache/cmake-blobs" | awk '
  /^[0-9a-f]+ blob [0-9]+$/ { blob = $1; infor = 0; areas = ""; hasfor = 0; next }
  {
    if ($0 ~ /foreach\(area[ \t]/) { infor = 1; hasfor = 1; line = $0; sub(/.*foreach\(area/, "", line) }
    else line = $0
    if (infor) {
      stop = index(line, ")")
      if (stop > 0) { line = substr(line, 1, stop - 1); infor = 0 }
      n = split(line, words, /[ \t]+/)
      for (i = 1; i <= n; ++i) if (words[i] != "") areas = areas " " words[i]
      if (!infor) print "folders", blob, areas
    }
    rest = $0
    while (match(rest, /add_test\([ \t]*NAME[ \t]+[^ \t)]+/)) {
      name = substr(rest, RSTART, RLENGTH); sub(/.*NAME[ \t]+/, "", name)
      print "ctest", blob, name
      rest = substr(rest, RSTART + RLENGTH)
    }
  }
' >"$cache/cmake"

# "Suite.Name" and "ctest name" of what runs at each commit, from its sources,
# sorted, in "$cache/t<commit>".
awk -v dir="$cache" '
  FILENAME == ARGV[1] { names[$1] = names[$1] $2 "\n"; next }
  FILENAME == ARGV[2] {
    if ($1 == "folders") { built[$2] = $0; sub(/^folders [^ ]* ?/, "", built[$2]) }
    else ctest[$2] = ctest[$2] "ctest " $3 "\n"
    next
  }
  FILENAME == ARGV[3] { printf "" >(dir "/t" $1); close(dir "/t" $1); next }
  $3 == "tests/CMakeLists.txt" && ($2 in built) { folders[$1] = " " built[$2] " " }
  { rows[++n] = $0 }
  END {
    for (r = 1; r <= n; ++r) {
      split(rows[r], f, " ")
      c = f[1]; blob = f[2]; path = f[3]
      if (path ~ /(^|\/)CMakeLists\.txt$/ && (blob in ctest)) { printf "%s", prefixed(c, ctest[blob]); continue }
      if (!(blob in names)) continue
      # A file of a test folder counts where tests/CMakeLists.txt builds the folder.
      if (path ~ /^tests\/.+\// && (c in folders)) {
        area = path; sub(/^tests\//, "", area)
        ok = 0
        while (area ~ /\//) { sub(/\/[^\/]*$/, "", area); if (index(folders[c], " " area " ") > 0) ok = 1 }
        if (!ok) continue
      }
      printf "%s", prefixed(c, names[blob])
    }
  }
  function prefixed(c, list,   out, m, i, each) {
    m = split(list, each, "\n"); out = ""
    for (i = 1; i < m; ++i) out = out c " " each[i] "\n"
    return out
  }
' "$cache/names" "$cache/cmake" "$cache/read" "$cache/files" | sort -u |
  awk -v dir="$cache" '{ c = $1; sub(/^[^ ]* /, ""); if (c != last) { close(dir "/t" last); last = c } print >>(dir "/t" c) }'

# "file:function Gate::Name" of every save-gate proof row in each commit, once
# per row (a save may prove one gate twice), kept by the file's version.
declare -A gates_blob
while read -r c blob; do gates_blob[$c]=$blob; done < <(awk '$3 == "tests/app/SaveGatesTest.cpp" { print $1, $2 }' "$cache/files")
: >"$cache/g"
for blob in $(printf '%s\n' "${gates_blob[@]}" | sort -u); do
  git cat-file blob "$blob" |
    { grep -o -E '\{"[A-Za-z0-9_/]+\.cpp:[A-Za-z0-9_:]+", Gate::[A-Za-z]+' || true; } |
    sed -E 's/^\{"//; s/", / /' | sort | awk '{n[$0]++; print $0 " #" n[$0]}' >"$cache/g$blob"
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

# Whether message $1 says item $2 (of list $3) goes: a test's name as a whole
# word in a paragraph that says it is removed, skipped or renamed; a gate's name.
readonly kGoes='remov|delet|drop|skip|disabl|renam|becomes|(is|are) now|goes|gone|takes? away|replac|merg|fold'
named() {
  local text=$1 item=$2 of=$3 key
  if [[ $of == gates ]]; then
    key=${item#*Gate::}
    key=${key%% *}
    [[ $text == *"$key"* ]]
    return
  fi
  if [[ $item == "ctest "* ]]; then key=${item#ctest }; else key=${item##*.}; key=${key%%/*}; fi
  awk -v key="$key" -v goes="$kGoes" '
    function judge() { if (tolower(p) ~ goes && has(p)) found = 1; p = "" }
    function has(t,   at, before, after) {
      while ((at = index(t, key)) > 0) {
        before = at > 1 ? substr(t, at - 1, 1) : " "
        after = substr(t, at + length(key), 1)
        if (before !~ /[A-Za-z0-9_]/ && after !~ /[A-Za-z0-9_]/) return 1
        t = substr(t, at + length(key))
      }
      return 0
    }
    /^[ \t]*$/ { judge(); next }
    { p = p " " $0 }
    END { judge(); exit !found }
  ' <<<"$text"
}

trap - ERR
# Each commit's losses its message does not name, a line each; status 1 when any.
losses() {
local status=0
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
      if ! named "${message[$commit]}" "$item" "$of"; then
        echo "$(git log -1 --format='%h %s' "$commit" | cut -c1-100): takes away $item, which its message does not name"
        status=1
      fi
    done <<<"$(sort -u <<<"$lost")"
  done
done <"$cache/commits"
return $status
}
status=0
losses || status=$?
[[ $status -eq 0 ]] && echo "no test or save-gate proof lost in $range"
exit $status
