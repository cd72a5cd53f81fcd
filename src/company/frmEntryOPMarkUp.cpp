#include "company/frmEntryOPMarkUp.h"

#include "company/CompanyMarkUpForm.h"
#include "company/CompanyQueries.h"
#include "company/MarkUpPrice.h"
#include "core/Lookups.h"
#include "entry/EntryQueries.h"
#include "platform/vb/Text.h"

namespace company {

namespace {

// Out-patient grid with 14 the list cost, 15 the mark-up the line was priced
// with, and no fixed charge or posted mark.
posting::ManualColumns makeColumns()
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
    const MarkUpBox markUp = buildMarkUpBox(fraPatInfo, 3500, 5900, 1420, txtEntry);
    lblCompanyMarkUp = markUp.caption;
    txtMarkUp = markUp.box;
}

void frmEntryOPMarkUp::Form_Load()
{
    posting::frmEntryOP::Form_Load();
    txtMarkUp->clear();
}

const posting::ManualColumns& frmEntryOPMarkUp::columns() const
{
    static const posting::ManualColumns c = makeColumns();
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
    const double cost = listCost(code);
    const double markUp = readMarkUp(txtMarkUp->text()).percent;
    // The discount box of this form stays empty: out-patient prices are taken whole.
    const double price = entry::isForOutPrice(vb::trim(txtAcctNum->text())) ? item.Invent.SellingPriceOut
                                                                             : markUpUnitPrice(cost, markUp);
    priceAtMarkUp(l, cost, markUp, price);
    l.gsisAmount = core::GetGSISAmount(code);
}

int frmEntryOPMarkUp::maxLinesPerSlip() const
{
    return posting::kManualLineCount; // every line of a save on one slip
}

posting::ManualPostingRequest frmEntryOPMarkUp::postingRequest()
{
    posting::ManualPostingRequest request = posting::frmEntryOP::postingRequest();
    request.clearDirectTransactionAtDalvo = false;
    const Patient p = patient();
    request.recordLine = [p](const posting::ManualLine& line, const QString& slip, double amount) {
        // A patient from the master file gets its visit number from the posting.
        const QString visit = p.id == QLatin1String("NEW") ? postedPatientId(slip, line.code) : vb::trim(p.id);
        recordCompanyLine(line, slip, amount, p.hospitalNumber, visit);
    };
    return request;
}

void frmEntryOPMarkUp::ClearAll()
{
    posting::frmEntryOP::ClearAll();
    txtMarkUp->clear();
}

} // namespace company
