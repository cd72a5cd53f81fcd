/*
 * Reads one feature switch afresh on each call. The table name must match one of the two known
 * tables, the key is bound as a parameter, and a missing row reads as off.
 */
#include "core/FeatureSwitches.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

namespace core {

bool GetSwitch(const QString& key, const QString& table)
{
    QString name;
    // The matched name is replaced by the constant, so only one of two fixed spellings enters the
    // statement text.
    if (table.compare(kPharmaSwitchTable, Qt::CaseInsensitive) == 0)
        name = kPharmaSwitchTable;
    else if (table.compare(kInvSwitchTable, Qt::CaseInsensitive) == 0)
        name = kInvSwitchTable;
    else
        throw vb::AppError(vb::err::InvalidProcedureCall,
                           QStringLiteral("Unknown switch table '%1'.").arg(table));

    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select isnull(KeyValue,0) KeyValue from Inventory..") + name + QStringLiteral(" Where IDKey = ?"),
        {key});
    if (!core::field::hasRow(rs))
        return false;
    return core::field::toBoolean(rs, QStringLiteral("KeyValue"));
}

} // namespace core
