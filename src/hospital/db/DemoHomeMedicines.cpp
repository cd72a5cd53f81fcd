#include "hospital/db/DemoHomeMedicines.h"

#include "hospital/components/TakeHomeSites.h"

namespace hospital {

void loadDemoHomeMedicines(HospitalData& h, const SqlRunner& sql, const QString& siteCode, const QDateTime& now)
{
    const auto at = [&now](int days, const char* time) {
        return now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    };
    // The second floor sends back part of the first patient's first slip on
    // one memo: confirming it confirms both lines.
    sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, "
                       "HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
                       "('WCM-0003', 'OME20', NULL, ?1, 'H0001001', '24000101', 'PC', '0000001', 4, 1, 14, 'NS001', "
                       " 'discontinued', 0), "
                       "('WCM-0003', 'PAR500', NULL, ?1, 'H0001001', '24000101', 'PC', '0000001', 12, 2, 7, 'NS001', "
                       " 'no more fever', 0)"),
        {at(0, "11:45:00")});
    // Take-home orders wait on a pharmacy that lists them; elsewhere no
    // window would ever dispense them.
    if (listsTakeHomeOrders(siteCode))
        loadDemoTakeHomeOrders(h, sql, now);
}

void loadDemoTakeHomeOrders(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    const auto at = [&now](int days, const char* time) {
        return now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    };
    h.homeMedicine({"24000101", "LOS50", 30, true, "2F", "OD", "take home", "NS001", at(0, "11:00:00"), "D001"});
    h.homeMedicine({"24000101", "PAR500", 10, true, "2F", "PRN", "", "NS001", at(0, "11:01:00"), "D001"});
    // A take-home medicine the intensive care unit's consultant prescribes
    // for the patient going home from there: the ward cancelled yesterday's
    // order and ordered it again today.
    const qint64 cancelled = h.homeMedicine(
        {"24000103", "OME20", 7, true, "ICU", "OD", "before breakfast", "NS001", at(-1, "15:00:00"), "D003"});
    sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'X', ProcessDate = ?2 WHERE RequestNum = ?1"),
        {cancelled, at(-1, "18:00:00")});
    h.homeMedicine({"24000103", "OME20", 14, true, "ICU", "OD", "before breakfast", "NS001", at(0, "13:30:00"),
                    "D003"});
}

} // namespace hospital
