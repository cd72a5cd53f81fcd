// The TSQL collation's fast paths must give the rule's answer for every pair
// of texts (indexes are ordered by it), and the linear LIKE matcher the
// backtracking matcher's answer for every pattern.
#include "platform/db/TsqlCollation.h"
#include "platform/db/TsqlLike.h"

#include <QString>
#include <gtest/gtest.h>
#include <random>

namespace {

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int fast(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return sign(db::tsql::compareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size())));
}

TEST(TsqlCollation, OrdersTextsAsSqlServersDefaultCollation)
{
    const struct {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"24000101", "24000102", -1},        // admission numbers: plain text
        {"24000101", "24000101  ", 0},       // trailing blanks ignored
        {"abc", "ABC", 0},
        {"PEÑA", "PENA", 1},                 // beside the base letter, not equal to it
        {"PEÑA", "PENB", -1},
        {"peña", "PEÑA", 0},
        {"07/04/2024", "2024-07-03", 1},     // both dates: compared as dates
        {"7/3/2024 10:15:00 AM", "2024-07-03 10:15:00", 0},
        {"2024-07-03 10:15:00", "2024-07-03 10:15:00.001", -1},
        {"2024-12-01 00:00:00", "2024-02-01 00:00:00", 1},
        {"2024-13-01 00:00:00", "2024-02-01 00:00:00", 1}, // not a date: text
        {"12345678", "2024-07-03", -1},      // only one a date: text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(fast(a, b), c.expected);
        EXPECT_EQ(fast(b, a), -c.expected);
        EXPECT_EQ(sign(db::tsql::compareText(a, b)), c.expected);
    }
}

TEST(TsqlCollation, FastPathsAgreeWithTheRuleOnAnyText)
{
    // Pieces that reach every path: ASCII, accented and composed letters, lone
    // and spacing marks, letters beyond the table, dates in every form the
    // rule reads, numbers that are not dates, blanks.
    const char* const pieces[] = {
        "a", "B", "z", "0", "7", " ", "-", "/", ":", ".", "é", "É", "e\xcc\x81", "ñ", "Ñ", "ü", "ß", "ǅ", "\xcc\x81",
        "ﬁ", "Ω", "ω", "ж", "Ж", "İ", "ı", "ͅ", "ः", "ཱ", "가", "𝒜", "2024-07-03", "2024-07-03 10:15:00",
        "2024-07-03 10:15:00.123", "07/03/2024", "7/3/2024 10:15:00 AM", "20240703", "24000101", "12/31/2017 23:59:59.99",
    };
    const int count = int(std::size(pieces));
    std::mt19937 random(20240703);
    auto text = [&] {
        QString s;
        const int n = int(random() % 6);
        for (int i = 0; i < n; ++i)
            s += QString::fromUtf8(pieces[random() % count]);
        return s;
    };
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        QString a = text();
        // Pairs that share a beginning reach the later characters.
        QString b = random() % 2 ? a.left(int(random() % (a.size() + 1))) + text() : text();
        // As the collation receives them (a pair cut in half becomes '?').
        a = QString::fromUtf8(a.toUtf8());
        b = QString::fromUtf8(b.toUtf8());
        const int expected = sign(db::tsql::compareText(a, b));
        if (fast(a, b) != expected) {
            ADD_FAILURE() << "'" << a.toStdString() << "' vs '" << b.toStdString() << "': rule " << expected;
            if (++checked > 10)
                break;
        }
    }
    // Malformed UTF-8 compares as the rule reads it (replacement characters).
    for (int i = 0; i < 20000; ++i) {
        QByteArray x, y;
        for (int k = int(random() % 6); k > 0; --k)
            x += char(random() % 2 ? 'a' + random() % 3 : 0x80 + random() % 0x80);
        for (int k = int(random() % 6); k > 0; --k)
            y += char(random() % 2 ? 'a' + random() % 3 : 0x80 + random() % 0x80);
        ASSERT_EQ(sign(db::tsql::compareUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()))),
                  sign(db::tsql::compareText(QString::fromUtf8(x), QString::fromUtf8(y))))
            << x.toHex().toStdString() << " vs " << y.toHex().toStdString();
    }
}

// The matcher LIKE used before: plain backtracking, exponential on '%a%a...%b'.
bool backtrackingLike(const QString& v, qsizetype vi, const QString& p, qsizetype pi, QChar escape)
{
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
            if (vi >= v.size() || v.at(vi) != p.at(pi + 1))
                return false;
            ++vi;
            pi += 2;
            continue;
        }
        if (c == QLatin1Char('%')) {
            while (pi < p.size() && p.at(pi) == QLatin1Char('%'))
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = vi; k <= v.size(); ++k) {
                if (backtrackingLike(v, k, p, pi, escape))
                    return true;
            }
            return false;
        }
        if (vi >= v.size())
            return false;
        if (c == QLatin1Char('_')) {
            ++vi;
            ++pi;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype close = p.indexOf(QLatin1Char(']'), pi + 1);
            if (close > pi + 1) {
                qsizetype k = pi + 1;
                bool negate = false;
                if (p.at(k) == QLatin1Char('^')) {
                    negate = true;
                    ++k;
                }
                bool found = false;
                for (; k < close; ++k) {
                    if (k + 2 < close && p.at(k + 1) == QLatin1Char('-')) {
                        found = found || (v.at(vi) >= p.at(k) && v.at(vi) <= p.at(k + 2));
                        k += 2;
                    } else {
                        found = found || v.at(vi) == p.at(k);
                    }
                }
                if (found == negate)
                    return false;
                ++vi;
                pi = close + 1;
                continue;
            }
        }
        if (v.at(vi) != c)
            return false;
        ++vi;
        ++pi;
    }
    return vi == v.size();
}

TEST(TsqlLike, MatchesAsTheBacktrackingMatcherDid)
{
    const QString patternChars = QStringLiteral("aAb%%__[]^-\\é");
    const QString valueChars = QStringLiteral("aAbBéÉ-[]%\\");
    std::mt19937 random(7);
    auto pick = [&](const QString& from, int maxLength) {
        QString s;
        for (int n = int(random() % (maxLength + 1)); n > 0; --n)
            s += from.at(int(random() % from.size()));
        return s;
    };
    for (int i = 0; i < 100000; ++i) {
        const QString pattern = pick(patternChars, 8);
        const QString value = pick(valueChars, 8);
        const QChar escape = random() % 3 == 0 ? QLatin1Char('\\') : QChar();
        const bool expected = backtrackingLike(value.toCaseFolded(), 0, pattern.toCaseFolded(), 0, escape);
        const db::tsql::LikeMatcher matcher(pattern, escape);
        ASSERT_EQ(matcher.matches(value), expected) << "'" << value.toStdString() << "' like '"
                                                    << pattern.toStdString() << "'";
        const QByteArray utf8 = value.toUtf8();
        ASSERT_EQ(matcher.matchesUtf8(utf8.constData(), int(utf8.size())), expected);
    }
}

TEST(TsqlLike, PatternsThatBacktrackedForMinutesAnswerAtOnce)
{
    // Each of these took the old matcher longer than any time-out.
    const QString many = QString(8000, QLatin1Char('a'));
    EXPECT_FALSE(db::tsql::like(QString(40, QLatin1Char('a')), QStringLiteral("%a").repeated(25) + QLatin1Char('b')));
    EXPECT_FALSE(db::tsql::like(many, QStringLiteral("%a").repeated(4000) + QLatin1Char('b')));
    EXPECT_TRUE(db::tsql::like(many + QLatin1Char('b'), QStringLiteral("%a").repeated(4000) + QLatin1Char('b')));
    EXPECT_TRUE(db::tsql::like(QStringLiteral("PEÑA, JUAN"), QStringLiteral("peña%")));
    EXPECT_FALSE(db::tsql::like(QStringLiteral("PENA, JUAN"), QStringLiteral("peña%")));
}

} // namespace
