#pragma once
// The T-SQL built-in functions the translator knows, and how each becomes
// SQLite: the function to call (a tsql_* one where the meaning differs), how
// many arguments it takes and what it returns.
#include <QHash>
#include <QString>

namespace db::translator {

struct FunctionMap {
    const char* sqlite;
    int minArgs;
    int maxArgs;
    enum Result { Unknown, Text, Number, SameAsFirst } result;
    bool datePartFirst = false; // dateadd(day, ...): the first argument is a keyword
};

// By the function's name in lower case.
const QHash<QString, FunctionMap>& functionMap();

// count, sum, avg, min, max (key: the name in lower case).
bool isAggregate(const QString& key);

} // namespace db::translator
