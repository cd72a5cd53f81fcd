#pragma once
// OBJECT_ID on the embedded backend: tsql_object_id(name [, type]) gives the
// id of the table or view the name denotes in one of the attached databases,
// NULL when there is none (as SQL Server answers for a missing object).
struct sqlite3;

namespace db {

void registerObjectIdFunction(sqlite3* db);

} // namespace db
