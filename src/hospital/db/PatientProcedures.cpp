// Checks on admissions and out-patient visits, their accounts and health plans.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

// The account of an admission or an out-patient visit, by patient id.
const char* const kPatientAccount =
    "(SELECT IdNum AS PatientID, AccountNum FROM Patient_Data.tbPatient "
    " UNION ALL SELECT IDNum, AccountNum FROM Patient_Data.tbOutPatient)";

} // namespace

void registerPatientProcedures()
{
    // OK = 0: the admission is for cash basis only.
    addQuery("Inventory.dbo.Pharma_OkeyCharge", {{"@IdNum", kText}},
             "SELECT CASE WHEN ifnull(isCashBasis, 0) = 1 THEN 0 ELSE 1 END AS OK "
             "FROM Patient_Data.tbPatient WHERE IdNum = ?1");
    addQuery("Inventory.dbo.Pharma_OkeyChargeOPD", {{"@IdNum", kText}},
             "SELECT IDNum, AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1 AND ifnull(isChargeable, 0) = 1");
    addQuery("Inventory..Pharma_CheckClearance", {{"@IdNum", kText}},
             "SELECT IDNum, ClearDate, UserID FROM Inventory.tbPharmaDischargeClearance "
             "WHERE IDNum = ?1 AND RevenueID = 'PH' AND ClearDate IS NOT NULL");
    // Both dates at midnight so that equal days compare equal.
    addQuery("Inventory..Pharma_GetOpdAdmissionDate", {{"@IdNum", kText}},
             "SELECT date(AdmDate) || ' 00:00:00' AS AdmDate, date(?2) || ' 00:00:00' AS DateToday "
             "FROM Patient_Data.tbOutPatient WHERE IDNum = ?1");
    addQuery("Inventory.dbo.Pharma_IssuedDate", {{"@IdNum", kText}, {"@ItemID", kText}},
             "SELECT max(date(TransDate)) || ' 00:00:00' AS DateIssued, date(?3) || ' 00:00:00' AS DateToday "
             "FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND ItemID = ?2 AND CreditMemoNum IS NULL "
             "AND ifnull(Quantity, 0) > 0");

    add("Inventory..Pharma_CancelNursingRequest",
        {{"@IdNum", std::nullopt, false, kText},
         {"@RevenueID", std::nullopt, false, kText},
         {"@ItemID", std::nullopt, false, kText},
         {"@EmployeeCode", std::nullopt, false, kText},
         {"@Kind", QVariant(QStringLiteral("0")), false, QStringLiteral("int")}},
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            const bool homeMedicine = text(c, 4).trimmed() == QLatin1String("1");
            const QString sql = homeMedicine
                ? QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'X', ProcessBy = ?4, "
                                 "ProcessDate = ?5 WHERE IdNum = ?1 AND ItemID = ?3 AND ?2 = ?2 AND %1")
                      .arg(pendingStatus("tbNurseHomeMeds"))
                : QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X', ProcessBy = ?4, "
                                 "ProcessDate = ?5 WHERE IDNum = ?1 AND RevenueID = ?2 AND ItemID = ?3 AND %1")
                      .arg(pendingStatus("tbNurseCommunicationFile"));
            ctx.sqlite(sql, {text(c, 0), text(c, 1), text(c, 2), cut(text(c, 3), 10), nowText(ctx)});
            return db::Recordset();
        });

    addQuery("Inventory..Pharma_SearchAccount", {{"@IdNum", kText}},
             QStringLiteral("SELECT c.AccountNum, ifnull(c.Company, '') AS Company FROM %1 p "
                            "JOIN Build_File.tbCoCompany c ON c.AccountNum = p.AccountNum WHERE p.PatientID = ?1")
                 .arg(kPatientAccount));
    addQuery("Inventory..Pharma_GetCompany", {{"@IdNum", kText}},
             QStringLiteral("SELECT ifnull(c.Company, '') AS Company FROM %1 p "
                            "LEFT JOIN Build_File.tbCoCompany c ON c.AccountNum = p.AccountNum WHERE p.PatientID = ?1")
                 .arg(kPatientAccount));
    // The station of the request a slip was posted from, else the patient's own.
    addQuery("Inventory..Pharma_GetStation", {{"@IdNum", kText}, {"@RefNum", kText}},
             "SELECT StationID FROM ("
             " SELECT n.StationID, 1 AS o FROM Inventory.tbInvStockCard s "
             "  JOIN Station.tbNurseCommunicationFile n ON n.RequestNum = s.RequestNum "
             "  WHERE s.IdNum = ?1 AND s.RefNum = ?2 AND ?2 <> ''"
             " UNION ALL SELECT StationID, 2 FROM Patient_Data.tbPatient WHERE IdNum = ?1"
             " UNION ALL SELECT StationID, 3 FROM Patient_Data.tbOutPatient WHERE IDNum = ?1"
             ") ORDER BY o LIMIT 1");

    addQuery("Build_File..sp_Build_GetExecutivePackage", {{"@IdNum", kText}},
             "SELECT Package FROM Build_File.tbCoPatientPlan WHERE IdNum = ?1");
    addQuery("Build_File..sp_Bui_GetPelmoraPatient", {{"@IdNum", kText}},
             "SELECT ifnull(Pelmora, 0) AS Pelmora FROM Build_File.tbCoPatientPlan WHERE IdNum = trim(?1)");
    addQuery("Inventory..Pharma_GetRoomClassAndMarkUp", {{"@IdNum", kText}},
             "SELECT r.MarkUp, r.RoomClass FROM Patient_Data.tbPatient p "
             "JOIN Build_File.tbCoRoom r ON r.RoomID = p.RoomID WHERE p.IdNum = ?1");
}

} // namespace hospital::proc
