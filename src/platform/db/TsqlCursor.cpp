#include "platform/db/TsqlCursor.h"

namespace db {

TsqlCursor::TsqlCursor(const QString& text, QVector<TsqlToken> tokens)
    : text_(text)
    , tokens_(std::move(tokens))
{
}

const TsqlToken& TsqlCursor::peek(int ahead) const
{
    const int i = std::min<int>(pos_ + ahead, tokens_.size() - 1);
    return tokens_.at(i);
}

const TsqlToken& TsqlCursor::next()
{
    const TsqlToken& t = tokens_.at(pos_);
    if (pos_ < tokens_.size() - 1)
        ++pos_;
    return t;
}

bool TsqlCursor::acceptKeyword(const char* k)
{
    if (!peek().isKeyword(k))
        return false;
    next();
    return true;
}

bool TsqlCursor::acceptSymbol(const char* s)
{
    if (!peek().isSymbol(s))
        return false;
    next();
    return true;
}

void TsqlCursor::expectKeyword(const char* k)
{
    if (!acceptKeyword(k))
        syntaxError();
}

void TsqlCursor::expectSymbol(const char* s)
{
    if (!acceptSymbol(s))
        syntaxError();
}

void TsqlCursor::fail(const QString& reason) const
{
    throwUntranslatable(text_, reason);
}

void TsqlCursor::syntaxError() const
{
    const TsqlToken& t = peek();
    if (t.type == TsqlToken::Type::End)
        fail(QStringLiteral("Incorrect syntax near the end of the statement."));
    QString near = t.text;
    if (t.type == TsqlToken::Type::String)
        near = QLatin1Char('\'') + near + QLatin1Char('\'');
    fail(QStringLiteral("Incorrect syntax near '%1'.").arg(near));
}

} // namespace db
