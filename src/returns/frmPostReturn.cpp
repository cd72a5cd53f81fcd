// The ward return form: its window, the opening, the quantity editor, Remove
// Item, Cancel Request, the save and the slip.
#include "returns/frmPostReturn.h"
#include "entry/CloseAfterPrintSave.h"

#include "core/EnteredFigures.h"
#include "platform/ui/Refusals.h"
#include "entry/FormLayout.h"
#include "returns/ReturnQueries.h"
#include "returns/ReturnSlip.h"
#include "returns/WardReturnLoading.h"
#include "returns/WardReturnPosting.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/SaveCommand.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "session/UntrappedErrors.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>

namespace returns {

namespace {

using entry::px;
using entry::withBlank;

const QString kFormat = QStringLiteral("<ChargeSlip|<ItemID|<Description|>Issued|>Returned|>OnHand|>Amount|<STATUS");
constexpr int kGridWidthTwips = 9840;
// The editor sits this far inside the Returned cell.
constexpr int kEditorInsetTwips = 30;

} // namespace

frmPostReturn::frmPostReturn()
    : ui::Form(QStringLiteral("frmPostReturn"))
{
}

void frmPostReturn::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Post Return"));
    window.setFixedSize(px(10320), px(7230));
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    lblPatInfo.clear();

    lblPatientType = new QLabel(&window);
    lblPatientType->setObjectName(QStringLiteral("lblPatientType"));
    lblPatientType->setStyleSheet(QStringLiteral("color: darkred; font: bold 12pt 'Arial';"));
    lblPatientType->setGeometry(px(120), px(60), px(4000), px(360));

    auto* patient = new QGroupBox(QStringLiteral("&Patient Information"), &window);
    patient->setObjectName(QStringLiteral("fraPatInfo"));
    patient->setGeometry(px(120), px(420), px(10080), px(2040));
    auto caption = [&](const QString& text, int x, int y) {
        auto* l = new QLabel(text, patient);
        l->move(px(x), px(y + 30));
        return l;
    };
    auto box = [&](const char* name, int x, int y, int w) {
        auto* b = new QLineEdit(patient);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        b->setGeometry(px(x), px(y), px(w), px(300));
        return b;
    };
    auto value = [&](int index, int x, int y, int w) {
        auto* l = lblPatInfo.add(index, new QLabel(patient));
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: white; font-weight: bold;"));
        l->setGeometry(px(x), px(y), px(w), px(300));
        return l;
    };
    caption(QStringLiteral("ID No."), 120, 300);
    txtIDNum = box("txtIDNum", 1300, 300, 1500);
    caption(QStringLiteral("Hospital No."), 3000, 300);
    txtHospnum = box("txtHospnum", 4150, 300, 1500);
    caption(QStringLiteral("Credit Memo"), 5900, 300);
    txtCMSlip = box("txtCMSlip", 7100, 300, 1500);
    caption(QStringLiteral("Name"), 120, 640);
    txtPatientName = box("txtPatientName", 1300, 640, 4350);
    caption(QStringLiteral("Total "), 5900, 640);
    txtTotal = box("txtTotal", 7100, 640, 1500);
    caption(QStringLiteral("Doctor"), 120, 980);
    value(3, 1300, 980, 4350);
    caption(QStringLiteral("Station"), 5900, 980);
    value(1, 7100, 980, 2800);
    caption(QStringLiteral("Room No."), 120, 1320);
    value(4, 1300, 1320, 4350);
    caption(QStringLiteral("Nurse"), 5900, 1320);
    value(0, 7100, 1320, 2800);
    caption(QStringLiteral("Age"), 120, 1660);
    value(7, 1300, 1660, 1000);
    caption(QStringLiteral("Sex"), 2600, 1660);
    value(8, 3150, 1660, 600);

    auto* list = new QGroupBox(QStringLiteral("&List of Requests"), &window);
    list->setObjectName(QStringLiteral("Frame1"));
    list->setGeometry(px(120), px(2520), px(10080), px(2820));
    flexMSEntry = new ui::FlexGrid(list);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(120), px(260), px(kGridWidthTwips), px(2000));
    // The returned quantity is the only cell edited: the shared editor opens
    // over it on a click, F2, Enter or a digit typed.
    ui::EntryGridPolicy policy;
    for (int c = 0; c < kColumns; ++c)
        if (c != Returned)
            policy.exemptColumns.insert(c);
    // Whole quantities only, held to the figure rule by the editor.
    policy.figureColumns = {{Returned, core::figures::wholeQuantity()}};
    policy.firstColumn = policy.lastMoveColumn = policy.nextLineColumn = Returned;
    policy.rowLocked = [this](int row) { return row < 1 || row > int(lines_.size()) || lines_[row - 1].itemId.isEmpty(); };
    editor_ = new ui::EntryGridEditor(flexMSEntry, std::move(policy), flexMSEntry);
    editor_->setTextBoxStyleSheet(QStringLiteral("background: #FFFFC0; font: bold 8.25pt 'Arial';"));
    // The form opens on the grid, its editor closed until a click or a key.
    editor_->setFirstFocus(false);
    txtEntry = editor_->textBox();
    txtEntry->installEventFilter(this);
    cmdRemoveItem = new QPushButton(QStringLiteral("Remove Item"), list);
    cmdRemoveItem->setObjectName(QStringLiteral("cmdRemoveItem"));
    cmdRemoveItem->setAutoDefault(false);
    cmdRemoveItem->setGeometry(px(120), px(2340), px(1600), px(360));

    auto* reason = new QGroupBox(QStringLiteral("REASON / REMARKS"), &window);
    reason->setObjectName(QStringLiteral("Frame3"));
    reason->setStyleSheet(QStringLiteral("QGroupBox { color: darkred; }"));
    reason->setGeometry(px(120), px(5400), px(10080), px(1020));
    txtRemarks = new QPlainTextEdit(reason);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setGeometry(px(120), px(260), px(9840), px(660));

    auto button = [&](const char* name, const QString& text, const QString& tip, int x) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setToolTip(tip);
        b->setGeometry(px(x), px(6540), px(1800), px(480));
        return b;
    };
    cmdClearRow = button("cmdClearRow", QStringLiteral("&Cancel Request"), QStringLiteral("Cancel Request"), 120);
    // Alt+P is the patient frame's ("&Patient Information"): Print/Save takes Alt+I.
    cmdPrintSave = button("cmdPrintSave", QStringLiteral("Pr&int/Save"), QStringLiteral("Print/Save Entry"), 4560);
    cmdSave = button("cmdSave", QStringLiteral("&Save"), QStringLiteral("Save Entry"), 6480);
    cmdClose = button("cmdClose", QStringLiteral("E&xit"), QStringLiteral("Close this Window"), 8400);

    auto trapped = [this](void (frmPostReturn::*handler)()) {
        return [this, handler] { session::RunTrapped([this, handler] { (this->*handler)(); }); };
    };
    connect(flexMSEntry, &ui::FlexGrid::Click, this, trapped(&frmPostReturn::flexMSEntry_Click));
    connect(editor_, &ui::EntryGridEditor::commit, this, trapped(&frmPostReturn::txtEntry_Enter));
    connect(cmdRemoveItem, &QPushButton::clicked, this, trapped(&frmPostReturn::cmdRemoveItem_Click));
    connect(cmdClearRow, &QPushButton::clicked, this, trapped(&frmPostReturn::cmdClearRow_Click));
    connect(cmdSave, &QPushButton::clicked, this, trapped(&frmPostReturn::cmdSave_Click));
    connect(cmdPrintSave, &QPushButton::clicked, this, trapped(&frmPostReturn::cmdPrintSave_Click));
    connect(cmdClose, &QPushButton::clicked, this, trapped(&frmPostReturn::cmdClose_Click));
}

void frmPostReturn::Form_Load()
{
    lines_.clear();
    dropped_.clear();
    printMode_ = false;
    posted_ = false;
    inPatient_ = vb::isNumeric(IDNum);
    loadPatient();
    txtIDNum->setText(IDNum);
    txtHospnum->setText(HospNum);
    txtCMSlip->setText(CMSlip);
    txtPatientName->setText(PatientName);
    lblPatientType->setText(inPatient_ ? QStringLiteral("IN PATIENT") : QStringLiteral("OUT PATIENT"));
    LoadRequestLines();
    LoadRequestNurse();
    ShowTotal();
    // The pharmacist starts at the lines: a click (or a key) opens a quantity.
    flexMSEntry->setFocus();
}

void frmPostReturn::loadPatient()
{
    doctorLabel_.clear();
    roomLabel_.clear();
    doctorId_.clear();
    roomId_.clear();
    if (inPatient_) {
        if (!gPatient || !gPatient->LoadInfo(IDNum))
            return;
        const hospital::PatientInfo& p = gPatient->Info();
        lblPatInfo[1]->setText(withBlank(p.StationID + QStringLiteral(" - ") + p.Station));
        doctorLabel_ = withBlank(p.Doctor);
        roomLabel_ = withBlank(p.RoomNumber + QStringLiteral(" - ") + p.Room);
        doctorId_ = p.DoctorID.trimmed();
        roomId_ = p.RoomNumber.trimmed();
        lblPatInfo[7]->setText(withBlank(p.Age));
        lblPatInfo[8]->setText(withBlank(p.Sex.left(1)));
    } else {
        if (!gOPDPatient || !gOPDPatient->search(IDNum))
            return;
        const hospital::OPDPatientInfo& p = gOPDPatient->Info();
        doctorLabel_ = withBlank(p.Doctor);
        roomLabel_ = QStringLiteral("OP");
        doctorId_ = p.DoctorCode.trimmed();
        roomId_ = roomLabel_;
        lblPatInfo[7]->setText(withBlank(p.Age));
        lblPatInfo[8]->setText(withBlank(p.Sex.left(1)));
    }
    lblPatInfo[3]->setText(doctorLabel_);
    lblPatInfo[4]->setText(roomLabel_);
}

void frmPostReturn::LoadRequestLines()
{
    lines_ = loadWardReturn({HospNum, IDNum, CMSlip});
    showLines();
}

void frmPostReturn::showLines()
{
    ui::FlexGrid& g = *flexMSEntry;
    g.clearGrid();
    g.setFixedCols(0);
    g.setCols(kColumns);
    g.setRows(int(lines_.size()) + 1);
    g.setFixedRows(1);
    g.setFormatString(kFormat);
    const int unit = kGridWidthTwips / 12;
    for (int c : {ChargeSlip, ItemID, Issued, Returned, OnHand, Amount})
        g.setColWidth(c, unit);
    g.setColWidth(Status, unit + unit / 2);
    // What the description leaves of the grid.
    g.setColWidth(Description, kGridWidthTwips - 6 * unit - (unit + unit / 2) - 300);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const WardReturnLine& line = lines_[i];
        const int row = int(i) + 1;
        const bool empty = line.itemId.isEmpty();
        g.setTextMatrix(row, ChargeSlip, line.chargeSlip);
        g.setTextMatrix(row, ItemID, line.itemId);
        g.setTextMatrix(row, Description, line.description);
        g.setTextMatrix(row, Issued, empty ? QString() : vb::cstr(line.issued));
        g.setTextMatrix(row, Returned, empty ? QString() : vb::cstr(line.returned));
        g.setTextMatrix(row, OnHand, line.onHandText);
        g.setTextMatrix(row, Amount, empty ? QString() : vb::amountText(line.amount));
        g.setTextMatrix(row, Status, line.status());
    }
    // On the returned quantity, where a key opens the editor.
    if (!lines_.empty())
        g.setCurrentCellRC(std::clamp(g.row(), 1, int(lines_.size())), Returned);
    hideEditor();
}

void frmPostReturn::showLineFigures()
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const WardReturnLine& line = lines_[i];
        if (line.itemId.isEmpty())
            continue;
        flexMSEntry->setTextMatrix(int(i) + 1, Amount, vb::amountText(line.amount));
        flexMSEntry->setTextMatrix(int(i) + 1, Status, line.status());
    }
    ShowTotal();
}

void frmPostReturn::LoadRequestNurse()
{
    const WardReturnNurse nurse = wardReturnNurse(CMSlip, IDNum);
    if (!nurse.found)
        return;
    lblPatInfo[0]->setText(nurse.nurse);
    txtRemarks->setPlainText(nurse.remarks);
}

void frmPostReturn::ShowTotal()
{
    txtTotal->setText(wardReturnTotal(lines_));
}

// ---- the quantity editor

void frmPostReturn::flexMSEntry_Click()
{
    const int row = flexMSEntry->row();
    if (row < 1 || row > int(lines_.size()) || lines_[row - 1].itemId.isEmpty())
        return;
    flexMSEntry->setCol(Returned);
    openEditor();
}

void frmPostReturn::openEditor()
{
    editor_->putTextBox(flexMSEntry->row(), Returned);
}

void frmPostReturn::hideEditor()
{
    if (editor_)
        editor_->hideEditor();
}

bool frmPostReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtEntry)
        return ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // A message box over the form leaves the editor where it is, and so
        // does a figure typed in it: the control the focus goes to takes it
        // first (a click on Exit asks about it), as the editor's way out.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !txtEntry->isModified())
            hideEditor();
    }
    return false;
}

void frmPostReturn::txtEntry_Enter()
{
    const int row = flexMSEntry->row();
    if (row < 1 || row > int(lines_.size()) || lines_[row - 1].itemId.isEmpty()) {
        hideEditor();
        txtRemarks->setFocus();
        return;
    }
    WardReturnLine& line = lines_[row - 1];
    const double quantity = vb::val(txtEntry->text());
    if (!acceptsQuantity(line, quantity)) {
        vb::MsgBox(QStringLiteral("Invalid Qty"), vb::vbInformation);
        // The box shows again what the line keeps, to be typed over.
        txtEntry->setText(flexMSEntry->textMatrix(row, Returned));
        txtEntry->selectAll();
        return;
    }
    line.returned = quantity;
    creditWardLine(line, line.left);
    flexMSEntry->setTextMatrix(row, Returned, vb::cstr(line.returned));
    flexMSEntry->setTextMatrix(row, Amount, vb::amountText(line.amount));
    ShowTotal();
    if (row >= int(lines_.size())) {
        hideEditor();
        txtRemarks->setFocus();
        return;
    }
    flexMSEntry->setRow(row + 1);
    flexMSEntry_Click();
}

// ---- removing and cancelling

void frmPostReturn::cmdRemoveItem_Click()
{
    const int row = flexMSEntry->row();
    if (vb::askBeforeLosing(QStringLiteral("Delete this item?"), vb::vbQuestion | vb::vbOKCancel) == vb::vbCancel)
        return;
    if (row < 1 || row > int(lines_.size()))
        return;
    hideEditor();
    WardReturnLine& line = lines_[row - 1];
    if (!line.itemId.isEmpty())
        dropped_.push_back(line);
    if (lines_.size() == 1)
        line = WardReturnLine{};
    else
        lines_.erase(lines_.begin() + (row - 1));
    showLines();
    flexMSEntry->setCurrentCellRC(std::min(row, int(lines_.size())), Returned);
    ShowTotal();
}

void frmPostReturn::cmdClearRow_Click()
{
    if (vb::askBeforeLosing(QStringLiteral("Cancel whole request?"), vb::vbQuestion | vb::vbOKCancel) == vb::vbCancel)
        return;
    cancelWardReturn(wardMemo());
    unload();
}

void frmPostReturn::cmdClose_Click()
{
    // Closing writes nothing, as the close box does.
    unload();
}

// ---- saving

WardMemoKey frmPostReturn::wardMemo() const
{
    return {txtHospnum->text().trimmed(), txtIDNum->text().trimmed(), txtCMSlip->text().trimmed()};
}

QString frmPostReturn::postingUser() const
{
    // The user who started the program posts the ward's return (a re-login
    // on the lock screen does not change it); the print rows are kept under it.
    const QString user = gCurrentUser ? gCurrentUser->EmployeeCode() : QString();
    return user.isEmpty() ? gEmployeeCode : user;
}

bool frmPostReturn::tellUnpostable()
{
    QStringList named;
    bool writes = !dropped_.empty();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const WardReturnLine& line = lines_[i];
        if (line.itemId.isEmpty())
            continue;
        if (line.alreadyReturned || isPostableLine(line))
            writes = true;
        else
            named << QStringLiteral("Line %1: %2 of charge slip %3").arg(i + 1).arg(line.itemId.trimmed(),
                                                                                    line.chargeSlip.trimmed());
    }
    if (named.isEmpty()) {
        if (!writes)
            vb::MsgBox(QStringLiteral("No line is left to credit: nothing was saved."), vb::vbInformation);
        return writes;
    }
    // With nothing else to save, the pharmacist is not asked to save it.
    vb::MsgBox(QStringLiteral("These lines cannot be credited: no charge of the item was found for this patient "
                              "on its charge slip. They stay on the ward's request (Remove Item takes a line off "
                              "it, Cancel Request the whole memo):\n")
                   + named.join(QLatin1Char('\n'))
                   + (writes ? QString() : QStringLiteral("\nNo line is left to credit: nothing was saved.")),
               vb::vbInformation);
    return writes;
}

bool frmPostReturn::SaveReturns()
{
    hideEditor();
    if (!isAvailableForLateCharges(inPatient_, IDNum)) {
        vb::MsgBox(kNotAvailableForLateCharges, vb::vbInformation);
        return false;
    }
    if (txtRemarks->toPlainText().trimmed().isEmpty()) {
        vb::MsgBox(QStringLiteral("Input remarks!"), vb::vbInformation);
        txtRemarks->setFocus();
        return false;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].returned == 0) {
            vb::MsgBox(QStringLiteral("Invalid quantity!"), vb::vbInformation);
            flexMSEntry->setRow(int(i) + 1);
            flexMSEntry_Click();
            return false;
        }
    }
    // What each slip line holds now: a line all returned before is marked,
    // and the others are credited from what is left of their charge.
    creditFromSlips(lines_, IDNum);
    showLineFigures();
    if (!tellUnpostable())
        return false;
    if (vb::MsgBox(QStringLiteral("Save Entries?"), vb::vbQuestion | vb::vbOKCancel) == vb::vbCancel)
        return false;

    WardReturnRequest request;
    const WardMemoKey ward = wardMemo();
    request.hospitalNumber = ward.hospNum;
    request.patientId = ward.idNum;
    request.wardMemo = ward.memo;
    request.doctorId = doctorId_;
    request.roomId = roomId_;
    request.inPatient = inPatient_;
    request.remarks = txtRemarks->toPlainText();
    request.userId = postingUser();
    request.clearPrintRows = printMode_;
    request.dropped = dropped_;
    WardReturnOutcome outcome;
    try {
        outcome = postWardReturn(lines_, request);
    } catch (const vb::AppError& error) {
        if (!ui::tellRefusal(error))
            vb::MsgBox(QStringLiteral("The return was not saved; nothing of it was written.\n") + error.description(),
                       vb::vbCritical);
        return false;
    }
    if (!outcome.refusal.isEmpty()) {
        vb::MsgBox(QStringLiteral("The return was not saved; nothing of it was written:\n") + outcome.refusal
                       + QStringLiteral("\nThe lines stay as they are: save again once the account is open."),
                   vb::vbExclamation);
        return false;
    }
    if (!outcome.refused.isEmpty()) {
        // The lines its slip refused show what is left of them.
        bool above = false;
        for (const WardLineRefused& r : outcome.refused) {
            if (!r.left || r.line < 1 || r.line > int(lines_.size()))
                continue;
            creditWardLine(lines_[size_t(r.line - 1)], *r.left);
            above = above || r.quantityAbove;
        }
        showLineFigures();
        QString next;
        if (above)
            next = QStringLiteral("\nLower the returned quantity to what is left (or Remove Item), then save again.");
        else if (std::any_of(outcome.refused.begin(), outcome.refused.end(),
                             [](const WardLineRefused& r) { return r.left.has_value(); }))
            next = QStringLiteral("\nThe lines now show their credits: save again.");
        const QString told =
            QStringLiteral("The return was not saved; nothing of it was written:\n") + describeRefused(outcome.refused)
            + next;
        // A quantity above what is left is refused again until it is lowered.
        if (above)
            ui::tellRefusalUntilChanged(told, {cmdSave, cmdPrintSave}, vb::vbExclamation, {});
        else
            vb::MsgBox(told, vb::vbExclamation);
        return false;
    }
    posted_ = !outcome.posted.isEmpty();
    if (posted_)
        txtCMSlip->setText(withBlank(outcome.memo));
    if (!outcome.returned.isEmpty()) {
        for (int row : outcome.returned)
            lines_[size_t(row - 1)].alreadyReturned = true;
        showLineFigures();
        vb::MsgBox(QStringLiteral("Some items are already returned."), vb::vbInformation);
    }
    return true;
}

void frmPostReturn::cmdSave_Click()
{
    bool saved = false;
    core::runSaveCommand([this, &saved] { saved = SaveReturns(); });
    if (saved)
        unload();
}

void frmPostReturn::cmdPrintSave_Click()
{
    bool saved = false;
    {
        const QScopedValueRollback<bool> printing(printMode_, true);
        core::runSaveCommand([this, &saved] { saved = SaveReturns(); });
    }
    if (!saved)
        return;
    // Only a memo that holds posted lines is printed.
    if (posted_)
        printSlip();
    entry::closeAfterPrintSave(*this, true);
}

void frmPostReturn::printSlip()
{
    ReturnSlipValues values;
    values.name = txtPatientName->text();
    values.admissionNumber = txtIDNum->text();
    values.room = roomLabel_;
    values.hospitalNumber = txtHospnum->text();
    values.receivedBy = gEmployeeName;
    values.inputUserId = postingUser();
    values.documentNumber = txtCMSlip->text();
    values.position = gEmployeePosition;
    try {
        printReturnSlip(slipTemplate(ReturnDocument::CreditMemo, inPatient_), values);
    } catch (const vb::AppError& error) {
        vb::MsgBox(QStringLiteral("Credit memo %1 was saved but could not be printed:\n%2")
                       .arg(txtCMSlip->text().trimmed(), error.description()),
                   vb::vbExclamation);
    }
}

} // namespace returns
