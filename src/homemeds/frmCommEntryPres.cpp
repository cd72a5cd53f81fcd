// The take-home request form: its window, its opening, and where it
// configures the ward request form (commit, save checks, posting queue,
// prescriptions).
#include "homemeds/frmCommEntryPres.h"

#include "homemeds/HomeMedicineKind.h"
#include "homemeds/HomeMedicineRules.h"
#include "homemeds/HomeMedsQueries.h"
#include "homemeds/TakeHomeMarks.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/SlipNumbers.h"
#include "entry/ChargeSlips.h"
#include "entry/EntryQueries.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HeldCommands.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "requests/HandlerErrors.h"
#include "requests/PrescriptionPrinting.h"
#include "requests/RequestQueries.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <utility>

namespace homemeds {

using requests::RequestLine;
using requests::SaveCheck;

namespace {

int px(double twips)
{
    return vb::twipsToPixels(twips);
}

} // namespace

frmCommEntryPres::frmCommEntryPres()
    : frmCommEntry(QStringLiteral("frmCommEntryPres"), requests::kInpatientColumns)
{
}

void frmCommEntryPres::buildControls(ui::FormWindow& window)
{
    frmCommEntry::buildControls(window);
    window.setWindowTitle(QStringLiteral("Communication File Entry"));
    window.setFixedSize(px(11250), px(6660));

    // What the ward form has and this one has not.
    for (QWidget* w : {static_cast<QWidget*>(cmdDelay), static_cast<QWidget*>(cmdDrugProfile),
                       static_cast<QWidget*>(cmdPrintBarCode), static_cast<QWidget*>(cmdPrintSave),
                       static_cast<QWidget*>(lblExecPackage), static_cast<QWidget*>(lblVIP),
                       static_cast<QWidget*>(fraFontColor)})
        w->hide();
    for (const char* name : {"fraCellColor", "Frame2"})
        if (auto* box = window.findChild<QGroupBox*>(QLatin1String(name)))
            box->hide();
    for (auto* label : window.findChildren<QLabel*>())
        if (label->text() == QLatin1String("Legend :"))
            label->hide();
    // The posted list has a row of its own under the commands.
    cmdPosted->setGeometry(px(120), px(6090), px(2010), px(450));

    if (auto* patient = window.findChild<QGroupBox*>(QStringLiteral("Frame3")))
        patient->setGeometry(px(120), px(60), px(11010), px(1900));
    if (auto* list = window.findChild<QGroupBox*>(QStringLiteral("Frame1")))
        list->setGeometry(px(120), px(2000), px(11010), px(3400));
    flexMSEntry->setGeometry(px(60), px(240), px(10875), px(3080));

    auto button = [&](QPushButton* b, int x) { b->setGeometry(px(x), px(5520), px(2050), px(450)); };
    // Print/Save takes Alt+P as on the ward's request form; the prescription
    // the key its out-patient form gives it.
    cmdPrintPrescription = new QPushButton(QStringLiteral("Print P&rescription"), &window);
    cmdPrintPrescription->setObjectName(QStringLiteral("cmdPrintPrescription"));
    cmdPrintPrescription->setAutoDefault(false);
    ui::markReadsOnly(cmdPrintPrescription);
    cmdPinrtPresSave = new QPushButton(QStringLiteral("&Print/Save"), &window);
    cmdPinrtPresSave->setObjectName(QStringLiteral("cmdPinrtPresSave"));
    cmdPinrtPresSave->setAutoDefault(false);
    cmdPrintSave->setText(QStringLiteral("&Print"));
    button(cmdCancel, 120);
    button(cmdPrintPrescription, 2340);
    button(cmdPinrtPresSave, 4560);
    button(cmdSave, 6780);
    button(cmdClose, 9000);
    // Tab runs along the row as it shows, left to right.
    QWidget::setTabOrder(cmdCancel, cmdPrintPrescription);
    QWidget::setTabOrder(cmdPrintPrescription, cmdPinrtPresSave);
    QWidget::setTabOrder(cmdPinrtPresSave, cmdSave);
    QWidget::setTabOrder(cmdSave, cmdClose);
    // The posted list's row is under the commands: its Tab stop follows them.
    QWidget::setTabOrder(cmdClose, cmdPosted);

    connect(cmdPrintPrescription, &QPushButton::clicked, this,
            [this] { requests::runHandler([this] { cmdPrintPrescription_Click(); }); });
    connect(cmdPinrtPresSave, &QPushButton::clicked, this,
            [this] { requests::runHandler([this] { cmdPinrtPresSave_Click(); }); });
}

void frmCommEntryPres::Form_Load()
{
    resetForOpening();
    // Take-home lines are priced by the in-patient rules alone.
    mdrpPricing_ = false;
    lblMDRP->hide();
    setUpGrid();
    editor_->policy() = requests::requestEditorPolicy(
        lines_, columns(), {0, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25}, true);
    editor_->setFirstFocus(true);
    const bool showsTarget = gClientName == kPerUserSlipSite;
    Label1[13]->setVisible(showsTarget);
    lblTargetLocationID->setVisible(showsTarget);
    lblTargetLocationID->clear();
    cmdPinrtPresSave->setEnabled(true);
    // Without a patient nothing can be entered or saved.
    if (!openHomeMedicines()) {
        lockEntry();
        cmdPinrtPresSave->setEnabled(false);
    }
    focusWhereWorkStarts();
}

bool frmCommEntryPres::openHomeMedicines()
{
    if (PatientID.isEmpty() || !gPatient->LoadInfo(PatientID))
        return false;
    const hospital::PatientInfo info = gPatient->Info();
    const QString adm = info.AdmissionNumber;
    if (entry::isPatientsMed(adm, entry::PatientsMedRead::TagOnly))
        vb::MsgBox(QStringLiteral("This patient is tagged under patients med."), vb::vbInformation,
                   QStringLiteral("Message"));
    patient_ = admittedPatient(info);
    showPatient(info.DoctorID, QStringLiteral(" ") + info.Doctor);
    kind_ = homeMedicineRequest(admissionPriceRules(adm));
    showSeniorStatus();

    db::Recordset pending = pendingPrescriptionList(PatientID, isHomeMed);
    listRequests(pending);
    listedLeft_.clear();
    for (const RequestLine& line : lines_)
        if (!vb::trim(line.requestNumber).isEmpty())
            listedLeft_.insert(vb::trim(line.requestNumber), line.requested.value);
    lblTargetLocationID->setText(shownTargetLocation());

    if (gShowColorAntibioticClass)
        MarkAntiBiotic();
    readyLinesForWork();
    return true;
}

QString frmCommEntryPres::queuePatient() const
{
    return vb::trim(PatientID);
}

// ------------------------------------------------------------- the commit

bool frmCommEntryPres::quantityAllowed(int row, double quantity)
{
    const std::optional<QString> question = refillQuestion(line(row).requested.value, quantity);
    if (!question)
        return true;
    if (vb::MsgBox(*question, vb::vbQuestion | vb::vbYesNo, kRefillQuestionTitle) == vb::vbYes)
        return true;
    txtEntry->setText(QStringLiteral("0"));
    return false;
}

std::optional<QString> frmCommEntryPres::aboveStockRefusal() const
{
    if (gClientName != kPerUserSlipSite || !gAllowZeroOnHand)
        return std::nullopt;
    return QStringLiteral("Stock is not available to fill  . Please enter quantity not greater than the stock onhand.");
}

bool frmCommEntryPres::withdrawRequest(const RequestLine& line)
{
    requests::CancelQueue queue;
    queue.kind = 1;
    // Only ZQ's cancel call carries the kind; elsewhere it would reach the
    // ward's request of the item, so each order is withdrawn by its number.
    queue.cancelCallReachesQueue = gClientName == QLatin1String("ZQ");
    queue.withdrawByNumber = [](const QString& patient, const QString& number, const QString& user) {
        gDrug->Drug().RevokePendingRequest(number, user, patient, hospital::RequestQueue::TakeHome);
    };
    queue.request = [](const QString& patient, const QString& number) -> std::optional<requests::QueuedRequest> {
        const QList<requests::QueuedRequest> found = takeHomeOrders(patient, {}, number);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    };
    queue.requestsOfItem = [](const QString& patient, const QString& item) { return takeHomeOrders(patient, item); };
    return cancelThroughQueue(line, queue);
}

// ------------------------------------------------------------- the save

const QList<SaveCheck>& frmCommEntryPres::savePlan() const
{
    static const QList<SaveCheck> plan{
        SaveCheck::Patient,    SaveCheck::Doctor,           SaveCheck::InsufficientStock, SaveCheck::LargeAmounts,
        SaveCheck::StockOnHand, SaveCheck::ZeroValues,      SaveCheck::SupervisorSignIn,  SaveCheck::Completeness,
        SaveCheck::InactiveDrugs,
    };
    return plan;
}

const QList<SaveCheck>& frmCommEntryPres::printSavePlan() const
{
    static const QList<SaveCheck> plan{SaveCheck::Patient, SaveCheck::Doctor, SaveCheck::ZeroValues};
    return plan;
}

void frmCommEntryPres::configurePosting(requests::PostingRequest& request) const
{
    const QString patient = queuePatient();
    const QString user = request.userId;
    const bool takeHome = isHomeMed;
    // Only the first slip of an opening may go under the number kept on the
    // patient's take-home rows; every other slip takes a number of its own.
    auto slipsTaken = std::make_shared<int>(postedThisOpening_ ? 1 : 0);
    request.queue.takeSlip = [patient, slipsTaken] {
        const int pass = (*slipsTaken)++;
        const PassSlip slip = slipOfPass(pass, pass == 0 ? homeMedicineSlip(patient) : std::nullopt);
        // A slip kept on the take-home rows takes nothing from the counter: a
        // number taken there and never used would be a gap in the slips.
        return slip.source == SlipSource::HomeMedicineRow ? slip.number : entry::takeChargeSlip();
    };
    // Checked again inside the pass: an order another workstation
    // dispensed, even in part, or the ward cancelled, since it was listed is
    // not dispensed again on what the form listed.
    const QHash<QString, double> listed = listedLeft_;
    auto orderOf = [patient](const QString& number) -> std::optional<requests::QueuedRequest> {
        const QList<requests::QueuedRequest> found = takeHomeOrders(patient, {}, number);
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    };
    auto asListed = [listed](const QString& number, const std::optional<double>& left) {
        return left && listed.contains(number) && qAbs(*left - listed.value(number)) < 1e-9;
    };
    auto stillAsListed = [patient, takeHome, asListed](const QString& number) {
        return asListed(number, leftToRefill(patient, takeHome, number));
    };
    // Inside a pass the waiting orders are read once, as it begins, for all
    // of its lines (each line is its own order).
    auto passWaiting = std::make_shared<std::optional<QList<PendingPrescription>>>();
    request.queue.passBegins = [passWaiting] { passWaiting->reset(); };
    request.queue.confirmWaiting = [patient, takeHome, asListed, passWaiting](const RequestLine& line) {
        const QString number = vb::trim(line.requestNumber);
        if (number.isEmpty())
            return;
        if (!*passWaiting)
            *passWaiting = pendingPrescriptions(patient, takeHome);
        if (!asListed(number, leftToRefill(**passWaiting, number)))
            throw vb::AppError(hospital::kRequestNotPending,
                               QStringLiteral("The take-home request %1 of %2 is no longer waiting as listed.")
                                   .arg(number, patient));
    };
    // The line's own order and no other.
    request.queue.markPosted = [patient](const RequestLine& line, int lineNumber, const QString& slip) {
        const RequestMark mark = requestMark(line.code, line.requestedCode, line.issued.value, line.requested.value);
        markTakeHomeOrder({patient, line.requestNumber, mark.itemId, mark.dispensed, slip, lineNumber});
    };
    request.queue.withdraw = [patient, user](const RequestLine& line) {
        gDrug->Drug().RevokePendingRequest(line.requestNumber, user, patient, hospital::RequestQueue::TakeHome);
    };
    // What became of an order is read from its own row; one dispensed in
    // part elsewhere since it was listed counts as posted.
    request.queue.queued = [orderOf, stillAsListed](const QString&, const QStringList& numbers) {
        QList<requests::QueuedRequest> out;
        for (const QString& number : numbers) {
            std::optional<requests::QueuedRequest> order = orderOf(vb::trim(number));
            if (!order)
                continue;
            if (order->pending() && !stillAsListed(order->requestNumber))
                order->status = requests::kPosted;
            out.append(*order);
        }
        return out;
    };
}

void frmCommEntryPres::beforePrintSave()
{
    printSavePrescriptions_.clear();
    printSavePatient_ = vb::trim(patient_.id);
    if (gClientName == QLatin1String("ZQ"))
        printSavePrescriptions_ = requests::prescriptionsToPrint(vb::trim(patient_.id), txtDocCode->text(),
                                                                 requests::kHomeMedicineKind, lines_);
}

void frmCommEntryPres::afterPrintSave()
{
    // A prescription goes with a request that was saved, never with one the
    // save refused: the orders this save dispensed, as they waited.
    const QList<requests::PrescriptionRow> rows = std::exchange(printSavePrescriptions_, {});
    if (gClientName == QLatin1String("ZQ") && PostingStarted
        && requests::printPrescriptionRows(rows, printSavePatient_, txtDocCode->text(),
                                           requests::kHomeMedicineKind, true) > 0)
        CancelledForm = false;
}

// ------------------------------------------------------- the prescriptions

void frmCommEntryPres::cmdPrintPrescription_Click()
{
    // Each prescription says what its line issues; no order changes.
    if (requests::PrintPrescriptions(vb::trim(patient_.id), txtDocCode->text(), requests::kHomeMedicineKind, lines_)
        > 0)
        CancelledForm = false;
}

} // namespace homemeds
