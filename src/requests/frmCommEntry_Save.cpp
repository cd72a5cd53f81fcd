// Save and Print/Save of the in-patient request: the save checks, the
// posting passes under charge-slip numbers, and the charge slip printed
// after each slip.
#include "requests/frmCommEntry.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "core/PrintTables.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "core/StationNames.h"
#include "dialogs/frmDeletePassword.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"
#include "requests/RequestPosting.h"
#include "session/PostingShift.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace requests {

namespace {

const QString kNoDoctor = QStringLiteral("pls add requesting doctor..");
const QString kZeroValue =
    QStringLiteral("Please check the quantity or amount of the entered items. Some entries have zero value!");
const QString kDuplicates = QStringLiteral("There are duplicate items. Please review the list");

// A cell the checks read as money: a number, else 0 (check 5 then names the
// line as zero-valued).
double amountOf(const QString& cell)
{
    return vb::isNumeric(cell) ? vb::cdbl(cell) : 0;
}

} // namespace

QString frmCommEntry::stationName() const
{
    return core::SlipStationName(RequestedStationID, lblPatInfo[1]->text());
}

int frmCommEntry::InactiveDrugs()
{
    const RequestColumns& c = columns();
    const RequestLines rows = lines();
    for (int r = 1; r < flexMSEntry->rows(); ++r) {
        if (!rows.CanSaveRow(r) || rows.isCancelled(r))
            continue;
        const QString code = vb::trim(flexMSEntry->textMatrix(r, c.code));
        if (core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable))
            gDrugFound = gDrug->Drug().SearchDrug(code, gLocationID, trimmedCaption(7));
        else
            gDrugFound = gDrug->Drug().SearchDrug(code);
        if (gDrugFound && gDrug->Drug().Status() == hospital::DrugStatus::Inactive)
            return r;
    }
    return 0;
}

void frmCommEntry::cmdSave_Click()
{
    try {
        saveChecks();
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("frmCommEntry.cmdSave_Click"));
    }
}

void frmCommEntry::saveChecks()
{
    const RequestColumns& c = columns();
    const ui::FlexGrid& g = *flexMSEntry;
    const RequestLines rows = lines();
    if (txtDocCode->text().isEmpty()) {
        vb::MsgBox(kNoDoctor, vb::vbInformation, QStringLiteral("Message"));
        txtDocCode->setFocus();
        return;
    }
    targetLocation_ = vb::trim(lblTargetLocationID->text());
    if (core::GetSwitch(core::SwitchBlockInsufficientStock, core::kPharmaSwitchTable)) {
        for (int r = 1; r < g.rows(); ++r) {
            const QString stock = vb::trim(g.textMatrix(r, c.stock));
            if (vb::isNumeric(stock) && vb::val(stock) < vb::val(vb::trim(g.textMatrix(r, c.issued)))) {
                vb::MsgBox(QStringLiteral("Item(s) in the list has insufficient stocks. Unable to process request."),
                           vb::vbInformation);
                return;
            }
        }
    }
    // Rows without an item are no lines (the empty row of a request without
    // pending lines): the amount checks pass them over.
    bool large = false;
    for (int r = 1; r < g.rows(); ++r) {
        if (rows.isChargedLine(r) && amountOf(g.textMatrix(r, c.amount)) > 5000)
            large = true;
    }
    if (large
        && vb::MsgBox(QStringLiteral("Please verify entered Medicines. Some entries exceeded (P)5000.00. Proceed with "
                                     "transaction?"),
                      vb::vbYesNo, QStringLiteral("MESSAGE"))
               == vb::vbNo)
        return;
    if (gAllowZeroOnHand) {
        for (int r = 1; r < g.rows(); ++r) {
            if (!rows.isChargedLine(r))
                continue;
            const double stock = vb::val(g.textMatrix(r, c.stock));
            if (stock <= 0) {
                vb::MsgBox(g.textMatrix(r, c.description)
                               + QStringLiteral(" has no stocks left. The system can't process the specified item. "
                                                "Please Cancel / Delay Item."),
                           vb::vbInformation);
                return;
            }
            if (stock < vb::val(g.textMatrix(r, c.issued))) {
                vb::MsgBox(g.textMatrix(r, c.description)
                               + QStringLiteral(" ==> Stock is not available to fill Prescription. Please enter quantity "
                                                "not greater than the stock onhand."),
                           vb::vbInformation);
                return;
            }
        }
    }
    for (int r = 1; r < g.rows(); ++r) {
        if (!rows.isChargedLine(r))
            continue;
        const QString amount = g.textMatrix(r, c.amount);
        if (vb::val(g.textMatrix(r, c.issued)) == 0 || amount.isEmpty() || amountOf(amount) == 0) {
            vb::MsgBox(kZeroValue, vb::vbCritical, QStringLiteral("WARNING"));
            return;
        }
    }
    if (core::HasDuplicateItems(g, c.code)) {
        vb::MsgBox(kDuplicates);
        return;
    }
    QString verifier;
    if (gIsHasValidation) {
        auto& password = ui::defaultForm<dialogs::frmDeletePassword>();
        password.setHeight(dialogs::frmDeletePassword::kCompactHeight);
        password.showModal();
        if (!password.OKCharge) {
            vb::MsgBox(QStringLiteral("Invalid Password."), vb::vbInformation, QStringLiteral("MESSAGE"));
            return;
        }
    }
    if (core::GetSwitch(core::SwitchDangerousDrugCheck, core::kPharmaSwitchTable)
        && !core::CheckDangerousDrugPrescriber(vb::trim(txtDocCode->text()), g, c.code)) {
        vb::MsgBox(QStringLiteral("Please check S2Number and S2 Expiry of doctor: ") + lblPatInfo[3]->text()
                       + QStringLiteral(" on build file module. "),
                   vb::vbInformation);
        return;
    }
    if (gIsHasValidation)
        verifier = ui::defaultForm<dialogs::frmDeletePassword>().VerifyID;
    cmdSave->setEnabled(false);
    if (!canSave()) {
        vb::MsgBox(QStringLiteral("Entries has incomplete information.  Please check."), vb::vbExclamation);
        CancelledForm = false;
        return;
    }
    const int inactive = InactiveDrugs();
    if (inactive >= 1) {
        PostingStarted = false;
        vb::MsgBox(QStringLiteral("Drug in line ") + vb::str(inactive) + QStringLiteral(" was set to inactive.")
                       + QStringLiteral("\r\n") + QStringLiteral("Please refer to pharmacy warehouse staff or choose "
                                                                  "another drug."),
                   vb::vbExclamation);
        flexMSEntry->setCol(1);
        flexMSEntry->setFocus();
        CancelledForm = false;
        return;
    }
    PostingStarted = true;
    post(verifier);
}

double frmCommEntry::fallbackUnitPrice()
{
    return gDrug->Drug().Invent().SellingPriceIn;
}

QString frmCommEntry::chargePrintUser() const
{
    return gHostID;
}

hospital::StockCardLine frmCommEntry::stockCardLine(int r, const QString& slip, double amount, const QString& when)
{
    const RequestColumns& c = columns();
    const ui::FlexGrid& g = *flexMSEntry;

    hospital::StockCardLine line;
    line.hospitalNumber = patient_.HospitalNumber;
    line.patientId = patient_.AdmissionNumber;
    line.itemId = vb::trim(g.textMatrix(r, c.code));
    line.transactionDate = when;
    line.slip = slip;
    line.quantity = vb::val(g.textMatrix(r, c.issued));
    line.quantityIssued = 0;
    line.amount = amount;
    line.userId = gEmployeeCode;
    line.dosage = vb::trim(g.textMatrix(r, c.dosage));
    line.doctor = vb::trim(txtDocCode->text());
    line.locationId = gLocationID;
    line.targetLocationId = targetLocation_;
    line.room = patient_.RoomNumber;
    line.shift = session::currentShift();
    line.remarks = vb::trim(g.textMatrix(r, c.remarks));
    line.requestNumber = vb::trim(g.textMatrix(r, c.requestNumber));
    line.sourceKind = 1;
    line.slot25 = g.textMatrix(r, c.requestedCode);
    line.hostId = gHostID;
    return line;
}

void frmCommEntry::post(const QString& verifierId)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    db::Connection& conn = core::SQLConnection();
    if (PrintMode)
        core::EraseCharge(chargePrintUser(), trimmedCaption(7), trimmedCaption(5), false);

    PostingHooks hooks;
    hooks.searchItem = [this, &g, &c](int r) {
        if (core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable))
            gDrugFound = gDrug->Drug().SearchDrug(g.textMatrix(r, c.code), gLocationID, trimmedCaption(7));
        else
            gDrugFound = gDrug->Drug().SearchDrug(g.textMatrix(r, c.code), gLocationID);
        return gDrugFound;
    };
    hooks.amount = [this, &g, &c](int r) {
        const double amount = vb::val(g.textMatrix(r, c.amount));
        if (amount > 0)
            return amount;
        return vb::val(g.textMatrix(r, c.issued)) * fallbackUnitPrice();
    };
    hooks.line = [this](int r, const QString& slip, double amount, const QString& when) {
        return stockCardLine(r, slip, amount, when);
    };
    hooks.afterLine = [&conn, &g, &c, verifierId](int r, const QString& slip) {
        if (!g.textMatrix(r, c.overStockChoice).isEmpty())
            conn.execute(QStringLiteral("Inventory..sp_Pharma_LogChoice ?, ?, ?, ?, ?"),
                         {g.textMatrix(r, c.overStockChoice), g.textMatrix(r, c.code), g.textMatrix(r, c.issued),
                          g.textMatrix(r, c.stock), gEmployeeCode});
        if (!verifierId.isEmpty())
            conn.execute(QStringLiteral("Update Inventory..tbInvStockcard  set VerifyID = ? Where Refnum = ? and ItemID = ?"),
                         {verifierId, vb::trim(slip), vb::trim(g.textMatrix(r, c.code))});
    };
    hooks.revoke = [this](const QString& request) {
        gDrug->Drug().RevokePendingRequest(request, gEmployeeCode, patient_.AdmissionNumber);
    };
    hooks.takeSlip = [] { return takeDispensingSlip(); };
    hooks.showSlip = [this](const QString& slip) { lblPatInfo[5]->setText(QStringLiteral(" ") + slip); };
    hooks.slipDone = [this](const QString&) {
        if (PrintMode) {
            barcodeSlip_ = false;
            PrintChargeSlip();
        }
    };
    hooks.lineHandled = [this] { LinesSaved = true; };

    const PostingResult result = postRequest(g, lines(), gMaximumReceiptEntry, hooks);
    CancelledForm = false;
    if (!result.notPosted.isEmpty()) {
        // Lines whose item can no longer be found are not charged: say so and
        // keep them on the form instead of closing as if all was posted.
        QStringList numbers;
        for (int r : result.notPosted)
            numbers << QString::number(r);
        LinesSaved = false;
        vb::MsgBox(QStringLiteral("The item of line(s) ") + numbers.join(QStringLiteral(", "))
                       + QStringLiteral(" was not found at this location, so the line(s) were not posted. Please "
                                        "change or cancel the item and save again."),
                   vb::vbExclamation, QStringLiteral("MESSAGE"));
        return;
    }
    if (!PrintMode)
        unload();
}

void frmCommEntry::cmdPrintSave_Click()
{
    if (!printSaveChecks())
        return;
    PostingStarted = false;
    cmdPrintSave->setEnabled(false);
    PrintMode = true;
    cmdSave_Click();
    unload();
}

bool frmCommEntry::printSaveChecks()
{
    const RequestColumns& c = columns();
    const ui::FlexGrid& g = *flexMSEntry;
    const RequestLines rows = lines();
    if (txtDocCode->text().isEmpty()) {
        vb::MsgBox(kNoDoctor, vb::vbInformation, QStringLiteral("Message"));
        txtDocCode->setFocus();
        return false;
    }
    for (int r = 1; r < g.rows(); ++r) {
        if (!rows.isChargedLine(r))
            continue;
        const QString amount = g.textMatrix(r, c.amount);
        if (vb::val(g.textMatrix(r, c.issued)) == 0 || amount.isEmpty() || vb::val(amount) == 0) {
            vb::MsgBox(kZeroValue, vb::vbCritical, QStringLiteral("WARNING"));
            return false;
        }
    }
    if (core::HasDuplicateItems(g, c.code)) {
        vb::MsgBox(kDuplicates);
        return false;
    }
    if (core::GetSwitch(core::SwitchDangerousDrugCheck, core::kPharmaSwitchTable)
        && !core::CheckDangerousDrugPrescriber(vb::trim(txtDocCode->text()), g, c.code)) {
        vb::MsgBox(QStringLiteral("Please check S2Number and S2 Expiry of doctor: ") + lblPatInfo[3]->text()
                       + QStringLiteral(" on build file module. "),
                   vb::vbInformation);
        return false;
    }
    return true;
}

void frmCommEntry::PrintChargeSlip()
{
    if (!PostingStarted)
        return;
    const RequestColumns& c = columns();
    const QString admission = trimmedCaption(7);
    const QString issuedBy = flexMSEntry->rows() >= 2 ? vb::trim(flexMSEntry->textMatrix(1, c.nurse)) : QString();
    const QString requested =
        QLocale::c().toString(core::ServerNow(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), trimmedCaption(2)},
        {QStringLiteral("ADMNUM"), admission},
        {QStringLiteral("HOSPNUM"), trimmedCaption(0)},
        {QStringLiteral("ROOM"), trimmedCaption(4)},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), issuedBy},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("CF")},
        {QStringLiteral("INPUTUSERID"), gHostID},
        {QStringLiteral("REFNUM"), trimmedCaption(5)},
        {QStringLiteral("DOCTOR"), trimmedCaption(3)},
        {QStringLiteral("COMPANY"), core::SearchAccount(admission)},
        {QStringLiteral("STATION"), stationName()},
        {QStringLiteral("AGE"), trimmedCaption(9)},
        {QStringLiteral("SEX"), trimmedCaption(10)},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("DATEREQUEST"), requested},
        {QStringLiteral("PACKAGE"), core::GetExecutivePackage(admission)},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
    reports::SlipTables tables;
    tables.onlyContaining = QStringLiteral("tbPharmaChargePrint");
    reports::PrintReportByName(barcodeSlip_ ? QStringLiteral("ChargeSlip_BarCode") : QStringLiteral("ChargeSlip.rpt"),
                            values, reports::GetChargeSlipCopies(false), tables);
    CancelledForm = false;
}

} // namespace requests
