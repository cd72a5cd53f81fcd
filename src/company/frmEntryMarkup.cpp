#include "company/frmEntryMarkup.h"

#include "company/CompanyQueries.h"
#include "company/MarkUpPrice.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/Fonts.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

#include <QKeyEvent>

namespace company {

namespace {

int px(int twips)
{
    return twips * 96 / 1440;
}

// In-patient grid with columns 10 and 11 the typed mark-up, 13 the list cost
// and no fixed charge or posted mark.
posting::ManualColumns makeColumns()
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
    QWidget* f = fraPatInfo;
    lblCompanyMarkUp = new QLabel(QStringLiteral("COMPANY MARKUP:"), f);
    lblCompanyMarkUp->setObjectName(QStringLiteral("lblCompanyMarkUp"));
    lblCompanyMarkUp->setStyleSheet(QStringLiteral("color: red; font: bold 9.75pt 'Arial';"));
    lblCompanyMarkUp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCompanyMarkUp->setGeometry(px(6150), px(280), px(2300), px(360));
    txtMarkUp = new QLineEdit(f);
    txtMarkUp->setObjectName(QStringLiteral("txtMarkUp"));
    txtMarkUp->setMaxLength(5);
    txtMarkUp->setAlignment(Qt::AlignCenter);
    txtMarkUp->setStyleSheet(QStringLiteral("background: palette(tooltip-base); font: bold 12pt 'Arial';"));
    txtMarkUp->setGeometry(px(8550), px(250), px(1000), px(400));
    // Enter moves on to the cell editor when it is shown.
    connect(txtMarkUp, &QLineEdit::returnPressed, this, [this] {
        if (txtEntry->isVisible() && txtEntry->isEnabled())
            txtEntry->setFocus();
    });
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
    showListCostColumn();
    txtMarkUp->clear();
}

const posting::ManualColumns& frmEntryMarkup::columns() const
{
    static const posting::ManualColumns c = makeColumns();
    return c;
}

entry::ItemPickRules frmEntryMarkup::pickRules() const
{
    entry::ItemPickRules rules;
    rules.requirePatient = false;
    rules.locationChoiceAtZQ = false;
    rules.picker = entry::ItemPickRules::Picker::ByName;
    rules.markNamePick = true;
    rules.convertGeneric = false;
    rules.searchByAdmission = false;
    return rules;
}

entry::QuantityCheckRules frmEntryMarkup::quantityRules() const
{
    entry::QuantityCheckRules rules;
    rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::AtKVTWhileAllowZeroOnHand;
    rules.searchByAdmission = false;
    return rules;
}

entry::AdmissionLookupRules frmEntryMarkup::admissionLookupRules() const
{
    entry::AdmissionLookupRules rules;
    rules.offerECart = false;
    return rules;
}

// The mark-up gate: nothing is picked or committed without a mark-up that is
// a number.
bool frmEntryMarkup::beforeEntry()
{
    const MarkUpEntry markUp = readMarkUp(txtMarkUp->text());
    if (!markUp.ok()) {
        vb::MsgBox(markUp.refusal(), vb::vbInformation, kMarkUpTitle);
        txtMarkUp->setFocus();
        return false;
    }
    return posting::frmEntry::beforeEntry();
}

void frmEntryMarkup::priceItem(posting::ManualLine& l, const hospital::DrugItem& item, bool)
{
    const double cost = listCost(vb::trim(item.DrugCode));
    const double markUp = readMarkUp(txtMarkUp->text()).percent;
    const double price = markUpUnitPrice(cost, markUp);
    l.unitPrice = price;
    l.regularPrice = price;
    l.fixedCharge = 0;
    l.mdrp = false;
    l.priceMark = entry::PriceMark::Regular;
    l.markupIn = markUp;
    l.markupOut = markUp;
    l.listCost = cost;
}

int frmEntryMarkup::maxLinesPerSlip() const
{
    return posting::kManualLineCount; // every line of a save on one slip
}

posting::ManualPostingRequest frmEntryMarkup::postingRequest()
{
    posting::ManualPostingRequest request = posting::frmEntry::postingRequest();
    request.clearDirectTransactionAtDalvo = false;
    const hospital::PatientInfo p = patient().info;
    request.recordLine = [p](const posting::ManualLine& line, const QString& slip, double amount) {
        insertCompanyMeds({slip, vb::trim(p.HospitalNumber), vb::trim(p.AdmissionNumber), line.code,
                           line.unitPrice.value_or(0), line.qty(), amount, line.markupIn, line.listCost.value_or(0)});
    };
    return request;
}

QVector<report::NamedValue> frmEntryMarkup::chargeSlipValues(const QString& slip) const
{
    QVector<report::NamedValue> values = posting::frmEntry::chargeSlipValues(slip);
    for (report::NamedValue& v : values)
        if (v.name == QLatin1String("ROOM") || v.name == QLatin1String("STATION") || v.name == QLatin1String("AGE")
            || v.name == QLatin1String("SEX"))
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
