// Take-home medicines and ward communications: the pending take-home and
// refill requests of a patient, the credit memos the wards announced, and the
// package requests of the package-request system.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "platform/vb/AppError.h"

namespace hospital::proc {

namespace {

// A date argument as SQL Server converts it: a text that is no date fails.
QString dayArgument(const db::ProcedureCall& c, int index)
{
    const auto day = dateArgument(c, index);
    if (!day)
        throw vb::AppError(241, QStringLiteral("Conversion failed when converting date and/or time from character "
                                               "string."));
    return day->date().toString(QStringLiteral("yyyy-MM-dd"));
}

// True when the text begins with the typed search, letter case ignored (the
// search is compared as text, never as a pattern).
QString beginsWith(const QString& column, int parameter)
{
    return QStringLiteral("upper(substr(ifnull(%1, ''), 1, length(?%2))) = upper(?%2)").arg(column).arg(parameter);
}

// The take-home (1) or refill (0) requests of a patient still waiting, in the
// order the ward entered them (each names an item: none is generic). The
// quantity is what is left to refill: the order's own quantity, which
// nothing rewrites, less what was already issued against it.
db::Recordset pendingPrescriptions(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    return ctx.sqlite(
        QStringLiteral("SELECT r.TargetLocationID, r.ItemID AS [Drug Code], r.DosageID AS Dosage, "
                       "%2 AS Quantity, "
                       "r.Remarks, r.RequestNum AS RequestNumber, r.UserID AS user, r.RequestDate AS [Request Date], "
                       "ifnull(r.Barcode, m.Barcode) AS barCode, r.Amount, 0 AS IsGeneric "
                       "FROM Station.tbNurseHomeMeds r LEFT JOIN Inventory.tbInvMaster m ON m.ItemID = r.ItemID "
                       "WHERE r.IdNum = trim(?1) AND ifnull(r.isHomeMed, 0) = ?2 AND %1 "
                       "ORDER BY r.RequestDate, r.RequestNum")
            .arg(pendingStatus("r"), takeHomeLeft(QStringLiteral("r"))),
        {text(c, 0), integer(c, 1) != 0 ? 1 : 0});
}

// The ward credit-memo lines returned within the days: option 1 those not yet
// confirmed, 2 the confirmed ones, anything else all. A search text keeps the
// credit memos, admissions and patients (by last name) that begin with it.
db::Recordset creditMemoCommunication(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const int option = integer(c, 0);
    const QString state = option == 1   ? QStringLiteral("AND ifnull(trim(a.RecordStatus), '') = '' ")
                          : option == 2 ? QStringLiteral("AND ifnull(trim(a.RecordStatus), '') <> '' ")
                                        : QString();
    return ctx.sqlite(
        QStringLiteral(
            "SELECT a.IDNum AS [Adm #], ifnull(%1, '') AS Patients, a.ChargeSlip, a.CreditMemo, a.ItemID AS Code, "
            "rtrim(ifnull(i.ItemName, '') || ' ' || ifnull(i.ItemDesc, '')) AS Description, a.QtyI AS Issued, "
            "a.QtyR AS Returned, printf('%.2f', a.Amount) AS Amount, "
            "CASE WHEN ifnull(trim(a.RecordStatus), '') = '' THEN 'UNCONFIRMED' ELSE 'CONFIRMED' END AS Status, "
            "strftime('%m/%d/%Y %H:%M', a.TransDate) AS [Returned Date], ifnull(%2, ifnull(a.UserID, '')) AS ReturnedBy, "
            "strftime('%m/%d/%Y %H:%M', a.ProcessDate) AS ConfirmedDate, "
            "ifnull(%3, ifnull(a.ProcessBy, '')) AS [Confirmed By] "
            "FROM Inventory.tbPharmaCommunication a "
            "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = a.HospNum "
            "LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = a.ItemID "
            "LEFT JOIN password.tbPasswordMaster r ON r.EmployeeID = a.UserID "
            "LEFT JOIN password.tbPasswordMaster b ON b.EmployeeID = a.ProcessBy "
            "WHERE %4 %5"
            "AND (?1 = '' OR %6 OR %7 OR %8) "
            "ORDER BY a.TransDate, a.CreditMemo, a.ItemID")
            .arg(personName("m"), personName("r"), personName("b"),
                 onDays(QStringLiteral("a.TransDate"), QStringLiteral("?2"), QStringLiteral("?3")), state,
                 beginsWith("a.CreditMemo", 1), beginsWith("a.IDNum", 1), beginsWith("m.LastName", 1)),
        {text(c, 1).trimmed(), dayArgument(c, 2), dayArgument(c, 3)});
}

// A package request, or one of its items, still waiting.
QString pendingPackage(const char* alias)
{
    return QStringLiteral("ifnull(trim(%1.Status), '') = ''").arg(QLatin1String(alias));
}

// The condition of view '1' (those still waiting); nothing for view '0' (all).
QString viewCondition(const db::ProcedureCall& c, int viewIndex, const char* alias)
{
    if (text(c, viewIndex).trimmed() != QLatin1String("1"))
        return {};
    return QStringLiteral("AND ") + pendingPackage(alias) + QLatin1Char(' ');
}

// The package requests of one department and day: view '1' those still
// waiting, '0' all. A search keeps the packages whose number, or whose
// patient's last name, begins with it.
db::Recordset packageHeaders(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    return ctx.sqlite(
        QStringLiteral("SELECT p.HospNum AS [Hosp No.], p.IdNum AS [ID No.], ifnull(%1, '') AS [Patient Name], "
                       "ifnull(o.Company, '') AS Company, p.ChargeSlip "
                       "FROM Inventory.tbPharmaPackageRequest p "
                       "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "LEFT JOIN Build_File.tbCoCompany o ON o.AccountNum = p.AccountNum "
                       "WHERE p.RevenueID = ?1 AND %2 %3"
                       "AND (?3 = '' OR %4 OR %5) ORDER BY p.RequestDate, p.ChargeSlip")
            .arg(personName("m"), onDays(QStringLiteral("p.RequestDate"), QStringLiteral("?2"), QStringLiteral("?2")),
                 viewCondition(c, 2, "p"), beginsWith("p.ChargeSlip", 3), beginsWith("m.LastName", 3)),
        {text(c, 0).trimmed(), dayArgument(c, 1), text(c, 3).trimmed()});
}

// The items of one package request: view '1' those still waiting, '0' all.
db::Recordset packageDetails(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    return ctx.sqlite(
        QStringLiteral("SELECT row_number() OVER (ORDER BY q.ItemID) AS Line, q.ChargeSlip AS [Charge Slip], "
                       "q.ItemID AS [Item Code], rtrim(ifnull(i.ItemName, '') || ' ' || ifnull(i.ItemDesc, '')) "
                       "AS [Item Name], q.Quantity, printf('%.2f', q.Amount) AS Amount, "
                       "CASE WHEN %1 THEN 'PENDING' ELSE 'PROCESSED' END AS Status FROM Inventory.tbPharmaPackageRequestItem q "
                       "LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = q.ItemID "
                       "WHERE q.ChargeSlip = trim(?1) %2ORDER BY q.ItemID")
            .arg(pendingPackage("q"), viewCondition(c, 1, "q")),
        {text(c, 0)});
}

// Dispenses a package request: its waiting items become stock-card lines of
// the patient under the package's charge slip, and the items and the request
// are marked processed by the user. A request already processed, of another
// department or unknown is left as it is, so a second run posts nothing twice.
db::Recordset processPackage(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const QString slip = text(c, 0).trimmed();
    const QString user = cut(text(c, 1).trimmed(), 10);
    const QString revenue = text(c, 2).trimmed();
    const SqlRunner sql = runnerFor(ctx);
    inSavepoint(sql, [&] {
        const db::Recordset claimed = sql(
            QStringLiteral("UPDATE Inventory.tbPharmaPackageRequest SET Status = 'P', ProcessBy = ?3, ProcessDate = ?4 "
                           "WHERE ChargeSlip = ?1 AND RevenueID = ?2 AND %1 RETURNING ChargeSlip")
                .arg(pendingPackage("tbPharmaPackageRequest")),
            {slip, revenue, user, nowText(ctx)});
        if (claimed.rows().isEmpty())
            return;
        sql(QStringLiteral(
                "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
                "Amount, UserID, DoctorID, LocationID, TargetLocationID, RoomID, RevenueID, SummaryCode, PatientType, "
                "HostID, AccountNum, UnitPrice) "
                "SELECT p.HospNum, p.IdNum, q.ItemID, ?3, p.ChargeSlip, q.Quantity, 0, q.Amount, ?2, "
                " coalesce(a.DoctorID, o.DoctorID), '20', '20', coalesce(a.RoomID, o.RoomID), p.RevenueID, p.RevenueID, "
                " CASE WHEN a.IdNum IS NULL THEN 'O' ELSE 'I' END, ?4, p.AccountNum, "
                " CASE WHEN ifnull(q.Quantity, 0) <> 0 THEN q.Amount / q.Quantity END "
                "FROM Inventory.tbPharmaPackageRequest p "
                "JOIN Inventory.tbPharmaPackageRequestItem q ON q.ChargeSlip = p.ChargeSlip "
                "LEFT JOIN Patient_Data.tbPatient a ON a.IdNum = p.IdNum "
                "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IdNum "
                "WHERE p.ChargeSlip = ?1 AND %1 ORDER BY q.ItemID")
                .arg(pendingPackage("q")),
            {slip, user, nowText(ctx), cut(ctx.hostId(), 10)});
        sql(QStringLiteral("UPDATE Inventory.tbPharmaPackageRequestItem SET Status = 'P' WHERE ChargeSlip = ?1 AND %1")
                .arg(pendingPackage("tbPharmaPackageRequestItem")),
            {slip});
    });
    return {};
}

} // namespace

void registerHomeMedicineProcedures()
{
    add("Inventory..Drug_ListPendingPrescription",
        required({{"@IdNum", kText}, {"@isHomeMed", "int"}}), pendingPrescriptions);
    add("Inventory..Pharma_CreditMemoCommunication",
        required({{"@Option", "int"}, {"@Search", kText}, {"@StartDate", "datetime"}, {"@EndDate", "datetime"}}),
        creditMemoCommunication);
    add("Inventory..Pharma_GetQELTRequest_Header",
        required({{"@RevenueID", kText}, {"@TransDate", "datetime"}, {"@View", "int"}, {"@Search", kText}}),
        packageHeaders);
    add("Inventory..Pharma_GetQELTRequest_Details",
        required({{"@ChargeSlip", kText}, {"@View", "int"}}), packageDetails);
    add("Inventory..Pharma_GetQELTRequest_Process",
        required({{"@ChargeSlip", kText}, {"@EmployeeCode", kText}, {"@RevenueID", kText}}),
        processPackage);
}

} // namespace hospital::proc
