#include "SourceQuestions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace sourcequestions {

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A quote that opens a character literal, not a digit separator (1'000);
// u'x', U'x' and L'x' are literals too.
bool opensCharLiteral(const QString& s, qsizetype i)
{
    if (i == 0 || !isIdentifierChar(s[i - 1]))
        return true;
    qsizetype start = i;
    while (start > 0 && isIdentifierChar(s[start - 1]))
        --start;
    const QString prefix = s.mid(start, i - start);
    return prefix == u"u" || prefix == u"U" || prefix == u"L" || prefix == u"u8";
}

struct Blanked {
    QString code;
    QList<std::pair<qsizetype, QString>> literals; // where each opens, its text
};

// The source with its comments and the insides of its literals blanked,
// positions kept; and its string literals.
Blanked blank(const QString& s)
{
    Blanked b{s, {}};
    const qsizetype n = s.size();
    auto blankCode = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (s[k] != u'\n')
                b.code[k] = u' ';
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            const qsizetype end = s.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            blankCode(i, stop);
            i = stop;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            blankCode(i, stop);
            i = stop;
        } else if (c == u'R' && next == u'"' && (i == 0 || !isIdentifierChar(s[i - 1]))) {
            const qsizetype open = s.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            const QString closing = u')' + s.mid(i + 2, open - i - 2) + u'"';
            qsizetype close = s.indexOf(closing, open);
            if (close < 0)
                close = n;
            b.literals.append({i, s.mid(open + 1, close - open - 1)});
            blankCode(open + 1, close);
            i = close + closing.size();
        } else if (c == u'"' || (c == u'\'' && opensCharLiteral(s, i))) {
            qsizetype j = i + 1;
            while (j < n && s[j] != c && s[j] != u'\n')
                j += s[j] == u'\\' ? 2 : 1;
            if (c == u'"')
                b.literals.append({i, s.mid(i + 1, j - i - 1)});
            blankCode(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return b;
}

// The bracket that closes the one at open (its position; the end when none).
qsizetype closing(const QString& code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && --depth == 0)
            return i;
    }
    return code.size();
}

// The name right before position at (over blanks and a "::" qualification).
QString identifierBefore(const QString& code, qsizetype at)
{
    qsizetype end = at;
    while (end > 0 && code[end - 1].isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && isIdentifierChar(code[start - 1]))
        --start;
    return code.mid(start, end - start);
}

bool isKeyword(const QString& word)
{
    // Words before a bracket that opens no call: statements, and the
    // qualifiers between a function's parameters and its body.
    static const QSet<QString> keywords = {
        QStringLiteral("if"),    QStringLiteral("while"),  QStringLiteral("for"),      QStringLiteral("switch"),
        QStringLiteral("return"), QStringLiteral("catch"), QStringLiteral("sizeof"),   QStringLiteral("else"),
        QStringLiteral("do"),    QStringLiteral("try"),    QStringLiteral("const"),    QStringLiteral("override"),
        QStringLiteral("noexcept"), QStringLiteral("mutable"), QStringLiteral("final")};
    return keywords.contains(word);
}

int lineOf(const QString& code, qsizetype at)
{
    return int(QStringView(code).left(at).count(u'\n')) + 1;
}

} // namespace

SourceTree SourceTree::read(const QString& root)
{
    SourceTree tree;
    const QDir base(root);
    for (QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            tree.add(base.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
    return tree;
}

void SourceTree::add(const QString& file, const QString& text)
{
    const Blanked b = blank(text);
    files_.append({file, b.code});
    QList<Literal> literals;
    for (const auto& [at, words] : b.literals)
        literals.append({at, words});
    literals_.append(literals);
}

QList<Question> SourceTree::questions() const
{
    static const QRegularExpression buttonSet(
        QStringLiteral(R"(\bvb(YesNoCancel|YesNo|OKCancel|RetryCancel|AbortRetryIgnore)\b)"));
    QList<Question> found;
    for (qsizetype f = 0; f < files_.size(); ++f) {
        QSet<int> seen; // one question per line, whatever the button sets it names
        for (auto m = buttonSet.globalMatch(files_[f].code); m.hasNext();) {
            const qsizetype at = m.next().capturedStart();
            const Question q = questionAt(f, at);
            if (!seen.contains(q.line))
                found.append(q);
            seen.insert(q.line);
        }
    }
    return found;
}

// The question whose button set is named at position at: the innermost call
// it is an argument of, and that call's first argument, the prompt.
Question SourceTree::questionAt(qsizetype f, qsizetype at) const
{
    const QString& code = files_[f].code;
    Question q;
    q.file = files_[f].name;
    q.line = lineOf(code, at);
    int depth = 0;
    qsizetype open = -1;
    for (qsizetype i = at - 1; i >= 0 && open < 0; --i) {
        const QChar c = code[i];
        if (c == u')' || c == u']' || c == u'}') {
            ++depth;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            const QString callee = identifierBefore(code, i);
            if (c != u'[' && !callee.isEmpty() && !isKeyword(callee)) {
                q.asker = callee;
                q.line = lineOf(code, i);
                open = i;
            } else if (c == u'{') {
                return q; // the start of a block: no call asks it
            }
        } else if (c == u';' && depth == 0) {
            return q;
        }
    }
    if (open < 0)
        return q;
    // The first argument: up to the first comma outside brackets.
    const qsizetype close = closing(code, open);
    qsizetype end = open + 1;
    for (int inner = 0; end < close; ++end) {
        const QChar c = code[end];
        if (c == u'(' || c == u'[' || c == u'{')
            ++inner;
        else if (c == u')' || c == u']' || c == u'}')
            --inner;
        else if (c == u',' && inner == 0)
            break;
    }
    const QStringList words = wordsOf(f, open + 1, end, 0);
    q.promptRead = !words.isEmpty();
    q.prompt = words.join(u' ');
    return q;
}

// The words of the expression between from and to: its literal texts, else
// those of the functions it calls and the variables it names (to a few
// steps); a member's value is not read.
QStringList SourceTree::wordsOf(qsizetype f, qsizetype from, qsizetype to, int depth) const
{
    QStringList words;
    for (const Literal& l : literals_[f])
        if (l.at >= from && l.at < to)
            words << l.words;
    if (!words.isEmpty() || depth > 3)
        return words;
    const QString& code = files_[f].code;
    int inner = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++inner;
            continue;
        }
        if (c == u')' || c == u']' || c == u'}') {
            --inner;
            continue;
        }
        if (inner > 0 || !isIdentifierChar(c) || (i > 0 && isIdentifierChar(code[i - 1])) || c.isDigit())
            continue;
        qsizetype end = i;
        while (end < to && isIdentifierChar(code[end]))
            ++end;
        const QString name = code.mid(i, end - i);
        const QString before = code.mid(std::max<qsizetype>(0, i - 2), std::min<qsizetype>(2, i)).trimmed();
        qsizetype after = end;
        while (after < to && code[after].isSpace())
            ++after;
        if (before.endsWith(u'.') || before.endsWith(QStringLiteral("->"))
            || QStringView(code).mid(after, 2) == u"::") {
            // a member (its value is not in the sources) or a qualifier
        } else if (after < to && code[after] == u'(') {
            words << wordsOfFunction(name, f, depth + 1);
        } else {
            words << wordsOfVariable(f, name, from, depth + 1);
        }
        i = end - 1;
    }
    return words;
}

// The literal texts of the bodies of the functions of that name, those of
// the same file first.
QStringList SourceTree::wordsOfFunction(const QString& name, qsizetype preferred, int depth) const
{
    const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(QRegularExpression::escape(name)));
    static const QRegularExpression qualifiers(QStringLiteral(R"(^\s*(?:(?:const|override|noexcept|final)\s*)*\{)"));
    QList<qsizetype> order{preferred};
    for (qsizetype f = 0; f < files_.size(); ++f)
        if (f != preferred)
            order << f;
    for (qsizetype f : order) {
        const QString& code = files_[f].code;
        QStringList words;
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const qsizetype open = m.next().capturedEnd() - 1;
            const qsizetype close = closing(code, open);
            const auto body = qualifiers.match(QStringView(code).mid(close + 1));
            if (!body.hasMatch())
                continue;
            const qsizetype brace = close + 1 + body.capturedEnd() - 1;
            words << wordsOf(f, brace, closing(code, brace), depth);
        }
        if (!words.isEmpty())
            return words;
    }
    return {};
}

// The words of the nearest value given to the variable before position
// before, in the same file ("name = ...;" or "name{...}").
QStringList SourceTree::wordsOfVariable(qsizetype f, const QString& name, qsizetype before, int depth) const
{
    const QString& code = files_[f].code;
    const QRegularExpression given(QStringLiteral(R"(\b%1\s*(=(?!=)|\{))").arg(QRegularExpression::escape(name)));
    qsizetype from = -1;
    for (auto m = given.globalMatch(QStringView(code).left(before)); m.hasNext();)
        from = m.next().capturedEnd();
    if (from < 0)
        return {};
    qsizetype to = from;
    for (int inner = code[from - 1] == u'{' ? 1 : 0; to < code.size(); ++to) {
        const QChar c = code[to];
        if (c == u'(' || c == u'[' || c == u'{')
            ++inner;
        else if ((c == u')' || c == u']' || c == u'}') && --inner < 0)
            break;
        else if (c == u';' && inner == 0)
            break;
    }
    return wordsOf(f, from, to, depth);
}

bool yesLosesWork(const QString& prompt)
{
    static const QRegularExpression otherAnswers(QStringLiteral(R"(\b(no|cancel)\b\s*(:|to\b)[^.,;\r\n\\]*)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression losing(
        QStringLiteral(R"(\b(delet\w*|discard\w*|revok\w*|cancel\w*|remov\w*|eras\w*|void\w*|clear\w*|undo\w*)"
                       R"(|by[ -]?pass\w*|discontinu\w*|delay\w*|exit\w*|quit\w*|clos(e|ing)|los(e|es|t|ing))"
                       R"(|overwrit\w*|unsaved|not (be )?saved)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QString yes = prompt;
    yes.remove(otherAnswers);
    return losing.match(yes).hasMatch();
}

QString faultOf(const Question& q)
{
    const QString seam = QString::fromLatin1(kSeam);
    if (q.asker.isEmpty())
        return QStringLiteral("its buttons are named outside the call that asks it: name them in the call");
    if (!q.throughSeam() && !q.promptRead)
        return QStringLiteral("its prompt cannot be read from the sources: give its text where it is asked, or ask "
                              "it through %1 when its Yes loses work")
            .arg(seam);
    if (!q.throughSeam() && yesLosesWork(q.prompt))
        return QStringLiteral("its Yes loses work but it is asked through %1, so Enter answers Yes: ask it through %2")
            .arg(q.asker, seam);
    if (q.throughSeam() && q.promptRead && !yesLosesWork(q.prompt))
        return QStringLiteral("its Yes loses nothing, yet %1 makes No its default").arg(seam);
    return {};
}

} // namespace sourcequestions
