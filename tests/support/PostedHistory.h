#pragma once
// The postings the tests of the posted lists and the stock card count on, on
// the demo hospital (clock 07/03/2024): its first two charge slips, then for
// CRUZ, JUAN (24000101) a charge slip, a credit memo and an adjustment slip,
// the same for REYES, LINDA (1001A), and paid cash purchases of SANTOS, ANA
// (24000102) and REYES, LINDA. The demo's other postings and paid purchases
// are set aside, so that the tests do not move when the demo gains more work.
#include "support/HospitalDb.h"

namespace testsupport {

inline void setUpPostedHistory(HospitalDb& h)
{
    h.sql(QStringLiteral("DELETE FROM Inventory.tbInvStockCard WHERE NOT (RefNum IN ('0000001', '0000002') "
                         "AND IdNum IN ('24000101', '24000103') AND DocumentKind IS NULL)"));
    h.sql(QStringLiteral("DELETE FROM Billing.tbCashAssessment WHERE ORNumber IS NOT NULL AND RefNum <> 'PH00000002'"));
    // Hospital no., patient, item, when, slip, quantity, amount, user, host,
    // room, dosage, kind (0 issue, 2 credit memo, 3 adjustment), memo.
    h.sql(QStringLiteral(
        "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, Amount, "
        "UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, SummaryCode, PatientType, "
        "SourceKind, DocumentKind, CreditMemoNum, IssuerID, VerifyID, HostID, UnitPrice, AccountNum) "
        "SELECT l.HospNum, l.IdNum, l.ItemID, l.TransDate, l.RefNum, l.Quantity, 0, l.Amount, l.UserID, l.DosageID, "
        " p.DoctorID, '20', '20', l.RoomID, 1, CASE WHEN l.Kind = 0 THEN 'PH' ELSE 'PC' END, "
        " CASE WHEN l.Kind = 0 THEN 'PH' ELSE 'PC' END, CASE WHEN l.RoomID = 'OPD' THEN 'O' END, "
        " CASE WHEN l.Kind = 0 THEN 1 END, nullif(l.Kind, 0), nullif(l.Memo, ''), 2, 'PH002', l.HostID, "
        " round(abs(l.Amount * 1.0 / l.Quantity), 4), p.AccountNum "
        "FROM (SELECT 'H0001001' HospNum, '24000101' IdNum, 'LOS50' ItemID, '2024-07-02 16:05:00' TransDate, "
        "  '0000903' RefNum, 10 Quantity, 180 Amount, 'PH001' UserID, 'PHARMA-01' HostID, '201' RoomID, "
        "  'OD' DosageID, 0 Kind, '' Memo "
        " UNION ALL SELECT 'H0001001', '24000101', 'SYR5', '2024-07-02 16:05:00', '0000903', 2, 16, 'PH001', "
        "  'PHARMA-01', '201', '', 0, '' "
        " UNION ALL SELECT 'H0001001', '24000101', 'OME20', '2024-07-02 09:20:00', '0000001', -1, 14, 'PH002', "
        "  'PHARMA-02', '201', '', 2, 'CM0000901' "
        " UNION ALL SELECT 'H0001001', '24000101', 'PAR500', '2024-07-02 11:40:00', '0000001', -2, 7, 'PH001', "
        "  'PHARMA-01', '201', '', 3, 'AJ0000901' "
        " UNION ALL SELECT 'H0001006', '1001A', 'MET500', '2024-07-02 10:30:00', '0000904', 30, 157.5, 'PH001', "
        "  'PHARMA-01', 'OPD', 'BID', 0, '' "
        " UNION ALL SELECT 'H0001006', '1001A', 'LOS50', '2024-07-02 10:30:00', '0000904', 15, 225, 'PH001', "
        "  'PHARMA-01', 'OPD', 'OD', 0, '' "
        " UNION ALL SELECT 'H0001006', '1001A', 'MET500', '2024-07-03 09:05:00', '0000904', -10, 52.5, 'PH002', "
        "  'PHARMA-02', 'OPD', '', 2, 'CM0000902' "
        " UNION ALL SELECT 'H0001006', '1001A', 'LOS50', '2024-07-03 09:35:00', '0000904', -5, 75, 'PH001', "
        "  'PHARMA-01', 'OPD', '', 3, 'AJ0000902') l "
        "JOIN (SELECT IdNum, DoctorID, AccountNum FROM Patient_Data.tbPatient "
        "      UNION ALL SELECT IDNum, DoctorID, AccountNum FROM Patient_Data.tbOutPatient) p ON p.IdNum = l.IdNum"));
    for (const char* item : {"OME20", "LOS50", "MET500"})
        h.stock(QString::fromLatin1(item), QStringLiteral("20"), 500);
    h.sql(QStringLiteral(
        "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
        "HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, TransDate, ORNumber, ORDate, Remarks) VALUES "
        "('PH00000903', 'SANTOS, ANA LOPEZ', 'OME20', 'PH', 14, 196, 'PH001', '24000102', 'H0001002', 'D002', 14, 0, "
        " 0, '', '2024-07-01 14:10:00', 'OR-0004611', '2024-07-01 14:10:00', ''), "
        "('PH00000903', 'SANTOS, ANA LOPEZ', 'SAL2', 'PH', 1, 52, 'PH001', '24000102', 'H0001002', 'D002', 65, 13, "
        " 20, 'CF Suki Card', '2024-07-01 14:10:00', 'OR-0004611', '2024-07-01 14:10:00', 'card discount'), "
        "('PH00000904', 'REYES, LINDA CASTRO', 'PAR500', 'PH', 20, 60, 'PH002', '1001A', 'H0001006', 'D002', 3, 0, "
        " 0, '', '2024-06-30 08:55:00', 'OR-0004612', '2024-06-30 08:55:00', '')"));
}

} // namespace testsupport
