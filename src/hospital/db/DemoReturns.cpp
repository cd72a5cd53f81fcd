#include "hospital/db/DemoReturns.h"

namespace hospital {

void loadDemoReturns(const SqlRunner& sql, const QDateTime& now)
{
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd "));
    // 24000102 was given omeprazole and paracetamol on slip 0000027; the ward
    // sends back part of each. Out-patient 1002A brings back a syringe of slip 0000035.
    sql("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, HospNum, IDNum, "
        "RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
        "('WCM-0004', 'OME20', '', ?1, 'H0001002', '24000102', 'PC', '0000027', 2, 1, 14, 'NS001', "
        " 'discontinued by the attending doctor', 0), "
        "('WCM-0004', 'PAR500', '', ?1, 'H0001002', '24000102', 'PC', '0000027', 4, 2, 7, 'NS001', "
        " 'discontinued by the attending doctor', 0), "
        "('WCM-0005', 'SYR5', '', ?2, 'H0001007', '1002A', 'PC', '0000035', 2, 1, 8, 'NS001', 'not used', 0)",
        {today + QStringLiteral("09:20:00"), today + QStringLiteral("09:45:00")});
}

} // namespace hospital
