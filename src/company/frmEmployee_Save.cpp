// Saving an employee purchase: the account and its credit limit checked at
// Save and at Print alike, every line posted on one slip with the employee
// discount it carries, and the employee charge slip printed once the slip
// is posted.
#include "company/CompanyQueries.h"
#include "company/EmployeeAccountLookup.h"
#include "company/EmployeeSaveChecks.h"
#include "company/frmEmployee.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SlipNumbers.h"
#include "hospital/components/DocumentKeys.h"
#include "entry/OutpatientChargeSlip.h"
#include "platform/vb/Money.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"

namespace company {

namespace {

const QString kNewVisit = QStringLiteral("NEW");

} // namespace

QString frmEmployee::doctorCode() const
{
    return vb::trim(txtAcctNum->text());
}

QString frmEmployee::doctorCaption() const
{
    return lblAccount[0]->text();
}

void frmEmployee::focusDoctorBox()
{
    if (txtAcctNum->isEnabled())
        txtAcctNum->setFocus();
}

bool frmEmployee::ValidateAccount()
{
    const QString kind = chkFringe->isChecked() ? kFringeBenefitKind : kOrdinaryAccountKind;
    const QString shown = vb::trim(txtAcctNum->text());
    const QString account = accountOfKind(shown, kind).value_or(QString()).trimmed();
    txtAcctNum->setText(account);
    if (account.isEmpty()) {
        vb::MsgBox(kInvalidAccountNumber, vb::vbInformation);
        if (txtAcctNum->isEnabled())
            txtAcctNum->setFocus();
        return false;
    }
    // An account typed over the looked-up one: the slip names its own company.
    if (account != shown || lblAccount[0]->text().trimmed().isEmpty())
        lblAccount[0]->setText(QLatin1Char(' ') + accountName(account).company);
    return true;
}

bool frmEmployee::formChecksPass()
{
    if (!ValidateAccount())
        return false;
    // Save and Print check the limit alike, against the figures of the
    // account being charged, read now.
    if (!creditLimitApplies(gClientName, gIsEmpCreditLimit))
        return true;
    const QString account = vb::trim(txtAcctNum->text());
    const CreditFigures credit = creditFiguresOf(account);
    showCredit(credit);
    if (withinCreditLimit(credit.limit, credit.charges, netAmount().toDouble()))
        return true;
    vb::MsgBox(kCreditLimitExceeded, vb::vbOKOnly, QStringLiteral("MESSAGE"));
    return false;
}

QString frmEmployee::shownSlip() const
{
    return vb::trim(lblAccount[2]->text());
}

QString frmEmployee::printPatientId() const
{
    return vb::trim(person_.id);
}

void frmEmployee::showSlip(const QString& slip)
{
    lblAccount[2]->setText(QLatin1Char(' ') + slip);
    // A master record's slip opened its visit: the slip prints under it.
    if (person_.id == kNewVisit) {
        const QString visit = GetIDNumBySlip(slip);
        if (!visit.isEmpty()) {
            person_.id = visit;
            txtHospNum->setText(visit);
            blnMasterPatient = false;
        }
    }
}

posting::ManualPostingRequest frmEmployee::postingRequest()
{
    posting::ManualPostingRequest request;
    request.searchPatientId = vb::trim(person_.id);
    request.searchAtLocation = false;
    request.clearDirectTransactionAtDalvo = false;
    const QString account = vb::trim(txtAcctNum->text());
    const EmployeePriceSettings settings = priceSettings();
    const double percent = discountPercent();
    request.stockCardLine = [this, account, settings, percent](const posting::ManualLine& line, const QString& slip,
                                                               vb::Money amount, const QString& when) {
        const vb::Money price = line.regularPrice.value_or(vb::Money());
        const PostedEmployeeLine posted = postedEmployeeLine(settings, price, price, percent, line.qty(), amount);
        hospital::StockCardLine card = posting::outpatientStockCardLine(line, person_, slip, amount, when);
        card.doctor = account; // the account stands where the other forms pass the doctor
        card.slot25 = posted.lineDiscount.toString();
        card.accountNumber = account;
        // The price the line was charged at before the discount recorded
        // after it (its "Discount" column): a VAT the site's discount adds
        // stays out of it.
        card.unitPrice = cardFigures(line).unitPrice;
        return card;
    };
    request.fallbackAmount = [settings, percent](const posting::ManualLine& line, const hospital::DrugItem& item) {
        return postedEmployeeLine(settings, vb::Money::fromDouble(item.Invent.SellingPriceIn),
                                  vb::Money::fromDouble(item.Invent.SellingPriceOut), percent,
                                  line.qty(), line.value())
            .amount;
    };
    // The credit the Save found is asked again in each slip's posting, for
    // the lines still to post.
    if (creditLimitApplies(gClientName, gIsEmpCreditLimit))
        request.recheck = [this, account] { return creditLimitRefusal(account, lines_); };
    request.document = hospital::companyAccountKey(account);
    // The lines are posted to the employee's own visit: its lock is taken
    // with the account's, once a pass instead of once a line.
    request.alsoLocked = {hospital::patientAccountKey(posting::postedOutpatientId(person_))};
    const QString discountType = txtDiscount->text();
    request.recordLine = [this, discountType](const posting::ManualLine& line, const QString& slip, vb::Money) {
        recordEmployeeDiscount(slip, line.code, discountType, cardFigures(line).discount);
    };
    return request;
}

void frmEmployee::PrintChargeSlip(const QString& slip)
{
    entry::OutpatientChargeSlip print;
    print.templateName = QStringLiteral("OPDChargeSlip_Emp.rpt");
    print.patient = person_;
    const QString account = vb::trim(txtAcctNum->text());
    print.account = QStringLiteral("(") + account + QStringLiteral(")") + vb::trim(lblAccount[0]->text());
    print.copies = [] { return chargeSlipCopies(false); };
    print.rows.procedure = QStringLiteral("Inventory.dbo.Pharma_GetChargePrint_New");
    print.rows.dosage = account; // the account stands in the dosage's place
    entry::printOutpatientChargeSlip(print, slip);
}

} // namespace company
