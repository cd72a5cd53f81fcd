#pragma once
// The recursive-descent reader of one statement the system sends: SELECT,
// UPDATE, DELETE, INSERT and procedure calls become SQLite text, typed as the
// server types them and refused with the server's errors. Its member
// functions live in TsqlParser*.cpp, one file per section below.
#include "platform/db/TsqlCursor.h"
#include "platform/db/TsqlIntegers.h"
#include "platform/db/TsqlQueryScopes.h"
#include "platform/db/TsqlTranslator.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>

namespace db::translator {

// SQL Server's answer to a statement nested deeper than it can compile; the
// parser is recursive, so the limit also keeps it inside its stack. The
// system's own statements nest a few levels, SQLite's parser a few dozen.
constexpr int kMaxNesting = 128;

[[noreturn]] void throwNestedTooDeeply();

class Parser : private TsqlCursor {
public:
    Parser(const QString& text, QVector<TsqlToken> tokens, const SchemaLookup* schema, QByteArray parameterTypes);

    Translation run();

private:
    using T = TsqlToken::Type;

    // ---- nesting ----------------------------------------------------------
    // One level of nesting for the life of the guard.
    struct Nesting {
        explicit Nesting(Parser& parser)
            : p(parser)
        {
            if (++p.depth_ > kMaxNesting)
                throwNestedTooDeeply();
        }
        ~Nesting() { --p.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Parser& p;
    };
    // A chain of operators whose translation nests one call or parenthesis
    // per link ("a + b + c" -> add(add(a, b), c)): every link is a level.
    struct Chain {
        explicit Chain(Parser& parser)
            : p(parser)
        {
        }
        ~Chain() { p.depth_ -= links; }
        void link()
        {
            ++links;
            if (++p.depth_ > kMaxNesting)
                throwNestedTooDeeply();
        }
        Chain(const Chain&) = delete;
        Chain& operator=(const Chain&) = delete;
        Parser& p;
        int links = 0;
    };

    // ---- tokens and names (TsqlParser.cpp) --------------------------------
    bool isReserved(const TsqlToken& t) const;
    const TsqlToken& tokenAt(int i) const { return tokens_.at(std::min<int>(i, tokens_.size() - 1)); }
    QStringList dottedName();
    struct TableName {
        QString database;
        QString table;
        QString sql;
    };
    TableName tableName(const QStringList& parts);
    [[noreturn]] void throwUntranslatableDatabase(const QString& name) const;
    QString alias();
    int parameterNumber() const;
    void procedureCall(Translation& t);

    // ---- queries (TsqlParser_Select.cpp) ----------------------------------
    // A select's TOP: the rows it keeps, or the percentage of them.
    struct Top {
        QString rows; // SQLite's LIMIT expression; empty: no TOP
        bool percent = false;
        bool withTies = false;
    };
    QString selectStatement();
    Query selectCompound(const QVector<ColumnType>& targets = {});
    static OutputColumn united(const OutputColumn& a, const OutputColumn& b);
    Top topClause();
    // What an ORDER BY may name: anything its tables hold, or only the
    // items of its select list.
    enum class OrderRule { Anything, ListOfDistinct, ListOfUnion };
    QString orderList(int width, const QStringList& outputNames, OrderRule rule, const QStringList& listItems,
                      QStringList* windowItems = nullptr);
    QString withTiesLimit(const Query& query, const QString& rows, const QString& windowOrder, const QString& count);
    void checkInList(const Ex& e, OrderRule rule, const QStringList& items) const;
    static bool endsClause(const TsqlToken& t);
    template <typename Stop>
    int scanTo(int i, Stop stop) const;
    Query selectCore(Top& top, Scope& scope, const QVector<ColumnType>& targets);
    QString clausesAfterFrom();
    QString whereClause();
    QString selectItem(Query& query, const ColumnType& target);
    QString tableSource();
    QString fromClause();
    Query subquery();
    Query innerQuery();

    // ---- UPDATE, DELETE, INSERT (TsqlParser_Changes.cpp) ------------------
    QString updateStatement();
    QString setList(const TableName& t);
    QString outputClause();
    QString updateFrom(const QStringList& named, int setAt, int fromAt);
    QString deleteStatement();
    QString insertStatement();
    static Scope changedTable(const TableName& t);
    ColumnType storedColumn(const TableName& t, const QString& column) const;
    Ex storedAs(Ex value, const ColumnType& column);
    Ex keyStored(Ex value, const ColumnType& column, const TableName& t, const QString& name, const char* statement);
    QSet<QString> dateColumns(const TableName& t) const;

    // ---- expressions (TsqlParser_Expressions.cpp) -------------------------
    Ex expr();
    // "a OR b OR c" stays one flat list: nesting each pair would run into
    // SQLite's parser depth on a long list.
    Ex orExpr() { return flatList("or", " OR ", &Parser::andExpr); }
    Ex andExpr() { return flatList("and", " AND ", &Parser::notExpr); }
    Ex flatList(const char* keyword, const char* joined, Ex (Parser::*operand)());
    static Ex logical(QString sql);
    Ex notExpr();
    static QString compare(const Ex& l, const QString& op, const Ex& r);
    Ex predicate();
    Ex additive();
    Ex arithmetic(const char* function, Ex l, Ex r);
    Ex add(const Ex& l, const Ex& r);
    Ex multiplicative();
    Ex unary();
    Ex primary();
    Ex term();
    Ex caseExpr();

    // e, read since the mark `from`, as its query groups it.
    Ex grouped(Ex e, qsizetype from)
    {
        scopes_.grouped(e.sql, from);
        return e;
    }

    // The translation reads the types of these: where one comes from a bound
    // value, it holds for that value's type only.
    void noteTypesRead(const Ex& a, const Ex& b = {})
    {
        if (a.parameterTyped || b.parameterTyped)
            parameterTypesMatter_ = true;
    }

    // ---- calls and conversions (TsqlParser_Functions.cpp) -----------------
    // length: as written; kNoLength when none is, kMaxLength for "(max)".
    static constexpr int kNoLength = -1;
    static constexpr int kMaxLength = -2;
    struct TypeName {
        QString name;
        int length = kNoLength;
        int scale = -1;
    };
    TypeName typeName();
    int sizeNumber();
    static void checkSize(const TypeName& ty);
    static Ex conversion(const TypeName& ty, const Ex& value, const QString& style);
    static void checkMoneyLiteral(const Ex& value, bool small);
    Ex castExpr();
    Ex convertExpr();
    Ex functionCall(const QStringList& parts);
    Ex concatCall();
    Ex typedResult(const QString& key, Ex e, const QVector<Ex>& values);
    Ex integerAverage(const QString& argument, const Ex& value);

    QueryScopes scopes_;
    int depth_ = 0;
    const SchemaLookup* schema_;
    QByteArray parameterTypes_;
    QVector<int> parameterTokens_;
    bool parameterTypesMatter_ = false;
    QVector<StoredParameter> storedParameters_;
};

} // namespace db::translator
