#pragma once
// LIKE as SQL Server matches it: % any run, _ one character, [set], [^set],
// [a-z] ranges, an optional escape character; letter case ignored.
//
// A pattern is read once and then matched against every row: SQLite keeps
// the compiled form while the pattern stays the same (a bound search text).
// Matching never backtracks further than the last '%': its cost is at most
// the value's length times the pattern's, however the pattern is built.
#include <QChar>
#include <QStringView>
#include <QVector>

namespace db::tsql {

class LikeMatcher {
public:
    // escape: a null QChar for none.
    LikeMatcher(QStringView pattern, QChar escape);

    bool matches(QStringView value) const;
    // The same for UTF-8 bytes (SQLite's text).
    bool matchesUtf8(const char* value, int length) const;

    QChar escape() const { return escape_; }

private:
    struct Token {
        enum Kind : quint8 { Literal, One, Many, Set, NotSet };
        Kind kind;
        char16_t ch = 0;    // Literal
        int firstRange = 0; // Set, NotSet: ranges_[firstRange, lastRange)
        int lastRange = 0;
    };
    struct Range {
        char16_t low;
        char16_t high;
    };

    bool matchFolded(const char16_t* v, qsizetype n) const;
    bool tokenMatches(const Token& t, char16_t c) const;

    QVector<Token> tokens_;
    QVector<Range> ranges_;
    QChar escape_;
};

// One match, for callers without a compiled pattern.
bool like(QStringView value, QStringView pattern, QChar escape = QChar());

} // namespace db::tsql
