#include "platform/db/TsqlParser.h"

#include "platform/vb/AppError.h"

namespace db::translator {

namespace {

const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("order"), QStringLiteral("having"), QStringLiteral("union"), QStringLiteral("join"),
        QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("full"),
        QStringLiteral("cross"), QStringLiteral("outer"), QStringLiteral("on"), QStringLiteral("and"),
        QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("as"), QStringLiteral("set"),
        QStringLiteral("values"), QStringLiteral("into"), QStringLiteral("when"), QStringLiteral("then"),
        QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("is"), QStringLiteral("null"),
        QStringLiteral("like"), QStringLiteral("in"), QStringLiteral("between"), QStringLiteral("exists"),
        QStringLiteral("case"), QStringLiteral("top"), QStringLiteral("distinct"), QStringLiteral("all"),
        QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("by"), QStringLiteral("with"),
        QStringLiteral("option"), QStringLiteral("except"), QStringLiteral("intersect"),
        QStringLiteral("delete"), QStringLiteral("update"), QStringLiteral("insert"), QStringLiteral("exec"),
        QStringLiteral("execute"), QStringLiteral("escape"), QStringLiteral("declare"), QStringLiteral("begin"),
        QStringLiteral("commit"), QStringLiteral("rollback"), QStringLiteral("create"), QStringLiteral("drop"),
        QStringLiteral("alter"), QStringLiteral("truncate"), QStringLiteral("if"), QStringLiteral("while"),
        QStringLiteral("return"), QStringLiteral("use"), QStringLiteral("print"), QStringLiteral("go"),
    };
    return words;
}

} // namespace

[[noreturn]] void throwNestedTooDeeply()
{
    throw vb::AppError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query "
                                           "or break it up into smaller queries."));
}

Parser::Parser(const QString& text, QVector<TsqlToken> tokens, const SchemaLookup* schema, QByteArray parameterTypes)
    : TsqlCursor(text, std::move(tokens))
    , scopes_(schema)
    , schema_(schema)
    , parameterTypes_(std::move(parameterTypes))
{
    // A select is read out of order (its FROM first): a '?' is numbered
    // by its place in the text.
    for (int i = 0; i < tokens_.size(); ++i) {
        if (tokens_.at(i).type == T::Parameter)
            parameterTokens_ << i;
    }
}

Translation Parser::run()
{
    Translation t;
    const TsqlToken& first = peek();
    if (first.isKeyword("select") || (first.isSymbol("(") && peek(1).isKeyword("select"))) {
        t.sqlite = selectStatement();
    } else if (first.isKeyword("update")) {
        t.sqlite = updateStatement();
    } else if (first.isKeyword("delete")) {
        t.sqlite = deleteStatement();
    } else if (first.isKeyword("insert")) {
        t.sqlite = insertStatement();
    } else if (first.isKeyword("exec") || first.isKeyword("execute")) {
        next();
        procedureCall(t);
    } else if (first.isName() && !reservedWords().contains(first.text.toLower())) {
        procedureCall(t);
    } else if (first.type == T::End) {
        fail(QStringLiteral("The statement is empty."));
    } else {
        syntaxError();
    }
    while (peek().isSymbol(";"))
        next();
    if (peek().type != T::End)
        syntaxError();
    t.parameterCount = parameterTokens_.size();
    t.parameterTypesMatter = parameterTypesMatter_;
    t.storedParameters = storedParameters_;
    return t;
}

bool Parser::isReserved(const TsqlToken& t) const
{
    return t.type == T::Name && reservedWords().contains(t.text.toLower());
}

// name [. name]* with empty parts allowed between dots ("db..table").
QStringList Parser::dottedName()
{
    QStringList parts;
    if (!peek().isName())
        syntaxError();
    parts << next().text;
    while (peek().isSymbol(".")) {
        next();
        if (peek().isSymbol(".")) {
            parts << QString();
            continue;
        }
        if (!peek().isName())
            break; // "a.*" is handled by the caller
        parts << next().text;
    }
    return parts;
}

Parser::TableName Parser::tableName(const QStringList& parts)
{
    if (parts.size() > 3 || parts.last().isEmpty())
        fail(QStringLiteral("The object name '%1' is not valid.").arg(parts.join(QLatin1Char('.'))));
    TableName t;
    t.table = parts.last();
    QString database = QStringLiteral("Inventory");
    if (parts.size() == 3) {
        database = TsqlTranslator::databaseName(parts.first());
        if (database.isEmpty())
            throwUntranslatableDatabase(parts.first());
    }
    t.database = database;
    t.sql = quoteName(database) + QLatin1Char('.') + quoteName(t.table);
    return t;
}

void Parser::throwUntranslatableDatabase(const QString& name) const
{
    fail(QStringLiteral("Database '%1' does not exist.").arg(name));
}

QString Parser::alias()
{
    if (acceptKeyword("as")) {
        if (!peek().isName())
            syntaxError();
        return next().text;
    }
    if (peek().isName() && !isReserved(peek()))
        return next().text;
    return {};
}

// The number (from 1) of the '?' at the current token.
int Parser::parameterNumber() const
{
    return int(std::lower_bound(parameterTokens_.begin(), parameterTokens_.end(), pos_) - parameterTokens_.begin())
        + 1;
}

void Parser::procedureCall(Translation& t)
{
    t.kind = Translation::Kind::Procedure;
    if (peek().type == T::Variable && peek(1).isSymbol("="))
        fail(QStringLiteral("A procedure's return value cannot be read here."));
    const QStringList parts = dottedName();
    if (parts.last().isEmpty())
        syntaxError();
    t.procedureName = parts.join(QLatin1Char('.'));
    if (peek().type == T::End || peek().isSymbol(";"))
        return;
    do {
        ProcedureArgument a;
        if (peek().type == T::Variable && peek(1).isSymbol("=")) {
            a.name = next().text;
            next();
        }
        const TsqlToken& v = peek();
        if (v.type == T::String) {
            a.value = next().text;
        } else if (v.type == T::Number || ((v.isSymbol("-") || v.isSymbol("+")) && peek(1).type == T::Number)) {
            QString number;
            if (v.type == T::Symbol)
                number = next().text;
            number += next().text;
            if (number.startsWith(QLatin1Char('+')))
                number.remove(0, 1);
            bool ok = false;
            const qlonglong integer = number.toLongLong(&ok);
            a.value = ok ? QVariant(integer) : QVariant(number.toDouble());
            if (!ok && !number.contains(QLatin1Char('e'), Qt::CaseInsensitive))
                a.digits = number; // a decimal, not a float

        } else if (v.isKeyword("null")) {
            next();
            a.value = QVariant();
        } else if (v.isKeyword("default")) {
            next();
            a.kind = ProcedureArgument::Kind::Default;
        } else if (v.type == T::Parameter) {
            a.kind = ProcedureArgument::Kind::Parameter;
            a.parameterIndex = parameterNumber() - 1;
            next();
        } else if (v.type == T::Name && !isReserved(v)) {
            a.value = next().text; // SQL Server reads a bare word as text
        } else {
            syntaxError();
        }
        if (peek().isKeyword("output") || peek().isKeyword("out"))
            fail(QStringLiteral("OUTPUT arguments need a command with parameters."));
        t.arguments << a;
    } while (acceptSymbol(","));
}

} // namespace db::translator
