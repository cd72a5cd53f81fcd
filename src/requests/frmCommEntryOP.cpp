// The out-patient request form: its window, the opening (out-patient record,
// header, company price flag and its blinking banner, pending lines priced
// by the out-patient rules), activation and closing, and where its lines
// and postings differ from the in-patient form's.
#include "requests/frmCommEntryOP.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "core/SharedConnection.h"
#include "core/SiteSettings.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsCurrentUser.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "posted/frmListPostedOP.h"
#include "requests/HandlerErrors.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace requests {

namespace {

const QString kFormat = QStringLiteral(
    "< |<Code |<Product Description |<Dosage Frq. |>Requested|>Issued |>Stock |>Amount |<Remarks |<SellPriceIn "
    "|<RequestNumber |<S.C. Discount |<Requesting Nurse |<Request Date |<Mark |<OldAmount ||||<Generic Request||||||<BarCode");
constexpr int kGridWidthTwips = 10215;
constexpr quint32 kMdrp = 0x00FF80FF;

int px(double twips)
{
    return vb::twipsToPixels(twips);
}

QString textOf(const db::Recordset& rs, const char* field)
{
    return core::field::textOr(rs.field(QString::fromLatin1(field)));
}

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
        flexMSEntry->setGeometry(px(45), px(240), px(kGridWidthTwips), px(3050));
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
    TimerPrice = new QTimer(&window);
    TimerPrice->setObjectName(QStringLiteral("TimerPrice"));
    TimerPrice->setInterval(1000);

    auto place = [](QPushButton* b, int x) { b->setGeometry(px(x), px(5800), px(1650), px(450)); };
    place(cmdCancel, 120);
    place(cmdDelay, 1850);
    cmdPrintPrescription = new QPushButton(QStringLiteral("&Print Prescription"), &window);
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

    connect(TimerPrice, &QTimer::timeout, this, [this] { TimerPrice_Timer(); });
    connect(cmdPrintPrescription, &QPushButton::clicked, this,
            [this] { runHandler([this] { cmdPrintPrescription_Click(); }); });
    connect(cmdPrintPresSave, &QPushButton::clicked, this, [this] { runHandler([this] { cmdPrintPresSave_Click(); }); });
}

bool frmCommEntryOP::isForOutPrice(const QString& accountNumber) const
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select isnull(OutPrice,0) as OutPrice From Build_File..tbcoCompany Where AccountNum = ?"),
        {accountNumber});
    return core::field::hasRow(rs) && core::field::booleanOr(rs.field(QStringLiteral("Outprice")));
}

OutpatientPriceRules frmCommEntryOP::priceRules(bool changeRequest) const
{
    OutpatientPriceRules rules;
    rules.outPrice = isForOutPrice(PatientAccount);
    rules.markupGroup = gIsMarkUpGroup;
    rules.site = gClientName;
    const QString id = trimmedCaption(7);
    rules.withoutCompany = [id] { return core::IsWithoutCompany(id); };
    rules.companyClass = [id] { return core::GetOPDCompanyClass(id); };
    rules.changeRequest = changeRequest;
    return rules;
}

bool frmCommEntryOP::searchRequestedItem(const QString& code)
{
    if (core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable))
        gDrugFound = gDrug->Drug().SearchDrug(code, gLocationID, trimmedCaption(7));
    else
        gDrugFound = gDrug->Drug().SearchDrug(code);
    return gDrugFound;
}

void frmCommEntryOP::setUpOutpatientGrid()
{
    layoutRequestGrid(*flexMSEntry, {kColumns, kFormat, kGridWidthTwips, 16, 23});
}

void frmCommEntryOP::Form_Load()
{
    const RequestColumns& c = columns();
    resetForOpening();
    cmdPrintPresSave->setVisible(gClientName == QLatin1String("ZQ"));
    PatientAccount.clear();
    outpatient_ = {};
    patient_ = {};
    setUpOutpatientGrid();
    editor_->policy() = requestEditorPolicy(*flexMSEntry, c,
                                            {0, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
                                            false);
    editor_->setFirstFocus(true);
    if (core::atSite({"DALVO", "ZQ"})) {
        cmdPrintBarCode->hide();
        cmdPrintSave->hide();
    }

    const bool opened = openOutpatient();
    if (!opened) {
        chkSenior->setChecked(false);
        txtDiscount->setEnabled(false);
        flexMSEntry->setColWidth(c.discountPicture, 0);
    }
    if (gShowColorAntibioticClass) {
        window()->setFixedSize(window()->width(), px(7530));
        const db::Recordset colors = core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetColorCoding"));
        if (core::field::hasRow(colors)) {
            lblRed->setText(QStringLiteral("- ") + textOf(colors, "RED"));
            lblBlue->setText(QStringLiteral("- ") + textOf(colors, "BLUE"));
            lblGreen->setText(QStringLiteral("- ") + textOf(colors, "GREEN"));
            lblOrange->setText(QStringLiteral("- ") + textOf(colors, "ORANGE"));
        }
        fraFontColor->show();
        MarkAntiBiotic();
    }
    if (senior_) {
        editor_->hideEditor();
        flexMSEntry->setEnabled(false);
        cmdCancel->setEnabled(false);
    } else {
        flexMSEntry->setEnabled(true);
        cmdCancel->setEnabled(true);
        txtDiscount->setEnabled(false);
    }
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    if (gIsCheckBarCode && !senior_) {
        flexMSEntry->setCurrentCellRC(1, 1);
        editor_->putTextBox(1, 1);
    }
    if (core::atSite({"GUPH", "ZQ"}))
        cmdPrintPrescription->show();
    if (canSave()) {
        cmdPrintSave->setEnabled(true);
        cmdSave->setEnabled(true);
    }
}

bool frmCommEntryOP::openOutpatient()
{
    const RequestColumns& c = columns();
    if (PatientID.isEmpty() || !gOPDPatient->search(PatientID))
        return false;
    outpatient_ = gOPDPatient->Info();
    // The posting and the cancelling read the patient through these.
    patient_.AdmissionNumber = outpatient_.OPDNumber;
    patient_.HospitalNumber = outpatient_.HospitalNumber;
    patient_.RoomNumber = QStringLiteral("OPD");

    lblPatInfo[7]->setText(QStringLiteral(" ") + outpatient_.OPDNumber);
    lblPatInfo[0]->setText(QStringLiteral(" ") + outpatient_.HospitalNumber);
    lblPatInfo[1]->setText(QStringLiteral(" ") + StationName);
    lblPatInfo[2]->setText(QStringLiteral(" ") + outpatient_.PatientName);
    txtDocCode->setText(outpatient_.DoctorCode);
    lblPatInfo[3]->setText(QStringLiteral(" ") + outpatient_.Doctor);
    lblPatInfo[4]->setText(QStringLiteral(" ") + RequestedStationID + QStringLiteral(" (OP)"));
    lblPatInfo[8]->setText(QStringLiteral(" ") + outpatient_.AccountName);
    PatientAccount = outpatient_.AccountNumber;
    if (isForOutPrice(PatientAccount)) {
        TimerPrice->start();
    } else {
        TimerPrice->stop();
        lblPrice->hide();
    }
    lblPatInfo[9]->setText(QStringLiteral(" ") + outpatient_.Age);
    lblPatInfo[10]->setText(QStringLiteral(" ") + outpatient_.Sex.left(1));
    if (gClientName == kPerUserSlipSite)
        lblPatInfo[5]->setText(GetUserChargeSlipNumber());
    else
        lblPatInfo[5]->setText(QStringLiteral(" ") + gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip());

    // The out-patient's own record says whether the visit is a senior
    // citizen's (never an in-patient record left over from an earlier use).
    senior_ = outpatient_.SeniorCitizen;
    if (senior_) {
        txtDiscount->setText(QString::number(gOptionsSeniorDiscount));
        chkSenior->setChecked(true);
    } else {
        chkSenior->setChecked(false);
        txtDiscount->setEnabled(false);
        flexMSEntry->setColWidth(c.discountPicture, 0);
    }

    db::Recordset pending =
        gDrug->Drug().ListPendingRequests(PatientID, RequestedStationID, QStringLiteral("O"));
    if (pending.recordCount() > 0) {
        loadOutpatientLines(pending);
        lblPatInfo[6]->setText(vb::str(core::SumGridColumn(*flexMSEntry, c.amount, 1)));
        LoadListProfile(lblPatInfo[7]->text(), flexMSEntry->textMatrix(flexMSEntry->row(), c.code),
                        flexMSEntry->row());
    }
    return true;
}

void frmCommEntryOP::loadOutpatientLines(db::Recordset& pending)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    QSignalBlocker quiet(&g); // no editor placement or profile query per loaded cell
    int n = 1;
    for (pending.moveFirst(); !pending.eof(); pending.moveNext()) {
        const QString code = textOf(pending, "Drug Code");
        const QString quantity = textOf(pending, "Quantity");
        const double q = vb::val(quantity);
        auto common = [&] { fillRequestCells(n, pending, quantity); };
        auto tail = [&] {
            Mark_FixedPrice();
            txtDocCode->setText(textOf(pending, "DoctorID"));
            lblPatInfo[3]->setText(QStringLiteral(" ") + textOf(pending, "Doctor"));
            if (gIsCheckBarCode) {
                g.setTextMatrix(n, c.barCode, textOf(pending, "barCode"));
                g.setTextMatrix(n, c.scanMark, QStringLiteral("0"));
            }
        };
        if (core::field::booleanOr(pending.field(QStringLiteral("IsGeneric")))) {
            if (!gDrug->Drug().Generic().search(vb::val(code)))
                continue;
            const QString generic = gDrug->Drug().Generic().GenericName();
            g.setRows(n + 1);
            fillGenericCells(n, code, generic);
            common();
            tail();
            setDiscountPicture(n, 1);
        } else {
            if (!searchRequestedItem(code))
                continue;
            const hospital::DrugItem item = gDrug->Drug().Item();
            const UnitPrice price = outpatientUnitPrice(item.Invent, priceRules());
            const double fixedCharge = core::GetFixedCharge(code);
            g.setRows(n + 1);
            g.setTextMatrix(n, 0, QString::number(n));
            g.setTextMatrix(n, c.code, item.DrugCode);
            g.setTextMatrix(n, c.description, item.DrugName + QStringLiteral(" ") + item.Description);
            common();
            g.setTextMatrix(n, c.stock, vb::cstr(item.Invent.StockOnHand));
            g.setTextMatrix(n, c.unitPrice, price.text);
            g.setTextMatrix(n, c.requestedCode, item.DrugCode);
            g.setTextMatrix(n, c.secondPrice, vb::cstr(item.Invent.SellingPriceIn));
            g.setTextMatrix(n, c.priceOut, vb::cstr(item.Invent.SellingPriceOut));
            g.setTextMatrix(n, c.oldAmount, textOf(pending, "Amount"));
            g.setTextMatrix(n, c.fixedCharge, vb::cstr(fixedCharge));
            g.setTextMatrix(n, c.amount, outpatientLineAmount(price, item.Invent, q, fixedCharge));
            if (core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable) && core::IsMDRPItem(code) == 1) {
                g.setTextMatrix(n, c.unitPrice, vb::cstr(core::GetMDRPDrugPrice(code)));
                g.setCellBackColorAt(n, c.code, vb::colorFromBgr(kMdrp));
                g.setTextMatrix(n, c.amount, vb::format(vb::val(g.textMatrix(n, c.unitPrice)) * q, u"######0.00"));
            }
            tail();
        }
        markScanColumn(g.textMatrix(n, c.genericPending) == QLatin1String("*"));
        ++n;
    }
    g.setRow(1);
    g.setCol(1);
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

void frmCommEntryOP::writeItemPrices(int r, const hospital::DrugItem& item)
{
    const RequestColumns& c = columns();
    const UnitPrice price = outpatientUnitPrice(item.Invent, priceRules(changeRequestPricing_));
    flexMSEntry->setTextMatrix(r, c.unitPrice, price.text);
    flexMSEntry->setTextMatrix(r, c.secondPrice, vb::cstr(item.Invent.SellingPriceIn));
    flexMSEntry->setTextMatrix(r, c.priceOut, vb::cstr(item.Invent.SellingPriceOut));
}

void frmCommEntryOP::fillChangedLine(int row)
{
    changeRequestPricing_ = true;
    try {
        fillLine(row);
    } catch (...) {
        changeRequestPricing_ = false;
        throw;
    }
    changeRequestPricing_ = false;
}

hospital::StockCardLine frmCommEntryOP::stockCardLine(int row, const QString& slip, double amount, const QString& when)
{
    hospital::StockCardLine line = frmCommEntry::stockCardLine(row, slip, amount, when);
    line.targetLocationId = QString();
    line.room = QStringLiteral("OPD");
    line.patientType = QStringLiteral("O");
    line.slot25 = QStringLiteral("0");
    line.issuer = 0;
    return line;
}

double frmCommEntryOP::fallbackUnitPrice()
{
    const hospital::DrugInvent& invent = gDrug->Drug().Invent();
    return isForOutPrice(PatientAccount) ? invent.SellingPriceOut : invent.SellingPriceIn;
}

QString frmCommEntryOP::chargePrintUser() const
{
    return gCurrentUser ? gCurrentUser->EmployeeCode() : gEmployeeCode;
}

void frmCommEntryOP::gridFocusHandled()
{
    if (entryLocked_)
        return;
    const bool enable = canSave();
    cmdSave->setEnabled(enable);
    cmdPrintSave->setEnabled(enable);
}

void frmCommEntryOP::cmdPosted_Click()
{
    auto& posted = ui::defaultForm<posted::frmListPostedOP>();
    posted.IDNum = lblPatInfo[7]->text();
    posted.showModal(window());
}

} // namespace requests
