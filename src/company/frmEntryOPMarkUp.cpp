#include "company/frmEntryOPMarkUp.h"

#include "company/CompanyQueries.h"
#include "company/MarkUpPrice.h"
#include "core/Lookups.h"
#include "entry/EntryQueries.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

namespace company {

namespace {

int px(int twips)
{
    return twips * 96 / 1440;
}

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
    QWidget* f = fraPatInfo;
    lblCompanyMarkUp = new QLabel(QStringLiteral("COMPANY MARKUP:"), f);
    lblCompanyMarkUp->setObjectName(QStringLiteral("lblCompanyMarkUp"));
    lblCompanyMarkUp->setStyleSheet(QStringLiteral("color: red; font: bold 9.75pt 'Arial';"));
    lblCompanyMarkUp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCompanyMarkUp->setGeometry(px(3500), px(1420), px(2300), px(360));
    txtMarkUp = new QLineEdit(f);
    txtMarkUp->setObjectName(QStringLiteral("txtMarkUp"));
    txtMarkUp->setMaxLength(5);
    txtMarkUp->setAlignment(Qt::AlignCenter);
    txtMarkUp->setStyleSheet(QStringLiteral("background: palette(tooltip-base); font: bold 12pt 'Arial';"));
    txtMarkUp->setGeometry(px(5900), px(1400), px(1000), px(380));
    // Enter moves on to the cell editor when it is shown.
    connect(txtMarkUp, &QLineEdit::returnPressed, this, [this] {
        if (txtEntry->isVisible() && txtEntry->isEnabled())
            txtEntry->setFocus();
    });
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
    entry::ItemPickRules rules;
    rules.requirePatient = false;
    rules.locationChoiceAtZQ = false;
    rules.picker = entry::ItemPickRules::Picker::ByName;
    rules.convertGeneric = false;
    rules.searchByAdmission = false;
    return rules;
}

entry::QuantityCheckRules frmEntryOPMarkUp::quantityRules() const
{
    entry::QuantityCheckRules rules;
    rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::AtKVTWhileAllowZeroOnHand;
    rules.searchByAdmission = false;
    return rules;
}

entry::OutpatientLookupRules frmEntryOPMarkUp::outpatientLookupRules() const
{
    entry::OutpatientLookupRules rules;
    rules.picker = entry::OutpatientLookupRules::Picker::WithMasterRecords;
    rules.billing = entry::OutpatientLookupRules::Billing::CompanyAccountOverride;
    return rules;
}

// The mark-up gate: nothing is picked or committed without a mark-up that is
// a number.
bool frmEntryOPMarkUp::beforeEntry()
{
    const MarkUpEntry markUp = readMarkUp(txtMarkUp->text());
    if (!markUp.ok()) {
        vb::MsgBox(markUp.refusal(), vb::vbInformation, kMarkUpTitle);
        txtMarkUp->setFocus();
        return false;
    }
    return posting::frmEntryOP::beforeEntry();
}

void frmEntryOPMarkUp::priceItem(posting::ManualLine& l, const hospital::DrugItem& item, bool)
{
    const QString code = vb::trim(item.DrugCode);
    const double cost = listCost(code);
    const double markUp = readMarkUp(txtMarkUp->text()).percent;
    // The discount box of this form stays empty: out-patient prices are taken whole.
    const double price = entry::isForOutPrice(vb::trim(txtAcctNum->text())) ? item.Invent.SellingPriceOut
                                                                             : markUpUnitPrice(cost, markUp);
    l.unitPrice = price;
    l.regularPrice = price;
    l.fixedCharge = 0;
    l.mdrp = false;
    l.priceMark = entry::PriceMark::Regular;
    l.markupIn = markUp;
    l.listCost = cost;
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
        insertCompanyMeds({slip, vb::trim(p.hospitalNumber), visit, line.code, line.unitPrice.value_or(0),
                           line.qty(), amount, line.markupIn, line.listCost.value_or(0)});
    };
    return request;
}

void frmEntryOPMarkUp::ClearAll()
{
    posting::frmEntryOP::ClearAll();
    txtMarkUp->clear();
}

} // namespace company
