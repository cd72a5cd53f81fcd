// Look-ups of the shared dialogs: master patient record, cash patients.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

// Whole years between a birth date (column) and the date ?N.
QString ageYears(const QString& birthDate, const QString& today)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE CAST(strftime('%Y', %2) AS INTEGER) - "
                          "CAST(strftime('%Y', %1) AS INTEGER) - (strftime('%m-%d', %2) < strftime('%m-%d', %1)) END")
        .arg(birthDate, today);
}

db::Recordset cashAssessmentInfo(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    // Option1: '3' admissions, '4' out-patient visits, else the master file.
    // Option2: '2' one patient by number, else a list by name.
    const QString kind = text(c, 0).trimmed();
    const bool single = text(c, 1).trimmed() == QLatin1String("2");
    QString from;
    QString idColumn;
    if (kind == QLatin1String("3")) {
        from = QStringLiteral("Patient_Data.tbPatient v JOIN Patient_Data.tbMaster m ON m.HospNum = v.HospNum");
        idColumn = QStringLiteral("v.IdNum");
    } else if (kind == QLatin1String("4")) {
        from = QStringLiteral("Patient_Data.tbOutPatient v JOIN Patient_Data.tbMaster m ON m.HospNum = v.HospNum");
        idColumn = QStringLiteral("v.IDNum");
    } else {
        from = QStringLiteral("Patient_Data.tbMaster m");
        idColumn = QStringLiteral("m.HospNum");
    }
    const QString where = single
        ? QStringLiteral("%1 = trim(?1)").arg(idColumn)
        : QStringLiteral("(m.LastName || ', ' || ifnull(m.FirstName, '')) LIKE trim(?1) || '%' OR m.HospNum = trim(?1)");
    return ctx.sqlite(QStringLiteral("SELECT %1 AS IDNum, m.HospNum, m.LastName, m.FirstName, m.MiddleName, "
                                     "m.Street, m.Town, m.Province, m.Sex, m.BirthDate, m.CivilStatus FROM %2 "
                                     "WHERE %3 ORDER BY m.LastName, m.FirstName")
                          .arg(idColumn, from, where),
                      {text(c, 2)});
}

} // namespace

void registerLookupProcedures()
{
    addQuery("Inventory.dbo.Pharma_MasterPatientInfo", {{"@HospNum", kText}},
             QStringLiteral("SELECT %1 AS PatientName, m.HospNum, ifnull(m.Sex, '') AS Sex, %2 AS Age, "
                            "ifnull(m.AccountNum, '') AS MasterAccountCode FROM Patient_Data.tbMaster m "
                            "WHERE m.HospNum = trim(?1)")
                 .arg(personName("m"), ageYears("m.BirthDate", "?2")));
    add("Inventory..Pharma_CashAssessmentInfo",
        required({{"@Option1", "int"}, {"@Option2", "int"}, {"@Search", kText}}), cashAssessmentInfo);
    addQuery("Inventory..Pharma_SearchCashTransbyName", {{"@Search", kText}, {"@RevenueID", kText}},
             "SELECT RefNum, ORNumber, Name, IdNum, max(TransDate) AS TransDate, sum(Amount) AS Amount "
             "FROM Billing.tbCashAssessment WHERE Name LIKE trim(?1) || '%' AND RevenueID = ?2 "
             "AND ORNumber IS NOT NULL GROUP BY RefNum, ORNumber, Name, IdNum ORDER BY max(TransDate) DESC");
}

} // namespace hospital::proc
