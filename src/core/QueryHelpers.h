#pragma once
// What every folder's query module sends and reads with: a statement run on
// the shared connection with its values bound, and a named field of the
// current row with NULL read as "", 0 or false.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace core::query {

db::Recordset run(const QString& sql, const QVariantList& params = {});

QString textOf(const db::Recordset& rs, const char* name);
double numberOf(const db::Recordset& rs, const char* name);
// The named flag of the first row; false when there is no row.
bool firstFlag(const db::Recordset& rs, const char* name);

} // namespace core::query
