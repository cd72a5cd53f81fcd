#include "company/frmEntryOPMarkUp.h"

#include "company/CompanyMarkUpForm.h"
#include "company/CompanyQueries.h"
#include "company/MarkUpPrice.h"
#include "core/Lookups.h"
#include "entry/EntryQueries.h"
#include "entry/TypeABDiscount.h"
#include "entry/FormLayout.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/UnitPrice.h"
#include "posting/ManualPosting.h"
#include "reports/ReportLaunch.h"

#include <QHash>

namespace company {

namespace {

// Out-patient grid with 14 the list cost, 15 the mark-up the line was priced
// with, and no fixed charge or posted mark.
posting::ManualColumns outpatientMarkupColumns()
{
    posting::ManualColumns c = posting::outpatientColumns();
    c.fixedCharge = -1;
    c.posted = -1;
    c.listCost = 14;
    c.markupIn = 15;
    return c;
}

} // namespace

frmEntryOPMarkUp::frmEntryOPMarkUp()
{
    setObjectName(QStringLiteral("frmEntryOPMarkUp"));
}

void frmEntryOPMarkUp::buildControls(ui::FormWindow& window)
{
    posting::frmEntryOP::buildControls(window);
    window.setWindowTitle(QStringLiteral("COMPANY MEDICINES (DIFFERENT MARKUP)"));
    const MarkUpBox markUp = buildMarkUpBox(fraPatInfo, 3500, 5900, 1450, txtEntry);
    lblCompanyMarkUp = markUp.caption;
    txtMarkUp = markUp.box;
    // The discount the lines carry: none on this form, shown all the same.
    lblDiscount->setParent(fraPatInfo);
    entry::captionedValue(fraPatInfo, QStringLiteral("Discount"), lblDiscount, 150, 1450, 1300, 1400);
    lblDiscount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDiscount->show();
    // The pharmacist may charge the lines to another company account here.
    txtAcctNum->setEnabled(true);
    cmdAcctNum->setEnabled(true);
}

void frmEntryOPMarkUp::Form_Load()
{
    posting::frmEntryOP::Form_Load();
    // The lines are priced by mark-up only: no MDRP price, so no legend.
    Label5->hide();
}

const posting::ManualColumns& frmEntryOPMarkUp::columns() const
{
    static const posting::ManualColumns c = outpatientMarkupColumns();
    return c;
}

entry::ItemPickRules frmEntryOPMarkUp::pickRules() const
{
    return companyPickRules(false);
}

entry::QuantityCheckRules frmEntryOPMarkUp::quantityRules() const
{
    return companyQuantityRules();
}

entry::OutpatientLookupRules frmEntryOPMarkUp::outpatientLookupRules() const
{
    entry::OutpatientLookupRules rules;
    rules.picker = entry::OutpatientLookupRules::Picker::WithMasterRecords;
    rules.billing = entry::OutpatientLookupRules::Billing::CompanyAccountOverride;
    return rules;
}

bool frmEntryOPMarkUp::beforeEntry()
{
    return markUpGatePasses(txtMarkUp) && posting::frmEntryOP::beforeEntry();
}

void frmEntryOPMarkUp::priceItem(posting::ManualLine& l, const hospital::DrugItem& item, bool)
{
    const QString code = vb::trim(item.DrugCode);
    const vb::Money cost = listCost(code);
    const double markUp = markUpIn(txtMarkUp);
    // The discount box of this form stays empty: out-patient prices are taken whole.
    const vb::Money price = entry::isForOutPrice(vb::trim(txtAcctNum->text()))
        ? vb::Money::fromDouble(item.Invent.SellingPriceOut)
        : markUpUnitPrice(cost, markUp);
    priceAtMarkUp(l, cost, markUp, price);
    l.gsisAmount = vb::Money::fromDouble(core::GetGSISAmount(code));
}

void frmEntryOPMarkUp::showTotal(TotalEvent)
{
    // The discount box stays empty on this form: the discount is always 0
    // and the net is the gross.
    const vb::Money gross = posting::totalCharges(lines_);
    const vb::Money discount = entry::percentOfGross(vb::trim(txtDiscount->text()), gross);
    lblGross->setText(QLatin1Char(' ') + vb::amountText(gross));
    lblDiscount->setText(QLatin1Char(' ') + vb::amountText(discount));
    lblNet->setText(QLatin1Char(' ') + vb::amountText(gross - discount));
}

bool frmEntryOPMarkUp::formChecksPass()
{
    // The mark-up goes into the records of a save that posts lines.
    return posting::frmEntryOP::formChecksPass()
        && (blnSaved || !canSave() || markUpAtSave(txtMarkUp).has_value());
}

int frmEntryOPMarkUp::maxLinesPerSlip() const
{
    return posting::kManualLineCount; // every line of a save on one slip
}

posting::ManualPostingRequest frmEntryOPMarkUp::postingRequest()
{
    posting::ManualPostingRequest request = posting::frmEntryOP::postingRequest();
    request.clearDirectTransactionAtDalvo = false;
    // The company is billed from the account on each posted line.
    const QString account = vb::trim(txtAcctNum->text());
    request.stockCardLine = [card = request.stockCardLine, account](const posting::ManualLine& line,
                                                                   const QString& slip, vb::Money amount,
                                                                   const QString& when) {
        hospital::StockCardLine c = card(line, slip, amount, when);
        c.accountNumber = account;
        return c;
    };
    const Patient p = patient();
    const double markUp = markUpIn(txtMarkUp);
    request.recordLine = [p, markUp](const posting::ManualLine& line, const QString& slip, vb::Money amount) {
        // Under the patient id the stock-card lines were posted under
        // ("NEWOPD" for a master record: the slip leads to the visit it got).
        recordCompanyLine(line, slip, amount, markUp, p.hospitalNumber, posting::postedOutpatientId(p));
    };
    return request;
}

int frmEntryOPMarkUp::chargeSlipCopyCount()
{
    return reports::GetChargeSlipCopies(true);
}

QString frmEntryOPMarkUp::slipStation() const
{
    const QString code = core::GetStationID(vb::trim(txtHospNum->text()), QString());
    static const QHash<QString, QString> rooms{{QStringLiteral("OR"), QStringLiteral("Operating Room")},
                                               {QStringLiteral("ER"), QStringLiteral("Emergency Room")},
                                               {QStringLiteral("DR"), QStringLiteral("Delivery Room")},
                                               {QStringLiteral("RR"), QStringLiteral("Recovery Room")}};
    return rooms.value(code, code);
}

void frmEntryOPMarkUp::ClearAll()
{
    posting::frmEntryOP::ClearAll();
    txtMarkUp->clear();
    linesChanged(TotalEvent::CancelledLine);
}

} // namespace company
