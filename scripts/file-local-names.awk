# Prints the names each C++ source keeps to itself, one line each:
# "source<TAB>name<TAB>kind". A name is kept to itself when it is declared in
# an anonymous namespace (functions, constants, types, using-declarations),
# or declared static, or a const or constexpr variable, at namespace scope.
# Class members, function bodies and initialisers are skipped whole; so are
# names in capitals only (macros). Read by scripts/check-file-local-names.sh.
#
# A plain reading, not a compiler: comments, string literals (raw strings
# included) and preprocessor lines are blanked first, then the braces tell
# namespaces from everything else.

function reset_file() {
  depth = 0; kind[0] = "ns"; local[0] = 0
  head = ""; incomment = 0; inraw = 0; indirective = 0
  delete seen
}

function emit(name, what) {
  if (name == "" || name ~ /^[A-Z_][A-Z0-9_]*$/ || ((name, what) in seen)) return
  seen[name, what] = 1
  printf "%s\t%s\t%s\n", FILENAME, name, what
}

# The head without a leading template<...> (angle brackets counted).
function drop_template(h,    i, c, level) {
  if (h !~ /^template[ ]*</) return h
  level = 0
  for (i = index(h, "<"); i <= length(h); i++) {
    c = substr(h, i, 1)
    if (c == "<") level++
    else if (c == ">" && --level == 0) return substr(h, i + 1)
  }
  return h
}

# Position of the first c in h outside (), <> and [].
function top_level(h, c,    i, ch, round, angle, square) {
  round = angle = square = 0
  for (i = 1; i <= length(h); i++) {
    ch = substr(h, i, 1)
    if (ch == c && round == 0 && angle == 0 && square == 0) return i
    if (ch == "(") round++
    else if (ch == ")") round--
    else if (ch == "[") square++
    else if (ch == "]") square--
    else if (ch == "<" && round == 0) angle++
    else if (ch == ">" && round == 0 && angle > 0) angle--
  }
  return 0
}

# The identifier that ends h (an array's [] dropped), "" when h ends
# otherwise or the identifier is qualified (Class::member).
function last_identifier(h) {
  sub(/[ ]*(\[[^]]*\][ ]*)*$/, "", h)
  if (!match(h, /[A-Za-z_][A-Za-z0-9_]*$/)) return ""
  if (substr(h, 1, RSTART - 1) ~ /(::|\.|->|~)[ ]*$/) return ""
  if (substr(h, RSTART) ~ /^(const|constexpr|override|final|noexcept|operator)$/) return ""
  return substr(h, RSTART)
}

# The name a declaration at namespace scope declares; scoped is 1 inside an
# anonymous namespace, where every declaration counts.
function declare(h, scoped,    open, assign, n, words) {
  gsub(/[ \t]+/, " ", h); sub(/^ /, "", h); sub(/ $/, "", h)
  h = drop_template(h); sub(/^ /, "", h)
  if (h == "" || h ~ /^(static_assert|using namespace|friend|extern|inline|typedef|Q_[A-Z_]*)( |\(|$)/) return
  if (h ~ /^using [^=]*$/) {
    n = h; sub(/.*(::| )/, "", n); sub(/^using /, "", h); gsub(/ /, "", h); emit(n, "using " h); return
  }
  if (!scoped) {
    if (h !~ /^(static|const|constexpr) /) return
    if (h !~ /^static /) {
      open = top_level(h, "("); assign = top_level(h, "=")
      if (open && (!assign || open < assign)) return
    }
  }
  if (match(h, /^using [A-Za-z_][A-Za-z0-9_]* ?=/)) {
    n = substr(h, 7); sub(/ ?=.*/, "", n); sub(/^using [^=]*= ?/, "", h); emit(n, "using = " h); return
  }
  if (match(h, /^(static )?(struct|class|union|enum)( class| struct)? [A-Za-z_][A-Za-z0-9_]*/)) {
    n = substr(h, RSTART, RLENGTH); sub(/.* /, "", n); emit(n, "type"); return
  }
  open = top_level(h, "("); assign = top_level(h, "=")
  if (open && (!assign || open < assign)) {
    if (substr(h, 1, open - 1) ~ /operator/) return
    emit(last_identifier(substr(h, 1, open - 1)), "function"); return
  }
  if (assign) { emit(last_identifier(substr(h, 1, assign - 1)), "constant"); return }
  n = split(h, words, " ")
  if (n >= 2) emit(last_identifier(h), "constant")
}

# Blanks comments, literals and directives of one line, keeping the state
# across lines.
function clean(line,    out, pre, tok, rest, d) {
  if (indirective) { indirective = (line ~ /\\$/); return "" }
  if (!incomment && !inraw && line ~ /^[ \t]*#/) { indirective = (line ~ /\\$/); return "" }
  out = ""
  while (1) {
    if (inraw) {
      d = index(line, rawend)
      if (!d) return out
      line = substr(line, d + length(rawend)); inraw = 0; out = out "\"\""
    }
    if (incomment) {
      d = index(line, "*/")
      if (!d) return out
      line = substr(line, d + 2); incomment = 0; out = out " "
    }
    if (!match(line, /\/\/|\/\*|"|'/)) return out line
    pre = substr(line, 1, RSTART - 1); tok = substr(line, RSTART, RLENGTH)
    rest = substr(line, RSTART + RLENGTH)
    if (tok == "//") return out pre
    if (tok == "/*") { out = out pre " "; line = rest; incomment = 1; continue }
    if (tok == "\"" && pre ~ /(^|[^A-Za-z0-9_])(u8|u|U|L)?R$/ && match(rest, /^[^ ()\\]*\(/)) {
      rawend = ")" substr(rest, 1, RLENGTH - 1) "\""
      sub(/(u8|u|U|L)?R$/, "", pre)
      out = out pre; line = substr(rest, RLENGTH + 1); inraw = 1; continue
    }
    if (tok == "\"") {
      if (!match(rest, /^([^"\\]|\\.)*"/)) return out pre "\"\""
      out = out pre "\"\""; line = substr(rest, RLENGTH + 1); continue
    }
    if (!match(rest, /^([^'\\]|\\.)*'/)) { out = out pre; line = rest; continue }
    out = out pre "''"; line = substr(rest, RLENGTH + 1)
  }
}

FNR == 1 { reset_file() }

{
  line = clean($0)
  while (match(line, /[{};]/)) {
    c = substr(line, RSTART, 1)
    head = head " " substr(line, 1, RSTART - 1)
    line = substr(line, RSTART + 1)
    if (c == "}") {
      if (depth > 0) depth--
      head = ""
      continue
    }
    if (kind[depth] != "ns") {
      if (c == "{") { depth++; kind[depth] = "body"; local[depth] = 0 }
      head = ""
      continue
    }
    h = head; head = ""
    if (c == "{" && h ~ /^[ ]*namespace[ ]*$/) {
      depth++; kind[depth] = "ns"; local[depth] = 1
    } else if (c == "{" && (h ~ /^[ ]*(inline[ ]+)?namespace[ ]+[A-Za-z_][A-Za-z0-9_:]*[ ]*$/ || h ~ /^[ ]*extern[ ]*""[ ]*$/)) {
      depth++; kind[depth] = "ns"; local[depth] = local[depth - 1]
    } else {
      declare(h, local[depth])
      if (c == "{") { depth++; kind[depth] = "body"; local[depth] = 0 }
    }
  }
  head = head " " line
}
