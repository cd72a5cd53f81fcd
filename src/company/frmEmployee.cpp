// The employee medicines form: its window, the opening, the employee (a
// visit, a registration from the employee list or a master record), the
// fringe-benefit question, the account with its credit figures, and
// clearing after a posting.
#include "company/frmEmployee.h"

#include "company/CompanyQueries.h"
#include "company/EmployeePatientLookup.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "entry/FormLayout.h"
#include "hospital/components/OPDPatient.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/UntypedBoxes.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "posted/frmListPostedOP.h"

#include <QApplication>

namespace company {

using entry::named;
using entry::px;
using entry::withBlank;

namespace {

constexpr int kFormWidth = 10650;
constexpr int kFormHeight = 8160;
constexpr int kColouredHeight = 8985; // with the antibiotic legend in view

// The employee grid: 8 unit price, 9 a senior item's unit discount or "*",
// 10 line discount, 11 amount before discount, 12 and 13 the mark-ups, 14
// the over-stock choice, 15 the fixed employee price; 16 to 19 the mark-up
// group's rates, out-patient price and amount.
posting::ManualColumns employeeColumns()
{
    posting::ManualColumns c = posting::outpatientColumns();
    c.count = 20;
    c.hidden = {};
    c.narrow = {};
    c.unitPrice = 8;
    c.regularPrice = -1;
    c.gsisOrMark = 9;
    c.discount = 10;
    c.amountBeforeDiscount = 11;
    c.markupIn = 12;
    c.markupOut = 13;
    c.overStock = 14;
    c.fixedCharge = 15;
    c.posted = -1;
    return c;
}

} // namespace

frmEmployee::frmEmployee() : ManualPostingForm(QStringLiteral("frmEmployee"))
{
}

const posting::ManualColumns& frmEmployee::columns() const
{
    static const posting::ManualColumns c = employeeColumns();
    return c;
}

void frmEmployee::buildHeader(ui::FormWindow& window)
{
    buildPostedButton(window, 8100);
    QWidget* f = buildPatientFrame(window, QStringLiteral("Patient Information"), 10410, 1920, 4);

    const auto hosp = entry::lookUpBox(f, QStringLiteral("&OPD No."), "txtHospNum", "cmdHospNum", 150, 300, 1350);
    txtHospNum = hosp.box;
    cmdHospNum = hosp.button;
    entry::valueBox(lblPatInfo[0], 3500, 300, 4450);
    entry::captionedValue(f, QStringLiteral("Hospital No."), lblPatInfo[1], 8080, 300, 1000, 1220);

    const auto account =
        entry::lookUpBox(f, QStringLiteral("&Account No."), "txtAcctNum", "cmdAcctNum", 150, 700, 1350);
    txtAcctNum = account.box;
    cmdAcctNum = account.button;
    lblAccount.clear();
    lblAccount.add(0, entry::valueBox(new QLabel(f), 3500, 700, 4450));
    entry::captionedValue(f, QStringLiteral("Sex"), lblPatInfo[2], 8080, 700, 450, 500);
    entry::captionedValue(f, QStringLiteral("Age"), lblPatInfo[3], 9200, 700, 450, 680);

    chkFringe = named(new QCheckBox(QStringLiteral("Fringe Benefit?"), f), "chkFringe");
    chkFringe->setGeometry(px(150), px(1120), px(1800), px(280));
    lblDiscountCaption = entry::captionLabel(f, QStringLiteral("&Discount"), 2100, 1100, 900);
    txtDiscount = named(new QLineEdit(f), "txtDiscount");
    txtDiscount->setGeometry(px(3000), px(1100), px(850), px(315));
    txtDiscount->setMaxLength(5);
    txtDiscount->setReadOnly(true);
    txtDiscount->setAlignment(Qt::AlignRight);
    // It shows the rate the Type A discount was last applied at.
    ui::setWhyNotTyped(txtDiscount, QStringLiteral("Discount shows the Type A rate last applied and takes no typing: "
                                                   "tick Discount Type A, choose the rate and Apply it."));
    lblDiscountCaption->setBuddy(txtDiscount);
    lblPercent = entry::captionLabel(f, QStringLiteral("%"), 3880, 1100, 200);
    lblPercent->hide();
    // The date of employment is kept, never shown.
    lblAccount.add(1, entry::valueBox(new QLabel(f), 4200, 1100, 1500));
    lblAccount[1]->hide();
    lblAccount.add(2, entry::captionedValue(f, QStringLiteral("Charge Slip"), new QLabel(f), 8080, 1100, 1000, 1220));

    // The slip's figures, each wide enough for the most a slip totals.
    lblGross = entry::captionedValue(f, QStringLiteral("Gross "), named(new QLabel(f), "lblGross"), 150, 1500, 700, 1400);
    lblDiscount =
        entry::captionedValue(f, QStringLiteral("Discount"), named(new QLabel(f), "lblDiscount"), 2300, 1500, 800, 1400);
    lblNet = entry::captionedValue(f, QStringLiteral("Net Amt."), named(new QLabel(f), "lblNet"), 8080, 1500, 800, 1420);
    for (QLabel* l : {lblGross.data(), lblDiscount.data(), lblNet.data()})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The account's credit figures, shown where the credit limit is kept (site KVT).
    lblCreditLimit = named(entry::captionLabel(f, QStringLiteral("Credit Limit:"), 4550, 1100, 2050), "lblCreditLimit");
    lblCredit = named(entry::valueBox(new QLabel(f), 6600, 1100, 1350), "lblCredit");
    lblCreditTotal =
        named(entry::captionLabel(f, QStringLiteral("Total Medicine Charges:"), 4550, 1500, 2050), "lblCreditTotal");
    lblTotalCredit = named(entry::valueBox(new QLabel(f), 6600, 1500, 1350), "lblTotalCredit");
    for (QLabel* l : {lblCreditLimit.data(), lblCreditTotal.data()})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {lblCredit.data(), lblTotalCredit.data()})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmEmployee::buildDiscountsAndBasis(ui::FormWindow& window, int top)
{
    discountPanel = new entry::TypeABPanel(&window);
    discountPanel->place(120, top);
    // "&Account No." keeps Alt+A on this form.
    discountPanel->chkTypeA->setText(QStringLiteral("Discount &Type A"));
    // Type B is carried by the panel and never shown on this form.
    for (QWidget* w : {static_cast<QWidget*>(discountPanel->chkTypeB), static_cast<QWidget*>(discountPanel->TypeB)})
        w->hide();

    Frame5 = named(new QGroupBox(QStringLiteral("Price Basis"), &window), "Frame5");
    Frame5->setGeometry(px(2700), px(top), px(3300), px(760));
    optUnitCost = named(new QRadioButton(QStringLiteral("Unit Cost"), Frame5), "optUnitCost");
    optUnitCost->setGeometry(px(120), px(260), px(3000), px(230));
    optIN = named(new QRadioButton(QStringLiteral("Out-Patient Selling Price"), Frame5), "optIN");
    optIN->setGeometry(px(120), px(490), px(3100), px(230));
    Frame5->hide();
}

void frmEmployee::buildControls(ui::FormWindow& window)
{
    setUpWindow(window, QStringLiteral("Employee Medicines"), kFormWidth, kFormHeight);
    buildHeader(window);
    buildGridFrame(window, 120, 2460, 10410, 3720);
    // The editor never opens below a line without an item.
    editor_->policy().rowLocked = [this](int row) { return row > 1 && vb::trim(line(row - 1).code).isEmpty(); };
    buildDiscountsAndBasis(window, 6260);
    buildButtons(window, 7150);
    buildLegend(window, kFormHeight + 60, 10410);
    connectCommon();
    connectControls(window);
}

void frmEmployee::connectControls(ui::FormWindow& window)
{
    entry::upperCaseTyping(txtHospNum);
    entry::upperCaseTyping(txtAcctNum);
    connect(cmdHospNum, &QPushButton::clicked, this, trapped(&frmEmployee::cmdHospNum_Click));
    connect(txtHospNum, &QLineEdit::returnPressed, this, trapped(&frmEmployee::cmdHospNum_Click));
    connect(cmdAcctNum, &QPushButton::clicked, this, trapped(&frmEmployee::cmdAcctNum_Click));
    connect(txtAcctNum, &QLineEdit::returnPressed, this, trapped(&frmEmployee::accountEntered));
    connect(chkFringe, &QCheckBox::toggled, this, trapped(&frmEmployee::fringeChanged));
    connect(discountPanel, &entry::TypeABPanel::applyRequested, this, trapped(&frmEmployee::applyTypeA));
    connect(discountPanel, &entry::TypeABPanel::removeRequested, this, trapped(&frmEmployee::removeTypeA));
    connect(optUnitCost, &QRadioButton::clicked, this, trapped(&frmEmployee::ApplyPrice));
    connect(optIN, &QRadioButton::clicked, this, trapped(&frmEmployee::ApplyPrice));
    closeEditorForHeader(window, {txtHospNum.data(), cmdHospNum.data(), txtAcctNum.data(), cmdAcctNum.data(),
                                  txtDiscount.data()});
}

void frmEmployee::Form_Load()
{
    openEntry(kColouredHeight);
    discountPanel->setRates(employeeDiscountRates(true), employeeDiscountRates(false));
    const bool kvt = core::atSite({"KVT"});
    if (kvt) {
        discountPanel->TypeA->hide();
        discountPanel->chkTypeA->hide();
        txtDiscount->hide();
        lblDiscountCaption->hide();
        lblPercent->hide();
    }
    for (QLabel* l : {lblCreditLimit.data(), lblCredit.data(), lblCreditTotal.data(), lblTotalCredit.data()})
        l->setVisible(kvt);
    Frame5->setVisible(core::atSite({"VELSKA"}));
    // The opening leaves the form as every clear leaves it.
    ClearAll();
    if (!PatientID.isEmpty() && gOPDPatient->search(PatientID)) {
        const hospital::OPDPatientInfo& v = gOPDPatient->Info();
        txtHospNum->setText(withBlank(v.OPDNumber));
        setPersonLabels(v.PatientName, v.HospitalNumber, v.Sex, v.Age);
        lblAccount[2]->setText(withBlank(nextSlipNumber()));
    }
    // The pharmacist starts with the employee's out-patient number.
    txtHospNum->setFocus();
}

void frmEmployee::focusPatientBox()
{
    if (txtHospNum->isEnabled())
        txtHospNum->setFocus();
}

void frmEmployee::setPersonLabels(const QString& name, const QString& hospitalNumber, const QString& sex,
                                  const QString& age)
{
    lblPatInfo[0]->setText(withBlank(name));
    lblPatInfo[1]->setText(withBlank(hospitalNumber));
    lblPatInfo[2]->setText(withBlank(sex.left(1)));
    lblPatInfo[3]->setText(withBlank(age));
}

void frmEmployee::cmdHospNum_Click()
{
    blnMasterPatient = false;
    const entry::OutpatientLookup found = findEmployeePatient(txtHospNum->text());
    using O = entry::OutpatientLookup::Outcome;
    switch (found.outcome) {
    case O::Visit:
        takeVisit(found.visit);
        break;
    case O::MasterRecord:
        takeMasterRecord(found.master);
        break;
    case O::NotFound:
        focusPatientBox();
        enableGrid(false);
        return;
    default:
        return;
    }
    if (!vb::trim(txtAcctNum->text()).isEmpty())
        focusNextCode();
}

void frmEmployee::takeVisit(const hospital::OPDPatientInfo& visit)
{
    person_ = {true, visit.OPDNumber, visit.HospitalNumber, visit.PatientName, visit.Sex.left(1), visit.Age};
    txtHospNum->setText(visit.OPDNumber);
    setPersonLabels(visit.PatientName, visit.HospitalNumber, visit.Sex, visit.Age);
    lblAccount[2]->setText(withBlank(nextSlipNumber()));
    blnSaved = false;
    blnPrinted = false;
    if (!askFringeBenefit())
        cmdAcctNum_Click();
    enableGrid(true);
    txtAcctNum->setEnabled(true);
    cmdAcctNum->setEnabled(true);
    txtDiscount->setEnabled(true);
    lockPerson();
    updateButtons();
    if (vb::trim(txtAcctNum->text()).isEmpty() && txtAcctNum->isEnabled())
        txtAcctNum->setFocus();
}

void frmEmployee::takeMasterRecord(const entry::MasterPatient& master)
{
    person_ = {true, QStringLiteral("NEW"), master.hospitalNumber, master.name, master.sex.left(1), master.age};
    txtHospNum->setText(QStringLiteral("NEW"));
    lockPerson();
    setPersonLabels(master.name, master.hospitalNumber, master.sex, master.age);
    lblAccount[2]->setText(withBlank(nextSlipNumber()));
    blnSaved = false;
    blnPrinted = false;
    askFringeBenefit();
    enableGrid(true);
    txtDiscount->setEnabled(true);
    if (txtAcctNum->isEnabled())
        txtAcctNum->setFocus();
    blnMasterPatient = true;
    updateButtons();
}

bool frmEmployee::askFringeBenefit()
{
    const bool fringe =
        vb::MsgBox(QStringLiteral("Is this a fringe benefit?"), vb::vbYesNo, QStringLiteral("IMPORTANT")) == vb::vbYes;
    chkFringe->setChecked(fringe);
    return fringe;
}

void frmEmployee::accountEntered()
{
    if (!askFringeBenefit())
        cmdAcctNum_Click();
}

void frmEmployee::fringeChanged()
{
    txtAcctNum->clear();
    lblAccount[0]->clear();
    cmdAcctNum_Click();
}

void frmEmployee::showCredit(const std::optional<CreditFigures>& credit)
{
    // Figures of another account are never left beside this one.
    lblCredit->clear();
    lblTotalCredit->clear();
    if (!credit)
        return;
    lblCredit->setText(creditText(credit->limit));
    lblTotalCredit->setText(creditText(credit->charges));
}

void frmEmployee::cmdAcctNum_Click()
{
    const EmployeeAccount account =
        lookUpEmployeeAccount(txtAcctNum->text(), chkFringe->isChecked(), lblCredit->isVisibleTo(window()));
    switch (account.outcome) {
    case EmployeeAccount::Outcome::NothingChosen:
        if (!txtAcctNum->isEnabled())
            return;
        txtAcctNum->clear();
        lblAccount[0]->clear();
        showCredit(std::nullopt);
        txtAcctNum->setFocus();
        return;
    case EmployeeAccount::Outcome::NotFound:
        if (txtAcctNum->isEnabled())
            txtAcctNum->setFocus();
        return;
    case EmployeeAccount::Outcome::Found:
        break;
    }
    txtAcctNum->setText(account.code);
    lblAccount[0]->setText(withBlank(account.company));
    lblAccount[1]->setText(withBlank(account.dateEmployed));
    showCredit(account.credit);
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
}

void frmEmployee::cmdPosted_Click()
{
    auto& list = ui::defaultForm<posted::frmListPostedOP>();
    list.IDNum = vb::trim(txtHospNum->text());
    list.showModal();
}

void frmEmployee::ClearAll()
{
    for (int i = 0; i < 4; ++i)
        lblPatInfo[i]->clear();
    setUpEntryGrid();
    flexMSEntry->setCurrentCellRC(1, 1);
    groupFigures_.clear();
    undiscountedPrices_.clear();
    discountedLines_.clear();
    txtHospNum->clear();
    txtAcctNum->clear();
    // The discount is typed once a person is taken.
    txtDiscount->setText(QStringLiteral("0.00"));
    txtDiscount->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        lblAccount[i]->clear();
    lblCredit->clear();
    lblTotalCredit->clear();
    txtEntry->clear();
    // Nothing ticked or chosen for the next person: the discount, the
    // fringe benefit, the price basis.
    discountPanel->reset();
    {
        // Unticked for the next person, not answered for this one: no
        // account is looked up.
        const QSignalBlocker quiet(chkFringe);
        chkFringe->setChecked(false);
    }
    optUnitCost->setChecked(true);
    // The basis chosen for the last person may have hidden Type A: the next
    // one meets it as the opening shows it (never at KVT).
    const bool typeA = !core::atSite({"KVT"});
    discountPanel->chkTypeA->setVisible(typeA);
    discountPanel->TypeA->setVisible(typeA);
    for (QLabel* l : {lblGross.data(), lblDiscount.data(), lblNet.data()})
        l->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    blnMasterPatient = false;
    person_ = {};
    // The next employee is looked up from the OPD box, which takes the focus
    // (after Print too, whose save found the box still locked).
    txtHospNum->setEnabled(true);
    cmdHospNum->setEnabled(true);
    txtAcctNum->setEnabled(true);
    cmdAcctNum->setEnabled(true);
    focusPatientBox();
}

void frmEmployee::lockPerson()
{
    // The lines belong to this person until they are posted or the form is
    // closed: neither the box nor its button changes the person.
    txtHospNum->setEnabled(false);
    cmdHospNum->setEnabled(false);
}

} // namespace company
