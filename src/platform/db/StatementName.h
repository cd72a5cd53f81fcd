#pragma once
// How the support log names a statement: its verb and the tables and
// procedures it names, "SELECT Inventory..tbInvStockCard, Patient_Data..tbMaster"
// or "EXEC Inventory..Pharma_RxOn". Never a value: the literals of its text
// are left out, and its bound values are never seen here.
#include <QString>

namespace db {

QString statementName(const QString& sql);

} // namespace db
