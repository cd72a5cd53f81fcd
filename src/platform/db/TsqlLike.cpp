#include "platform/db/TsqlLike.h"

#include <QString>
#include <QVarLengthArray>

namespace db::tsql {

LikeMatcher::LikeMatcher(QStringView pattern, QChar escape)
    : escape_(escape)
{
    const QString p = pattern.toString().toCaseFolded();
    const QChar esc = escape.isNull() ? escape : escape.toCaseFolded();
    qsizetype pi = 0;
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        if (!esc.isNull() && c == esc && pi + 1 < p.size()) {
            tokens_.push_back({Token::Literal, p.at(pi + 1).unicode()});
            pi += 2;
            continue;
        }
        if (c == QLatin1Char('%')) {
            if (tokens_.isEmpty() || tokens_.last().kind != Token::Many)
                tokens_.push_back({Token::Many});
            ++pi;
            continue;
        }
        if (c == QLatin1Char('_')) {
            tokens_.push_back({Token::One});
            ++pi;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype close = p.indexOf(QLatin1Char(']'), pi + 1);
            if (close > pi + 1) {
                qsizetype k = pi + 1;
                Token t{Token::Set};
                if (p.at(k) == QLatin1Char('^')) {
                    t.kind = Token::NotSet;
                    ++k;
                }
                t.firstRange = int(ranges_.size());
                for (; k < close; ++k) {
                    if (k + 2 < close && p.at(k + 1) == QLatin1Char('-')) {
                        ranges_.push_back({p.at(k).unicode(), p.at(k + 2).unicode()});
                        k += 2;
                    } else {
                        ranges_.push_back({p.at(k).unicode(), p.at(k).unicode()});
                    }
                }
                t.lastRange = int(ranges_.size());
                tokens_.push_back(t);
                pi = close + 1;
                continue;
            }
        }
        tokens_.push_back({Token::Literal, c.unicode()});
        ++pi;
    }
}

bool LikeMatcher::tokenMatches(const Token& t, char16_t c) const
{
    switch (t.kind) {
    case Token::Literal: return t.ch == c;
    case Token::One: return true;
    case Token::Many: return false;
    case Token::Set:
    case Token::NotSet: {
        bool found = false;
        for (int r = t.firstRange; r < t.lastRange && !found; ++r)
            found = c >= ranges_.at(r).low && c <= ranges_.at(r).high;
        return found == (t.kind == Token::Set);
    }
    }
    return false;
}

// Every token but '%' takes exactly one character, so on a mismatch only the
// last '%' needs to take one character more: the classic two-pointer match.
bool LikeMatcher::matchFolded(const char16_t* v, qsizetype n) const
{
    const qsizetype count = tokens_.size();
    qsizetype vi = 0, ti = 0;
    qsizetype starToken = -1, starValue = 0;
    while (vi < n) {
        if (ti < count && tokens_.at(ti).kind == Token::Many) {
            starToken = ti++;
            starValue = vi;
        } else if (ti < count && tokenMatches(tokens_.at(ti), v[vi])) {
            ++ti;
            ++vi;
        } else if (starToken >= 0) {
            ti = starToken + 1;
            vi = ++starValue;
        } else {
            return false;
        }
    }
    while (ti < count && tokens_.at(ti).kind == Token::Many)
        ++ti;
    return ti == count;
}

bool LikeMatcher::matches(QStringView value) const
{
    const QString folded = value.toString().toCaseFolded();
    return matchFolded(reinterpret_cast<const char16_t*>(folded.constData()), folded.size());
}

bool LikeMatcher::matchesUtf8(const char* value, int length) const
{
    // ASCII values (codes, most names) fold here without a QString.
    QVarLengthArray<char16_t, 256> ascii;
    ascii.resize(length);
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c & 0x80)
            return matches(QString::fromUtf8(value, length));
        ascii[i] = c >= 'A' && c <= 'Z' ? char16_t(c + 32) : char16_t(c);
    }
    return matchFolded(ascii.constData(), length);
}

bool like(QStringView value, QStringView pattern, QChar escape)
{
    return LikeMatcher(pattern, escape).matches(value);
}

} // namespace db::tsql
