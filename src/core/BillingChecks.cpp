#include "core/BillingChecks.h"

#include "core/FieldValues.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

#include <QLocale>

using core::SQLConnection;
namespace field = core::field;

namespace core {

namespace {

db::Recordset open(const char* sql, const QString& value)
{
    return SQLConnection().execute(QString::fromLatin1(sql), {value});
}

// The text "True" when a field reads as true; NULL counts as false.
bool isTrue(const db::Recordset& rs, const char* column)
{
    return field::booleanOr(rs, QString::fromLatin1(column), false);
}

// True when the row holds a date in the column ("mm/dd/yyyy"), the blank
// date 01/01/1900 not counting as one.
bool isDateSet(const db::Recordset& rs, const char* column)
{
    if (!field::hasRow(rs))
        return false;
    const QString date = field::textOr(rs, QString::fromLatin1(column)).trimmed();
    return !date.isEmpty() && date != QLatin1String("01/01/1900");
}

} // namespace

bool OkeyCharge(const QString& idNum)
{
    try {
        const db::Recordset rs = open("Inventory.dbo.Pharma_OkeyCharge ?", idNum);
        if (!field::hasRow(rs))
            return true;
        const QVariant ok = rs.field(QStringLiteral("OK"));
        return ok.isNull() || field::toDouble(ok) != 0;
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("mdlMain.OkeyCharge"));
    }
}

bool OkeyChargeOPD(const QString& idNum)
{
    try {
        return field::hasRow(open("Inventory.dbo.Pharma_OkeyChargeOPD ?", idNum));
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("mdlMain.OkeyChargeOPD"));
    }
}

bool IsBillClosedToday(const QString& idNum)
{
    // The server's date comes with the bill's: one round trip, not two.
    const db::Recordset rs = open("Select convert(varchar(10),BillingDate, 101) BillingDate, GetDate() As CurDate "
                                  "From Patient_Data..tbPatient  Where Idnum = ?",
                                  idNum);
    if (!field::hasRow(rs))
        return false;
    const QVariant billed = rs.field(QStringLiteral("BillingDate"));
    const QString today = QLocale::c().toString(field::toDateTime(rs.field(QStringLiteral("CurDate"))).date(),
                                                QStringLiteral("MM/dd/yyyy"));
    return !billed.isNull() && field::toText(billed) == today;
}

bool IsBillClosed(const QString& idNum)
{
    const db::Recordset rs = open(
        "Select convert(varchar(10),BillingDate, 101) BillingDate From Patient_Data..tbPatient  Where Idnum = ?", idNum);
    return isDateSet(rs, "BillingDate");
}

bool IsPatientCleared(const QString& idNum)
{
    return field::hasRow(open("Inventory..Pharma_CheckClearance ?", idNum));
}

bool IsOPDRegisteredToday(const QString& idNum)
{
    const db::Recordset rs = open("Inventory..Pharma_GetOpdAdmissionDate ?", idNum);
    if (!field::hasRow(rs))
        return false;
    const QVariant admitted = rs.field(QStringLiteral("AdmDate"));
    const QVariant today = rs.field(QStringLiteral("DateToday"));
    if (admitted.isNull() || today.isNull())
        return false;
    return field::toText(admitted) == field::toText(today);
}

bool HasOPDLateCharges(const QString& idNum)
{
    const db::Recordset rs = open("select LateCharges from Patient_Data..tbOutPatient where IDNum = ?", idNum);
    return field::hasRow(rs) && isTrue(rs, "LateCharges");
}

bool IsOpenForLateCharges(const QString& idNum)
{
    const db::Recordset rs = open(
        "select LateCharges from Patient_Data..tbPatient where IDNum = ? and DcrDate is not null", idNum);
    return !field::hasRow(rs) || isTrue(rs, "LateCharges");
}

bool IsEmployeeAccount(const QString& accountNum)
{
    const db::Recordset rs = open("Select Class from Build_File..tbCoCompany Where AccountNum = ?", accountNum);
    return field::hasRow(rs) && field::textOr(rs, QStringLiteral("Class")) == QLatin1String("S");
}

bool IsDischarged(const QString& idNum)
{
    const db::Recordset rs = open(
        "Select convert(varchar(10),DCRDate, 101) as DcrDate From Patient_Data..tbPatient  Where Idnum = ?", idNum);
    return isDateSet(rs, "DcrDate");
}

bool HasDischargeNotice(const QString& idNum)
{
    return field::hasRow(open("Inventory..Pharma_LoadDischargeNoticeWarning ?", idNum));
}

} // namespace core
