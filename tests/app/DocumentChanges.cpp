#include "DocumentChanges.h"

#include <QRegularExpression>

namespace sweeps {

namespace {

using Re = QRegularExpression;

const Re::PatternOption kCaseBlind = Re::CaseInsensitiveOption;

// Where each of the text's characters stands in parentheses (and whether it
// is inside a quoted value), so that words are found at the statement's own
// level only.
QVector<int> depths(const QString& s)
{
    QVector<int> d(s.size() + 1, 0);
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('(')) {
            d[i] = depth++;
            continue;
        } else if (!quoted && c == QLatin1Char(')')) {
            depth = qMax(0, depth - 1);
        }
        d[i] = quoted ? -1 : depth;
    }
    d[s.size()] = depth;
    return d;
}

// Where a pattern matches at the text's outer level: start and length.
QList<std::pair<int, int>> outerMatches(const QString& s, const QString& pattern)
{
    const QVector<int> d = depths(s);
    QList<std::pair<int, int>> at;
    QRegularExpressionMatchIterator it = Re(pattern, kCaseBlind).globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (d[m.capturedStart()] == 0)
            at.append({int(m.capturedStart()), int(m.capturedLength())});
    }
    return at;
}

QString word(const char* w)
{
    return QStringLiteral("\\b") + QLatin1String(w) + QStringLiteral("\\b");
}

QStringList splitOuter(const QString& s, const QString& pattern)
{
    QStringList parts;
    int from = 0;
    for (const auto& [p, length] : outerMatches(s, pattern)) {
        parts << s.mid(from, p - from);
        from = p + length;
    }
    parts << s.mid(from);
    return parts;
}

// "(a = ?)" -> "a = ?", as long as the parentheses hold the whole text.
QString unwrapped(QString s)
{
    for (s = s.trimmed(); s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'));) {
        // The opening parenthesis must close at the very end.
        int depth = 0;
        for (int i = 0; i < s.size() - 1; ++i) {
            if (s[i] == QLatin1Char('('))
                ++depth;
            else if (s[i] == QLatin1Char(')') && --depth == 0)
                return s;
        }
        s = s.mid(1, s.size() - 2).trimmed();
    }
    return s;
}

// The column a side of a comparison names, through the functions that keep
// a column's value its own (trim, case, a default for NULL); empty when the
// side is no column.
QString columnOf(QString side)
{
    static const Re call(QStringLiteral("^(?:rtrim|ltrim|trim|upper|lower|isnull|ifnull|coalesce)\\s*\\((.*)\\)$"),
                         kCaseBlind);
    static const Re identifier(QStringLiteral("^(?:[A-Za-z_][\\w]*\\.)?\\[?([A-Za-z_]\\w*)\\]?$"));
    for (side = unwrapped(side);;) {
        const QRegularExpressionMatch m = call.match(side);
        if (!m.hasMatch())
            break;
        // The first argument is the one compared.
        const QString args = m.captured(1);
        const QStringList parts = splitOuter(args, QStringLiteral(","));
        side = unwrapped(parts.first());
    }
    const QRegularExpressionMatch id = identifier.match(side);
    if (!id.hasMatch())
        return {};
    static const Re keyword(QStringLiteral("^(?:null|not|and|or)$"), kCaseBlind);
    if (keyword.match(id.captured(1)).hasMatch())
        return {};
    // A trigger's or an upsert's row: the value of the row written.
    static const Re rowValue(QStringLiteral("^(?:new|old|excluded)\\."), kCaseBlind);
    if (rowValue.match(side).hasMatch())
        return {};
    return id.captured(1);
}

// Whether a side of a comparison is a value the statement is given: a bound
// marker, a value the code puts in, or the row a trigger or an upsert
// writes; through the same functions. A constant ('P', 0) picks rows by
// their state, not by their document: it is no key.
bool isValue(QString side)
{
    side = unwrapped(side);
    static const Re value(QStringLiteral("^(?:\\?\\d*|@\\w+|%\\d+(?:\\.\\w+)?|(?:new|old|excluded)\\.\\w+)$"),
                          kCaseBlind);
    if (value.match(side).hasMatch())
        return true;
    static const Re call(QStringLiteral("^(?:rtrim|ltrim|trim|upper|lower|isnull|ifnull|coalesce)\\s*\\((.*)\\)$"),
                         kCaseBlind);
    const QRegularExpressionMatch m = call.match(side);
    if (m.hasMatch())
        return isValue(splitOuter(m.captured(1), QStringLiteral(",")).first());
    // A list of values: IN (?, ?).
    if (side.contains(QLatin1Char(','))) {
        for (const QString& part : splitOuter(side, QStringLiteral(",")))
            if (!isValue(part))
                return false;
        return true;
    }
    return false;
}

// A scalar subquery: one value for every row compared with it.
bool isScalarQuery(const QString& side)
{
    static const Re query(QStringLiteral("^\\(\\s*select\\b"), kCaseBlind);
    return query.match(side.trimmed()).hasMatch() && unwrapped(side) != side.trimmed();
}

// The column a condition ties to a value, if it does.
QString keyOf(const QString& condition)
{
    const QString c = unwrapped(condition);
    if (!outerMatches(c, word("or")).isEmpty())
        return {};
    static const Re comparison(QStringLiteral("^(.+?)((?<![<>!])=(?!=)|\\bin\\b)(.+)$"), kCaseBlind);
    const QRegularExpressionMatch m = comparison.match(c);
    if (!m.hasMatch())
        return {};
    const bool equals = m.captured(2) == QLatin1String("=");
    const QString left = m.captured(1), right = m.captured(3);
    const auto value = [equals](const QString& side) { return isValue(side) || (equals && isScalarQuery(side)); };
    if (const QString column = columnOf(left); !column.isEmpty() && value(right))
        return column;
    if (const QString column = columnOf(right); !column.isEmpty() && value(left))
        return column;
    return {};
}

QStringList keyOfWhere(const QString& where)
{
    QStringList key;
    for (const QString& condition : splitOuter(where, word("and"))) {
        const QString column = keyOf(condition);
        if (!column.isEmpty() && !key.contains(column, Qt::CaseInsensitive))
            key << column;
    }
    std::sort(key.begin(), key.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return key;
}

// The statement that starts at a position: up to a semicolon at its own
// level, or the end of the text.
QString statementFrom(const QString& text, int at)
{
    const QString rest = text.mid(at);
    const QVector<int> d = depths(rest);
    static const Re end(QStringLiteral(";"));
    QRegularExpressionMatchIterator it = end.globalMatch(rest);
    while (it.hasNext()) {
        const int p = int(it.next().capturedStart());
        if (d[p] == 0)
            return rest.left(p);
    }
    return rest;
}

// The text without its SQL comments (a line comment ends at a line break,
// written or escaped), blanks folded.
QString folded(QString s)
{
    static const Re line(QStringLiteral("--.*?(?:\\\\n|\\n|$)"));
    static const Re block(QStringLiteral("/\\*.*?\\*/"), Re::DotMatchesEverythingOption);
    return s.remove(block).remove(line).simplified();
}

const QString kTable = QStringLiteral("((?:\\[?[A-Za-z_%][\\w%]*\\]?)?(?:\\.{1,2}\\[?[A-Za-z_%][\\w%]*\\]?){0,2})");

} // namespace

QString tableKey(const QString& name)
{
    QStringList parts;
    for (QString part : name.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        part.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (part.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            parts << part.toLower();
    }
    return parts.join(QLatin1Char('.'));
}

QList<RowChange> rowChangesIn(const QString& text)
{
    QList<RowChange> out;
    const QString s = folded(text);
    // UPDATE <table> SET ... and DELETE [FROM] <table> [WHERE ...], not a
    // trigger's "AFTER UPDATE OF" nor an upsert's "DO UPDATE".
    static const Re change(QStringLiteral("\\b(update|delete)\\s+(?:from\\s+)?") + kTable + QStringLiteral("(?=\\s|;|$)"),
                           kCaseBlind);
    static const Re before(QStringLiteral("\\b(?:after|before|of|do)\\s*$"), kCaseBlind);
    QRegularExpressionMatchIterator it = change.globalMatch(s);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (before.match(s.left(m.capturedStart())).hasMatch())
            continue;
        const QString verb = m.captured(1).toUpper();
        const QString statement = statementFrom(s, int(m.capturedStart()));
        const QString after = statement.mid(m.capturedEnd() - m.capturedStart()).trimmed();
        // What follows the table tells a statement from a sentence.
        if (verb == QLatin1String("UPDATE") ? !after.startsWith(QLatin1String("set "), Qt::CaseInsensitive)
                                            : !(after.isEmpty() || Re(QStringLiteral("^(?:where|returning)\\b"), kCaseBlind)
                                                                       .match(after)
                                                                       .hasMatch()))
            continue;
        RowChange c{verb, tableKey(m.captured(2)), {}, statement.trimmed()};
        const auto wheres = outerMatches(statement, word("where"));
        if (!wheres.isEmpty()) {
            QString where = statement.mid(wheres.first().first + wheres.first().second);
            const auto returning = outerMatches(where, word("returning"));
            if (!returning.isEmpty())
                where = where.left(returning.first().first);
            c.key = keyOfWhere(where);
        }
        out.append(c);
    }
    // INSERT INTO <table> (...) ... ON CONFLICT (<columns>) DO UPDATE: the
    // row of those columns' values.
    static const Re upsert(QStringLiteral("\\binsert\\s+into\\s+") + kTable
                               + QStringLiteral("[^;]*?\\bon\\s+conflict\\s*\\(([^)]*)\\)\\s*do\\s+update\\b"),
                           kCaseBlind);
    QRegularExpressionMatchIterator u = upsert.globalMatch(s);
    while (u.hasNext()) {
        const QRegularExpressionMatch m = u.next();
        QStringList key;
        for (const QString& column : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            key << column.trimmed();
        std::sort(key.begin(), key.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        out.append({QStringLiteral("UPSERT"), tableKey(m.captured(1)), key, statementFrom(s, int(m.capturedStart())).trimmed()});
    }
    return out;
}

} // namespace sweeps
