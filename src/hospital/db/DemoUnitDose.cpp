#include "hospital/db/DemoUnitDose.h"

namespace hospital {

void loadDemoUnitDose(const SqlRunner& sql, const QDateTime& now)
{
    const auto at = [&now](int day, const char* time) {
        return now.date().addDays(day).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    };
    // Vials, ampules and bottles are not oral; supplies are neither.
    sql("UPDATE Inventory.tbInvMaster SET OralOrInjectible = 'I' WHERE ItemID IN ('CEF750', 'MOR10', 'PNSS1L')", {});
    sql("UPDATE Inventory.tbInvMaster SET OralOrInjectible = '' WHERE ItemID IN ('SYR5', 'GLV-M')", {});

    // Juan Cruz: two oral orders besides his amoxicillin, an injectable one,
    // and the losartan the doctor stopped yesterday.
    for (const char* table : {"Station.tbNurseUnitDose", "Inventory.tbPharmaUnitDose"}) {
        sql(QStringLiteral("INSERT INTO %1 (IdNum, ItemID, DosageID, Quantity, Amount, Remark, RecordStatus, OrderDate) "
                           "VALUES ('24000101', 'PAR500', 'QID', 4, 14, 'after meals', '', ?1), "
                           "('24000101', 'MET500', 'BID', 2, 12, '', '', ?1), "
                           "('24000101', 'CEF750', 'TID', 3, 1155, 'IV push', '', ?1), "
                           "('24000101', 'LOS50', 'OD', 1, 18, '', 'R', ?2)")
                .arg(QLatin1String(table)),
            {at(-1, "08:05:00"), at(-3, "09:00:00")});
    }
    sql("UPDATE Station.tbNurseUnitDose SET DiscDate = ?1, UserID = 'NS001' WHERE IdNum = '24000101' "
        "AND ItemID = 'LOS50'",
        {at(-1, "14:10:00")});
    sql("UPDATE Inventory.tbPharmaUnitDose SET DiscDate = ?1, DiscBy = 'PH002' WHERE IdNum = '24000101' "
        "AND ItemID = 'LOS50'",
        {at(-1, "14:20:00")});
}

} // namespace hospital
