#pragma once
// The SQLite side of T-SQL: the "TSQL" collation (TsqlCollation.h), LIKE
// without letter case (TsqlLike.h), and the tsql_* functions the translator
// emits. Every SQLite connection the embedded backend opens has them. No C++
// exception ever leaves them into SQLite's C code.
#include <QString>

struct sqlite3;

namespace db {

class ProcedureContext;

// context serves getdate(), Host_ID() and user functions; it must outlive db.
// Without one (a connection that only checks a file) those fail.
void registerTsqlFunctions(sqlite3* db, ProcedureContext* context);

// True once after the TSQL collation stopped a statement because a
// comparison could not finish (no memory left); clears the mark.
bool takeCollationFailure();

// Errors raised inside functions carry SQL Server's number in front of the
// message: "[tsql:8134] Divide by zero error encountered."; this splits it
// off again (number 0 when absent).
long takeTsqlErrorNumber(QString& message);

} // namespace db
