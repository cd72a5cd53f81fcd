#include "core/QueryHelpers.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"

namespace core::query {

db::Recordset run(const QString& sql, const QVariantList& params)
{
    return SQLConnection().execute(sql, params);
}

QString textOf(const db::Recordset& rs, const char* name)
{
    return field::textOr(rs, QString::fromLatin1(name));
}

double numberOf(const db::Recordset& rs, const char* name)
{
    return field::doubleOr(rs, QString::fromLatin1(name));
}

bool firstFlag(const db::Recordset& rs, const char* name)
{
    return field::hasRow(rs) && field::booleanOr(rs, QString::fromLatin1(name));
}

} // namespace core::query
