#include "core/clsCashInfo.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/db/Connection.h"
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

namespace {

// The assessment's lines as they stand: how many are revoked, how many paid
// (and on which receipt), how many neither.
struct AssessmentState {
    int lines = 0;
    int revoked = 0;
    int paid = 0;
    QString receipt;
};

AssessmentState assessmentState(const QString& refNum)
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select count(*) [Lines], sum(case when RecordStatus = 'R' then 1 else 0 end) [Revoked], "
                       "sum(case when isnull(RecordStatus, '') <> 'R' and ORNumber is not null then 1 else 0 end) "
                       "[Paid], max(ORNumber) [Receipt] From Billing..tbCashAssessment Where RefNum = ?"),
        {refNum.trimmed()});
    AssessmentState s;
    if (!core::field::hasRow(rs))
        return s;
    s.lines = int(core::field::doubleOr(rs, QStringLiteral("Lines")));
    s.revoked = int(core::field::doubleOr(rs, QStringLiteral("Revoked")));
    s.paid = int(core::field::doubleOr(rs, QStringLiteral("Paid")));
    s.receipt = core::field::textOr(rs, QStringLiteral("Receipt")).trimmed();
    return s;
}

// Why a revoke changed nothing, from what the assessment's lines say now.
QString nothingRevoked(const QString& refNum, const AssessmentState& s)
{
    QString why;
    if (s.lines == 0)
        why = QStringLiteral("assessment %1 is no longer in the list.").arg(refNum);
    else if (s.paid > 0)
        why = QStringLiteral("assessment %1 was paid meanwhile").arg(refNum)
            + (s.receipt.isEmpty() ? QString() : QStringLiteral(" (receipt %1)").arg(s.receipt))
            + QStringLiteral(", and a paid assessment stays as it is.");
    else if (s.revoked == s.lines)
        why = QStringLiteral("assessment %1 was already revoked.").arg(refNum);
    else
        why = QStringLiteral("the database kept assessment %1 as it was.").arg(refNum);
    return QStringLiteral("Nothing was revoked: ") + why;
}

} // namespace

bool clsCashInfo::Revoke_Assessment(const QString& RefNum)
{
    AssessmentState after;
    int revokedNow = 0;
    try {
        db::Connection& connection = core::SQLConnection();
        db::TransactionScope revoke(connection);
        const AssessmentState before = assessmentState(RefNum);
        connection.execute(QStringLiteral("Inventory..Pharma_CashRevokeAssessment ?"), {RefNum});
        after = assessmentState(RefNum);
        revokedNow = after.revoked - before.revoked;
        revoke.commit();
    } catch (const vb::AppError&) {
        vb::MsgBox(QStringLiteral("Error in Saving. "), vb::vbCritical, QStringLiteral("Message"));
        return false;
    }
    // The message says what the statement changed.
    if (revokedNow <= 0) {
        vb::MsgBox(nothingRevoked(RefNum.trimmed(), after), vb::vbExclamation, QStringLiteral("Message"));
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
