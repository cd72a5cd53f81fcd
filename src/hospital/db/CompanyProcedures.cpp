// Company and employee medicines: the company-medicine record of a posted
// line, employee accounts and their search, an employee's registration as an
// out-patient, the print rows of an employee slip and an account's name.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "platform/vb/AppError.h"

namespace hospital::proc {

namespace {

// The account's kind: an empty kind on file is an ordinary account ("Y").
const char* const kKindMatches = "ifnull(nullif(trim(c.CompanyKind), ''), 'Y') = upper(trim(?2))";

db::Recordset insertCompanyMeds(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaCompanyMeds (ChargeSlip, HospNum, IdNum, ItemID, UnitPrice, "
                              "Quantity, Amount, MarkUp, ListCost, TransDate) VALUES (?,?,?,?,?,?,?,?,?,?)"),
               {cut(text(c, 0).trimmed(), 12), cut(text(c, 1).trimmed(), 10), cut(text(c, 2).trimmed(), 10),
                cut(text(c, 3).trimmed(), 20), number(c, 4), number(c, 5), number(c, 6), number(c, 7), number(c, 8),
                nowText(ctx)});
    return {};
}

// A new out-patient visit, or the visit of that number brought up to date.
db::Recordset updateOutpatient(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const QString idNum = text(c, 1).trimmed().toUpper();
    if (idNum.isEmpty())
        throw vb::AppError(50000, QStringLiteral("An out-patient visit needs a number."));
    const std::optional<QDateTime> admitted = dateArgument(c, 18);
    ctx.sqlite(QStringLiteral(
                   "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, StationID, "
                   "PatientType, isER, UserID, isChargeable) VALUES (?1, ?2, ?3, ?4, 'OPD', ?5, ?6, ?7, 1) "
                   "ON CONFLICT (IDNum) DO UPDATE SET HospNum = ?2, AccountNum = ?3, AdmDate = ?4, PatientType = ?5, "
                   "isER = ?6, UserID = ?7"),
               {cut(idNum, 10), cut(text(c, 0).trimmed(), 10), cut(text(c, 2).trimmed(), 20),
                admitted ? admitted->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : nowText(ctx),
                cut(text(c, 11).trimmed(), 10), integer(c, 16), cut(text(c, 17).trimmed(), 10)});
    return {};
}

} // namespace

void registerCompanyProcedures()
{
    add("Inventory..sp_Pharma_Insert_CompanyMeds",
        required({{"@ChargeSlip", kText}, {"@HospNum", kText}, {"@IdNum", kText}, {"@ItemID", kText},
                  {"@UnitPrice", "money"}, {"@Quantity", "float"}, {"@Amount", "money"}, {"@MarkUp", "float"},
                  {"@ListCost", "money"}}),
        insertCompanyMeds);

    // Employees: people of the master file whose account is an employee account (class "S").
    addQuery("Inventory.dbo.Pharma_CompanySearchEmp", {{"@Search", kText}},
             "SELECT m.HospNum, ifnull(m.LastName, '') AS LastName, ifnull(m.FirstName, '') AS FirstName, "
             "ifnull(m.MiddleName, '') AS MiddleName, m.AccountNum AS Account "
             "FROM Patient_Data.tbMaster m JOIN Build_File.tbCoCompany c ON c.AccountNum = m.AccountNum "
             "WHERE c.Class = 'S' AND (m.LastName || ', ' || ifnull(m.FirstName, '')) LIKE "
             "replace(replace(replace(upper(trim(?1)), '\\', '\\\\'), '%', '\\%'), '_', '\\_') || '%' ESCAPE '\\' "
             "ORDER BY m.LastName, m.FirstName, m.HospNum");

    // The account of that number and kind ("Y" ordinary, "FB" fringe benefit).
    addQuery("Inventory.dbo.Pharma_CompanyList", {{"@AccountNum", kText}, {"@Kind", kText}},
             QStringLiteral("SELECT c.AccountNum AS Code, c.Company FROM Build_File.tbCoCompany c "
                            "WHERE c.AccountNum = trim(?1) AND ifnull(c.Status, 'A') <> 'I' AND %1")
                 .arg(QLatin1String(kKindMatches)));

    add("Patient_Data..sp_aopd_Update_tbOutpatient",
        required({{"@HospNum", kText}, {"@IDNum", kText}, {"@AccountNum", kText}, {"@DoctorID", kText},
                  {"@ServiceID", kText}, {"@RoomID", kText}, {"@Complaint", kText}, {"@Diagnosis", kText},
                  {"@ReferredBy", kText}, {"@Remarks", kText}, {"@DiscountCode", kText}, {"@PatientType", kText},
                  {"@Package", kText}, {"@ORNumber", kText}, {"@BillingDate", "datetime"}, {"@DcrDate", "datetime"},
                  {"@isER", "int"}, {"@UserID", kText}, {"@AdmDate", "datetime"}}),
        updateOutpatient);

    // The print rows of an employee slip: the posted lines of the slip, as
    // the other out-patient slips read them.
    add("Inventory.dbo.Pharma_GetChargePrint_New",
        required({{"@IdNum", kText}, {"@RefNum", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            const db::ProcedureDefinition* lines =
                db::ProcedureRegistry::instance().find(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint"));
            if (!lines)
                throw vb::AppError(50000, QStringLiteral("The charge print procedure is missing."));
            db::ProcedureCall same(lines->parameters, {c.arg(0), c.arg(1)});
            return lines->body(ctx, same);
        });

    addQuery("Billing..sp_Pars_GetAccountName", {{"@AccountNum", kText}},
             "SELECT Company, Address FROM Build_File.tbCoCompany WHERE AccountNum = trim(?1)");
}

} // namespace hospital::proc
