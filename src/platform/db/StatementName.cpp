#include "platform/db/StatementName.h"

#include "platform/db/TsqlLexer.h"

#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {

constexpr int kMostObjectsNamed = 4;

// The keywords after which a statement names a table or a procedure.
bool namesAnObjectNext(const TsqlToken& t)
{
    for (const char* keyword : {"FROM", "JOIN", "INTO", "UPDATE", "EXEC", "EXECUTE", "CALL", "TABLE"})
        if (t.isKeyword(keyword))
            return true;
    return false;
}

// The dotted name starting at i ("Inventory..tbInvent", "dbo.x"); moves i past it.
QString dottedName(const QVector<TsqlToken>& tokens, qsizetype& i)
{
    QString name;
    bool nameNext = true; // a part, or a point before the next part
    while (i < tokens.size()) {
        const TsqlToken& t = tokens.at(i);
        if (t.isSymbol("."))
            nameNext = true;
        else if (t.isName() && nameNext)
            nameNext = false;
        else
            break;
        name += t.isName() ? t.text : QStringLiteral(".");
        ++i;
    }
    return name;
}

} // namespace

QString statementName(const QString& sql)
{
    // A procedure called in ODBC's escape: "{? = call name(?, ?)}".
    static const QRegularExpression odbcCall(QStringLiteral("^\\s*\\{\\s*(\\?\\s*=\\s*)?call\\s+([\\w.\\[\\]]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch call = odbcCall.match(sql); call.hasMatch())
        return QStringLiteral("CALL ") + call.captured(2);
    QVector<TsqlToken> tokens;
    try {
        tokens = tokenizeTsql(sql);
    } catch (...) {
        return QStringLiteral("(a statement whose text does not read)");
    }
    QString verb;
    QStringList objects;
    for (qsizetype i = 0; i < tokens.size();) {
        const TsqlToken& t = tokens.at(i++);
        if (verb.isEmpty() && t.type == TsqlToken::Type::Name)
            verb = t.text.toUpper();
        if (!namesAnObjectNext(t) || i >= tokens.size() || tokens.at(i).type == TsqlToken::Type::Variable)
            continue;
        const QString name = dottedName(tokens, i);
        if (!name.isEmpty() && !objects.contains(name, Qt::CaseInsensitive) && objects.size() < kMostObjectsNamed)
            objects << name;
    }
    if (verb.isEmpty())
        verb = QStringLiteral("(no verb)");
    return objects.isEmpty() ? verb : verb + QLatin1Char(' ') + objects.join(QStringLiteral(", "));
}

} // namespace db
