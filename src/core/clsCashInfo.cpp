#include "core/clsCashInfo.h"

#include "core/CashRevoke.h"
#include "core/FieldValues.h"
#include "platform/ui/Refusals.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <memory>

namespace core {

namespace {
std::unique_ptr<clsCashInfo> shared;
}

clsCashInfo& gCashInfo()
{
    if (!shared) {
        shared = std::make_unique<clsCashInfo>();
        shared->GetHospitalInfo();
    }
    return *shared;
}

void releaseCashInfo()
{
    shared.reset();
}

const db::Recordset& clsCashInfo::load(const char* source, const QString& sql, const QVariantList& params)
{
    try {
        rs_ = db::Recordset();
        rs_ = core::SQLConnection().execute(sql, params);
    } catch (...) {
        vb::rethrowWithSource(QString::fromLatin1(source));
    }
    return rs_;
}

const db::Recordset& clsCashInfo::LoadPharmaPaidAssessment(int intOption, const QString& search)
{
    return load("LoadPharmaPaidAssessment", QStringLiteral("Inventory.dbo.Pharma_PaidAssessmentList ?, ? "),
                {QString::number(intOption), search});
}

const db::Recordset& clsCashInfo::LoadPharmaPaidAssessmentItems(const QString& strORNumber)
{
    return load("LoadPharmaPaidAssessmentItems", QStringLiteral("Inventory.dbo.Pharma_PaidAssessmentItems  ?"),
                {strORNumber});
}

const db::Recordset& clsCashInfo::LoadPharmaAssessment(int intOption, const QString& strSearchPatient)
{
    if (!strSearchPatient.isEmpty())
        return load("LoadPharmaAssessment", QStringLiteral("Inventory.dbo.Pharma_AssessmentList_WithSearch ?, ?"),
                    {QString::number(intOption), strSearchPatient});
    return load("LoadPharmaAssessment", QStringLiteral("Inventory.dbo.Pharma_AssessmentList ?"),
                {QString::number(intOption)});
}

const db::Recordset& clsCashInfo::LoadPharmaPresctiption(int intOption, int intHomeMed)
{
    return load("LoadPharmaPresctiption", QStringLiteral("Inventory.dbo.Pharma_PrescriptionList ? , ? "),
                {QString::number(intOption), QString::number(intHomeMed)});
}

bool clsCashInfo::Revoke_Assessment(const QString& RefNum)
{
    RevokeOutcome outcome;
    try {
        outcome = revokeCashDocument(RefNum, QStringLiteral("assessment"), true, [&RefNum] {
            core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_CashRevokeAssessment ?"), {RefNum});
        });
    } catch (const vb::AppError& error) {
        if (!ui::tellRefusal(error))
            vb::MsgBox(QStringLiteral("Error in Saving. "), vb::vbCritical, QStringLiteral("Message"));
        return false;
    }
    // The message says what the statement changed.
    if (outcome.revoked == 0) {
        vb::MsgBox(outcome.nothingWhy, vb::vbExclamation, QStringLiteral("Message"));
        return false;
    }
    vb::MsgBox(QStringLiteral("Request has been revoked."), vb::vbInformation, QStringLiteral("Message"));
    return true;
}

bool clsCashInfo::GetHospitalInfo()
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select top 1 Getdate() [ServerDate], Company [Company], Address1 [Address] "
                       "From Patient_Data..tbHospitalInfo"));
    if (!core::field::hasRow(rs))
        return false;
    ServerDate = core::field::textOr(rs, QStringLiteral("ServerDate"));
    HospitalName = core::field::textOr(rs, QStringLiteral("Company"));
    HospitalAddress = core::field::textOr(rs, QStringLiteral("Address"));
    return true;
}

void clsCashInfo::Update_CashCommunication(const QString& RefNum)
{
    core::SQLConnection().execute(
        QStringLiteral("Update Billing.dbo.tbCashCommunication Set RecordStatus = 'Y'  Where Refnum = ?"), {RefNum});
}

QString clsCashInfo::GetCashAdmNum(const QString& strIdnumber)
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select isnull(CashIDnum,'CASH') [CashIDnum] From Inventory..tbInvStockcard Where Refnum = ?"),
        {strIdnumber});
    if (!core::field::hasRow(rs))
        return QStringLiteral("CASH");
    return core::field::textOr(rs, QStringLiteral("CashIDnum"), QStringLiteral("CASH"));
}

} // namespace core
