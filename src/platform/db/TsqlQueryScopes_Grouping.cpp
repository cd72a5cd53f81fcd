#include "platform/db/TsqlQueryScopes.h"

#include "platform/vb/AppError.h"

#include <algorithm>

namespace db::translator {

void QueryScopes::noteColumn(int level, const Source& s, const QString& column, const QString& key)
{
    const Scope& scope = scopes_.at(level);
    if ((scope.clause != Clause::List && scope.clause != Clause::Having) || scope.groupColumns.contains(key))
        return;
    references_.push_back({level, (s.aliased ? s.exposed : s.written) + QLatin1Char('.') + column,
                           scope.clause == Clause::Having});
}

void QueryScopes::checkGrouping(int level, qsizetype from)
{
    if (scopes_.at(level).grouped) {
        for (const bool having : {false, true}) {
            for (qsizetype i = from; i < references_.size(); ++i) {
                const Reference& r = references_.at(i);
                if (r.level == level && r.having == having)
                    throw vb::AppError(having ? 8121 : 8120,
                                       QStringLiteral("Column '%1' is invalid in the %2 because it is not contained "
                                                      "in either an aggregate function or the GROUP BY clause.")
                                           .arg(r.shown, having ? QStringLiteral("HAVING clause")
                                                                : QStringLiteral("select list")));
            }
        }
    }
    // What the select named of the queries around it waits for their check.
    references_.erase(std::remove_if(references_.begin() + from, references_.end(),
                                     [level](const Reference& r) { return r.level >= level; }),
                      references_.end());
}

// An aggregate's argument holds neither an aggregate nor a subquery.
void QueryScopes::checkNotInAggregate() const
{
    if (!scopes_.isEmpty() && scopes_.last().insideAggregate)
        throw vb::AppError(130, QStringLiteral("Cannot perform an aggregate function on an expression containing an "
                                               "aggregate or a subquery."));
}

// An aggregate of the query being read: not in its WHERE, nor in another
// aggregate. A list or HAVING holding one makes the query group.
void QueryScopes::enterAggregate()
{
    checkNotInAggregate();
    if (scopes_.isEmpty())
        return;
    Scope& scope = scopes_.last();
    if (scope.clause == Clause::Where)
        throw vb::AppError(147, QStringLiteral("An aggregate may not appear in the WHERE clause unless it is in a "
                                               "subquery contained in a HAVING clause or a select list, and the "
                                               "column being aggregated is an outer reference."));
    scope.insideAggregate = true;
    if (scope.clause == Clause::List || scope.clause == Clause::Having)
        scope.grouped = true;
}

// The aggregate read since references_ had `from` entries: the columns
// within it are aggregated, not grouped.
void QueryScopes::leaveAggregate(qsizetype from)
{
    if (scopes_.isEmpty())
        return;
    scopes_.last().insideAggregate = false;
    references_.resize(from);
}

} // namespace db::translator
