// Sign-in, user rights, shifts, the workstation's dispensing location,
// discount settings and the Rx marks.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

db::Recordset saveEmployeeSettings(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    // Arguments 2-10: manual posting, process request, unit dose, post return,
    // post correction, view posted meds, drug inquiry, verification, view report.
    QVariantList params{cut(text(c, 0).trimmed(), 10)};
    for (int i = 1; i <= 9; ++i)
        params << (integer(c, i) != 0 ? 1 : 0);
    ctx.sqlite(QStringLiteral(
                   "INSERT INTO Inventory.tbPharmaUserSettings (EmployeeID, canManualPosting, canProcessRequest, "
                   "canUnitDose, canReturned, canCorrection, canViewPostedMeds, canDrugInquiry, canVerification, "
                   "canViewReport) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10) ON CONFLICT (EmployeeID) DO UPDATE SET "
                   "canManualPosting = ?2, canProcessRequest = ?3, canUnitDose = ?4, canReturned = ?5, "
                   "canCorrection = ?6, canViewPostedMeds = ?7, canDrugInquiry = ?8, canVerification = ?9, "
                   "canViewReport = ?10"),
               params);
    return {};
}

db::Recordset insertDiscountType(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const SqlRunner sql = runnerFor(ctx);
    const QVariantList values{nullableNumber(c, 0), nullableNumber(c, 1), nullableNumber(c, 2), nullableNumber(c, 3)};
    inSavepoint(sql, [&] {
        sql(QStringLiteral("DELETE FROM Inventory.tbPharmaDiscountType"), {});
        sql(QStringLiteral("INSERT INTO Inventory.tbPharmaDiscountType (Cash, Employee, SeniorCitizen, VAT) "
                           "VALUES (?,?,?,?)"),
            values);
    });
    return {};
}

db::Recordset setRxMark(db::ProcedureContext& ctx, db::ProcedureCall& c, int on)
{
    ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaRxMark (IdNum, isRx, UpdatedDate) VALUES (trim(?1), ?2, ?3) "
                              "ON CONFLICT (IdNum) DO UPDATE SET isRx = ?2, UpdatedDate = ?3"),
               {cut(text(c, 0), 10), on, nowText(ctx)});
    return {};
}

} // namespace

void registerAccessProcedures()
{
    // The enciphered password and identity of an employee of the department.
    addQuery("Inventory.dbo.Pharma_GetPassword", {{"@EmployeeID", kText}, {"@DepartmentID", kText}},
             "SELECT p.Password, trim(ifnull(m.FirstName, '') || ' ' || ifnull(m.LastName, '')) AS Name, "
             "ifnull(m.Initials, '') AS Initials, ifnull(p.Rights, '') AS Rights "
             "FROM password.tbpasswordmain p LEFT JOIN password.tbPasswordMaster m ON m.EmployeeID = p.EmployeeId "
             "WHERE p.EmployeeId = trim(?1) AND p.departmentid = ?2");
    addQuery("Inventory..Pharma_SearchEmployee", {{"@Search", kText}},
             QStringLiteral("SELECT m.EmployeeID AS \"Employee Code\", %1 AS Name FROM password.tbPasswordMaster m "
                            "WHERE m.EmployeeID LIKE trim(?1) || '%' OR m.LastName LIKE trim(?1) || '%' "
                            "OR m.FirstName LIKE trim(?1) || '%' ORDER BY 2")
                 .arg(personName("m")));
    add("Inventory..Pharma_SaveEmployeeSettings",
        required({{"@EmployeeID", kText}, {"@ManualPosting", "bit"}, {"@ProcessRequest", "bit"}, {"@UnitDose", "bit"},
                  {"@Returned", "bit"}, {"@Correction", "bit"}, {"@ViewPostedMeds", "bit"}, {"@DrugInquiry", "bit"},
                  {"@Verification", "bit"}, {"@ViewReport", "bit"}}),
        saveEmployeeSettings);
    add("Inventory..Pharma_InsertDiscountType",
        required({{"@Cash", "float"}, {"@Employee", "float"}, {"@Senior", "float"}, {"@VAT", "float"}}),
        insertDiscountType);

    addQuery("Inventory.dbo.Pharma_GetShift", {},
             "SELECT FirstHr, FirstMin, SecondHr, SecondMin, ThirdHr, ThirdMin, ?1 AS ServerDate "
             "FROM Inventory.tbPharmaShiftTime LIMIT 1");

    // The workstation is the session's own (Host_ID()), never an argument.
    add("Inventory..Pharma_GetDispensingLocation", {}, [](db::ProcedureContext& ctx, db::ProcedureCall&) {
        return ctx.sqlite(QStringLiteral("SELECT isSatelite FROM Inventory.tbPharmaComputerLocation WHERE HostID = ?"),
                          {ctx.hostId()});
    });
    add("Inventory..Pharma_SaveComputerLocation",
        required({{"@Location", "bit"}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaComputerLocation (HostID, isSatelite, UpdatedDate) "
                                      "VALUES (?1, ?2, ?3) ON CONFLICT (HostID) DO UPDATE SET isSatelite = ?2, "
                                      "UpdatedDate = ?3"),
                       {ctx.hostId(), integer(c, 0) != 0 ? 1 : 0, nowText(ctx)});
            return db::Recordset();
        });

    add("Inventory.dbo.Pharma_RxOn",
        required({{"@strIdNum", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return setRxMark(ctx, c, 1); });
    add("Inventory.dbo.Pharma_RxOff",
        required({{"@strIdNum", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) { return setRxMark(ctx, c, 0); });
}

} // namespace hospital::proc
