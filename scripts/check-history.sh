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
# Each merge's base, of its first two parents: their common ancestor that no
# other common ancestor descends from, found in their history read once.
# Where there are several (merges that crossed), git merge-base picks one.
awk 'NF > 2 { print $2, $3 }' "$cache/commits" >"$cache/merged"
declare -A base
if [[ -s $cache/merged ]]; then
  while read -r commit found; do
    [[ $found == "?" ]] && found=$(git merge-base $(awk -v c="$commit" '$1 == c { print $2, $3 }' "$cache/commits"))
    base[$commit]=$found
  done < <(git rev-list --parents $(tr ' ' '\n' <"$cache/merged" | sort -u) |
    awk '
      FILENAME == ARGV[1] { parents[$1] = $0; next }
      NF > 2 { print $1, best($2, $3) }
      # Every ancestor of commit c (itself included) into set seen, walking
      # no further than a commit already there.
      function walk(c, seen,   stack, n, at, i, p, np) {
        if (c in seen) return
        stack[n = 1] = c; seen[c] = 1
        while (n > 0) {
          at = stack[n--]
          np = split(parents[at], p, " ")
          for (i = 2; i <= np; ++i) if (!(p[i] in seen)) { seen[p[i]] = 1; stack[++n] = p[i] }
        }
      }
      function best(a, b,   ofA, ofB, common, below, c, np, p, i, found, count) {
        walk(a, ofA); walk(b, ofB)
        for (c in ofB) if (c in ofA) common[c] = 1
        for (c in common) {
          np = split(parents[c], p, " ")
          for (i = 2; i <= np; ++i) walk(p[i], below)
        }
        count = 0
        for (c in common) if (!(c in below)) { found = c; ++count }
        return count == 1 ? found : "?"
      }
    ' - "$cache/commits")
fi
# Every commit whose lists the checks read: the range's, their parents, the bases.
{ tr ' ' '\n' <"$cache/commits"; printf '%s\n' "${base[@]}"; } | sort -u | sed '/^$/d' >"$cache/read"

# Each such commit's files under tests, bench and fuzz and its CMake files:
# "commit blob path". One commit's files are listed whole; every other
# commit's are those with what one program lists as changed from it applied.
readonly kListed=(tests bench fuzz CMakeLists.txt)
ref=$(head -n 1 "$cache/read")
{
  git ls-tree -r "$ref" -- "${kListed[@]}" | awk '{ print "listed", $0 }'
  awk -v ref="$ref" '{ print $1, ref }' "$cache/read" | git diff-tree --stdin -r --always -- "${kListed[@]}"
} | awk -F '\t' '
  # A listing line (mode type blob) or a change (:old-mode new-mode old new
  # status): the file of the commit being read, its blob or "-" when the
  # commit has none (deleted, or a submodule).
  $1 ~ /^listed / { split($1, f, " "); if (f[3] == "blob") listed[$2] = f[4]; next }
  $1 ~ /^:/ { split($1, f, " "); changed[$2] = f[2] ~ /^(0+|160000)$/ ? "-" : f[4]; next }
  function flush(   path, blob) {
    if (c == "") return
    for (path in listed) if (!(path in changed)) print c, listed[path], path
    for (path in changed) if (changed[path] != "-") print c, changed[path], path
    split("", changed)
  }
  { flush(); c = $1 }
  END { flush() }
' | awk '{ print $1, $2, $3 }' >"$cache/files"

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
# Read by one git grep, as the tests are. Which version each commit has, in
# "$cache/gates" ("commit blob"); a commit without the file has none.
awk '$3 == "tests/app/SaveGatesTest.cpp" { print $1, $2 }' "$cache/files" >"$cache/gates"
awk '{ print $2 }' "$cache/gates" | sort -u >"$cache/gate-blobs"
: >"$cache/g"
if [[ -s $cache/gate-blobs ]]; then
  tree=$(awk '{ print "100644 blob " $1 "\t" $1 }' "$cache/gate-blobs" | scratch git mktree --missing)
  { scratch git grep -I -o -E '\{"[A-Za-z0-9_/]+\.cpp:[A-Za-z0-9_:]+", Gate::[A-Za-z]+' "$tree" ||
    [[ $? -eq 1 ]] || unreadable "git grep failed"; } |
    sed -E 's/^[0-9a-f]+:([0-9a-f]+):\{"/\1 /; s/", / /' | sort | awk -v dir="$cache" '
      FILENAME == ARGV[1] { printf "" >(dir "/g" $1); close(dir "/g" $1); next }
      {
        blob = $1; row = $0; sub(/^[^ ]* /, "", row)
        if (blob != last) { close(dir "/g" last); last = blob; split("", n) }
        print row " #" ++n[row] >>(dir "/g" blob)
      }
    ' "$cache/gate-blobs" -
fi
# Each merge's base: "merge base".
for c in "${!base[@]}"; do echo "$c ${base[$c]}"; done >"$cache/bases"

# Every commit's message, after a line "\001commit subject-line".
git log --no-walk=unsorted --format='%x01%H %h %s%n%B' $(awk '{ print $1 }' "$cache/commits") >"$cache/messages"

trap - ERR
# Each commit's losses its message does not name, a line each, in one program
# over the lists: a program per commit made this the longest part of the check.
# A commit of one parent loses what its parent ran and it does not; a merge,
# what a parent ran and it does not, unless the other parent deleted it since
# the base. A lost test is named by a paragraph of the message that holds its
# name (the case's name, or a ctest test's) as a whole word and says it goes;
# a lost save-gate proof, by the message holding its gate's name.
readonly kGoes='remov|delet|drop|skip|disabl|renam|becomes|(is|are) now|goes|gone|takes? away|replac|merg|fold'
losses() {
  awk -v dir="$cache" -v goes="$kGoes" '
    # The list of $2 (tests or gates) of commit $1, into array into (item -> 1).
    function load(c, of, into,   file, line) {
      file = of == "tests" ? dir "/t" c : dir "/g" gates[c]
      while ((getline line < file) > 0) if (line != "") into[line] = 1
      close(file)
    }
    function judge(key) { if (tolower(p) ~ goes && has(p, key)) found = 1; p = "" }
    function has(t, key,   at, before, after) {
      while ((at = index(t, key)) > 0) {
        before = at > 1 ? substr(t, at - 1, 1) : " "
        after = substr(t, at + length(key), 1)
        if (before !~ /[A-Za-z0-9_]/ && after !~ /[A-Za-z0-9_]/) return 1
        t = substr(t, at + length(key))
      }
      return 0
    }
    function named(c, item, of,   key, m, i, lines) {
      if (of == "gates") {
        key = item; sub(/^[^ ]*Gate::/, "", key); sub(/ .*/, "", key)
        return index(message[c], key) > 0
      }
      if (item ~ /^ctest /) key = substr(item, 7)
      else { key = item; sub(/.*\./, "", key); sub(/\/.*/, "", key) }
      m = split(message[c], lines, "\n")
      found = 0; p = ""
      for (i = 1; i <= m; ++i) {
        if (lines[i] ~ /^[ \t]*$/) judge(key)
        else p = p " " lines[i]
      }
      judge(key)
      return found
    }
    FILENAME == ARGV[1] { gates[$1] = $2; next }
    FILENAME == ARGV[2] { base[$1] = $2; next }
    FILENAME == ARGV[3] {
      if (substr($0, 1, 1) == "\001") {
        at = substr($0, 2); sub(/ .*/, "", at); message[at] = ""
        heading[at] = substr($0, length(at) + 3, 100)
      } else message[at] = message[at] $0 "\n"
      next
    }
    {
      c = $1; np = NF - 1
      for (o = 1; o <= 2; ++o) {
        of = o == 1 ? "tests" : "gates"
        split("", mine); split("", lost); split("", based); split("", theirs)
        if (np == 0) continue
        load(c, of, mine)
        if (np == 1) {
          load($2, of, theirs)
          for (item in theirs) if (!(item in mine)) lost[item] = 1
        } else {
          load(base[c], of, based)
          for (i = 2; i <= NF; ++i) {
            split("", each); load($i, of, each)
            for (item in each) theirs[i, item] = 1
          }
          for (i = 2; i <= NF; ++i) for (key in theirs) {
            split(key, pair, SUBSEP)
            if (pair[1] != i || (pair[2] in mine)) continue
            item = pair[2]
            # Deleted on the other side since the base: that side'"'"'s own change.
            other = 0
            for (j = 2; j <= NF; ++j) if (j != i && (item in based) && !((j, item) in theirs)) other = 1
            if (!other) lost[item] = 1
          }
        }
        # In byte order, as sort names them.
        n = 0
        for (item in lost) {
          for (k = ++n; k > 1 && order[k - 1] > item; --k) order[k] = order[k - 1]
          order[k] = item
        }
        for (k = 1; k <= n; ++k) if (!named(c, order[k], of)) {
          print heading[c] ": takes away " order[k] ", which its message does not name"
          status = 1
        }
      }
    }
    END { exit status }
  ' "$cache/gates" "$cache/bases" "$cache/messages" "$cache/commits"
}
status=0
losses || status=$?
[[ $status -eq 0 ]] && echo "no test or save-gate proof lost in $range"
exit $status
