#include "hospital/db/LineCosts.h"

namespace hospital {

int giveLinesTheirCost(const SqlRunner& sql)
{
    int given = 0;
    for (const auto& [database, table] : {std::pair{"Inventory", "tbInvStockCard"}, std::pair{"Billing", "tbCashAssessment"}})
        given += sql(QStringLiteral("UPDATE %1.%2 SET UnitCost = (SELECT m.AverageCost FROM Inventory.tbInvMaster m "
                                    "WHERE m.ItemID = %2.ItemID) WHERE UnitCost IS NULL AND EXISTS (SELECT 1 FROM "
                                    "Inventory.tbInvMaster m WHERE m.ItemID = %2.ItemID AND m.AverageCost IS NOT NULL)")
                         .arg(QLatin1String(database), QLatin1String(table)),
                     {})
                     .recordsAffected();
    return given;
}

} // namespace hospital
