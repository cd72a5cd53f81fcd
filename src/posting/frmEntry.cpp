// The in-patient manual posting form: its window, the opening, the admission
// look-up and header, the doctor, the previous orders of the current line,
// and clearing after a posting.
#include "posting/frmEntry.h"

#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "entry/AdmissionLookup.h"
#include "entry/DoctorLookup.h"
#include "entry/EntryQueries.h"
#include "entry/FormLayout.h"
#include "entry/PreviousOrders.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "posted/frmListPosted.h"
#include "session/UntrappedErrors.h"

#include <QApplication>
#include <QFont>

namespace posting {

using entry::named;
using entry::px;

namespace {

constexpr int kFormWidth = 10500;
constexpr int kFormHeight = 8400;
constexpr int kColouredHeight = 9090; // with the antibiotic legend in view

QString withBlank(const QString& text)
{
    return QLatin1Char(' ') + text;
}

} // namespace

frmEntry::frmEntry() : ManualPostingForm(QStringLiteral("frmEntry"))
{
}

void frmEntry::buildHeader(ui::FormWindow& window)
{
    lblExecPackage = named(new QLabel(QStringLiteral("Executive Package"), &window), "lblExecPackage");
    lblExecPackage->setAlignment(Qt::AlignCenter);
    lblExecPackage->setStyleSheet(QStringLiteral("background: palette(highlight); color: %1; font: bold 12pt 'Arial';")
                                      .arg(vb::colorFromBgr(vb::syscolor::InfoBackground).name()));
    lblExecPackage->setGeometry(px(120), px(60), px(3900), px(360));
    lblExecPackage->hide();
    buildPelmoraBanner(window, 4150);
    buildPostedButton(window, 7950);
    QWidget* f = buildPatientFrame(window, QStringLiteral("Patient Information"), 10260, 1900, 10);
    for (int i = 0; i < 10; ++i)
        lblPatInfo[i]->setText(QStringLiteral(" "));

    const auto find = entry::lookUpBox(f, QStringLiteral("&Admission No."), "txtFind", "cmdFind", 150, 280, 1300);
    txtFind = find.box;
    cmdFind = find.button;
    entry::captionedValue(f, QStringLiteral("Hospital No."), lblPatInfo[0], 3450, 280, 1050, 1500);
    entry::captionedValue(f, QStringLiteral("Station"), lblPatInfo[1], 6150, 280, 750, 3200);

    entry::captionedValue(f, QStringLiteral("Name"), lblPatInfo[2], 150, 660, 1300, 4550);
    entry::captionedValue(f, QStringLiteral("Room No."), lblPatInfo[4], 6150, 660, 900, 1350);
    entry::captionedValue(f, QStringLiteral("Age"), lblPatInfo[8], 8500, 660, 400, 450);
    entry::captionedValue(f, QStringLiteral("Sex"), lblPatInfo[9], 9400, 660, 350, 350);

    const auto doctor = entry::lookUpBox(f, QStringLiteral("Doctor"), "txtDocCode", "cmdDocCode", 150, 1040, 1300);
    txtDocCode = doctor.box;
    cmdDocCode = doctor.button;
    entry::valueBox(lblPatInfo[3], 3450, 1040, 2550);
    entry::captionedValue(f, QStringLiteral("Charge Slip"), lblPatInfo[5], 6150, 1040, 1000, 1250);

    entry::captionedValue(f, QStringLiteral("C/O"), lblPatInfo[7], 150, 1420, 1300, 4550);
    // Wide enough for the most a slip totals (30 lines of 99,999,999.99).
    entry::captionedValue(f, QStringLiteral("Total Charges"), lblPatInfo[6], 6150, 1420, 1250, 1450);
    lblPatInfo[6]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRoomClass = named(new QLabel(f), "lblRoomClass");
    lblMarkUp = named(new QLabel(f), "lblMarkUp");
    for (QLabel* l : {lblRoomClass.data(), lblMarkUp.data()}) {
        l->setStyleSheet(QStringLiteral("color: red;"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->hide();
    }
    for (QLineEdit* box : {txtFind.data(), txtDocCode.data()})
        box->setStyleSheet(QStringLiteral("background: %1; font: bold 9.75pt 'Arial';").arg(vb::colorFromBgr(vb::syscolor::InfoBackground).name()));
    lblRoomClass->setGeometry(px(8500), px(1040), px(1600), px(315));
    lblMarkUp->setGeometry(px(8950), px(1420), px(1150), px(315)); // beside the total, as far right
}

void frmEntry::buildControls(ui::FormWindow& window)
{
    setUpWindow(window, QStringLiteral("Manual Posting ( IN-PATIENT )"), kFormWidth, kFormHeight);

    buildHeader(window);
    buildGridFrame(window, 120, 2440, 10260, 3560);
    Frame2 = named(new QGroupBox(QStringLiteral("Previous &Orders"), &window), "Frame2");
    Frame2->setGeometry(px(120), px(6040), px(10260), px(1560));
    flexMSHPrevious = named(new ui::FlexGrid(Frame2), "flexMSHPrevious");
    flexMSHPrevious->setGeometry(px(60), px(240), px(10140), px(1260));
    buildButtons(window, 7720);
    buildLegend(window, kFormHeight, 10260);

    connectCommon();
    connect(cmdFind, &QPushButton::clicked, this, trapped(&frmEntry::cmdFind_Click));
    connect(txtFind, &QLineEdit::returnPressed, this, [this] {
        session::RunTrapped([this] {
            cmdFind_Click();
            // The grid's cell editor, opened by the look-up, keeps the focus.
            if (flexMSEntry->isEnabled() && QApplication::focusWidget() != txtEntry)
                flexMSEntry->setFocus();
        });
    });
    connect(txtFind, &QLineEdit::textChanged, this, [this] { cmdFind->setEnabled(true); });
    entry::upperCaseTyping(txtFind);
}

void frmEntry::Form_Load()
{
    openEntry(kColouredHeight);
    leaveCart();
    mUseECartLocation = false;
    // The opening leaves the form as every clear leaves it.
    ClearAll();
    // The pharmacist starts with the admission number.
    focusPatientBox();
}

QString frmEntry::patientId() const
{
    return patient_.accepted ? vb::trim(patient_.info.AdmissionNumber) : QString();
}

void frmEntry::showTakenPatient()
{
    txtFind->setText(patient_.accepted ? withBlank(patient_.info.AdmissionNumber) : QString());
}

void frmEntry::focusPatientBox()
{
    if (txtFind->isEnabled())
        txtFind->setFocus();
}

void frmEntry::cmdFind_Click()
{
    const entry::AdmissionLookup found = entry::lookUpAdmission(txtFind->text(), admissionLookupRules());
    using O = entry::AdmissionLookup::Outcome;
    switch (found.outcome) {
    case O::NothingChosen:
        txtFind->setText(found.text);
        return;
    case O::NotFound:
        focusPatientBox();
        return;
    case O::Refused:
        return;
    case O::RefusedAndCleared:
        txtFind->clear();
        focusPatientBox();
        return;
    case O::Accepted:
        if (!mayTakePatient(vb::trim(found.patient.AdmissionNumber), patientId()))
            return;
        // The cart and the override belong to this patient, not to the next.
        leaveCart();
        mUseECartLocation = found.useECartLocation;
        patient_ = {true, found.patient, found.supervisorId, found.account};
        takePatient(found.patient);
        return;
    }
}

void frmEntry::takePatient(const hospital::PatientInfo& p)
{
    txtEntry->clear();
    txtFind->setText(withBlank(p.AdmissionNumber));
    lblPatInfo[0]->setText(withBlank(p.HospitalNumber));
    lblPatInfo[1]->setText(withBlank(p.StationID + QStringLiteral(" - ") + p.Station));
    lblPatInfo[2]->setText(withBlank(p.PatientName));
    lblPatInfo[3]->setText(withBlank(p.Doctor));
    lblPatInfo[4]->setText(withBlank(p.RoomNumber + QStringLiteral(" (") + p.StationID + QStringLiteral(")")));
    lblPatInfo[7]->setText(withBlank(p.Company));
    lblPatInfo[8]->setText(withBlank(p.Age));
    lblPatInfo[9]->setText(withBlank(p.Sex.left(1)));
    txtDocCode->setText(p.DoctorID);
    lblPatInfo[5]->setText(withBlank(nextSlipNumber()));
    linesChanged(TotalEvent::ItemEntry);
    // The mark-up belongs to this admission: without one the labels are empty.
    lblMarkUp->clear();
    lblRoomClass->clear();
    if (showsAdmissionBanners()) {
        const QString package = core::GetExecutivePackage(vb::trim(p.AdmissionNumber));
        lblExecPackage->setText(package);
        lblExecPackage->setVisible(!package.isEmpty());
    }
    if (showsAdmissionBanners() && gIsSocializePricing) {
        if (const auto markup = entry::roomClassAndMarkUp(vb::trim(p.AdmissionNumber))) {
            lblMarkUp->setText(markup->markUp);
            lblRoomClass->setText(markup->roomClass);
            lblMarkUp->show();
            lblRoomClass->show();
        }
    }
    cmdFind->setEnabled(false);
    enableGrid(true);
    blnSaved = false;
    blnPrinted = false;
    focusNextCode();
    if (showsAdmissionBanners() && gIsPelmora)
        lblPelmora->setVisible(core::IsPelmoraPatient(vb::trim(p.AdmissionNumber)));
    updateButtons();
}

void frmEntry::cmdDocCode_Click()
{
    const entry::DoctorLookup doctor = entry::lookUpDoctor(txtDocCode->text());
    if (!doctor.found()) {
        if (txtDocCode->isEnabled())
            txtDocCode->setFocus();
        return;
    }
    txtDocCode->setText(doctor.code);
    lblPatInfo[3]->setText(QStringLiteral(" DR. ") + doctor.name);
    if (flexMSEntry->isEnabled())
        flexMSEntry->setFocus();
}

void frmEntry::cmdPosted_Click()
{
    auto& list = ui::defaultForm<posted::frmListPosted>();
    list.IDNum = vb::trim(txtFind->text());
    list.showModal();
}

entry::ItemPickRules frmEntry::pickRules() const
{
    entry::ItemPickRules rules;
    rules.markNamePick = true;
    return rules;
}

bool frmEntry::beforeEntry()
{
    // The cart's patient's items are searched, shown and posted at the
    // cart; the location it replaces comes back when that patient is left.
    if (mUseECartLocation) {
        if (!pharmacyLocation_)
            pharmacyLocation_ = gLocationID;
        gLocationID = gECartLocationID;
    }
    return true;
}

void frmEntry::leaveCart()
{
    if (pharmacyLocation_)
        gLocationID = *pharmacyLocation_;
    pharmacyLocation_.reset();
}

void frmEntry::Form_Unload(bool& cancel)
{
    ManualPostingForm::Form_Unload(cancel);
    if (!cancel)
        leaveCart();
}

void frmEntry::priceItem(ManualLine& l, const hospital::DrugItem& item, bool)
{
    const entry::PricedPatient who{patientId(), QString(), vb::val(lblMarkUp->text())};
    const entry::ItemPrice price = entry::priceItem(entry::inpatientPriceRules(), item, who, {true, true, false});
    l.unitPrice = price.unitPrice;
    l.regularPrice = price.regularPrice;
    l.fixedCharge = price.fixedCharge;
    l.mdrp = price.mdrp;
    l.priceMark = price.mark;
    l.markupIn = item.Invent.MarkupIn;
    l.markupOut = item.Invent.MarkupOut;
}

void frmEntry::showTotal(TotalEvent)
{
    lblPatInfo[6]->setText(withBlank(TotalCharges()));
}

void frmEntry::currentLineChanged()
{
    const int row = flexMSEntry->row();
    const QString code = row >= 1 ? line(row).code : QString();
    entry::showPreviousOrders(*flexMSHPrevious, kGridWidth, patientId(), code);
}

void frmEntry::ClearAll()
{
    setUpEntryGrid();
    for (int i = 0; i < 10; ++i)
        lblPatInfo[i]->setText(QStringLiteral(" "));
    txtDocCode->clear();
    for (QLabel* l : {lblRoomClass.data(), lblMarkUp.data()}) {
        l->clear();
        l->hide();
    }
    txtFind->clear();
    txtEntry->clear();
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    lblPelmora->hide();
    // The last patient's package and previous orders go with the patient.
    lblExecPackage->clear();
    lblExecPackage->hide();
    patient_ = {};
    entry::showPreviousOrders(*flexMSHPrevious, kGridWidth, {}, {});
}

} // namespace posting
