#include "core/MasterPatientInfo.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

#include <memory>

namespace core {

namespace {

std::unique_ptr<MasterPatientInfo>& sharedInstance()
{
    static std::unique_ptr<MasterPatientInfo> instance;
    return instance;
}

} // namespace

MasterPatientInfo& gMasterPatientInfo()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance = std::make_unique<MasterPatientInfo>();
    return *instance;
}

void releaseMasterPatientInfo()
{
    sharedInstance().reset();
}

bool MasterPatientInfo::search(const QString& HospNum)
{
    try {
        const db::Recordset rs =
            core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_MasterPatientInfo ?"), {HospNum});
        if (!core::field::hasRow(rs))
            return false;
        // In this order: a NULL stops the load with the fields before it set.
        PatientName = core::field::toText(rs, QStringLiteral("PatientName"));
        HospitalNumber = core::field::toText(rs, QStringLiteral("HospNum"));
        Sex = core::field::toText(rs, QStringLiteral("Sex"));
        Age = core::field::toText(rs, QStringLiteral("Age"));
        MasterAccountCode = core::field::toText(rs, QStringLiteral("MasterAccountCode"));
        return true;
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("MasterPatientInfo.Search"));
    }
}

bool MasterPatientInfo::isBilled(const QString& IdNum)
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select Idnum, BillingDate from PATIENT_DATA..tbpatient where idnum = ?"), {IdNum});
    return core::field::hasRow(rs) && !rs.isNull(QStringLiteral("BillingDate"));
}

} // namespace core
