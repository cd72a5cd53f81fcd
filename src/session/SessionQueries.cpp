/*
 * Runs the session's statements over the shared connection, with values passed as parameters, and
 * turns the first row of each result into a plain struct or value. Lookups answer std::nullopt
 * when no row comes back. idleTimeLimit falls back to 59 instead, and userRights falls back to a
 * row whose found flag stays false. saveComputerLocation runs its procedure and ignores what comes
 * back. Each function opens its own recordset, so the functions share no state and can be called
 * in any order.
 */
#include "session/SessionQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/Conversions.h"

namespace session::queries {

namespace {

// Every statement goes through here; params are handed with the SQL text to the shared
// connection's execute.
db::Recordset open(const QString& sql, const QVariantList& params = {})
{
    return core::SQLConnection().execute(sql, params);
}

// Column names in the order of the Right enum and UserRightsRow::rights: userRights reads entry i
// into rights[i], so changing the order on one side alone mismatches the rights.
const char* const kRightColumns[9] = {"canProcessRequest", "canUnitDose", "canManualPosting", "canReturned",
                                      "canCorrection", "canViewPostedMeds", "canDrugInquiry", "canVerification",
                                      "canViewReport"};

} // namespace

std::optional<EmployeePassword> employeePassword(const QString& employeeNo)
{
    // The employee number is bound to the placeholder; the second argument is fixed in the
    // statement text.
    const db::Recordset rs = open(QStringLiteral("Inventory.dbo.Pharma_GetPassword ?,'15'"), {employeeNo});
    // No row means an unknown employee number, which frmLogOff::AllowEntry reports as an invalid
    // entry.
    if (rs.recordCount() == 0)
        return std::nullopt;
    return EmployeePassword{rs.text(QStringLiteral("Password")), rs.text(QStringLiteral("Name")),
                            rs.text(QStringLiteral("Initials")),
                            rs.text(QStringLiteral("Rights"))};
}

long idleTimeLimit()
{
    const db::Recordset rs =
        open(QStringLiteral("Select isnull(PHCSRIdleTime,59) [PHCSRIdleTime] from Patient_Data..tbHospitalInfo"));
    if (rs.recordCount() == 0)
        return 59; // no settings row: the same limit as an unset one
    return vb::clng(rs.field(QStringLiteral("PHCSRIdleTime")));
}

std::optional<ShiftTimes> shiftTimes()
{
    const db::Recordset rs = open(QStringLiteral("Inventory.dbo.Pharma_GetShift"));
    if (rs.recordCount() == 0)
        return std::nullopt;
    // Columns are read as raw QVariants, so a NULL hour or minute reaches clsShift::GetShiftTime
    // unchanged, and it raises error 94 for it.
    const auto value = [&rs](const char* column) { return rs.field(QString::fromLatin1(column)); };
    return ShiftTimes{value("FirstHr"),  value("FirstMin"), value("SecondHr"),  value("SecondMin"),
                      value("ThirdHr"), value("ThirdMin"), value("ServerDate")};
}

std::optional<ShiftCaptions> shiftCaptions()
{
    // isnull turns each missing caption into an empty string, so frmShift shows such a caption as
    // "(  )".
    const db::Recordset rs = open(QStringLiteral(
        "Select isnull(FirstShift, '') as FirstShift, isnull(SecondShift,'') as SecondShift, "
        "isnull(ThirdShift,'') as ThirdShift from inventory..tbshiftdesc"));
    if (rs.recordCount() == 0)
        return std::nullopt;
    return ShiftCaptions{rs.text(QStringLiteral("FirstShift")),
                         rs.text(QStringLiteral("SecondShift")),
                         rs.text(QStringLiteral("ThirdShift"))};
}

std::optional<double> userChargeSlipCounter(const QString& userId)
{
    // A row whose ChargeSlip is NULL gives 1, while no row gives std::nullopt, which frmShift
    // shows as 000001; a stored 42 shows as 000042.
    const db::Recordset rs = open(
        QStringLiteral("Select isnull(ChargeSlip,1) as ChargeSlip from Inventory..tbChargeSlipTerminal where UserID = ?"),
        {userId});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return rs.number(QStringLiteral("ChargeSlip"));
}

void saveComputerLocation(bool satellite)
{
    // The flag is sent as the integer 1 or 0, and the recordset returned is discarded.
    open(QStringLiteral("Inventory..Pharma_SaveComputerLocation ?"), {satellite ? 1 : 0});
}

UserRightsRow userRights(const QString& employeeId)
{
    UserRightsRow row;
    const db::Recordset rs =
        open(QStringLiteral("Select * From Inventory..tbPharmaUserSettings Where EmployeeID = ?"), {employeeId});
    // Without a row all nine rights and found stay false, so ApplyUserRights disables every
    // governed item.
    if (rs.recordCount() == 0)
        return row;
    row.found = true;
    // A NULL, "0" or false value leaves a right off, as rightIsSet decides.
    for (int i = 0; i < 9; ++i)
        row.rights[size_t(i)] = rightIsSet(rs.field(QString::fromLatin1(kRightColumns[i])));
    // The two site columns are read only when the table has them; when they are absent they stay
    // null QVariants, which rightIsSet counts as off.
    if (rs.fieldIndex(QStringLiteral("canViewIncomeReport")) >= 0)
        row.canViewIncomeReport = rs.field(QStringLiteral("canViewIncomeReport"));
    if (rs.fieldIndex(QStringLiteral("canViewListofCorectedReports")) >= 0)
        row.canViewListofCorectedReports = rs.field(QStringLiteral("canViewListofCorectedReports"));
    return row;
}

} // namespace session::queries
