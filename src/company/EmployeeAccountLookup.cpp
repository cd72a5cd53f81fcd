#include "company/EmployeeAccountLookup.h"

#include "company/EmployeeSaveChecks.h"
#include "core/Components.h"
#include "core/Lookups.h"
#include "hospital/components/clsCompany.h"
#include "platform/vb/Money.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/UnitPrice.h"

namespace company {

EmployeeAccount lookUpEmployeeAccount(const QString& typed, bool fringeBenefit, bool creditShown)
{
    EmployeeAccount result;
    const QString text = vb::trim(typed);
    const QString kind = fringeBenefit ? kFringeBenefitKind : kOrdinaryAccountKind;
    // A fringe benefit is always chosen from the list of fringe-benefit accounts.
    const QString chosen = !fringeBenefit && gCompany->search(text, kind) ? text : gCompanyList->ShowList(text, kind);
    const QString account = vb::trim(chosen);
    if (account.isEmpty())
        return result;
    if (!gCompany->search(account, kind)) {
        vb::MsgBox(QStringLiteral("Account code does not exist."), vb::vbExclamation);
        result.outcome = EmployeeAccount::Outcome::NotFound;
        return result;
    }
    result.outcome = EmployeeAccount::Outcome::Found;
    result.code = gCompany->CompanyCode();
    result.company = gCompany->CompanyName();
    result.dateEmployed = gCompany->DateEmployed();
    if (fringeBenefit || creditShown)
        result.credit = creditFiguresOf(account);
    return result;
}

CreditFigures creditFiguresOf(const QString& account)
{
    return {core::GetCreditLimit(account), core::GetChargesAccount(account)};
}

std::optional<QString> creditLimitRefusal(const QString& account, double net)
{
    const CreditFigures credit = creditFiguresOf(account);
    if (withinCreditLimit(credit.limit, credit.charges, net))
        return std::nullopt;
    return kCreditLimitExceeded;
}

std::optional<QString> creditLimitRefusal(const QString& account, const posting::ManualLines& lines)
{
    vb::Money left;
    for (const posting::ManualLine& l : lines)
        if (posting::isComplete(l) && !l.posted)
            left += l.value();
    return creditLimitRefusal(account, left.cents().toDouble());
}

QString creditText(double amount)
{
    return vb::amountText(amount);
}

} // namespace company
