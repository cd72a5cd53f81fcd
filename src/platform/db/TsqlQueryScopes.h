#pragma once
// The queries a statement is reading, the innermost last: the tables each
// FROM clause names (a subquery sees those of the queries around it), which
// table a column name belongs to and so its integer type, and the grouping
// check: a query that groups names its columns only inside aggregates or as
// its GROUP BY names them.
#include "platform/db/TsqlIntegers.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class SchemaLookup;
}

namespace db::translator {

// A column of a query's result, as a derived table or a subquery gives it.
struct OutputColumn {
    QString name; // empty: a computed column without one
    IntType integer = IntType::None;
    bool parameterTyped = false;
    bool nullLiteral = false;
    bool money = false;
};

struct Query {
    QString sql;
    QVector<OutputColumn> columns;
    bool columnsKnown = true; // false: a '*' over a table whose columns are not known
    // Certainly no second row (an aggregate without GROUP BY, TOP 1, no
    // FROM): used as a value, it needs no check for one.
    bool atMostOneRow = false;
    // One select without DISTINCT, grouping, TOP or ORDER BY: a GROUP BY
    // can be added to its SQLite text.
    bool plain = false;
    bool distinct = false;
    // ORDER BY without TOP: only a whole statement may sort so (1033 inside another).
    bool orderedWithoutTop = false;
    QStringList items; // the SQLite text of each item of the (first) select list; empty for '*'
    qsizetype listEnd = 0; // where the (first) select list ends in sql
};

// A table of a FROM clause (or the table an UPDATE or DELETE changes) as
// its columns are named: by its alias, else by its own name.
struct Source {
    QString exposed;
    QString database; // empty: a derived table
    QString table;
    QString written;  // as the FROM clause names it
    bool aliased = false;
    QVector<OutputColumn> derived; // a derived table's columns
    bool derivedKnown = false;
};

// Where in its query an expression stands, as far as aggregates and the
// grouping care. Set: an UPDATE's SET list.
enum class Clause { Other, Where, GroupBy, List, Having, OrderBy, Set };

struct Scope {
    QVector<Source> sources;
    Clause clause = Clause::Other;
    bool insideAggregate = false;
    bool grouped = false;           // GROUP BY, HAVING, or an aggregate in its list
    bool groupBy = false;           // a GROUP BY clause: one row per group
    QSet<QString> groupColumns;     // columnKey of the columns it groups by
    QSet<QString> groupExpressions; // the other expressions it groups by, by groupKey
    // The SQLite text of each column of this query read so far -> its columnKey.
    QHash<QString, QString> columnTexts;
    int columnsRead = 0; // columns read that may be this query's own (not an outer reference)
};

class QueryScopes {
public:
    explicit QueryScopes(const SchemaLookup* schema)
        : schema_(schema)
    {
    }

    // One query's scope for the life of the guard.
    class Guard {
    public:
        Guard(QueryScopes& scopes, Scope scope)
            : scopes_(scopes)
        {
            scopes_.scopes_.push_back(std::move(scope));
        }
        ~Guard() { scopes_.scopes_.pop_back(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        QueryScopes& scopes_;
    };

    // A query by its level: 0 the outermost, innermost() the one being read.
    int innermost() const { return int(scopes_.size()) - 1; }
    Scope& at(int level) { return scopes_[level]; }
    const Scope& at(int level) const { return scopes_.at(level); }
    Scope& current() { return scopes_.last(); }

    // ---- tables and names (TsqlQueryScopes.cpp) ----------------------------
    const Source* sourceNamed(const QString& name) const;
    void addSource(Source source);
    void typeColumn(Ex& e, const QStringList& parts);
    void starColumns(Query& query, const QString& qualifier);

    // ---- grouping (TsqlQueryScopes_Grouping.cpp) ---------------------------
    // A select that groups names its columns only inside aggregates or as its
    // GROUP BY names them. The columns its list and HAVING name are kept here
    // until the select is read; an aggregate, or an expression the GROUP BY
    // names, takes back those read within it. noted() marks where an
    // expression or a select begins; the calls below take that mark.
    qsizetype noted() const { return references_.size(); }

    // sql, read since `from`, as its query groups it: an expression the GROUP
    // BY names takes back the columns read within it.
    void grouped(const QString& sql, qsizetype from)
    {
        if (references_.size() > from && !scopes_.isEmpty()) {
            const QSet<QString>& expressions = scopes_.last().groupExpressions;
            if (!expressions.isEmpty() && expressions.contains(groupKey(sql)))
                references_.resize(from);
        }
    }

    // An expression of the innermost query as the server compares grouping
    // expressions: each column by the table it belongs to however it is
    // named, names in any letter case, texts as written.
    QString groupKey(const QString& sql) const;

    void checkGrouping(int level, qsizetype from);
    void checkNotInAggregate() const;
    void checkNoSubquery() const;
    void enterAggregate();
    void leaveAggregate(qsizetype from);

private:
    bool sourceColumns(const Source& s, QVector<OutputColumn>& out) const;
    enum class Has { No, Yes, Unknown };
    Has sourceHas(const Source& s, const QString& column) const;
    static const OutputColumn* derivedColumn(const Source& s, const QString& column);
    // The query (its level) and the table a column as the query names it
    // ("Qty", "i.Qty") belongs to; none when not known for certain.
    struct Owner {
        int level = -1;
        const Source* source = nullptr;
    };
    Owner ownerOf(const QStringList& parts) const;

    struct Reference {
        int level;
        QString shown; // "alias.Column", as the server's message names it
        Clause clause;
    };
    void noteColumn(int level, const Source& s, const QString& column, const QString& key);

    const SchemaLookup* schema_;
    QVector<Scope> scopes_;
    QVector<Reference> references_;
};

} // namespace db::translator
