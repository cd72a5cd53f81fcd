#pragma once
// Reading a statement's tokens one at a time, for the translator's parsers:
// look ahead, take, accept or expect a keyword or symbol, and fail with SQL
// Server's "Incorrect syntax near ..." quoting the statement.
#include "platform/db/TsqlLexer.h"

namespace db {

class TsqlCursor {
protected:
    TsqlCursor(const QString& text, QVector<TsqlToken> tokens); // tokens end with an End token

    const TsqlToken& peek(int ahead = 0) const;
    const TsqlToken& next();
    bool acceptKeyword(const char* k);
    bool acceptSymbol(const char* s);
    void expectKeyword(const char* k);
    void expectSymbol(const char* s);
    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void syntaxError() const;

    const QString& text_;
    QVector<TsqlToken> tokens_;
    int pos_ = 0;
};

} // namespace db
