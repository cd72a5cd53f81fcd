// Ward request queues, the main window's patient lists and discharge notices.
#include "hospital/components/TakeHomeSites.h"
#include "hospital/components/WardRequestLists.h"
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

// Pending ward request lines of the revenue ?1 that a list of the request
// tree shows (hospital/components/WardRequestLists.h).
QString pendingRequests(wardlists::List list)
{
    return QStringLiteral("FROM Station.tbNurseCommunicationFile n WHERE n.RevenueID = ?1 AND %1 AND %2")
        .arg(pendingStatus("n"), wardlists::shows(list, QStringLiteral("n"), wardlists::embeddedHospitalInfo()));
}

// One row per patient: hospital no., patient id, name, room, station name,
// station id, first request date, STAT mark.
QString patientListSql(const QString& source, const QString& where, const QString& order)
{
    return QStringLiteral(
               "SELECT m.HospNum AS HospNum, r.IDNum AS IDNum, %1 AS PatientName, "
               " ifnull(coalesce(p.RoomID, o.RoomID), '') AS RoomID, ifnull(s.Station, '') AS Station, "
               " r.StationID AS StationID, min(r.RequestDate) AS RequestDate, "
               " CASE WHEN max(ifnull(r.isStat, 0)) = 1 THEN '*' ELSE '' END AS Stat "
               "FROM %2 r "
               "LEFT JOIN Patient_Data.tbPatient p ON p.IdNum = r.IDNum "
               "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = r.IDNum "
               "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = coalesce(p.HospNum, o.HospNum) "
               "LEFT JOIN Build_File.tbCoStation s ON s.StationID = r.StationID "
               "WHERE %3 GROUP BY r.IDNum, r.StationID ORDER BY %4")
        .arg(personName("m"), source, where, order);
}

// The site codes as an SQL list of literals (codes of the program's own, never input).
QString siteList(const QStringList& sites)
{
    QStringList quoted;
    for (const QString& site : sites)
        quoted << QLatin1Char('\'') + site + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

QString nameOrFirstRequest(bool sorted)
{
    return sorted ? QStringLiteral("PatientName") : QStringLiteral("min(r.RequestDate)");
}

db::Recordset emergencyList(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    // Station '' or '%': every station. Search: patient id or name prefix.
    const QString where = QStringLiteral(
        "r.RevenueID = 'PH' AND %2 AND %1 "
        "AND (trim(?1) IN ('', '%') OR r.StationID = trim(?1)) "
        "AND (trim(?2) = '' OR r.IDNum = trim(?2) OR m.LastName LIKE trim(?2) || '%')")
                              .arg(pendingStatus("r"), wardlists::shows(wardlists::List::Emergency, QStringLiteral("r"),
                                                                        wardlists::embeddedHospitalInfo()));
    const bool sorted = text(c, 3).trimmed() != QLatin1String("0");
    return ctx.sqlite(patientListSql("Station.tbNurseCommunicationFile", where, nameOrFirstRequest(sorted)),
                      {text(c, 0), text(c, 1)});
}

db::Recordset prescriptionList(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    // Odd options list by name, even ones by first request.
    const bool sorted = integer(c, 0) % 2 != 0;
    const QString where = QStringLiteral("r.isHomeMed = ?1 AND %1").arg(pendingStatus("r"));
    const QString sql = patientListSql(
        "(SELECT IdNum AS IDNum, StationID, RequestDate, isHomeMed, RecordStatus, 0 AS isStat, 'PH' AS RevenueID "
        "FROM Station.tbNurseHomeMeds)",
        where, nameOrFirstRequest(sorted));
    return ctx.sqlite(sql, {integer(c, 1)});
}

db::Recordset transcriptionList(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    // Hospital no., admission no., name, room, station, station id, billed
    // mark, requested by, address. Option 1 by name, else by date. A patient
    // whose transcribed lines were all sold for cash (each sale carries the
    // line's request number on a CASH stock-card line) has nothing left to
    // sell; one whose orders were not transcribed yet stays.
    const QString order = integer(c, 1) == 1 ? QStringLiteral("3") : QStringLiteral("t.OrderDate");
    return ctx.sqlite(
        QStringLiteral("SELECT m.HospNum, p.IdNum, %1 AS PatientName, ifnull(p.RoomID, '') AS RoomID, "
                       "ifnull(s.Station, '') AS Station, p.StationID, "
                       "CASE WHEN p.BillingDate IS NOT NULL THEN 'B' ELSE '' END AS Billed, "
                       "ifnull(t.UserID, '') AS RequestedBy, "
                       "trim(ifnull(m.Street, '') || ' ' || ifnull(m.Town, '') || ' ' || ifnull(m.Province, '')) AS Address "
                       "FROM Inventory.tbInvPrescriptionOrders t "
                       "JOIN Patient_Data.tbPatient p ON p.IdNum = t.IdNum "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN Build_File.tbCoStation s ON s.StationID = p.StationID "
                       "WHERE ifnull(trim(t.Orders), '') <> '' AND p.DcrDate IS NULL AND ?1 = 'PH' "
                       "AND (NOT EXISTS (SELECT 1 FROM Inventory.tbInvTranscription r WHERE r.IdNum = p.IdNum "
                       "AND r.RevenueID = ?1) "
                       "OR EXISTS (SELECT 1 FROM Inventory.tbInvTranscription r WHERE r.IdNum = p.IdNum "
                       "AND r.RevenueID = ?1 AND NOT EXISTS (SELECT 1 FROM Inventory.tbInvStockCard s "
                       "WHERE s.HospNum = 'CASH' AND s.RequestNum = r.RequestNum))) ORDER BY %2")
            .arg(personName("m"), order),
        {text(c, 0).trimmed()});
}

db::Recordset postReturnsList(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    // Node keys: "_7.1.1" admissions, "_7.2.x" out-patients. A memo waits
    // until it is posted, whatever day the ward sent it (one sent at 23:50
    // is posted the next morning): the admissions' one list holds them all;
    // the out-patients' lists part them into today's (".1") and earlier
    // days' (".2").
    const QString key = text(c, 1).trimmed();
    const bool outPatients = key.contains(QLatin1String("7.2"));
    const QString days = !outPatients                       ? QStringLiteral("1")
                         : key.endsWith(QLatin1String(".2")) ? QStringLiteral("date(a.TransDate) < date(?2)")
                                                             : QStringLiteral("date(a.TransDate) >= date(?2)");
    const QString patients = outPatients ? QStringLiteral("Patient_Data.tbOutPatient v ON v.IDNum = a.IDNum")
                                         : QStringLiteral("Patient_Data.tbPatient v ON v.IdNum = a.IDNum");
    return ctx.sqlite(
        QStringLiteral("SELECT a.HospNum, a.IDNum, a.CreditMemo, %1 AS PatientName, min(a.TransDate) AS TransDate, "
                       "count(*) AS Lines FROM Inventory.tbPharmaCommunication a JOIN %2 "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = a.HospNum "
                       "WHERE a.RevenueID = ?1 AND a.isPosted = 0 AND %3 "
                       "GROUP BY a.HospNum, a.IDNum, a.CreditMemo ORDER BY min(a.TransDate), a.CreditMemo")
            .arg(personName("m"), patients, days),
        outPatients ? QVariantList{text(c, 0), nowText(ctx)} : QVariantList{text(c, 0)});
}

db::Recordset clearForDischarge(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaDischargeClearance (IDNum, RevenueID, UserID, ClearDate, "
                              "ClearRemarks) VALUES (trim(?1), ?2, ?3, ?4, ?5) ON CONFLICT (IDNum, RevenueID) DO UPDATE "
                              "SET UserID = excluded.UserID, ClearDate = excluded.ClearDate, "
                              "ClearRemarks = excluded.ClearRemarks"),
               {text(c, 0), text(c, 1), cut(text(c, 2), 10), nowText(ctx), cut(text(c, 3), 255)});
    return {};
}

} // namespace

void registerRequestListProcedures()
{
    addQuery("Inventory..PharmaCsr_Check_Communication_In", {{"@RevenueID", kText}},
             "SELECT n.RequestNum " + pendingRequests(wardlists::List::InPatient) + " LIMIT 1");
    addQuery("Inventory..PharmaCsr_Check_Communication_Out", {{"@RevenueID", kText}},
             "SELECT n.RequestNum " + pendingRequests(wardlists::List::OutPatient) + " LIMIT 1");
    addQuery("Inventory..PharmaCsr_Check_Communication_Out_ER", {{"@RevenueID", kText}},
             "SELECT n.RequestNum " + pendingRequests(wardlists::List::Emergency) + " LIMIT 1");
    // Patients waiting, as the badge counts them.
    addQuery("Inventory..PharmaCsr_Check_Communication_In_Count", {{"@RevenueID", kText}},
             "SELECT count(DISTINCT n.IDNum) AS reqCount " + pendingRequests(wardlists::List::InPatient));
    addQuery("Inventory..PharmaCsr_Check_Communication_Out_Count", {{"@RevenueID", kText}},
             "SELECT count(DISTINCT n.IDNum) AS reqCount " + pendingRequests(wardlists::List::OutPatient));

    add("Inventory..Pharma_PatientListPending_ER",
        required({{"@Station", kText}, {"@Search", kText}, {"@Option", "int"}, {"@Sorted", "int"},
                  {"@InOut", kText}}), emergencyList);
    add("Inventory.dbo.Pharma_PrescriptionList",
        required({{"@Option", "int"}, {"@HomeMed", "int"}}), prescriptionList);
    add("Inventory..Pharma_PatientTranscription",
        required({{"@RevenueID", kText}, {"@Option", "int"}}), transcriptionList);
    add("inventory..sp_Pharma_LoadPostReturns",
        required({{"@RevenueID", kText}, {"@Key", kText}}), postReturnsList);

    // A package request still waiting on the day, found by the day's range
    // in the requests' date index.
    addQuery("Inventory..Pharma_CheckQELTRequest", {{"@RevenueID", kText}, {"@TransDate", "datetime"}},
             QStringLiteral("SELECT ChargeSlip FROM Inventory.tbPharmaPackageRequest WHERE RevenueID = ?1 AND %1 "
                            "AND ifnull(trim(Status), '') = '' LIMIT 1")
                 .arg(onDays(QStringLiteral("RequestDate"), QStringLiteral("date(tsql_datetime(?2))"),
                             QStringLiteral("date(tsql_datetime(?2))"))));
    addQuery("Inventory..Pharma_ConfirmReturnMeds", {},
             "SELECT a.IDNum, a.HospNum, a.CreditMemo, count(*) AS Lines FROM Inventory.tbPharmaCommunication a "
             "WHERE ifnull(trim(a.RecordStatus), '') = '' GROUP BY a.IDNum, a.HospNum, a.CreditMemo "
             "ORDER BY min(a.TransDate)");

    const QString openNotice = QStringLiteral(
        "FROM Station.tbNurseDischargeNotice n LEFT JOIN Inventory.tbPharmaDischargeClearance c "
        "ON c.IDNum = n.IDNum AND c.RevenueID = n.RevenueID ");
    addQuery("INVENTORY..Pharma_LoadDischargeNoticeCount", {{"@RevenueID", kText}},
             "SELECT count(*) AS RecCount " + openNotice + "WHERE n.RevenueID = ?1 AND c.ClearDate IS NULL");
    addQuery("Inventory..Pharma_LoadDischargeNoticeWarning", {{"@IdNum", kText}},
             "SELECT IDNum, NoticeDate FROM Station.tbNurseDischargeNotice WHERE IDNum = trim(?1) AND RevenueID = 'PH'");
    addQuery("INVENTORY..Pharma_LoadDischargeNotice", {{"@RevenueID", kText}},
             QStringLiteral("SELECT %1 AS PatientName, ifnull(p.RoomID, '') AS RoomID, n.IDNum, n.DischargeNurse, "
                            "n.NoticeDate, c.ClearDate %2"
                            "LEFT JOIN Patient_Data.tbPatient p ON p.IdNum = n.IDNum "
                            "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                            "WHERE n.RevenueID = ?1 ORDER BY c.ClearDate IS NOT NULL, n.NoticeDate")
                 .arg(personName("m"), openNotice));
    addQuery("Inventory..Pharma_LoadDischargeNoticePatient", {{"@IdNum", kText}, {"@RevenueID", kText}},
             QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, m.HospNum, n.IDNum, p.AdmDate, p.RoomID, "
                            "%1 AS Doctor, n.NoticeDate, n.OrderedDate, n.DischargeNurse, n.Remarks, c.UserID, "
                            "c.ClearDate, c.ClearRemarks %2"
                            "LEFT JOIN Patient_Data.tbPatient p ON p.IdNum = n.IDNum "
                            "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                            "LEFT JOIN Build_File.tbcodoctor d ON d.doctorid = p.DoctorID "
                            "WHERE n.IDNum = trim(?1) AND n.RevenueID = ?2")
                 .arg(personName("d"), openNotice));
    // What still waits on the pharmacy's windows before the patient goes:
    // the ward requests (every one is on a list of the request tree, by the
    // lists' rule), and the take-home orders where the pharmacy lists them.
    // A refill is medicine for after the discharge and never holds it.
    addQuery("Inventory..Pharma_CheckWithPending", {{"@IdNum", kText}, {"@RevenueID", kText}},
             QStringLiteral("SELECT (SELECT count(*) FROM Station.tbNurseCommunicationFile n WHERE n.IDNum = trim(?1) "
                            "AND n.RevenueID = ?2 AND %1) + (SELECT count(*) FROM Station.tbNurseHomeMeds h "
                            "WHERE h.IdNum = trim(?1) AND h.isHomeMed = 1 AND %2 AND EXISTS (SELECT 1 FROM "
                            "Patient_Data.tbHospitalInfo i WHERE i.ClientName IN (%3))) AS total")
                 .arg(pendingStatus("n"), pendingStatus("h"), siteList(takeHomeSites())));
    add("Inventory..Pharma_ClearPatientForDischarge",
        required({{"@IdNum", kText}, {"@RevenueID", kText}, {"@EmployeeCode", kText},
                  {"@Remarks", kText}}), clearForDischarge);
}

} // namespace hospital::proc
