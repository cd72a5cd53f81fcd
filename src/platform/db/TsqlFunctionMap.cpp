#include "platform/db/TsqlFunctionMap.h"

namespace db::translator {

const QHash<QString, FunctionMap>& functionMap()
{
    static const QHash<QString, FunctionMap> map = {
        {QStringLiteral("isnull"), {"ifnull", 2, 2, FunctionMap::SameAsFirst}},
        {QStringLiteral("coalesce"), {"coalesce", 2, 64, FunctionMap::SameAsFirst}},
        {QStringLiteral("nullif"), {"nullif", 2, 2, FunctionMap::SameAsFirst}},
        {QStringLiteral("getdate"), {"tsql_getdate", 0, 0, FunctionMap::Unknown}},
        {QStringLiteral("sysdatetime"), {"tsql_getdate", 0, 0, FunctionMap::Unknown}},
        {QStringLiteral("host_id"), {"tsql_host_id", 0, 0, FunctionMap::Text}},
        {QStringLiteral("host_name"), {"tsql_host_id", 0, 0, FunctionMap::Text}},
        {QStringLiteral("len"), {"tsql_len", 1, 1, FunctionMap::Number}},
        {QStringLiteral("datalength"), {"tsql_datalength", 1, 1, FunctionMap::Number}},
        {QStringLiteral("left"), {"tsql_left", 2, 2, FunctionMap::Text}},
        {QStringLiteral("right"), {"tsql_right", 2, 2, FunctionMap::Text}},
        {QStringLiteral("substring"), {"tsql_substring", 3, 3, FunctionMap::Text}},
        {QStringLiteral("ltrim"), {"ltrim", 1, 1, FunctionMap::Text}},
        {QStringLiteral("rtrim"), {"rtrim", 1, 1, FunctionMap::Text}},
        {QStringLiteral("upper"), {"upper", 1, 1, FunctionMap::Text}},
        {QStringLiteral("lower"), {"lower", 1, 1, FunctionMap::Text}},
        {QStringLiteral("space"), {"tsql_space", 1, 1, FunctionMap::Text}},
        {QStringLiteral("replicate"), {"tsql_replicate", 2, 2, FunctionMap::Text}},
        {QStringLiteral("replace"), {"replace", 3, 3, FunctionMap::Text}},
        {QStringLiteral("charindex"), {"tsql_charindex", 2, 3, FunctionMap::Number}},
        {QStringLiteral("isnumeric"), {"tsql_isnumeric", 1, 1, FunctionMap::Number}},
        {QStringLiteral("isdate"), {"tsql_isdate", 1, 1, FunctionMap::Number}},
        {QStringLiteral("str"), {"tsql_str", 1, 3, FunctionMap::Text}},
        {QStringLiteral("abs"), {"abs", 1, 1, FunctionMap::SameAsFirst}},
        {QStringLiteral("round"), {"tsql_round", 2, 3, FunctionMap::SameAsFirst}},
        {QStringLiteral("ceiling"), {"tsql_ceiling", 1, 1, FunctionMap::Number}},
        {QStringLiteral("floor"), {"tsql_floor", 1, 1, FunctionMap::Number}},
        {QStringLiteral("char"), {"char", 1, 1, FunctionMap::Text}},
        {QStringLiteral("nchar"), {"char", 1, 1, FunctionMap::Text}},
        {QStringLiteral("ascii"), {"unicode", 1, 1, FunctionMap::Number}},
        {QStringLiteral("unicode"), {"unicode", 1, 1, FunctionMap::Number}},
        {QStringLiteral("count"), {"count", 0, 1, FunctionMap::Number}},
        {QStringLiteral("sum"), {"sum", 1, 1, FunctionMap::SameAsFirst}},
        {QStringLiteral("avg"), {"avg", 1, 1, FunctionMap::Number}},
        {QStringLiteral("min"), {"min", 1, 1, FunctionMap::SameAsFirst}},
        {QStringLiteral("max"), {"max", 1, 1, FunctionMap::SameAsFirst}},
        {QStringLiteral("year"), {"tsql_year", 1, 1, FunctionMap::Number}},
        {QStringLiteral("month"), {"tsql_month", 1, 1, FunctionMap::Number}},
        {QStringLiteral("day"), {"tsql_day", 1, 1, FunctionMap::Number}},
        {QStringLiteral("datepart"), {"tsql_datepart", 2, 2, FunctionMap::Number, true}},
        {QStringLiteral("datediff"), {"tsql_datediff", 3, 3, FunctionMap::Number, true}},
        {QStringLiteral("dateadd"), {"tsql_dateadd", 3, 3, FunctionMap::Unknown, true}},
        {QStringLiteral("scope_identity"), {"last_insert_rowid", 0, 0, FunctionMap::Number}},
        {QStringLiteral("object_id"), {"tsql_object_id", 1, 2, FunctionMap::Number}},
    };
    return map;
}

bool isAggregate(const QString& key)
{
    return key == QLatin1String("count") || key == QLatin1String("sum") || key == QLatin1String("avg")
        || key == QLatin1String("min") || key == QLatin1String("max");
}

} // namespace db::translator
