// The TSQL collation's fast paths must give the rule's answer for every pair
// of texts (indexes are ordered by it), and the linear LIKE matcher the
// answer of the pattern read as a regular expression.
#include "platform/db/TsqlCollation.h"
#include "platform/db/TsqlLike.h"

#include <QRegularExpression>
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
        {"가一", "각", 1},                    // Hangul by its letters: ㄱㅏ then 一 after ㄱㅏㄱ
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
    // and spacing marks, Hangul syllables and the letters they decompose to,
    // CJK (a compatibility ideograph decomposes), letters and marks beyond
    // 16 bits, a spacing mark with a combining class, a noncharacter, dates
    // in every form the rule reads, numbers that are not dates, blanks.
    const char* const pieces[] = {
        "a", "B", "z", "0", "7", " ", "-", "/", ":", ".", "_", "~", "\t", "I00123", "i0012", "é", "É", "e\xcc\x81", "ñ", "Ñ", "ü", "ß", "ǅ", "\xcc\x81",
        "ﬁ", "Ω", "ω", "ж", "Ж", "İ", "ı", "ͅ", "ः", "ཱ", "가", "각", "힣", "\u1100", "\u1161", "\u11a8", "\u302e",
        "一", "中", "\uf900", "\u8c48", "𝒜", "\U00010400", "\U00010428", "\U0001d167", "\U00011001", "\U0002f800", "\uffff",
        "2024-07-03", "2024-07-03 10:15:00", "2024-07-03 10:15:00.123", "07/03/2024", "7/3/2024 10:15:00 AM", "20240703",
        "24000101", "12/31/2017 23:59:59.99",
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
    // Codes of every length to 24 that first differ at any byte (read four
    // or eight at a time, the last of them overlapping), a later byte
    // ordering them the other way, the longer one's remainder a blank or not:
    // the first difference is found wherever it lies, and decides only where
    // it can.
    const std::pair<const char*, const char*> differences[] = {
        {"a", "b"}, {"a", "A"}, {"5", "6"}, {" ", "a"}, {"e", "é"}, {"-", "/"}};
    for (int n = 1; n <= 24; ++n) {
        const QByteArray code = QByteArray("I0123456789ABCDEFGHIJKLMN").left(n);
        for (int at = 0; at < n; ++at) {
            for (const auto& [first, second] : differences) {
                QByteArray x = code, y = code;
                x.replace(at, 1, first);
                y.replace(at, 1, second);
                if (at + 1 < n) {
                    x.back() = 'z';
                    y.back() = 'a';
                }
                for (const char* more : {"", " ", "x"}) {
                    const QByteArray z = y + more;
                    ASSERT_EQ(sign(db::tsql::compareUtf8(x.constData(), int(x.size()), z.constData(), int(z.size()))),
                              sign(db::tsql::compareText(QString::fromUtf8(x), QString::fromUtf8(z))))
                        << x.toStdString() << " vs " << z.toStdString();
                    ASSERT_EQ(sign(db::tsql::compareUtf8(z.constData(), int(z.size()), x.constData(), int(x.size()))),
                              sign(db::tsql::compareText(QString::fromUtf8(z), QString::fromUtf8(x))))
                        << z.toStdString() << " vs " << x.toStdString();
                }
            }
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

// LIKE written as a regular expression: an independent reading of the same
// pattern language (% any run, _ one character, [set], [^set], [a-z], the
// escape character; a '[' without a later ']' is itself).
QRegularExpression likeAsRegex(const QString& p, QChar escape)
{
    auto one = [](QChar c) { return QStringLiteral("\\x{%1}").arg(c.unicode(), 0, 16); };
    QString rx;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        const qsizetype close = c == QLatin1Char('[') ? p.indexOf(QLatin1Char(']'), i + 1) : -1;
        if (!escape.isNull() && c == escape && i + 1 < p.size()) {
            rx += one(p.at(++i));
        } else if (c == QLatin1Char('%')) {
            rx += QStringLiteral("[\\s\\S]*");
        } else if (c == QLatin1Char('_')) {
            rx += QStringLiteral("[\\s\\S]");
        } else if (close > i + 1) {
            const QStringView inside = QStringView(p).mid(i + 1, close - i - 1);
            const bool negate = inside.startsWith(QLatin1Char('^'));
            QStringList alternatives;
            for (qsizetype k = negate ? 1 : 0; k < inside.size(); ++k) {
                if (k + 2 < inside.size() && inside.at(k + 1) == QLatin1Char('-')) {
                    if (inside.at(k) <= inside.at(k + 2))
                        alternatives << QStringLiteral("[%1-%2]").arg(one(inside.at(k)), one(inside.at(k + 2)));
                    k += 2;
                } else {
                    alternatives << one(inside.at(k));
                }
            }
            const QString any = alternatives.isEmpty() ? QStringLiteral("(?!)") : alternatives.join(QLatin1Char('|'));
            rx += negate ? QStringLiteral("(?:(?!%1)[\\s\\S])").arg(any) : QStringLiteral("(?:%1)").arg(any);
            i = close;
        } else {
            rx += one(c);
        }
    }
    return QRegularExpression(QStringLiteral("\\A(?:") + rx + QStringLiteral(")\\z"));
}

TEST(TsqlLike, MatchesAsTheRegularExpressionOfThePattern)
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
        const QRegularExpression rx = likeAsRegex(pattern.toCaseFolded(), escape);
        ASSERT_TRUE(rx.isValid()) << rx.pattern().toStdString();
        const bool expected = rx.match(value.toCaseFolded()).hasMatch();
        const db::tsql::LikeMatcher matcher(pattern, escape);
        ASSERT_EQ(matcher.matches(value), expected) << "'" << value.toStdString() << "' like '"
                                                    << pattern.toStdString() << "'";
        const QByteArray utf8 = value.toUtf8();
        ASSERT_EQ(matcher.matchesUtf8(utf8.constData(), int(utf8.size())), expected);
    }
}

TEST(TsqlLike, PatternsThatBacktrackedForMinutesAnswerAtOnce)
{
    // Each of these took a backtracking matcher longer than any time-out.
    const QString many = QString(8000, QLatin1Char('a'));
    EXPECT_FALSE(db::tsql::like(QString(40, QLatin1Char('a')), QStringLiteral("%a").repeated(25) + QLatin1Char('b')));
    EXPECT_FALSE(db::tsql::like(many, QStringLiteral("%a").repeated(4000) + QLatin1Char('b')));
    EXPECT_TRUE(db::tsql::like(many + QLatin1Char('b'), QStringLiteral("%a").repeated(4000) + QLatin1Char('b')));
    EXPECT_TRUE(db::tsql::like(QStringLiteral("PEÑA, JUAN"), QStringLiteral("peña%")));
    EXPECT_FALSE(db::tsql::like(QStringLiteral("PENA, JUAN"), QStringLiteral("peña%")));
}

} // namespace
