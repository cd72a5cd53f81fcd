#include "company/clsEmployeeReg.h"

#include "company/CompanyQueries.h"
#include "core/Globals.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "platform/ui/Widgets.h"

#include <cmath>

namespace company {

namespace {
const QString kVisitSuffix = QStringLiteral("B");
}

bool clsEmployeeReg::GetNewOPDID()
{
    newNumber_ = newOutpatientNumber();
    return true;
}

QString clsEmployeeReg::ToString(const QVariant& value)
{
    const QString text = value.toString();
    if (value.isNull() || text.trimmed().isEmpty())
        return {};
    bool numeric = false;
    const double number = text.trimmed().toDouble(&numeric);
    if (numeric && std::isfinite(number)) {
        if (number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(static_cast<long long>(number));
        return QString::number(number, 'g', 15);
    }
    return text;
}

bool clsEmployeeReg::isValidAccount(const QString& account, const QString& companyClass) const
{
    return company::isValidAccount(account, companyClass);
}

bool clsEmployeeReg::SaveData(const QString& hospitalNumber, const QString& accountNumber, const QString&)
{
    const ui::BusyCursor busy;
    const QDateTime registered = core::ServerNow();
    GetNewOPDID();
    const QString visit = ToString(newNumber_).toUpper() + kVisitSuffix;
    db::TransactionScope transaction(core::SQLConnection());
    registerOutpatientVisit({hospitalNumber.trimmed(), visit, accountNumber, gEmployeeCode, registered});
    transaction.commit();
    OPD_ID = visit;
    return true;
}

clsEmployeeReg& employeeRegistration()
{
    static clsEmployeeReg registration;
    return registration;
}

} // namespace company
