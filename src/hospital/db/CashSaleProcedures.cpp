// The cash sale: a patient's transcribed prescription and the item snapshot
// that prices its lines.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

void registerCashSaleProcedures()
{
    // The transcription's generics still to sell: a line sold for cash
    // carries its request number on the stock card under "CASH".
    addQuery("Inventory..Drug_ListTranscription", {"@IdNum", "@RoomID", "@RevenueID"},
             "SELECT t.GenericID AS [Generic Code], ifnull(g.GenericName, '') AS [Generic Name], "
             "t.Quantity AS Quantity, ifnull(t.Dosage, '') AS Dosage, ifnull(t.Remarks, '') AS Remarks, "
             "t.RequestNum AS RequestNum "
             "FROM Inventory.tbInvTranscription t LEFT JOIN Inventory.tbInvGeneric g ON g.GenericID = t.GenericID "
             "WHERE t.IdNum = trim(?1) AND ifnull(t.RoomID, '') = trim(?2) AND t.RevenueID = ?3 "
             "AND NOT EXISTS (SELECT 1 FROM Inventory.tbInvStockCard s WHERE s.HospNum = 'CASH' "
             "AND s.RequestNum = t.RequestNum) ORDER BY t.TransDate, t.RequestNum");
    // One item at one location. Medicines are classes A (regular), B
    // (antibiotics) and C (dangerous drugs); other items keep their own class.
    addQuery("Inventory.dbo.Drug_MiniInfo", {"@ItemID", "@LocationID"},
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
