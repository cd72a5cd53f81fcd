// Mutated statements and hostile bound values.
#include "StatementFuzzer.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <limits>

namespace fuzz {

namespace {

// Words and pieces a statement is made of, and some it should never meet.
const QStringList& pieces()
{
    static const QStringList list = {
        QStringLiteral("select "), QStringLiteral(" from "), QStringLiteral(" where "), QStringLiteral(" and "),
        QStringLiteral(" or "), QStringLiteral(" not "), QStringLiteral("case when 1=1 then "), QStringLiteral(" end"),
        QStringLiteral("isnull("), QStringLiteral("convert(varchar(8000), "), QStringLiteral("convert(int, "),
        QStringLiteral("cast("), QStringLiteral(" as decimal(38, 10))"), QStringLiteral(" like "),
        QStringLiteral(" in ("), QStringLiteral(" between "), QStringLiteral("exists (select 1)"),
        QStringLiteral(" union all "), QStringLiteral("top 1 "), QStringLiteral(" order by 1"),
        QStringLiteral(" group by "), QStringLiteral(" having "), QStringLiteral("null"), QStringLiteral("getdate()"),
        QStringLiteral("dateadd(day, 2147483647, "), QStringLiteral("datediff(millisecond, "),
        QStringLiteral("replicate('a', 8000)"), QStringLiteral("space(2147483647)"), QStringLiteral("str("),
        QStringLiteral("round("), QStringLiteral("ceiling("), QStringLiteral("substring("),
        QStringLiteral("-9223372036854775808"), QStringLiteral("9223372036854775807"), QStringLiteral("1e308"),
        QStringLiteral("2147483648"), QStringLiteral("-"), QStringLiteral("- -"), QStringLiteral("'%'"),
        QStringLiteral("'[a-z]%'"), QStringLiteral("N'ñÑ'"), QStringLiteral("--"), QStringLiteral("/*"),
        QStringLiteral("*/"), QStringLiteral(";"), QStringLiteral("?"), QStringLiteral("@x"), QStringLiteral("exec "),
        QStringLiteral("Inventory..tbInvMaster"), QStringLiteral("[a]]b]"), QStringLiteral("\"q\"\"\""),
        QStringLiteral("'it''s'"), QStringLiteral("'"), QStringLiteral("("), QStringLiteral(")"),
        QStringLiteral(", "), QStringLiteral(" * "), QStringLiteral(" / 0"), QStringLiteral(" % -1"),
        QStringLiteral(" + "), QStringLiteral("~"), QStringLiteral("\n"), QStringLiteral("é"), QStringLiteral("𝒜"),
        QString(QChar(0)),
    };
    return list;
}

// Expressions a value can be put into: functions at their limits, arithmetic
// at the integer's edge, nesting, patterns that once backtracked for minutes.
const QStringList& wrappers()
{
    static const QStringList list = {
        QStringLiteral("isnull(%1, 0)"), QStringLiteral("convert(varchar(20), %1)"), QStringLiteral("cast(%1 as int)"),
        QStringLiteral("cast(%1 as decimal(5, 2))"), QStringLiteral("cast(%1 as tinyint)"), QStringLiteral("- -%1"),
        QStringLiteral("-(%1)"), QStringLiteral("%1 + 1"), QStringLiteral("%1 * 9223372036854775807"),
        QStringLiteral("%1 / 0"), QStringLiteral("%1 % -1"), QStringLiteral("%1 - -9223372036854775808"),
        QStringLiteral("dateadd(year, 9999, %1)"), QStringLiteral("dateadd(millisecond, 2147483647, %1)"),
        QStringLiteral("datediff(millisecond, %1, getdate())"), QStringLiteral("str(%1, 8001)"),
        QStringLiteral("str(%1, 2147483647, 16)"), QStringLiteral("round(%1, -400)"), QStringLiteral("round(%1, 2147483647)"),
        QStringLiteral("ceiling(%1)"), QStringLiteral("floor(%1 * 1e300)"), QStringLiteral("replicate(%1, 2147483647)"),
        QStringLiteral("space(%1)"), QStringLiteral("substring(%1, 9223372036854775807, 9223372036854775807)"),
        QStringLiteral("left(%1, -1)"), QStringLiteral("right(%1, 2147483648)"), QStringLiteral("charindex(%1, %1, -5)"),
        QStringLiteral("case when %1 is null then 1 else %1 end"), QStringLiteral("%1 like '%a%a%a%a%a%a%a%b'"),
        QStringLiteral("replicate('a', 8000) + %1 like '%' + %1 + '%'"), QStringLiteral("convert(datetime, %1, 103)"),
        QStringLiteral("convert(varchar(30), %1, 121)"), QStringLiteral("upper(%1)"), QStringLiteral("len(%1)"),
        QStringLiteral("isnumeric(%1)"), QStringLiteral("isdate(%1)"), QStringLiteral("year(%1)"),
        QStringLiteral("(select top 1 %1)"), QStringLiteral("%1 collate"), QStringLiteral("not %1 = %1"),
        QStringLiteral("%1 in (select %1)"), QStringLiteral("%1 between %1 and %1"),
    };
    return list;
}

const QStringList& literals()
{
    static const QStringList list = {
        QStringLiteral("''"), QStringLiteral("'%'"), QStringLiteral("'[^a]%'"), QStringLiteral("'9999-12-31'"),
        QStringLiteral("'1753-01-01'"), QStringLiteral("'0001-01-01'"), QStringLiteral("'12/31/9999 11:59:59 PM'"),
        QStringLiteral("N'ÑANDÚ'"), QStringLiteral("' or 1=1 --'"), QStringLiteral("'\n1 or 1=1)) --'"),
        QStringLiteral("'") + QString(9000, QLatin1Char('a')) + QStringLiteral("'"), QStringLiteral("'1e308'"),
        QStringLiteral("'-9223372036854775809'"), QStringLiteral("'2147483648'"), QStringLiteral("' 12 '"),
        QStringLiteral("-9223372036854775808"), QStringLiteral("9223372036854775807"), QStringLiteral("2147483648"),
        QStringLiteral("1e308"), QStringLiteral("-1e308"), QStringLiteral("0"), QStringLiteral("-1"),
        QStringLiteral(".5"), QStringLiteral("99999999999999999999999999"), QStringLiteral("null"), QStringLiteral("?"),
        QStringLiteral("getdate()"),
    };
    return list;
}

struct Token {
    qsizetype at;
    qsizetype length;
    bool value; // a literal, a parameter or a name: something an expression can hold
};

bool isKeyword(QStringView word)
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("and"),
        QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("as"), QStringLiteral("on"), QStringLiteral("join"),
        QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("outer"),
        QStringLiteral("order"), QStringLiteral("group"), QStringLiteral("by"), QStringLiteral("having"),
        QStringLiteral("union"), QStringLiteral("all"), QStringLiteral("distinct"), QStringLiteral("top"),
        QStringLiteral("insert"), QStringLiteral("into"), QStringLiteral("values"), QStringLiteral("update"),
        QStringLiteral("set"), QStringLiteral("delete"), QStringLiteral("exec"), QStringLiteral("case"),
        QStringLiteral("when"), QStringLiteral("then"), QStringLiteral("else"), QStringLiteral("end"),
        QStringLiteral("is"), QStringLiteral("null"), QStringLiteral("like"), QStringLiteral("in"),
        QStringLiteral("between"), QStringLiteral("exists"), QStringLiteral("asc"), QStringLiteral("desc"),
        QStringLiteral("with"), QStringLiteral("nolock"), QStringLiteral("escape"), QStringLiteral("cast"),
        QStringLiteral("convert"), QStringLiteral("varchar"), QStringLiteral("int"), QStringLiteral("money"),
        QStringLiteral("decimal"), QStringLiteral("datetime"), QStringLiteral("float"), QStringLiteral("char"),
    };
    return words.contains(word.toString().toLower());
}

// The tokens of a statement, marking those an expression may replace:
// literals, parameters and column names (not keywords, not parts of a
// dotted name, not a table, alias or procedure name).
QVector<Token> tokensOf(const QString& text)
{
    static const QRegularExpression token(
        QStringLiteral("N?'(?:[^']|'')*'|\\[[^\\]]*\\]|[A-Za-z_#@][\\w#@$]*|\\d+(?:\\.\\d*)?(?:[eE][-+]?\\d+)?|\\?|\\S"));
    QVector<Token> out;
    auto it = token.globalMatch(text);
    QString previous;
    while (it.hasNext()) {
        const auto m = it.next();
        const QString word = m.captured();
        const QChar first = word.at(0);
        const qsizetype end = m.capturedEnd();
        const bool dotted = (end < text.size() && text.at(end) == QLatin1Char('.'))
            || (m.capturedStart() > 0 && text.at(m.capturedStart() - 1) == QLatin1Char('.'));
        const bool named = previous.isEmpty()
            || QStringList{QStringLiteral("from"), QStringLiteral("join"), QStringLiteral("into"),
                           QStringLiteral("update"), QStringLiteral("as"), QStringLiteral("exec")}
                   .contains(previous.toLower())
            || previous == QLatin1String(")") || (previous.at(0).isLetter() && !isKeyword(previous));
        const bool called = end < text.size() && text.at(end) == QLatin1Char('(');
        const bool literal = first.isDigit() || first == QLatin1Char('\'') || first == QLatin1Char('?')
            || (first == QLatin1Char('N') && word.size() > 1 && word.at(1) == QLatin1Char('\''));
        const bool column =
            (first.isLetter() || first == QLatin1Char('[')) && !isKeyword(word) && !dotted && !named && !called;
        out.push_back({m.capturedStart(), m.capturedLength(), literal || column});
        previous = word;
    }
    return out;
}

} // namespace

QVariantList hostileValues(std::mt19937_64& random, int count)
{
    const QVariantList pool = {
        QVariant(),
        QString(),
        QStringLiteral("A1"),
        QStringLiteral("24000101"),
        QStringLiteral("   "),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("[a-z]%"),
        QStringLiteral("'; delete Inventory..tbInvMaster --"),
        QStringLiteral("- -1"),
        QStringLiteral("ÑANDÚ, JOSÉ").repeated(800),
        QString(10000, QLatin1Char('a')),
        QStringLiteral("%a").repeated(500) + QLatin1Char('b'),
        QStringLiteral("07/03/2024 10:15:00 AM"),
        QStringLiteral("9999-12-31 23:59:59.999"),
        QStringLiteral("0001-01-01"),
        QStringLiteral("1e308"),
        QStringLiteral("-9223372036854775808"),
        qlonglong(std::numeric_limits<qint64>::min()),
        qlonglong(std::numeric_limits<qint64>::max()),
        0,
        -1,
        2147483648.0,
        std::numeric_limits<double>::max(),
        -0.0,
        QDateTime(QDate(2024, 7, 3), QTime(10, 15)),
        QDateTime(QDate(1, 1, 1), QTime(0, 0)),
        QDateTime(),
        QByteArray("\x00\xff", 2),
    };
    QVariantList out;
    for (int i = 0; i < count; ++i)
        out << pool.at(int(random() % pool.size()));
    return out;
}

Mutator::Mutator(QStringList seeds, std::uint64_t seed)
    : seeds_(std::move(seeds))
    , random_(seed)
{
}

QString Mutator::next()
{
    QString text = seeds_.at(int(random_() % seeds_.size()));
    const int rounds = 1 + int(random_() % 2);
    for (int r = 0; r < rounds; ++r)
        text = mutate(text);
    return text;
}
// Mostly changes that keep the statement's shape, so that it still reaches
// the functions; some that break it anywhere, for the parser.
QString Mutator::mutate(QString text)
{
    const QVector<Token> tokens = tokensOf(text);
    QVector<Token> values;
    for (const Token& t : tokens) {
        if (t.value)
            values << t;
    }
    if (values.isEmpty() || random_() % 10 < 2)
        return mutateCharacters(text);
    const Token t = values.at(int(random_() % values.size()));
    const QString word = text.mid(t.at, t.length);
    QString replacement;
    switch (random_() % 6) {
    case 0:
    case 1:
    case 2: replacement = wrappers().at(int(random_() % wrappers().size())).arg(word); break;
    case 3: replacement = literals().at(int(random_() % literals().size())); break;
    case 4: { // nested deep
        const int depth = 1 + int(random_() % (random_() % 4 ? 20 : 150));
        replacement = QString(depth, QLatin1Char('(')) + word + QString(depth, QLatin1Char(')'));
        break;
    }
    default: { // a condition added
        replacement = word + QStringLiteral(" = ") + literals().at(int(random_() % literals().size()));
        break;
    }
    }
    return text.left(t.at) + replacement + text.mid(t.at + t.length);
}

QString Mutator::mutateCharacters(QString text)

{
    auto at = [&](qsizetype size) { return size <= 0 ? 0 : qsizetype(random_() % (size + 1)); };
    const qsizetype i = at(text.size());
    switch (random_() % 9) {
    case 0: // a typed character
        text.insert(i, pieces().at(int(random_() % pieces().size())).left(1));
        break;
    case 1: // a keyword or a hostile piece
        text.insert(i, pieces().at(int(random_() % pieces().size())));
        break;
    case 2: { // a span cut out
        const qsizetype length = at(qMin<qsizetype>(text.size() - i, 20));
        text.remove(i, length);
        break;
    }
    case 3: { // a span repeated: long lists, deep nesting
        const qsizetype length = 1 + at(qMin<qsizetype>(text.size() - i, 12));
        text.insert(i, text.mid(i, length).repeated(1 + int(random_() % 300)));
        break;
    }
    case 4: { // an expression wrapped in parentheses many times over
        const int depth = 1 + int(random_() % 400);
        const qsizetype end = i + at(qMin<qsizetype>(text.size() - i, 30));
        text.insert(end, QString(depth, QLatin1Char(')')));
        text.insert(i, QString(depth, QLatin1Char('(')));
        break;
    }
    case 5: { // a number at a limit
        static const QRegularExpression number(QStringLiteral("\\d+"));
        const auto m = number.match(text, i);
        const QStringList limits = {QStringLiteral("9223372036854775807"), QStringLiteral("2147483647"),
                                    QStringLiteral("0"), QStringLiteral("99999999999999999999999"),
                                    QStringLiteral("8001")};
        if (m.hasMatch())
            text.replace(m.capturedStart(), m.capturedLength(), limits.at(int(random_() % limits.size())));
        break;
    }
    case 6: { // spliced with another statement
        const QString other = seeds_.at(int(random_() % seeds_.size()));
        text = text.left(i) + other.mid(at(other.size()));
        break;
    }
    case 7: // cut short
        text.truncate(i);
        break;
    default: // a character replaced
        if (i < text.size())
            text[i] = pieces().at(int(random_() % pieces().size())).at(0);
        break;
    }
    return text;
}
} // namespace fuzz
