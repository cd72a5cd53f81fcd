#include "hospital/db/DemoCashSales.h"

namespace hospital {

void loadDemoCashSales(const SqlRunner& sql, const QDateTime& now)
{
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd "));
    // Pedro Garcia's orders transcribed by generic: omeprazole, sodium
    // chloride and paracetamol.
    sql("INSERT INTO Inventory.tbInvTranscription (RequestNum, IdNum, RoomID, RevenueID, GenericID, Quantity, Dosage, "
        "Remarks, TransDate) VALUES "
        "('TR00000001', '24000103', 'ICU-1', 'PH', '6', 14, 'OD', 'before breakfast', ?1), "
        "('TR00000002', '24000103', 'ICU-1', 'PH', '9', 3, 'Q8H', 'every 8 hours', ?2), "
        "('TR00000003', '24000103', 'ICU-1', 'PH', '1', 10, 'PRN', 'for fever', ?3)",
        {today + QStringLiteral("06:31:00"), today + QStringLiteral("06:32:00"), today + QStringLiteral("06:33:00")});
}

} // namespace hospital
