#!/usr/bin/env bash
# Names every test and every save-gate proof a commit stops running without
# its message saying so. A test or a gate goes only when that is the commit's
# point; a merge or a copy that drops one by accident fails here.
#
#   scripts/check-history.sh [RANGE]
#   scripts/check-history.sh --runs COMMIT   (what runs at COMMIT, one a line)
#
# What runs at a commit is read from its sources as its build reads them:
# every TEST of a file in a folder that its tests/CMakeLists.txt makes a test
# program of (the areas' list, a tolbrane_tests DIR of its own, a file added to
# a test program), not in a preprocessor branch that is never compiled ("#if
# 0", "#ifdef" of a name nothing defines), not DISABLED_, whose body does not
# end before it asserts anything (a "return;" or a GTEST_SKIP() among its
# outermost statements, an "if (false)"); every instantiation of a
# parameterised suite; and every add_test of its CMake files. A file anywhere else (the top of tests/, bench/, a folder no program
# is made of) runs nothing. tests/history/reads-what-runs.sh proves this
# reading lists exactly what the build's programs and ctest list. That
# reading of shapes is a quick first one; what ran decides: each name of the
# commit's list of the tests that run (tests/what-runs.txt, to which ./test.sh
# holds every run: scripts/check-what-ran.sh) runs at that commit too, and a
# name the list loses is lost as a test its sources lose is.
# A lost test is its commit's point only when a sentence of the commit's
# message names it as a whole word (the case's name, or a ctest test's) and
# says it goes (removed, deleted, dropped, skipped, disabled, renamed, no
# longer, ...), with no "not", "never", "no" or "n't" before that word in its
# clause (the sentence after its last comma, colon or semicolon); a lost
# save-gate proof (tests/app/SaveGatesTest.cpp), when the message names its
# gate.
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
runs=""
if [[ ${1:-} == --runs ]]; then
  runs=$(git rev-parse --verify -q "${2:-HEAD}^{commit}") || { echo "no commit ${2:-HEAD}"; exit 2; }
  range="$runs^!"
  git rev-parse -q --verify "$runs^" >/dev/null || range=$runs
else
  range="${1:-$kStart..HEAD}"
fi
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
# own objects: the clone is never written to. Of the sources a test program
# compiles (tolbrane_tests takes a folder's .cpp and .h), read: each TEST
# line, the preprocessor's lines, the lines that end a function (a "}" at the
# start of a line), the outermost statements that end a test's body
# ("return;" or GTEST_SKIP(), indented once) and every "if" on a constant
# false.
mkdir "$cache/objects"
scratch() {
  GIT_OBJECT_DIRECTORY="$cache/objects" \
    GIT_ALTERNATE_OBJECT_DIRECTORIES="$(cd "$(git rev-parse --git-common-dir)/objects" && pwd)" "$@"
}
awk '$3 ~ /\.(cpp|h)$/ { print $2 }' "$cache/files" | sort -u >"$cache/blobs"
: >"$cache/lines"
if [[ -s $cache/blobs ]]; then
  tree=$(awk '{ print "100644 blob " $1 "\t" $1 }' "$cache/blobs" | scratch git mktree --missing)
  # Status 1 is "no line matched"; anything else leaves the lists unread.
  scratch git grep -I -n -E \
    -e '^\s*TEST(_F|_P)?\(|^\s*#\s*(if|ifdef|ifndef|elif|else|endif|define)\b|^\}' \
    -e '^    (return\s*;|GTEST_SKIP\s*\()|\bif\s*(constexpr\s*)?\(\s*(false|0|!\s*true)\s*(\)|&&)' "$tree" \
    >"$cache/lines" || [[ $? -eq 1 ]] || unreadable "git grep failed"
fi
# The names a build defines for every source: the compiler's and the
# platform's, Qt's, and those the sources of src/ define; with those the
# files read define, the others are defined nowhere.
{
  printf '%s\n' __linux__ __linux __unix__ __unix __GNUC__ __cplusplus __x86_64__ __clang__ __STDC__ NDEBUG
  git grep -h -E '^\s*#\s*define\s+[A-Za-z_][A-Za-z0-9_]*' HEAD -- src 2>/dev/null |
    sed -E 's/^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*).*/\1/' || true
  # ... and those the files read define, and the build's -D and compile definitions.
  sed -n -E 's/^[0-9a-f]+:[0-9a-f]+:[0-9]+:\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*).*/\1/p' "$cache/lines"
  git grep -h -E 'compile_definitions|-D[A-Z]' HEAD -- '*CMakeLists.txt' '*.cmake' 2>/dev/null |
    grep -o -E '\b[A-Z][A-Z0-9_]+\b' || true
} | sort -u >"$cache/defined"

# "blob Suite.Name" of every test that runs in each file version: its TEST
# line in no branch the preprocessor leaves out, no DISABLED_ in its name,
# and its body not ended before it asserts: no "return;" or GTEST_SKIP()
# among its outermost statements, no "if (false)", no branch left out.
awk -v definedList="$cache/defined" '
  BEGIN { while ((getline name < definedList) > 0) defined[name] = 1; close(definedList) }
  # A name the build or a file defines, or one of the compiler, the
  # platform or Qt, which cannot be judged here.
  function isDefined(name) { return (name in defined) || name ~ /^(_|Q_|QT_)/ }
  # Whether the branch a conditional line opens is compiled: 1, 0, or -1
  # where it cannot be judged (taken as compiled).
  function opens(line,   rest, name, negate) {
    rest = line; sub(/^[ \t]*#[ \t]*/, "", rest); sub(/[ \t]*(\/[\/*].*)?$/, "", rest)
    if (rest ~ /^ifdef[ \t]/ || rest ~ /^ifndef[ \t]/) {
      negate = rest ~ /^ifndef/; name = rest; sub(/^ifn?def[ \t]+/, "", name)
      return isDefined(name) != negate
    }
    sub(/^(el)?if[ \t]*/, "", rest)
    if (rest == "0" || rest == "false") return 0
    if (rest == "1" || rest == "true") return 1
    if (rest ~ /^!?[ \t]*defined[ \t]*\(?[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\)?$/) {
      negate = rest ~ /^!/; name = rest; sub(/^!?[ \t]*defined[ \t]*\(?[ \t]*/, "", name); sub(/[ \t]*\)?$/, "", name)
      return isDefined(name) != negate
    }
    return -1
  }
  function compiled(   k) { for (k = 1; k <= depth; ++k) if (live[k] == 0) return 0; return 1 }
  # The test open, if its body ended nowhere early, is printed.
  function close_test() {
    if (open && !ended) print blob, name
    open = 0
  }
  function flush(   i, line, state, parts) {
    if (blob == "") return
    depth = 0; open = 0
    for (i = 1; i <= count; ++i) {
      line = text[i]
      if (line ~ /^[ \t]*#[ \t]*(if|ifdef|ifndef)([^A-Za-z0-9_]|$)/) {
        state = opens(line); ++depth; live[depth] = state; judged[depth] = state >= 0
        if (open && state == 0) ended = 1
        continue
      }
      if (line ~ /^[ \t]*#[ \t]*elif([^A-Za-z0-9_]|$)/) {
        if (depth > 0) { state = opens(line); live[depth] = live[depth] == 1 ? 0 : state; judged[depth] = 0 }
        if (open && depth > 0 && live[depth] == 0) ended = 1
        continue
      }
      if (line ~ /^[ \t]*#[ \t]*else([^A-Za-z0-9_]|$)/) {
        if (depth > 0) live[depth] = judged[depth] ? !live[depth] : -1
        if (open && depth > 0 && live[depth] == 0) ended = 1
        continue
      }
      if (line ~ /^[ \t]*#[ \t]*endif/) { if (depth > 0) --depth; continue }
      if (line ~ /^[ \t]*#/) continue
      if (!compiled()) continue
      if (line ~ /^[ \t]*TEST(_F|_P)?\(/) {
        close_test()
        name = line
        sub(/^[ \t]*TEST(_F|_P)?\([ \t]*/, "", name)
        split(name, parts, /[ \t]*,[ \t]*/)
        suite = parts[1]; sub(/[^A-Za-z0-9_].*$/, "", parts[2]); name = suite "." parts[2]
        if (suite !~ /^[A-Za-z0-9_]+$/ || parts[2] == "" || name ~ /(^|\.)DISABLED_/) continue
        open = 1; ended = 0
        # A body on the TEST line itself: ended there, or by its first statement.
        rest = line; sub(/^[^{]*/, "", rest)
        if (rest != "") {
          sub(/^\{[ \t]*/, "", rest)
          if (rest ~ /^(return[ \t]*;|GTEST_SKIP[ \t]*\()/ || rest ~ /(^|[^A-Za-z0-9_])if[ \t]*\([ \t]*(false|0)[ \t]*\)/) ended = 1
          if (rest ~ /\}[ \t]*$/) close_test()
        }
        continue
      }
      if (!open) continue
      if (line ~ /^\}/) { close_test(); continue }
      ended = 1 # an outermost return or skip, or an if on a constant false
    }
    close_test()
    count = 0
  }
  {
    if (!match($0, /^[0-9a-f]+:[0-9a-f]+:[0-9]+:/)) next
    head = substr($0, 1, RLENGTH); body = substr($0, RLENGTH + 1)
    split(head, h, ":")
    if (h[2] != blob) { flush(); blob = h[2] }
    ++count; text[count] = body
  }
  END { flush() }
' "$cache/lines" >"$cache/names"
# "blob Prefix/Suite" of every instantiation of a parameterised suite (its
# cases run once a value of each): one dropped runs none of them again.
if [[ -s $cache/blobs ]]; then
  { scratch git grep -I -n -A2 -E '^\s*INSTANTIATE_TEST_SUITE_P\s*\(' "$tree" || [[ $? -eq 1 ]] ||
    unreadable "git grep failed"; } | awk '
    function flush() {
      if (text != "" && match(text, /INSTANTIATE_TEST_SUITE_P[ \t]*\([ \t]*[A-Za-z0-9_]+[ \t]*,[ \t]*[A-Za-z0-9_]+/)) {
        found = substr(text, RSTART, RLENGTH); sub(/^[^(]*\([ \t]*/, "", found); gsub(/[ \t]*,[ \t]*/, "/", found)
        print blob, found
      }
      text = ""
    }
    /^--$/ { flush(); next }
    match($0, /^[0-9a-f]+:[0-9a-f]+[:-][0-9]+[:-]/) {
      head = substr($0, 1, RLENGTH); split(head, h, /[:-]/)
      if (substr(head, RLENGTH, 1) == ":" && $0 ~ /INSTANTIATE_TEST_SUITE_P/) { flush(); blob = h[2] }
      text = text " " substr($0, RLENGTH + 1)
    }
    END { flush() }
  ' >>"$cache/names"
fi

# The CMake files of every commit read whole, once a version: the folders
# and files tests/CMakeLists.txt makes test programs of ("built blob
# path..."): each folder of its areas' list, each tolbrane_tests DIR of its
# own, each file a target_sources adds to a test program; and the add_test
# names ("ctest blob name").
awk '$3 ~ /(^|\/)CMakeLists\.txt$/ { print $2 }' "$cache/files" | sort -u >"$cache/cmake-blobs"
git cat-file --batch <"$cache/cmake-blobs" | awk '
  function done(   ) { if (blob != "") print "built", blob, built }
  /^[0-9a-f]+ blob [0-9]+$/ { done(); blob = $1; infor = 0; insources = 0; built = ""; next }
  {
    line = $0; sub(/#.*/, "", line)
    if (line ~ /foreach\(area[ \t]/) { infor = 1; sub(/.*foreach\(area/, "", line) }
    if (infor) {
      stop = index(line, ")")
      if (stop > 0) { line = substr(line, 1, stop - 1); infor = 0 }
      n = split(line, words, /[ \t]+/)
      for (i = 1; i <= n; ++i) if (words[i] != "") built = built " tests/" words[i]
    }
    if (match(line, /tolbrane_tests\([^ \t)]+[ \t]+DIR[ \t]+\$\{CMAKE_CURRENT_SOURCE_DIR\}\/[A-Za-z0-9_\/.-]+/)) {
      dir = substr(line, RSTART, RLENGTH); sub(/.*\}\//, "", dir)
      built = built " tests/" dir
    }
    if (line ~ /target_sources\(tests_[A-Za-z0-9_]+[ \t]/) { insources = 1; sub(/.*target_sources\(tests_[A-Za-z0-9_]+/, "", line) }
    if (insources) {
      stop = index(line, ")")
      if (stop > 0) { line = substr(line, 1, stop - 1); insources = 0 }
      n = split(line, words, /[ \t]+/)
      for (i = 1; i <= n; ++i) if (words[i] ~ /\.(cpp|h)$/) built = built " tests/" words[i]
    }
    rest = $0
    while (match(rest, /add_test\([ \t]*NAME[ \t]+[^ \t)]+/)) {
      name = substr(rest, RSTART, RLENGTH); sub(/.*NAME[ \t]+/, "", name)
      print "ctest", blob, name
      rest = substr(rest, RSTART + RLENGTH)
    }
  }
  END { done() }
' >"$cache/cmake"

# "Suite.Name" and "ctest name" of what runs at each commit, from its sources,
# sorted, in "$cache/t<commit>".
awk -v dir="$cache" '
  FILENAME == ARGV[1] { names[$1] = names[$1] $2 "\n"; next }
  FILENAME == ARGV[2] {
    if ($1 == "built") { built[$2] = $0; sub(/^built [^ ]* ?/, "", built[$2]) }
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
      # A file runs where tests/CMakeLists.txt makes a program of it or of a folder above it.
      at = path; ok = index(folders[c], " " at " ") > 0
      while (!ok && at ~ /\//) { sub(/\/[^\/]*$/, "", at); ok = index(folders[c], " " at " ") > 0 }
      if (ok) printf "%s", prefixed(c, names[blob])
    }
  }
  function prefixed(c, list,   out, m, i, each) {
    m = split(list, each, "\n"); out = ""
    for (i = 1; i < m; ++i) out = out c " " each[i] "\n"
    return out
  }
' "$cache/names" "$cache/cmake" "$cache/read" "$cache/files" | sort -u |
  awk -v dir="$cache" '{ c = $1; sub(/^[^ ]* /, ""); if (c != last) { close(dir "/t" last); last = c } print >>(dir "/t" c) }'
if [[ -n $runs ]]; then
  sort "$cache/t$runs"
  exit 0
fi

# What ran decides: a commit's list of the tests that run (tests/what-runs.txt,
# written from a whole run, each name checked against the run by ./test.sh)
# is read into what it runs beside its sources' reading: a test silenced in a
# way the sources' shapes do not show still leaves the list, or fails the run.
# A case is listed as "<area>/<suite>.<case>[/<instance>]", apart from every
# name the sources give; another ctest test as "ctest <name>", read as "ctest
# <name> (listed)", apart from the add_test the sources give. The names of
# each version of the list, in "$cache/l<blob>".
awk '$3 == "tests/what-runs.txt" { print $1, $2 }' "$cache/files" >"$cache/lists"
if [[ -s $cache/lists ]]; then
  awk '{ print $2 }' "$cache/lists" | sort -u | git cat-file --batch | awk -v dir="$cache" '
    /^[0-9a-f]+ blob [0-9]+$/ { close(file); file = dir "/l" $1; printf "" >file; next }
    /^ctest / { print $0 " (listed)" >file; next }
    !/^#/ && $0 != "" { print >file }
  '
fi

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
readonly kGoes='remov|delet|drop|skip|disabl|renam|becomes|(is|are) now|goes|gone|takes? away|replac|merg|fold|no longer'
# A word that, before the word saying it goes, says it does not.
readonly kNot="(^|[^a-z])(not|never|no|nor|none|nothing|neither|without)([^a-z]|\$)|n't"
losses() {
  awk -v dir="$cache" -v goes="$kGoes" -v negated="$kNot" '
    # The list of $2 (tests or gates) of commit $1, into array into (item -> 1).
    function load(c, of, into,   file, line) {
      file = of == "tests" ? dir "/t" c : dir "/g" gates[c]
      while ((getline line < file) > 0) if (line != "") into[line] = 1
      close(file)
      if (of != "tests" || !(c in listOf) || unlisted) return
      file = dir "/l" listOf[c]
      while ((getline line < file) > 0) into[line] = 1
      close(file)
    }
    # A paragraph names the item going when one of its sentences holds the
    # name and a word saying it goes with no word saying it does not before
    # that one in its clause (after the last comma, colon or semicolon):
    # "X is removed" and "X, which never ran, is removed" name X; "X is not
    # removed" and "nothing is removed but X" do not.
    function judge(key,   n, i, lower, rest, before) {
      n = split(p, sentences, /[.!?]([ \t]|$)/)
      for (i = 1; i <= n && !found; ++i) {
        if (!has(sentences[i], key)) continue
        lower = tolower(sentences[i]); before = ""
        while (!found && match(lower, goes)) {
          before = before substr(lower, 1, RSTART - 1)
          rest = before; sub(/.*[,;:]/, "", rest)
          if (rest !~ negated) found = 1
          before = before substr(lower, RSTART, RLENGTH)
          lower = substr(lower, RSTART + RLENGTH)
        }
      }
      p = ""
    }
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
      if (item ~ /^ctest /) { key = substr(item, 7); sub(/ .*/, "", key) }
      else if (item !~ /\./) key = item # an instantiation: "Sites/TakeHomeTarget"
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
    FILENAME == ARGV[4] { listOf[$1] = $2; next }
    FILENAME == ARGV[3] {
      if (substr($0, 1, 1) == "\001") {
        at = substr($0, 2); sub(/ .*/, "", at); message[at] = ""
        heading[at] = substr($0, length(at) + 3, 100)
      } else message[at] = message[at] $0 "\n"
      next
    }
    {
      c = $1; np = NF - 1
      # A merge of a side from before the lists is judged on its sources
      # alone: the base cannot say which side took a listed case away.
      unlisted = 0
      if (np > 1) {
        unlisted = !(base[c] in listOf)
        for (i = 2; i <= NF; ++i) if (!($i in listOf)) unlisted = 1
      }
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
  ' "$cache/gates" "$cache/bases" "$cache/messages" "$cache/lists" "$cache/commits"
}
status=0
losses || status=$?
[[ $status -eq 0 ]] && echo "no test or save-gate proof lost in $range"
exit $status
