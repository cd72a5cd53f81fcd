#pragma once
// Splits T-SQL text into tokens: names (plain, [bracketed] or "quoted"),
// string literals ('' unescaped, N'...'), numbers, '?' parameters, @variables
// and operators. Comments are skipped.
#include <QString>
#include <QVector>

namespace db {

struct TsqlToken {
    enum class Type { End, Name, QuotedName, String, Number, Parameter, Variable, Symbol };
    Type type = Type::End;
    QString text;       // the name, the string's value, the number, the symbol
    qsizetype position = 0;

    bool isSymbol(const char* s) const { return type == Type::Symbol && text == QLatin1String(s); }
    // A plain (unquoted) name equal to the keyword, letter case ignored.
    bool isKeyword(const char* k) const
    {
        return type == Type::Name && text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    }
    bool isName() const { return type == Type::Name || type == Type::QuotedName; }
};

// Throws vb::AppError (102) for an unterminated string or name, quoting the text.
QVector<TsqlToken> tokenizeTsql(const QString& text);

// SQLite text of a name ("a""b") and of a string literal ('it''s').
QString quoteName(const QString& name);
QString quoteText(const QString& value);

// The error raised for text the translator cannot handle.
[[noreturn]] void throwUntranslatable(const QString& statement, const QString& reason);

} // namespace db
