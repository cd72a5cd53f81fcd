// The out-patient request form: its window, the opening (out-patient record,
// header, company price flag and its blinking banner, pending lines priced
// by the out-patient rules), activation and closing, and where its lines
// differ from the in-patient form's.
#include "requests/frmCommEntryOP.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "core/SlipNumbers.h"
#include "entry/FormLayout.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "posted/frmListPostedOP.h"
#include "requests/HandlerErrors.h"
#include "requests/RequestQueries.h"

#include "entry/EntryQueries.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace requests {

namespace {

const QString kOutpatientFormat = QStringLiteral(
    "< |<Code |<Product Description |<Dosage Frq. |>Requested|>Issued |>Stock |>Amount |<Remarks |<SellPriceIn "
    "|<RequestNumber |<S.C. Discount |<Requesting Nurse |<Request Date |<Mark |<OldAmount ||||<Generic Request||||||<BarCode");
constexpr int kOutpatientGridWidthTwips = 10215;

using entry::px;

} // namespace

frmCommEntryOP::frmCommEntryOP()
    : frmCommEntry(QStringLiteral("frmCommEntryOP"), kOutpatientColumns)
{
}

void frmCommEntryOP::buildControls(ui::FormWindow& window)
{
    frmCommEntry::buildControls(window);
    window.setWindowTitle(QStringLiteral("Communication File Entry ( OUT-PATIENT )"));
    window.setFixedSize(px(10515), px(6375));

    // What the in-patient form has and this one has not.
    cmdDrugProfile->hide();
    lblTargetLocationID->hide();
    Label1[13]->hide();
    if (auto* cellColor = window.findChild<QGroupBox*>(QStringLiteral("fraCellColor")))
        cellColor->hide();
    for (auto* label : window.findChildren<QLabel*>()) {
        if (label->text() == QLatin1String("Legend :"))
            label->hide();
    }
    if (auto* previous = window.findChild<QGroupBox*>(QStringLiteral("Frame2")))
        previous->hide();

    if (auto* patient = window.findChild<QGroupBox*>(QStringLiteral("Frame3")))
        patient->setGeometry(px(120), px(420), px(8850), px(1900));
    cmdPosted->setGeometry(px(8370), px(0), px(2025), px(400));
    if (auto* list = window.findChild<QGroupBox*>(QStringLiteral("Frame1"))) {
        list->setGeometry(px(120), px(2350), px(10300), px(3350));
        flexMSEntry->setGeometry(px(45), px(240), px(kOutpatientGridWidthTwips), px(3050));
    }
    fraFontColor->setGeometry(px(120), px(6450), px(10300), px(950));
    fraFontColor->setTitle(QStringLiteral("LEGEND: Grid Font Color"));
    fraFontColor->setStyleSheet(QStringLiteral("QGroupBox { color: blue; font: bold 8.25pt 'Arial'; }"));

    lblPrice = new QLabel(QStringLiteral("OUT PATIENT PRICE"), &window);
    lblPrice->setObjectName(QStringLiteral("lblPrice"));
    lblPrice->setAlignment(Qt::AlignCenter);
    lblPrice->setStyleSheet(QStringLiteral("color: red; font: bold italic 18pt 'Tahoma';"));
    lblPrice->setGeometry(px(0), px(0), px(3945), px(405));
    lblPrice->hide();
    TimerPrice = new ui::Blink(1000, &window);
    TimerPrice->setObjectName(QStringLiteral("TimerPrice"));
    TimerPrice->showsOn({&window}); // it shows and hides the label

    auto place = [](QPushButton* b, int x) { b->setGeometry(px(x), px(5800), px(1650), px(450)); };
    place(cmdCancel, 120);
    place(cmdDelay, 1850);
    // Alt+P is Print/Save's here: Print Prescription takes Alt+R.
    cmdPrintPrescription = new QPushButton(QStringLiteral("Print P&rescription"), &window);
    cmdPrintPrescription->setObjectName(QStringLiteral("cmdPrintPrescription"));
    cmdPrintPrescription->setToolTip(QStringLiteral("Print/Save Entry"));
    cmdPrintPrescription->setAutoDefault(false);
    place(cmdPrintPrescription, 3580);
    cmdPrintPrescription->hide();
    place(cmdPrintSave, 5310);
    cmdPrintPresSave = new QPushButton(QStringLiteral("Print/Save"), &window);
    cmdPrintPresSave->setObjectName(QStringLiteral("cmdPrintPresSave"));
    cmdPrintPresSave->setToolTip(QStringLiteral("Save Entry"));
    cmdPrintPresSave->setAutoDefault(false);
    place(cmdPrintPresSave, 5310);
    cmdPrintPresSave->hide();
    place(cmdSave, 7040);
    place(cmdClose, 8770);
    place(cmdPrintBarCode, 8770);

    connect(TimerPrice, &ui::Blink::timeout, this, [this] { TimerPrice_Timer(); });
    connect(cmdPrintPrescription, &QPushButton::clicked, this,
            [this] { runHandler([this] { cmdPrintPrescription_Click(); }); });
    connect(cmdPrintPresSave, &QPushButton::clicked, this, [this] { runHandler([this] { cmdPrintPresSave_Click(); }); });
}

void frmCommEntryOP::setUpOutpatientGrid()
{
    layoutRequestGrid(*flexMSEntry, {kColumns, kOutpatientFormat, kOutpatientGridWidthTwips, 16, 23});
}

void frmCommEntryOP::Form_Load()
{
    const RequestColumns& c = columns();
    resetForOpening();
    kind_ = outpatientRequest({});
    cmdPrintPresSave->setVisible(gClientName == QLatin1String("ZQ"));
    PatientAccount.clear();
    setUpOutpatientGrid();
    editor_->policy() = requestEditorPolicy(lines_, c,
                                            {0, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
                                            false);
    editor_->setFirstFocus(true);
    if (core::atSite({"DALVO", "ZQ"})) {
        cmdPrintBarCode->hide();
        cmdPrintSave->hide();
    }

    // The opening's look-ups (patient, lines, prices) read together.
    const OpeningReads reads;
    const bool opened = openOutpatient();
    if (!opened) {
        chkSenior->setChecked(false);
        txtDiscount->setEnabled(false);
        flexMSEntry->setColWidth(c.discountPicture, 0);
    }
    if (gShowColorAntibioticClass) {
        window()->setFixedSize(window()->width(), px(7530));
        if (const auto legend = entry::colorLegend()) {
            lblRed->setText(QStringLiteral("- ") + legend->red);
            lblBlue->setText(QStringLiteral("- ") + legend->blue);
            lblGreen->setText(QStringLiteral("- ") + legend->green);
            lblOrange->setText(QStringLiteral("- ") + legend->orange);
        }
        fraFontColor->show();
        MarkAntiBiotic();
    }
    // A senior's request is worked as the in-patient form works one: the
    // lines open for quantities, cancels, substitutes, the discount and scans.
    readyLinesForWork();
    if (core::atSite({"GUPH", "ZQ"}))
        cmdPrintPrescription->show();
    if (canSave()) {
        cmdPrintSave->setEnabled(true);
        cmdSave->setEnabled(true);
    }
    // An unknown visit takes no entries and no save.
    if (!opened)
        lockEntry();
    focusWhereWorkStarts();
}

bool frmCommEntryOP::openOutpatient()
{
    if (PatientID.isEmpty() || !gOPDPatient->search(PatientID))
        return false;
    const hospital::OPDPatientInfo info = gOPDPatient->Info();
    RequestPatient p;
    p.loaded = true;
    p.outpatient = true;
    p.id = info.OPDNumber;
    p.hospitalNumber = info.HospitalNumber;
    p.name = info.PatientName;
    p.room = QStringLiteral("OPD");
    p.roomCaption = RequestedStationID + QStringLiteral(" (OP)");
    p.stationCaption = QStringLiteral(" ") + StationName;
    p.account = info.AccountName;
    p.accountNumber = info.AccountNumber;
    p.age = info.Age;
    p.sex = info.Sex.left(1);
    // The out-patient's own record says whether the visit is a senior
    // citizen's (never an in-patient record left over from an earlier use).
    p.senior = info.SeniorCitizen;
    p.searchByAdmission = core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable);
    // The visit must still take charges when the lines are saved.
    p.charged = entry::visitAccount(info.OPDNumber, entry::ChargedAccount::VisitRule::OpenOrLateCharges, false);
    patient_ = p;

    showPatient(info.DoctorCode, QStringLiteral(" ") + info.Doctor);
    PatientAccount = p.accountNumber;
    // The company's price flag is read once: the banner and every price follow it.
    const bool outPrice = entry::isForOutPrice(PatientAccount);
    if (outPrice) {
        TimerPrice->start();
    } else {
        TimerPrice->stop();
        lblPrice->hide();
    }
    if (gClientName == kPerUserSlipSite)
        setShownSlip(GetUserChargeSlipNumber());
    else
        setShownSlip(QStringLiteral(" ") + gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip());

    showSeniorStatus();

    OutpatientPriceRules rules;
    rules.outPrice = outPrice;
    rules.markupGroup = gIsMarkUpGroup;
    rules.site = gClientName;
    const QString id = vb::trim(p.id);
    rules.withoutCompany = [id] { return core::IsWithoutCompany(id); };
    rules.companyClass = [id] { return core::GetOPDCompanyClass(id); };
    kind_ = outpatientRequest(rules);

    db::Recordset pending = gDrug->Drug().ListPendingRequests(PatientID, RequestedStationID, QStringLiteral("O"));
    listRequests(pending);
    return true;
}

void frmCommEntryOP::Form_Activate()
{
    QApplication::restoreOverrideCursor();
    // In barcode mode the scan starts in the editor the opening placed.
    if (gIsCheckBarCode && txtEntry && txtEntry->isVisible())
        txtEntry->setFocus();
}

void frmCommEntryOP::Form_Unload(bool& cancel)
{
    frmCommEntry::Form_Unload(cancel);
    if (TimerPrice)
        TimerPrice->stop();
}

void frmCommEntryOP::TimerPrice_Timer()
{
    lblPrice->setVisible(!lblPrice->isVisible());
}

void frmCommEntryOP::cmdPosted_Click()
{
    auto& posted = ui::defaultForm<posted::frmListPostedOP>();
    posted.IDNum = shownPatientId();
    posted.showModal(window());
}

} // namespace requests
