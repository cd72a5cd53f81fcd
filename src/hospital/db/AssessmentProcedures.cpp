// The cash assessment's price look-ups: an item's mark-up group rates, a
// patient's HMO mark and the discount types offered at the cashier.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

void registerAssessmentProcedures()
{
    // No row for an item without a mark-up group.
    addQuery("Inventory..Pharma_GetMarkUp", {{"@ItemID", kText}},
             "SELECT ifnull(g.CASH, 0) AS CASH, ifnull(g.Employee, 0) AS Employee, "
             "ifnull(g.SeniorCitizenIn, 0) AS SeniorCitizenIn, ifnull(g.SeniorCitizenOut, 0) AS SeniorCitizenOut, "
             "ifnull(g.VAT, 0) AS VAT FROM Inventory.tbInvMaster m "
             "JOIN Inventory.tbPharmaMarkUpGroup g ON g.MarkUpGroupID = m.MarkUpGroupID WHERE m.ItemID = trim(?1)");
    // 4 marks an HMO-covered patient.
    addQuery("Build_File..sp_Bui_GetHMOPatient", {{"@IdNum", kText}},
             "SELECT HMO FROM Build_File.tbCoPatientPlan WHERE IdNum = trim(?1)");
    addQuery("Inventory..Pharma_LoadDiscount", {},
             "SELECT RevenueID || '-' || ifnull(ItemName, '') AS Revenue FROM Build_File.tbcorevenuecode "
             "WHERE lgrp = 'D' AND PHActive = 'Y' ORDER BY ItemName");
}

} // namespace hospital::proc
