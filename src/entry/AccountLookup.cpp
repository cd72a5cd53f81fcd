#include "entry/AccountLookup.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "entry/EntryQueries.h"
#include "hospital/components/clsCompany.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

namespace entry {

AccountLookup lookUpAccount(const QString& typed)
{
    AccountLookup result;
    const QString text = vb::trim(typed);
    const QString code = gCompany->search(text) ? text : gCompanyList->ShowList(typed);
    if (code.isEmpty())
        return result;
    if (!gCompany->search(code)) {
        vb::MsgBox(QStringLiteral("Account code does not exist."), vb::vbExclamation);
        result.outcome = AccountLookup::Outcome::NotFound;
        return result;
    }
    if (core::IsEmployeeAccount(vb::trim(code))) {
        vb::MsgBox(QStringLiteral("Pls. post medicine to employee`s entry."), vb::vbInformation,
                   QStringLiteral("Message"));
        result.outcome = AccountLookup::Outcome::EmployeeAccount;
        return result;
    }
    result.outcome = AccountLookup::Outcome::Found;
    result.code = gCompany->CompanyCode();
    result.name = gCompany->CompanyName();
    result.outPrice = isForOutPrice(result.code);
    return result;
}

} // namespace entry
