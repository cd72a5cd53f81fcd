#include "company/frmEntryMarkup.h"

#include "company/CompanyMarkUpForm.h"
#include "company/CompanyQueries.h"
#include "company/MarkUpPrice.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/Fonts.h"
#include "platform/vb/Text.h"

#include <QKeyEvent>

namespace company {

namespace {

// In-patient grid with columns 10 and 11 the typed mark-up, 13 the list cost
// and no fixed charge or posted mark.
posting::ManualColumns inpatientMarkupColumns()
{
    posting::ManualColumns c = posting::inpatientColumns();
    c.count = 14;
    c.fixedCharge = -1;
    c.posted = -1;
    c.listCost = 13;
    for (QList<int>* cols : {&c.hidden, &c.narrow})
        cols->removeIf([](int col) { return col >= 13; });
    return c;
}

const int kListCostWidth = 1000;

} // namespace

frmEntryMarkup::frmEntryMarkup()
{
    setObjectName(QStringLiteral("frmEntryMarkup"));
}

void frmEntryMarkup::buildControls(ui::FormWindow& window)
{
    posting::frmEntry::buildControls(window);
    window.setWindowTitle(QStringLiteral("COMPANY MEDICINES (DIFFERENT MARKUP)"));
    const MarkUpBox markUp = buildMarkUpBox(fraPatInfo, 6150, 8550, 280, txtEntry);
    lblCompanyMarkUp = markUp.caption;
    txtMarkUp = markUp.box;
    hideInpatientOnlyControls();
}

void frmEntryMarkup::hideInpatientOnlyControls()
{
    // No station, room, age or sex; no package, mark-up, room-class,
    // Pelmora or MDRP labels and no previous-orders colours beyond the grid.
    static const QStringList captions{QStringLiteral("Station"), QStringLiteral("Room No."), QStringLiteral("Age"),
                                      QStringLiteral("Sex")};
    for (QLabel* l : fraPatInfo->findChildren<QLabel*>())
        if (captions.contains(l->text()))
            l->hide();
    for (int i : {1, 4, 8, 9})
        lblPatInfo[i]->hide();
    for (QWidget* w : {static_cast<QWidget*>(lblExecPackage.data()), static_cast<QWidget*>(lblPelmora.data()),
                       static_cast<QWidget*>(lblMarkUp.data()), static_cast<QWidget*>(lblRoomClass.data()),
                       static_cast<QWidget*>(Label5.data())})
        if (w)
            w->hide();
}

void frmEntryMarkup::showListCostColumn()
{
    flexMSEntry->setColWidth(13, kListCostWidth);
}

void frmEntryMarkup::Form_Load()
{
    posting::frmEntry::Form_Load();
    hideInpatientOnlyControls();
}

const posting::ManualColumns& frmEntryMarkup::columns() const
{
    static const posting::ManualColumns c = inpatientMarkupColumns();
    return c;
}

entry::ItemPickRules frmEntryMarkup::pickRules() const
{
    return companyPickRules(true);
}

entry::QuantityCheckRules frmEntryMarkup::quantityRules() const
{
    return companyQuantityRules();
}

entry::AdmissionLookupRules frmEntryMarkup::admissionLookupRules() const
{
    entry::AdmissionLookupRules rules;
    rules.offerECart = false;
    return rules;
}

bool frmEntryMarkup::beforeEntry()
{
    return markUpGatePasses(txtMarkUp) && posting::frmEntry::beforeEntry();
}

void frmEntryMarkup::priceItem(posting::ManualLine& l, const hospital::DrugItem& item, bool)
{
    const vb::Money cost = listCost(vb::trim(item.DrugCode));
    const double markUp = markUpIn(txtMarkUp);
    priceAtMarkUp(l, cost, markUp, markUpUnitPrice(cost, markUp));
}

int frmEntryMarkup::maxLinesPerSlip() const
{
    return posting::kManualLineCount; // every line of a save on one slip
}

bool frmEntryMarkup::formChecksPass()
{
    // The mark-up goes into the records of a save that posts lines.
    return blnSaved || !canSave() || markUpAtSave(txtMarkUp).has_value();
}

posting::ManualPostingRequest frmEntryMarkup::postingRequest()
{
    posting::ManualPostingRequest request = posting::frmEntry::postingRequest();
    request.clearDirectTransactionAtDalvo = false;
    const hospital::PatientInfo p = patient().info;
    const double markUp = markUpIn(txtMarkUp);
    request.recordLine = [p, markUp](const posting::ManualLine& line, const QString& slip, vb::Money amount) {
        recordCompanyLine(line, slip, amount, markUp, p.HospitalNumber, p.AdmissionNumber);
    };
    return request;
}

// The slip prints the patient as the form shows it: no station, room, age
// or sex (the form has none of them).
QVector<report::NamedValue> frmEntryMarkup::chargeSlipValues(const QString& slip) const
{
    QVector<report::NamedValue> values = posting::frmEntry::chargeSlipValues(slip);
    for (report::NamedValue& v : values)
        if (v.name == u"ROOM" || v.name == u"STATION" || v.name == u"AGE" || v.name == u"SEX")
            v.value = QString();
    return values;
}

void frmEntryMarkup::ClearAll()
{
    posting::frmEntry::ClearAll();
    txtMarkUp->clear();
    showListCostColumn();
}

} // namespace company
