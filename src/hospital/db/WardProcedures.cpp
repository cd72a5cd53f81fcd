// Ward request entry: the over-stock log, posted lines of a slip, prescriptions.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

db::Recordset logChoice(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaChoiceLog (Choice, ItemID, Quantity, Stock, UserID, LogDate) "
                              "VALUES (?,?,?,?,?,?)"),
               {cut(text(c, 0), 60), cut(text(c, 1), 20), cut(text(c, 2), 20), cut(text(c, 3), 20),
                cut(text(c, 4), 10), nowText(ctx)});
    return {};
}

// Kind '0': the patient's ward request lines (not cancelled) ordered by the
// doctor, with the quantity the pharmacy wrote back; '1': the take-home
// orders still waiting to be dispensed, each with what is left of it to
// issue. An order dispensed at an earlier sitting has had its prescription:
// it is not handed out again with the next one.
db::Recordset prescription(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const bool homeMedicine = text(c, 2).trimmed() == QLatin1String("1");
    const QString lines = homeMedicine
        ? QStringLiteral("(SELECT h.IdNum AS IDNum, h.ItemID, h.DosageID, %1 AS Quantity, "
                         "h.Remarks, h.DoctorID, h.RecordStatus, h.RequestDate FROM Station.tbNurseHomeMeds h "
                         "WHERE %2)")
              .arg(takeHomeLeft(QStringLiteral("h")), pendingStatus(QStringLiteral("h")))
        // A posted request prints what its slip issued for it (the request
        // keeps what the ward asked for); a pending one what it asks.
        : QStringLiteral("(SELECT r.IDNum, r.ItemID, r.DosageID, coalesce((SELECT sum(s.Quantity) "
                         "FROM Inventory.tbInvStockCard s WHERE s.IdNum = r.IDNum AND s.RequestNum = r.RequestNum "
                         "AND s.RefNum = r.ChargeSlip AND (s.ItemID = r.ItemID OR s.RequestedItemID = r.ItemID) "
                         "AND s.SourceKind = 1 AND s.CreditMemoNum IS NULL), r.Quantity) AS Quantity, "
                         "r.Remarks, r.DoctorID, r.RecordStatus, r.RequestDate "
                         "FROM Station.tbNurseCommunicationFile r WHERE r.RevenueID = 'PH')");
    return ctx.sqlite(
        QStringLiteral(
            "SELECT ifnull(i.ItemName, '') AS ItemName, ifnull(i.ItemDesc, '') AS ItemDesc, "
            "ifnull(ds.Dosage, ifnull(r.DosageID, '')) AS Dosage, r.Quantity, ifnull(%1, '') AS PatientName, "
            "ifnull(%2, '') AS Doctor, ifnull(d.PRC, '') AS PRC, ifnull(d.PTR, '') AS PTR, ifnull(d.TIN, '') AS TIN, "
            "ifnull(d.s2number, '') AS STwo, "
            "CASE WHEN EXISTS (SELECT 1 FROM Build_File.tbdbimage g WHERE g.IDKey = d.doctorid "
            " AND g.FieldName = 'Doctor Sign' AND g.DbImage IS NOT NULL) THEN 1 ELSE 0 END AS isDocSign, "
            "ifnull(r.Remarks, '') AS Remarks "
            "FROM %3 r LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = r.ItemID "
            "LEFT JOIN Inventory.tbInvDosage ds ON ds.DosageID = r.DosageID "
            "LEFT JOIN Patient_Data.tbPatient p ON p.IdNum = r.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = r.IDNum "
            "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = coalesce(p.HospNum, o.HospNum) "
            "LEFT JOIN Build_File.tbcodoctor d ON d.doctorid = r.DoctorID "
            "WHERE r.IDNum = trim(?1) AND r.DoctorID = trim(?2) AND ifnull(r.RecordStatus, '') <> 'X' "
            "ORDER BY r.RequestDate, i.ItemName")
            .arg(personName("m"), personName("d"), lines),
        {text(c, 0), text(c, 1)});
}

} // namespace

void registerWardProcedures()
{
    add("Inventory..sp_Pharma_LogChoice",
        required({{"@Choice", kText}, {"@ItemID", kText}, {"@Quantity", kText}, {"@Stock", kText},
                  {"@EmployeeCode", kText}}),
        logChoice);
    // The posted lines of a slip, with the key under which its print rows are
    // kept (the posting workstation, else the user who posted), cut to the
    // print tables' key width so that the rows erased, written and printed
    // under it are the same rows. The dispenser is who issued the line: the
    // supervisor who verified it, else the user who posted it.
    addQuery("Inventory.dbo.Pharma_GetChargePrint", {{"@IdNum", kText}, {"@RefNum", kText}},
             QStringLiteral("SELECT substr(coalesce(nullif(trim(s.HostID), ''), s.UserID), 1, 10) AS UserID, "
                            "s.RefNum AS refnum, "
                            "s.ItemID AS itemid, s.Quantity, s.Amount, "
                            "ifnull(s.UnitPrice, money_quotient(s.Amount, s.Quantity, 4)) "
                            "AS UnitPrice, ifnull(s.Discount, 0) AS Discount, ifnull(s.DiscountType, '') AS DiscountType, "
                            "ifnull(%1, '') AS DispenserName, ifnull(%2, '') AS Encoder, s.TransDate AS DateTrans, "
                            "ifnull(s.DosageID, '') AS DosageID FROM Inventory.tbInvStockCard s "
                            "LEFT JOIN password.tbPasswordMaster i "
                            "  ON i.EmployeeID = coalesce(nullif(trim(s.VerifyID), ''), s.UserID) "
                            "LEFT JOIN password.tbPasswordMaster e ON e.EmployeeID = s.UserID "
                            "WHERE s.IdNum = trim(?1) AND s.RefNum = trim(?2) AND s.CreditMemoNum IS NULL "
                            "ORDER BY s.StockCardID")
                 .arg(personName("i"), personName("e")));
    add("INVENTORY..Pharma_GetPrescription",
        required({{"@IdNum", kText}, {"@DoctorID", kText}, {"@Kind", "int"}}), prescription);
}

} // namespace hospital::proc
