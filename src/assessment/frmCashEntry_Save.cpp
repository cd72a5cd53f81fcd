// The assessment form's Save, Print and Print Preview: the checks in their
// order, the supervisor's sign-in, the line checks, then the assessment stored
// whole (AssessmentSaving) under its number, the number shown, and for Print
// the slip printed after the commit. A failure of the database leaves the
// lines on the form and nothing stored; a failure of the printer is reported
// and the assessment stays stored.
#include "assessment/AssessmentQueries.h"
#include "assessment/AssessmentSaving.h"
#include "assessment/frmCashEntry.h"
#include "assessment/frmChangeInvoiceNumber.h"
#include "assessment/frmChargeslip.h"
#include "core/ChargedAmounts.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "core/SaveCommand.h"
#include "platform/ui/Refusals.h"
#include "core/SiteSettings.h"
#include "core/clsAssessInfo.h"
#include "dialogs/frmDeletePassword.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"
#include "reports/frmView.h"
#include "session/PostingShift.h"

#include <memory>
#include <optional>

namespace assessment {

namespace {

// The pre-printed slip in the box is stored already: the pharmacist corrects
// the series with F1, the one way on from here.
const QString kSlipTaken = QStringLiteral("Cash slip number already exists! Please check your series number: press F1 "
                                          "(Change Slip Number) and enter the number of the slip in the printer.");

} // namespace

bool frmCashEntry::CheckDiscountType()
{
    if (optManual->isChecked() && cboOthers->currentText().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Please select discount type!"), vb::vbInformation, QStringLiteral("Discount Type"));
        cboOthers->setFocus();
        return false;
    }
    return true;
}

// Steps 1 to 4 of both commands.
bool frmCashEntry::customerChecksPass()
{
    blnCardValid = true;
    PreviewMode = false;
    if (!CheckDiscountType())
        return false;
    if (core::atSite({"BEXU"}) && (txtPatName->text().trimmed() == QLatin1String("CASH") || txtPatName->text().trimmed().isEmpty())) {
        vb::MsgBox(QStringLiteral("Enter Patient's Name"));
        txtPatName->setFocus();
        return false;
    }
    if (txtPatName->text().isEmpty() && (chkInPatient->isChecked() || chkOutPatient->isChecked())) {
        vb::MsgBox(QStringLiteral("Incomplete Data. Please search registered patient."), vb::vbInformation,
                   QStringLiteral("Message"));
        txtIdNumber->setFocus();
        return false;
    }
    return true;
}

bool frmCashEntry::cardNumberMissing() const
{
    return txtKemzoCard->text().isEmpty() && optManu->isChecked() && gIsValidateCardNumber;
}

// A GSIS option's assessment is stored with the member's number, printed or not.
bool frmCashEntry::gsisNumberMissing()
{
    if (!core::atSite({"KRB"}) || !blnGSISNumberRequired || !txtGSISNumber->text().isEmpty())
        return false;
    vb::MsgBox(QStringLiteral("Please Enter Value for GSIS #."), vb::vbCritical);
    txtGSISNumber->setFocus();
    return true;
}

bool frmCashEntry::prescriberRefuses(const QString& switchTable)
{
    if (!core::GetSwitch(core::SwitchDangerousDrugCheck, switchTable))
        return false;
    if (core::CheckDangerousDrugPrescriber(txtDoctorID->text().trimmed(), *flexMSEntry, column::Code))
        return false;
    vb::MsgBox(QStringLiteral("Please check S2Number and S2 Expiry of doctor: ") + txtDoctor->text()
               + QStringLiteral(" on build file module. "),
               vb::vbInformation);
    return true;
}

void frmCashEntry::cmdSave_Click()
{
    core::runSaveCommand([this] { saveEntries(); });
}

void frmCashEntry::cmdPrintSave_Click()
{
    core::runSaveCommand([this] { printAndSaveEntries(); });
}

void frmCashEntry::saveEntries()
{
    if (!customerChecksPass())
        return;
    if (!core::atSite({"KVT"}) && cardNumberMissing()) {
        vb::MsgBox(QStringLiteral("Please enter the Customer's Card Number provided by the Manufacturer/Supplier."),
                   vb::vbInformation, QStringLiteral("IMPORTANT"));
        return;
    }
    validateCardForManufacturer();
    if (core::atSite({"VELSKA"}) && txtPatName->text().isEmpty()) {
        vb::MsgBox(QStringLiteral("Please inser value for Patient/Business Name before saving."), vb::vbInformation,
                   QStringLiteral("MESSAGE"));
        txtPatName->setFocus();
        return;
    }
    if (gsisNumberMissing())
        return;
    if (prescriberRefuses(core::kInvSwitchTable))
        return;
    if (registrationInsteadOfSave())
        return;
    if (SaveAssessment(false, gPreNumberAssessment ? Numbering::PreNumbered : Numbering::Regular))
        ClearAll(true);
}

void frmCashEntry::printAndSaveEntries()
{
    if (!customerChecksPass())
        return;
    if (zeroValueLineShown())
        return;
    if (cardNumberMissing()) {
        vb::MsgBox(QStringLiteral("Please enter the Customer's Card Number provide by the Manufacturer."),
                   vb::vbInformation, QStringLiteral("IMPORTANT"));
        return;
    }
    validateCardForManufacturer();
    if (gsisNumberMissing())
        return;
    if (prescriberRefuses(core::kPharmaSwitchTable))
        return;
    if (registrationInsteadOfSave())
        return;
    // Site HUXA prints on its pre-printed slips; without a slip number in the
    // box it takes the regular number, as its Save does.
    const bool onSlip = core::atSite({"HUXA"}) && !txtRefNum->text().trimmed().isEmpty();
    if (!SaveAssessment(true, onSlip ? Numbering::PreNumbered : Numbering::Regular))
        return;
    if (chkInPatient->isChecked())
        PrintInPatientAssessmentSlip();
    else
        PrintAssessmentSlip();
    ClearAll(true);
}

void frmCashEntry::cmdPrintPreview_Click()
{
    if (!CheckDiscountType())
        return;
    PreviewMode = true;
    if (!SaveAssessment(false))
        return;
    auto& view = ui::defaultForm<reports::frmView>();
    view.PatientName = nameWithPlan();
    view.HospNum = seniorMarker();
    SlipDiscountName = slipDiscountName(discountSettings(), discountChoice(), selectedOptionCaption());
    view.AdmNum = QStringLiteral("CASH");
    view.vlRefnum = AssessRefNum;
    view.Doctor = txtDoctor->text().trimmed();
    view.DiscNameAssess = SlipDiscountName;
    view.WhatReport = 74;
    view.Request(window());
}

bool frmCashEntry::zeroValueLineShown()
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        const AssessmentLine& line = lines_.at(row);
        if (!line.hasCode())
            continue;
        if (line.quantity.value() == 0 || line.amount.isBlank() || line.amount.value() == 0) {
            vb::MsgBox(QStringLiteral("Please check the quantity or amount of the assessed items. Some entries have "
                                      "zero value!"),
                       vb::vbCritical, QStringLiteral("WARNING"));
            return true;
        }
    }
    return false;
}

bool frmCashEntry::lineChecksPass()
{
    bool pass = true;
    if (BlankRows() == kLineCount) {
        vb::MsgBox(QStringLiteral("You have no entries yet."), vb::vbExclamation, QStringLiteral("MESSAGE"));
        flexMSEntry->setFocus();
        pass = false;
    } else if (!canSave()) {
        vb::MsgBox(QStringLiteral("You have incomplete entry in line # ") + NoSaveRows(), vb::vbCritical,
                   QStringLiteral("WARNING"));
        flexMSEntry->setFocus();
        pass = false;
    }
    if (zeroValueLineShown())
        pass = false;
    return pass;
}

// The supervisor's sign-in where the site asks for one: the user id of the
// save, or nothing when it was refused.
std::optional<QString> frmCashEntry::userOfSave()
{
    if (!core::atSite({"KVT"}) && !gIsHasValidation)
        return gEmployeeCode;
    auto& signIn = ui::defaultForm<dialogs::frmDeletePassword>();
    signIn.setHeight(dialogs::frmDeletePassword::kCompactHeight);
    signIn.showModal(window());
    if (!signIn.OKCharge) {
        vb::MsgBox(QStringLiteral("Invalid Password."), vb::vbInformation, QStringLiteral("MESSAGE"));
        return std::nullopt;
    }
    return signIn.VerifyID;
}

SaveRequest frmCashEntry::saveRequest(const QString& userId, Numbering numbering)
{
    RowContext ctx;
    ctx.settings = discountSettings();
    ctx.choice = discountChoice();
    ctx.numbering = numbering;
    ctx.typeAVisible = chkTypeA->isVisibleTo(window());
    ctx.inPatient = chkInPatient->isChecked();
    ctx.cardNumber = txtKemzoCard->text().trimmed();
    ctx.cardTypeId = lblCardTypeID->text().trimmed();

    SaveRequest request;
    request.rows = storedRows(lines_, ctx);
    request.discountClass = pickedClass(ctx.settings, ctx.choice);
    AssessmentHeader& h = request.header;
    h.customerName = vb::rtrim(txtPatName->text());
    h.userId = userId;
    h.printUserId = gEmployeeCode;
    h.idNumber = txtIdNumber->text().trimmed();
    h.hospNum = txtHospNum->text().trimmed();
    h.doctorId = txtDoctorID->text();
    h.checkerId = txtCheckerID->text().trimmed();
    h.scNumber = txtSCNumber->text().trimmed();
    h.shift = QString::number(session::currentShift());
    h.pelmora = chkPelmora->isChecked();
    h.gsisNumber = txtGSISNumber->text();
    // The generic names the print rows carry, read for every line at once as
    // the first row is printed.
    QStringList codes;
    for (const StoredRow& row : request.rows)
        codes << row.code;
    auto generics = std::make_shared<std::optional<QHash<QString, QString>>>();
    request.genericOf = [codes, generics](const QString& code) {
        if (!*generics)
            *generics = core::gAssessInfo().GetGenerics(codes);
        return (*generics)->value(code.trimmed().toUpper());
    };
    return request;
}

bool frmCashEntry::storeAssessment(const SaveRequest& request, SavedAssessment& saved)
{
    try {
        saved = saveAssessment(request);
        return true;
    } catch (const SlipNumberTaken&) {
        // On the same number it would be refused again: F1 first.
        ui::tellRefusalUntilChanged(kSlipTaken, {cmdSave, cmdPrintSave}, vb::vbInformation, QStringLiteral("Message"));
    } catch (const DiscountClassWithdrawn& withdrawn) {
        classWithdrawn(withdrawn.entry, request.discountClass.pharmacyList);
    } catch (const std::exception& e) {
        if (!ui::tellRefusal(e))
            vb::MsgBox(QStringLiteral("The assessment was not saved: ") + vb::errorDescription(e), vb::vbCritical,
                       QStringLiteral("WARNING"));
    }
    return false;
}

void frmCashEntry::classWithdrawn(const QString& entry, bool pharmacyList)
{
    // The list no longer offers it; nothing is picked in its place. The form
    // is left as it was before the class was chosen: the percent the empty
    // choice gives (none), every line and total priced again from what is
    // left, so that the screen shows what a save would store.
    QComboBox* list = pharmacyList ? cboOthers.data() : cboClass.data();
    list->setCurrentIndex(0);
    for (int at = list->count() - 1; at > 0; --at)
        if (list->itemText(at).trimmed() == entry)
            list->removeItem(at);
    if (pharmacyList)
        cboOthers_Click();
    else
        cboClass_Click();
    recomputeDiscounts();
    vb::MsgBox(QStringLiteral("The discount ") + entry
                   + QStringLiteral(" is no longer offered; nothing was saved. Please choose another Discount Type, "
                                    "then save again."),
               vb::vbInformation, QStringLiteral("MESSAGE"));
    if (list->isEnabled() && list->isVisible())
        list->setFocus();
}

QStringList frmCashEntry::figuresShown() const
{
    QStringList shown{lblTotal->text().trimmed(), lblDiscount->text().trimmed()};
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        if (!lines_.at(row).hasCode())
            continue;
        for (int col = 0; col < flexMSEntry->cols(); ++col)
            if (flexMSEntry->colWidth(col) > 0)
                shown << flexMSEntry->textMatrix(row, col).trimmed();
    }
    return shown;
}

bool frmCashEntry::SaveAssessment(bool print, Numbering numbering)
{
    // A percent left in the class panel's box that its rule refuses (one
    // past 100, say) discounts no line; stored or printed beside the lines
    // it would name a rate they were never given. It is said first, and
    // nothing is stored or previewed until the box holds a percent.
    if (!classPercentTaken())
        return false;
    // The save prices the lines by the discount chosen. A class or percent
    // chosen and not applied yet would store figures the screen never
    // showed, under a class they are not of: the lines are priced by it
    // first, shown, and nothing is saved.
    if (standardEngineReprices()) {
        const QStringList before = figuresShown();
        ComputeAllDiscounts();
        if (lines_.canSave() && figuresShown() != before) {
            vb::MsgBox(QStringLiteral("The discount chosen was not applied to the lines yet; they now show it. "
                                      "Nothing was saved: check the total, then save again."),
                       vb::vbInformation, QStringLiteral("MESSAGE"));
            return false;
        }
    }
    const std::optional<QString> user = userOfSave();
    if (!user)
        return false;
    if (!lineChecksPass())
        return false;
    const bool preNumbered = numbering == Numbering::PreNumbered;
    SaveRequest request = saveRequest(*user, numbering);
    request.mode = PreviewMode ? SaveMode::Preview : print ? SaveMode::Print : SaveMode::Save;
    if (preNumbered) {
        // On the pre-printed slip in the box, whose number is on the paper.
        request.source = NumberSource::SlipInHand;
        request.slipInHand = txtRefNum->text().trimmed();
    } else {
        request.source = gPreNumberAssessment ? NumberSource::PreNumberCounter : NumberSource::Counter;
        request.recordDiscountType = core::GetSwitch(core::SwitchAssessmentDiscountType, core::kPharmaSwitchTable);
    }
    SavedAssessment saved;
    if (!storeAssessment(request, saved))
        return false;
    AssessRefNum = saved.refNum;
    if (!saved.nextSlip.isEmpty())
        txtRefNum->setText(saved.nextSlip);
    // The number is shown unless it is on the slip in hand.
    if (!PreviewMode && !preNumbered) {
        auto& display = ui::defaultForm<frmChargeslip>();
        display.Chargeslip = AssessRefNum;
        display.showModal(window());
    }
    return true;
}

QString frmCashEntry::nameWithPlan() const
{
    const QString name = txtPatName->text().trimmed();
    if (!gIsPelmora)
        return name;
    const bool planned = chkPelmora->isChecked() || core::IsPelmoraPatient(txtIdNumber->text().trimmed());
    return planned ? name + QStringLiteral(" / Pelmora") : name;
}

QString frmCashEntry::seniorMarker() const
{
    const bool cf = cboClass->currentText().left(2) == QLatin1String("CF") && chkTypeA->isChecked();
    return cf || optSeniorCitizen->isChecked() ? QStringLiteral("CF") : QString();
}

QString frmCashEntry::selectedOptionCaption() const
{
    const DiscountChoice choice = discountChoice();
    if (!choice.option)
        return {};
    return optionButton(*choice.option)->text().remove(QLatin1Char('&'));
}

void frmCashEntry::printSlip(const QString& templateName, bool inPatient)
{
    SlipDiscountName = slipDiscountName(discountSettings(), discountChoice(), selectedOptionCaption());
    QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), inPatient ? txtPatName->text().trimmed() : nameWithPlan()},
        {QStringLiteral("ADMNUM"), QStringLiteral("CASH")},
        {QStringLiteral("HOSPNUM"), inPatient ? QString() : seniorMarker()},
        {QStringLiteral("ROOM"), inPatient ? GetPatientRoom(txtIdNumber->text().trimmed(),
                                                                  txtHospNum->text().trimmed())
                                           : QString()},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), QString()},
        {QStringLiteral("TRANSTYPE"), QString()},
        {QStringLiteral("INPUTUSERID"), gEmployeeCode},
        {QStringLiteral("REFNUM"), AssessRefNum},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("DOCTOR"), txtDoctor->text().trimmed()},
        {QStringLiteral("DISCOUNTNAME"), SlipDiscountName},
    };
    if (!inPatient)
        values.append({QStringLiteral("POSITION"), gEmployeePosition});
    cmdPrintSave->setEnabled(false);
    try {
        // The total due is read back from the rows the save printed.
        values.append({QStringLiteral("TOTALDUE"),
                       core::totalCharged(core::assessmentSlipLines(gEmployeeCode, AssessRefNum, false)).toDouble()});
        reports::PrintReportByName(templateName, values, reports::GetChargeSlipCopies(false));
    } catch (const std::exception& e) {
        vb::MsgBox(QStringLiteral("Assessment ") + AssessRefNum
                       + QStringLiteral(" is saved, but its slip could not be printed: ") + vb::errorDescription(e),
                   vb::vbExclamation, QStringLiteral("WARNING"));
    }
}

void frmCashEntry::mnuEditSequenceNumbers_Click()
{
    if (!gPreNumberAssessment)
        return;
    auto& change = ui::defaultForm<frmChangeInvoiceNumber>();
    change.SlipNumber = txtRefNum->text().trimmed();
    change.showModal(window());
    txtRefNum->setText(change.SlipNumber);
}

void frmCashEntry::PrintAssessmentSlip()
{
    printSlip(QStringLiteral("AssessSlip.rpt"), false);
}

void frmCashEntry::PrintInPatientAssessmentSlip()
{
    printSlip(QStringLiteral("AssessSlipInPatient.rpt"), true);
}

} // namespace assessment
