// The cash sale: a patient's transcribed prescription and the item snapshot
// that prices its lines; the lines of a paid receipt and the credit advices
// that refund them.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

// The lines of the paid receipt numbered trim(?1): the cash sales' slips
// and the paid cash assessments, one row per item, as the receipt stands
// now. A replacement writes its lines under the receipt's number (room
// "OPD", out-patient type): a reversal line of a receipt line (the amount
// negated) takes away the receipt's units it gives back (QtyIssued; its
// Quantity is what it put back in stock, none for units a paid assessment
// never took from it), and the new lines add theirs, so an item fully
// reversed drops out and a receipt replaced again shows what it holds after
// the last replacement. The payer
// is the receipt's customer on every line, whatever was replaced: the
// replacement's own lines carry no name. Each part is narrowed to the
// receipt by its own number's index before the sums. A paid assessment line
// counts what the customer was charged: site OBRIX stores a regular line at
// its price times its quantity with the discount beside it, the charge
// being the amount less the discount (its pre-numbered lines store the
// charge, so their amount is not price x quantity once a discount came off).
// The price is kept to four decimals: the amount is what some price within
// half a unit of its fourth decimal makes, to the cent.
QString receiptLines()
{
    return QStringLiteral(
    "(SELECT x.Refnum, min(x.TransDate) AS TransDate, x.ItemID, sum(x.Quantity) AS Quantity, "
    " sum(x.Amount) AS Amount, max(x.Customer) AS PaymentFrom, max(x.DoctorID) AS DoctorID, "
    " max(x.HospNum) AS HospNum, max(x.IdNum) AS IdNum FROM "
    " (SELECT u.*, max(u.PaymentFrom) OVER () AS Customer FROM "
    " (SELECT s.RefNum AS Refnum, s.TransDate, s.ItemID, "
    "   CASE WHEN s.RoomID = 'OPD' AND s.PatientType = 'O' AND s.Amount <= 0 THEN -ifnull(s.QtyIssued, s.Quantity) "
    "   ELSE s.Quantity END "
    "   AS Quantity, s.Amount, ifnull(s.CustomerName, '') AS PaymentFrom, s.DoctorID, s.HospNum, s.IdNum "
    "  FROM Inventory.tbInvStockCard s WHERE s.RefNum = trim(?1) AND s.CreditMemoNum IS NULL AND (s.HospNum = 'CASH' "
    "   OR s.RoomID = 'OPD' AND s.PatientType = 'O' AND EXISTS (SELECT 1 FROM Billing.tbCashAssessment a "
    "   WHERE a.ORNumber = s.RefNum AND ifnull(a.RecordStatus, '') <> 'R')) "
    "  UNION ALL SELECT a.ORNumber, a.ORDate, a.ItemID, a.Quantity, %1, ifnull(a.PaymentFrom, a.Name), "
    "   a.DoctorID, a.HospNum, a.IdNum "
    "  FROM Billing.tbCashAssessment a WHERE a.ORNumber = trim(?1) AND ifnull(a.ORNumber, '') <> '' "
    "   AND ifnull(a.RecordStatus, '') <> 'R') u) x "
    " GROUP BY x.Refnum, x.ItemID HAVING sum(x.Quantity) > 0)")
        .arg(chargedAssessmentAmount(QStringLiteral("a")));
}

} // namespace

void registerCashSaleProcedures()
{
    // Item, description, unit price, quantity, date, amount, refnum, payer,
    // doctor, hospital number and patient id, in this order: the replacement
    // reads most of them by position.
    addQuery("Inventory..Pharma_GetProductToReplace", {{"@ORNumber", kText}},
             QStringLiteral(
                 "SELECT r.ItemID, trim(ifnull(m.ItemName, '') || ' ' || ifnull(m.ItemDesc, '')) AS [Product Description], "
                 "money_quotient(r.Amount, r.Quantity, 4) AS UnitPrice, r.Quantity, r.TransDate, r.Amount, r.Refnum AS refnum, "
                 "r.PaymentFrom, ifnull(r.DoctorID, '') AS DoctorID, ifnull(r.HospNum, '') AS HospNum, "
                 "ifnull(r.IdNum, '') AS IdNum "
                 "FROM %1 r LEFT JOIN Inventory.tbInvMaster m ON m.ItemID = r.ItemID ORDER BY r.ItemID")
                 .arg(receiptLines()));
    // TransDate, Refnum, Code, Description, UnitPrice, Quantity, Balance
    // (what is left to credit), Amount.
    addQuery("Inventory..Pharma_LoadORDetails", {{"@ORNumber", kText}, {"@RevenueID", kText}},
             QStringLiteral(
                 "SELECT r.TransDate, r.Refnum, r.ItemID AS Code, "
                 "trim(ifnull(m.ItemName, '') || ' ' || ifnull(m.ItemDesc, '')) AS [Product Description], "
                 "ifnull(money_quotient(r.Amount, r.Quantity, 4), 0) AS UnitPrice, "
                 "r.Quantity, r.Quantity - ifnull((SELECT sum(c.Quantity) FROM Billing.tbCashCreditAdvise c "
                 "WHERE c.ORNumber = r.Refnum AND c.ItemID = r.ItemID), 0) AS Balance, r.Amount "
                 "FROM %1 r LEFT JOIN Inventory.tbInvMaster m ON m.ItemID = r.ItemID "
                 "WHERE ?2 = ?2 ORDER BY r.ItemID")
                 .arg(receiptLines()));
    addQuery("Billing..spCash_SaveCMAdvise",
        required({{"@RevenueID", kText}, {"@AdviseNo", kText}, {"@ORNumber", kText}, {"@Payee", kText},
                  {"@ItemID", kText}, {"@UnitPrice", "money"}, {"@Quantity", "float"}, {"@Amount", "money"},
                  {"@UserID", kText}}),
             "INSERT INTO Billing.tbCashCreditAdvise (RevenueID, TransDate, ORNumber, AdviseNo, Payee, ItemID, "
             "UnitPrice, Quantity, Amount, UserID, RecordStatus) "
             "VALUES (?1, ?10, ?3, ?2, ?4, ?5, ?6, ?7, ?8, ?9, '')");
    // The transcription's generics still to sell: a line sold for cash
    // carries its request number on the stock card under "CASH".
    addQuery("Inventory..Drug_ListTranscription", {{"@IdNum", kText}, {"@RoomID", kText}, {"@RevenueID", kText}},
             "SELECT t.GenericID AS [Generic Code], ifnull(g.GenericName, '') AS [Generic Name], "
             "t.Quantity AS Quantity, ifnull(t.Dosage, '') AS Dosage, ifnull(t.Remarks, '') AS Remarks, "
             "t.RequestNum AS RequestNum "
             "FROM Inventory.tbInvTranscription t LEFT JOIN Inventory.tbInvGeneric g ON g.GenericID = t.GenericID "
             "WHERE t.IdNum = trim(?1) AND ifnull(t.RoomID, '') = trim(?2) AND t.RevenueID = ?3 "
             "AND NOT EXISTS (SELECT 1 FROM Inventory.tbInvStockCard s WHERE s.HospNum = 'CASH' "
             "AND s.RequestNum = t.RequestNum) ORDER BY t.TransDate, t.RequestNum");
    // One item at one location. Medicines are classes A (regular), B
    // (antibiotics) and C (dangerous drugs); other items keep their own class.
    addQuery("Inventory.dbo.Drug_MiniInfo", {{"@ItemID", kText}, {"@LocationID", kText}},
             "SELECT m.ItemName AS [Drug Name], ifnull(m.ItemDesc, '') AS Description, ifnull(i.OnHand, 0) AS Stock, "
             "ifnull(m.SellingPriceIn, 0) AS [IP Price], ifnull(m.SellingPriceOut, 0) AS [OP Price], "
             "CASE m.ItemClassificationID WHEN 'MED' THEN 'A' WHEN 'ANTI' THEN 'B' WHEN 'DD' THEN 'C' "
             "ELSE ifnull(m.ItemClassificationID, '') END AS ClassID, "
             "ifnull(m.IsSeniorDiscounted, 0) AS Discounted, ifnull(m.AverageCost, 0) AS UnitCost, "
             "ifnull(m.SellingPriceOut, 0) - ifnull(m.AverageCost, 0) AS MarkUpAmount, "
             "CASE WHEN ifnull(m.ItemStatus, 0) <> 0 OR ifnull(i.ItemStatus, 0) <> 0 THEN 1 ELSE 0 END AS Status "
             "FROM Inventory.tbInvMaster m LEFT JOIN Inventory.tbInvent i ON i.ItemID = m.ItemID AND i.LocationID = ?2 "
             "WHERE m.ItemID = trim(?1)");
}

} // namespace hospital::proc
