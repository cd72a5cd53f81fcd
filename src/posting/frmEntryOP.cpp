// The out-patient manual posting form: its window, the opening, the choice
// of the out-patient (visit or master record), the company account with the
// out-patient price banner, the doctor, and clearing after a posting.
#include "posting/frmEntryOP.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "core/SlipNumbers.h"
#include "entry/AccountLookup.h"
#include "entry/DoctorLookup.h"
#include "entry/EntryQueries.h"
#include "entry/FormLayout.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "posted/frmListPostedOP.h"
#include "session/UntrappedErrors.h"

#include <QApplication>
#include <QFont>

namespace posting {

using entry::named;
using entry::px;
using entry::upperCaseTyping;

namespace {

constexpr int kOutpatientFormWidth = 10650;
constexpr int kOutpatientFormHeight = 6990;
constexpr int kOutpatientColouredHeight = 7860; // with the antibiotic legend in view

} // namespace

QString frmEntryOP::withBlank(const QString& text) const
{
    return blankBeforeHeaderTexts() ? QLatin1Char(' ') + text : text + QLatin1Char(' ');
}

frmEntryOP::frmEntryOP() : ManualPostingForm(QStringLiteral("frmEntryOP"))
{
}

void frmEntryOP::buildHeader(ui::FormWindow& window)
{
    lblPrice = named(new ui::BlinkingLabel(&window), "lblPrice");
    lblPrice->setText(QStringLiteral("OUT PATIENT PRICE"));
    lblPrice->setStyleSheet(QStringLiteral("color: red; font: bold italic 18pt 'Tahoma';"));
    lblPrice->setGeometry(px(120), px(30), px(4100), px(430));
    lblPrice->hide();
    buildPelmoraBanner(window, 4350);
    buildPostedButton(window, 8100);
    QWidget* f = buildPatientFrame(window, QStringLiteral("Patient &Information"), 10410, 1800, 4);

    const auto hosp = entry::lookUpBox(f, QStringLiteral("&OPD No."), "txtHospNum", "cmdHospNum", 150, 300, 1350);
    txtHospNum = hosp.box;
    cmdHospNum = hosp.button;
    entry::captionedValue(f, QStringLiteral("Name"), lblPatInfo[0], 3500, 300, 650, 3800);
    entry::captionedValue(f, QStringLiteral("Hosp. #"), lblPatInfo[1], 8080, 300, 770, 1450);

    const auto account =
        entry::lookUpBox(f, QStringLiteral("&Account No."), "txtAcctNum", "cmdAcctNum", 150, 700, 1350);
    txtAcctNum = account.box;
    cmdAcctNum = account.button;
    txtAcctNum->setEnabled(false);
    cmdAcctNum->setEnabled(false);
    // What the company's account and the stock card's account column hold.
    txtAcctNum->setMaxLength(20);
    lblAccount = entry::valueBox(named(new QLabel(f), "lblAccount"), 3500, 700, 4450);
    entry::captionedValue(f, QStringLiteral("Sex"), lblPatInfo[2], 8080, 700, 770, 450);
    entry::captionedValue(f, QStringLiteral("Age"), lblPatInfo[3], 9380, 700, 420, 500);

    const auto doctor =
        entry::lookUpBox(f, QStringLiteral("&Doctor's Code"), "txtDocCode", "cmdDocCode", 150, 1100, 1350);
    txtDocCode = doctor.box;
    cmdDocCode = doctor.button;
    lblDoctor = entry::valueBox(named(new QLabel(f), "lblDoctor"), 3500, 1100, 4450);
    lblChargeSlip =
        entry::captionedValue(f, QStringLiteral("Charge Slip"), named(new QLabel(f), "lblChargeSlip"), 8080, 1100, 1020, 1200);
    // Wide enough for the most a slip totals (30 lines of 99,999,999.99).
    lblNet = entry::captionedValue(f, QStringLiteral("Net Amt."), named(new QLabel(f), "lblNet"), 8080, 1450, 820, 1400);
    lblNet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmEntryOP::buildControls(ui::FormWindow& window)
{
    setUpWindow(window, QStringLiteral("Manual Posting ( OUT-PATIENT )"), kOutpatientFormWidth, kOutpatientFormHeight);

    buildHeader(window);
    buildGridFrame(window, 120, 2340, 10410, 3720);
    buildButtons(window, 6300);
    buildLegend(window, kOutpatientFormHeight + 60, 10410);

    // The discount panel this form carries and never shows.
    discountPanel = new entry::TypeABPanel(&window);
    discountPanel->place(120, kOutpatientColouredHeight + 200);
    discountPanel->setVisible(false);
    txtDiscount = named(new QLineEdit(&window), "txtDiscount");
    txtDiscount->setMaxLength(3);
    lblGross = named(new QLabel(&window), "lblGross");
    lblDiscount = named(new QLabel(&window), "lblDiscount");
    for (QWidget* w : {static_cast<QWidget*>(txtDiscount), static_cast<QWidget*>(lblGross),
                       static_cast<QWidget*>(lblDiscount)}) {
        w->setGeometry(px(6800), px(kOutpatientColouredHeight + 200), px(1000), px(315));
        w->hide();
    }

    connectCommon();
    connect(discountPanel, &entry::TypeABPanel::applyRequested, this, [this] {
        session::RunTrapped([this] {
            if (!applyDiscounts(entry::TypeABDiscount(discountPanel->choice(), entry::kOutpatientDiscountRules)))
                vb::MsgBox(QStringLiteral("The chosen discount rate cannot be applied."), vb::vbExclamation);
        });
    });
    connect(discountPanel, &entry::TypeABPanel::removeRequested, this,
            [this] { session::RunTrapped([this] { removeDiscounts(); }); });
    upperCaseTyping(txtHospNum);
    connect(cmdHospNum, &QPushButton::clicked, this, trapped(&frmEntryOP::cmdHospNum_Click));
    connect(txtHospNum, &QLineEdit::returnPressed, this, trapped(&frmEntryOP::cmdHospNum_Click));
    connect(cmdAcctNum, &QPushButton::clicked, this, trapped(&frmEntryOP::cmdAcctNum_Click));
    connect(txtAcctNum, &QLineEdit::returnPressed, this, trapped(&frmEntryOP::cmdAcctNum_Click));
    closeEditorForHeader(window, {txtHospNum.data(), cmdHospNum.data(), txtAcctNum.data(), cmdAcctNum.data(),
                                  txtDocCode.data(), cmdDocCode.data(), txtDiscount.data()});
}

void frmEntryOP::Form_Load()
{
    openEntry(kOutpatientColouredHeight);
    discountPanel->setRates(entry::discountRateTexts(true), entry::discountRateTexts(false));
    // The opening leaves the form as every clear leaves it.
    ClearAll();
    // The pharmacist starts with the out-patient number.
    focusPatientBox();
}

void frmEntryOP::focusPatientBox()
{
    if (txtHospNum->isEnabled())
        txtHospNum->setFocus();
}

void frmEntryOP::setPatientLabels(const QString& name, const QString& hospitalNumber, const QString& sex,
                                  const QString& age)
{
    lblPatInfo[0]->setText(withBlank(name));
    lblPatInfo[1]->setText(withBlank(hospitalNumber));
    lblPatInfo[2]->setText(withBlank(sex.left(1)));
    lblPatInfo[3]->setText(withBlank(age));
}

void frmEntryOP::cmdHospNum_Click()
{
    blnNewOPD = false;
    const entry::OutpatientLookup found = entry::lookUpOutpatient(txtHospNum->text(), outpatientLookupRules());
    using O = entry::OutpatientLookup::Outcome;
    switch (found.outcome) {
    case O::NothingChosen:
        return;
    case O::NotFound:
        dropPatient();
        focusPatientBox();
        return;
    case O::Refused:
        // The form stays as it was: the patient already accepted stays,
        // and so does the number its lines are posted under.
        if (patient_.accepted)
            showTakenPatient();
        focusPatientBox();
        return;
    case O::RefusedAndCleared:
        dropPatient();
        txtHospNum->clear();
        for (int i = 0; i < 4; ++i)
            lblPatInfo[i]->clear();
        txtAcctNum->clear();
        takenAccount_.clear();
        lblAccount->clear();
        lblChargeSlip->clear();
        focusPatientBox();
        return;
    case O::EmployeeAccount:
        focusPatientBox();
        return;
    case O::Visit:
        if (mayTakePatient(found.visit.OPDNumber, linesPatient_)) {
            takeVisit(found.visit);
            approvedBy_ = found.supervisorId;
            account_ = found.account;
        }
        return;
    case O::MasterRecord:
        if (mayTakePatient(QStringLiteral("NEW ") + found.master.hospitalNumber, linesPatient_))
            takeMasterRecord(found.master);
        return;
    }
}

void frmEntryOP::showTakenPatient()
{
    txtHospNum->setText(patient_.accepted ? patient_.id : QString());
}

void frmEntryOP::dropPatient()
{
    patient_.accepted = false;
    approvedBy_.clear();
    account_ = {};
    enableGrid(false);
    updateButtons();
}

void frmEntryOP::takeVisit(const hospital::OPDPatientInfo& visit)
{
    linesPatient_ = visit.OPDNumber;
    patient_ = {true, visit.OPDNumber, visit.HospitalNumber, visit.PatientName, visit.Sex.left(1), visit.Age};
    txtHospNum->setText(visit.OPDNumber);
    lblPelmora->setVisible(gIsPelmora && core::IsPelmoraPatient(visit.OPDNumber));
    setPatientLabels(visit.PatientName, visit.HospitalNumber, visit.Sex, visit.Age);
    txtDocCode->setText(withBlank(visit.DoctorCode));
    lblDoctor->setText(withBlank(visit.Doctor));
    txtAcctNum->setText(visit.AccountNumber);
    takenAccount_ = visit.AccountNumber;
    strAccountNum = visit.AccountNumber;
    lblAccount->setText(withBlank(visit.AccountName));
    // The visit's own account decides the banner, not the previous patient's.
    showOutPrice(entry::isForOutPrice(vb::trim(visit.AccountNumber)));
    lblChargeSlip->setText(withBlank(nextSlipNumber()));
    enableGrid(true);
    blnSaved = false;
    blnPrinted = false;
    updateButtons();
    if (focusesAccountAfterVisit() && txtAcctNum->isEnabled())
        txtAcctNum->setFocus();
    else
        focusNextCode();
}

void frmEntryOP::takeMasterRecord(const entry::MasterPatient& master)
{
    linesPatient_ = QStringLiteral("NEW ") + master.hospitalNumber;
    patient_ = {true, QStringLiteral("NEW"), master.hospitalNumber, master.name, master.sex.left(1), master.age};
    approvedBy_.clear();
    account_ = {}; // the posting registers its visit
    txtHospNum->setText(QStringLiteral("NEW"));
    setPatientLabels(master.name, master.hospitalNumber, master.sex, master.age);
    lblChargeSlip->setText(withBlank(nextSlipNumber()));
    // The blank goes where the code would not fit beside it.
    const QString account = withBlank(master.accountCode);
    txtAcctNum->setText(account.size() > txtAcctNum->maxLength() ? vb::trim(master.accountCode) : account);
    takenAccount_ = txtAcctNum->text();
    cmdAcctNum_Click();
    enableGrid(true);
    blnSaved = false;
    blnPrinted = false;
    blnNewOPD = true;
    updateButtons();
    focusNextCode();
}

void frmEntryOP::showOutPrice(bool on)
{
    if (on) {
        lblPrice->show();
        lblPrice->start(1000);
    } else {
        lblPrice->stop();
        lblPrice->hide();
    }
}

void frmEntryOP::cmdAcctNum_Click()
{
    const entry::AccountLookup account = entry::lookUpAccount(txtAcctNum->text());
    if (account.outcome == entry::AccountLookup::Outcome::EmployeeAccount) {
        focusPatientBox();
        return;
    }
    if (!account.found())
        return;
    txtAcctNum->setText(account.code);
    takenAccount_ = account.code;
    lblAccount->setText(withBlank(account.name));
    showOutPrice(account.outPrice);
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
}

bool frmEntryOP::formChecksPass()
{
    if (blnSaved || !canSave() || vb::trim(txtAcctNum->text()) == vb::trim(takenAccount_))
        return true;
    vb::MsgBox(QStringLiteral("Account code ") + vb::trim(txtAcctNum->text())
                   + QStringLiteral(" was not looked up, so nothing was saved. Press Enter in the Account No. box to "
                                    "choose the company the lines are charged to, then save again."),
               vb::vbExclamation);
    txtAcctNum->setFocus();
    return false;
}

void frmEntryOP::cmdDocCode_Click()
{
    const entry::DoctorLookup doctor = entry::lookUpDoctor(txtDocCode->text());
    if (!doctor.found()) {
        txtDocCode->setFocus();
        return;
    }
    txtDocCode->setText(doctor.code);
    lblDoctor->setText(withBlank(doctor.name));
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
}

void frmEntryOP::cmdPosted_Click()
{
    auto& list = ui::defaultForm<posted::frmListPostedOP>();
    list.IDNum = vb::trim(txtHospNum->text());
    list.showModal();
}

void frmEntryOP::priceItem(ManualLine& l, const hospital::DrugItem& item, bool substitute)
{
    const entry::PricedPatient who{patient_.id, vb::trim(txtAcctNum->text())};
    const entry::ItemPrice price = entry::priceItem(
        substitute ? entry::outpatientSubstituteRules() : entry::outpatientPriceRules(), item, who, {true, true, true});
    if (price.unitPrice)
        l.unitPrice = *price.unitPrice;
    if (price.regularPrice)
        l.regularPrice = price.regularPrice;
    l.fixedCharge = price.fixedCharge;
    l.mdrp = price.mdrp;
    l.gsisAmount = price.gsisAmount;
    l.priceMark = price.mark;
}

void frmEntryOP::showTotal(TotalEvent event)
{
    const vb::Money total = totalCharges(lines_);
    if (event == TotalEvent::Discount) {
        lblNet->setText(TotalCharges());
        lblDiscount->setText(TotalDiscount());
        return;
    }
    lblNet->setText(withBlank(vb::amountText(total)));
}

void frmEntryOP::ClearAll()
{
    for (int i = 0; i < 4; ++i)
        lblPatInfo[i]->clear();
    setUpEntryGrid();
    for (QLineEdit* box : {txtHospNum.data(), txtAcctNum.data(), txtDocCode.data(), txtDiscount.data(), txtEntry.data()})
        box->clear();
    takenAccount_.clear();
    for (QLabel* l : {lblAccount.data(), lblDoctor.data(), lblNet.data(), lblChargeSlip.data()})
        l->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    // The last patient's account, its price banner and the discount chosen go too.
    showOutPrice(false);
    discountPanel->reset();
    patient_ = {};
    linesPatient_.clear();
    approvedBy_.clear();
    account_ = {};
    strAccountNum.clear();
}

} // namespace posting
