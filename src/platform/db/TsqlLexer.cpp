#include "platform/db/TsqlLexer.h"

#include "platform/db/TsqlChars.h"
#include "platform/vb/AppError.h"

namespace db {

void throwUntranslatable(const QString& statement, const QString& reason)
{
    // A NUL would end the message where a reader's window shows it.
    QString shown = statement.trimmed();
    shown.replace(QChar(0), QChar(0x2400));
    throw vb::AppError(102, QStringLiteral("%1 The embedded database cannot run this statement: %2").arg(reason, shown));
}

QString quoteName(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString quoteText(const QString& value)
{
    QString q = value;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$')
        || c == QLatin1Char('@');
}

// A NUL character cannot stand in the text SQLite is given (its tokenizer
// ends there): the statement is refused as the server refuses what it cannot
// read, near the text before it.
[[noreturn]] void throwNulNear(const QString& s, const QString& before)
{
    throwUntranslatable(s, QStringLiteral("Incorrect syntax near '%1'.").arg(before));
}

// Reads a quoted text from its opening mark at i up to the closing mark, a
// doubled closing mark standing for one; i ends after the closing mark.
// False when the text ends first (value then holds what was read).
bool readQuoted(const QString& s, qsizetype& i, QChar close, QString& value)
{
    const qsizetype n = s.size();
    ++i;
    while (i < n) {
        if (s.at(i).isNull())
            throwNulNear(s, value);
        if (s.at(i) == close) {
            if (i + 1 < n && s.at(i + 1) == close) {
                value += close;
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        value += s.at(i++);
    }
    return false;
}

} // namespace

QVector<TsqlToken> tokenizeTsql(const QString& s)
{
    QVector<TsqlToken> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto push = [&](TsqlToken::Type type, QString text, qsizetype at) {
        TsqlToken t;
        t.type = type;
        t.text = std::move(text);
        t.position = at;
        out.push_back(std::move(t));
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                throwUntranslatable(s, QStringLiteral("Missing end comment mark '*/'."));
            i = end + 2;
            continue;
        }
        const qsizetype start = i;
        // String literal, optionally N'...'.
        if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n
                                       && s.at(i + 1) == QLatin1Char('\''))) {
            if (c != QLatin1Char('\''))
                ++i;
            QString value;
            if (!readQuoted(s, i, QLatin1Char('\''), value))
                throwUntranslatable(s, QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                                           .arg(value));
            push(TsqlToken::Type::String, value, start);
            continue;
        }
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            QString value;
            if (!readQuoted(s, i, close, value))
                throwUntranslatable(s, QStringLiteral("Unclosed quotation mark after the name '%1'.").arg(value));
            push(TsqlToken::Type::QuotedName, value, start);
            continue;
        }
        if (isAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < n && isAsciiDigit(s.at(i + 1))
                           && (out.isEmpty() || !out.last().isName()))) {
            while (i < n && isAsciiDigit(s.at(i)))
                ++i;
            if (i < n && s.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && isAsciiDigit(s.at(i)))
                    ++i;
            }
            if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
                    ++j;
                if (j < n && isAsciiDigit(s.at(j))) {
                    i = j;
                    while (i < n && isAsciiDigit(s.at(i)))
                        ++i;
                }
            }
            push(TsqlToken::Type::Number, s.mid(start, i - start), start);
            continue;
        }
        if (isNameStart(c)) {
            while (i < n && isNamePart(s.at(i)))
                ++i;
            push(TsqlToken::Type::Name, s.mid(start, i - start), start);
            continue;
        }
        if (c == QLatin1Char('@')) {
            ++i;
            while (i < n && isNamePart(s.at(i)))
                ++i;
            push(TsqlToken::Type::Variable, s.mid(start, i - start), start);
            continue;
        }
        if (c == QLatin1Char('?')) {
            ++i;
            push(TsqlToken::Type::Parameter, QStringLiteral("?"), start);
            continue;
        }
        static const char* const twoChar[] = {"<>", "!=", "<=", ">=", "!<", "!>"};
        bool matched = false;
        for (const char* op : twoChar) {
            if (i + 1 < n && s.at(i) == QLatin1Char(op[0]) && s.at(i + 1) == QLatin1Char(op[1])) {
                push(TsqlToken::Type::Symbol, QString::fromLatin1(op), start);
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (QStringLiteral("(),.;=<>+-*/%&|^~").contains(c)) {
            push(TsqlToken::Type::Symbol, QString(c), start);
            ++i;
            continue;
        }
        if (c.isNull())
            throwNulNear(s, out.isEmpty() ? QString() : out.last().text);
        throwUntranslatable(s, QStringLiteral("Incorrect syntax near '%1'.").arg(c));
    }
    TsqlToken end;
    end.position = n;
    out.push_back(end);
    return out;
}

} // namespace db
