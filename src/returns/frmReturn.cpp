// The return form's window, its opening, the patient and doctor look-ups,
// the posted-medicine list and closing.
#include "returns/frmReturn.h"

#include "entry/FormLayout.h"
#include "returns/ReturnGrid.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnLookupRules.h"

#include "core/Components.h"
#include "entry/DoctorLookup.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Colors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Twips.h"
#include "posted/frmListPosted.h"
#include "posted/frmListPostedOP.h"
#include "session/UntrappedErrors.h"

#include <QGroupBox>

namespace returns {

namespace {

using entry::px;
using entry::withBlank;

// The window's inside: the design height less the title bar.
constexpr int kTitleBarTwips = 400;
constexpr int kRowTwips = 340;
constexpr int kBoxHeightTwips = 300;

} // namespace

frmReturn::frmReturn()
    : frmReturn(QStringLiteral("frmReturn"), inPatientReturnKind())
{
}

frmReturn::frmReturn(const QString& name, const ReturnFormKind& kind)
    : ui::Form(name)
    , kind_(kind)
{
    setKeyPreview(true);
}

bool frmReturn::canSave() const
{
    return returns::canSave(lines_);
}

// ---- the window

void frmReturn::buildPatientFrame(ui::FormWindow& window)
{
    const int width = kind_.widthTwips - 240;
    const int rows = kind_.inPatient ? 5 : 4;
    auto* frame = new QGroupBox(kind_.patientFrame, &window);
    frame->setObjectName(QStringLiteral("fraPatInfo"));
    frame->setGeometry(px(120), px(60), px(width), px(300 + rows * kRowTwips + 60));

    const int leftValue = 1500;
    const int rightCaption = width / 2 + 200;
    const int rightValue = rightCaption + 1300;
    const int rightWidth = width - rightValue - 150;
    auto y = [](int row) { return 300 + row * kRowTwips; };
    auto caption = [&](const QString& text, int x, int row, int w = 1300) {
        auto* l = new QLabel(text, frame);
        l->setGeometry(px(x), px(y(row)), px(w), px(kBoxHeightTwips));
        return l;
    };
    auto value = [&](int index, int x, int row, int w) {
        auto* l = lblPatInfo.add(index, new QLabel(frame));
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: white; font-weight: bold;"));
        l->setGeometry(px(x), px(y(index >= 0 ? row : 0)), px(w), px(kBoxHeightTwips));
        return l;
    };

    lblNumber = caption(kind_.numberCaption, 120, 0);
    lblNumber->setObjectName(QStringLiteral("Label1"));
    txtFind = new QLineEdit(frame);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setStyleSheet(QStringLiteral("QLineEdit { background: %1; font: bold 9.75pt 'Arial'; }").arg(vb::colorFromBgr(vb::syscolor::InfoBackground).name()));
    txtFind->setGeometry(px(leftValue), px(y(0)), px(1800), px(kBoxHeightTwips));
    lblNumber->setBuddy(txtFind);
    cmdFind = new QPushButton(QStringLiteral("..."), frame);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    cmdFind->setGeometry(px(leftValue + 1820), px(y(0)), px(360), px(kBoxHeightTwips));

    caption(kind_.labelCaptions.value(kind_.nameLabel), 120, 1);
    value(kind_.nameLabel, leftValue, 1, rightCaption - leftValue - 200);

    caption(kind_.labelCaptions.value(kind_.doctorLabel), 120, 2);
    txtDocCode = new QLineEdit(frame);
    txtDocCode->setObjectName(QStringLiteral("txtDocCode"));
    txtDocCode->setGeometry(px(leftValue), px(y(2)), px(900), px(kBoxHeightTwips));
    // The return's lines hold a doctor's code of 10 characters: a longer one
    // is not taken, where the database would refuse the whole return.
    txtDocCode->setMaxLength(10);
    cmdDocCode = new QPushButton(QStringLiteral("..."), frame);
    cmdDocCode->setObjectName(QStringLiteral("cmdDocCode"));
    cmdDocCode->setAutoDefault(false);
    cmdDocCode->setGeometry(px(leftValue + 920), px(y(2)), px(360), px(kBoxHeightTwips));
    value(kind_.doctorLabel, leftValue + 1300, 2, rightCaption - leftValue - 1500);

    caption(kind_.labelCaptions.value(0), rightCaption, 0);
    value(0, rightValue, 0, rightWidth);
    caption(kind_.labelCaptions.value(kind_.documentLabel), rightCaption, 1);
    value(kind_.documentLabel, rightValue, 1, rightWidth);
    caption(kind_.labelCaptions.value(kind_.totalLabel), rightCaption, 2);
    value(kind_.totalLabel, rightValue, 2, rightWidth);
    const int age = kind_.inPatient ? 7 : 5;
    caption(kind_.labelCaptions.value(age), rightCaption, 3);
    value(age, rightValue, 3, 700);
    caption(kind_.labelCaptions.value(age + 1), rightValue + 900, 3, 500);
    value(age + 1, rightValue + 1400, 3, 500);

    cmdPosted = new QPushButton(QStringLiteral("List of Posted &Medicines"), frame);
    cmdPosted->setObjectName(QStringLiteral("cmdPosted"));
    cmdPosted->setAutoDefault(false);
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    if (kind_.inPatient) {
        caption(kind_.labelCaptions.value(1), 120, 3);
        value(1, leftValue, 3, rightCaption - leftValue - 200);
        caption(kind_.labelCaptions.value(4), 120, 4);
        value(4, leftValue, 4, rightCaption - leftValue - 200);
        cmdPosted->setGeometry(px(rightCaption), px(y(4) - 20), px(width - rightCaption - 150), px(340));
    } else {
        cmdPosted->setGeometry(px(120), px(y(3) - 20), px(rightCaption - 320), px(340));
    }
}

void frmReturn::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Krovan - Tolbrane"));
    window.setFixedSize(px(kind_.widthTwips), px(kind_.heightTwips - kTitleBarTwips));
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    lblPatInfo.clear();
    buildPatientFrame(window);

    const int width = kind_.widthTwips - 240;
    const int rows = kind_.inPatient ? 5 : 4;
    const int linesTop = 60 + 300 + rows * kRowTwips + 60 + 60;
    auto* list = new QGroupBox(QStringLiteral("&List of Requests"), &window);
    list->setObjectName(QStringLiteral("Frame1"));
    list->setGeometry(px(120), px(linesTop), px(width), px(2700));
    flexMSEntry = new ui::FlexGrid(list);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(120), px(260), px(width - 240), px(2340));
    editor_ = new ui::EntryGridEditor(flexMSEntry, returnEditorPolicy(kind_), flexMSEntry);
    txtEntry = editor_->textBox();
    txtEntry->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; font: bold 8.25pt 'Arial'; }"));
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();

    auto* reason = new QGroupBox(QStringLiteral("REASON / REMARKS"), &window);
    reason->setObjectName(QStringLiteral("Frame3"));
    reason->setStyleSheet(QStringLiteral("QGroupBox { color: darkred; }"));
    reason->setGeometry(px(120), px(linesTop + 2760), px(width), px(900));
    txtRemarks = new QPlainTextEdit(reason);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setGeometry(px(120), px(260), px(width - 240), px(560));

    const int buttonsTop = linesTop + 2760 + 980;
    auto button = [&](const char* name, const QString& text, const QString& tip, int x) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setToolTip(tip);
        b->setGeometry(px(x), px(buttonsTop), px(1800), px(480));
        return b;
    };
    const int right = kind_.widthTwips - 120;
    cmdClearRow = button("cmdClearRow", QStringLiteral("Clear &Row"), QStringLiteral("Cancel Request"), 120);
    // Alt+P is the patient frame's ("&Patient Information"): Print/Save takes Alt+I.
    cmdPrintSave = button("cmdPrintSave", QStringLiteral("Pr&int/Save"), QStringLiteral("Print/Save Entry"),
                          right - 3 * 1900);
    cmdSave = button("cmdSave", QStringLiteral("&Save"), QStringLiteral("Save Entry"), right - 2 * 1900);
    cmdClose = button("cmdClose", QStringLiteral("&Close"), QStringLiteral("Close this Window"), right - 1900);

    auto trapped = [this](void (frmReturn::*handler)()) {
        return [this, handler] { session::RunTrapped([this, handler] { (this->*handler)(); }); };
    };
    connect(cmdFind, &QPushButton::clicked, this, trapped(&frmReturn::cmdFind_Click));
    connect(txtFind, &QLineEdit::returnPressed, this, trapped(&frmReturn::cmdFind_Click));
    // Typed numbers and names are looked up in capitals.
    entry::upperCaseTyping(txtFind);
    connect(txtFind, &QLineEdit::textEdited, this, [this] { cmdFind->setEnabled(true); });
    connect(cmdDocCode, &QPushButton::clicked, this, trapped(&frmReturn::cmdDocCode_Click));
    connect(txtDocCode, &QLineEdit::returnPressed, this, trapped(&frmReturn::cmdDocCode_Click));
    connect(cmdPosted, &QPushButton::clicked, this, trapped(&frmReturn::cmdPosted_Click));
    connect(editor_, &ui::EntryGridEditor::commit, this, trapped(&frmReturn::txtEntry_DblClick));
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, trapped(&frmReturn::cmdEntry_Click));
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] { updateButtons(); });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { updateButtons(); });
    connect(cmdClearRow, &QPushButton::clicked, this, trapped(&frmReturn::cmdClearRow_Click));
    connect(cmdSave, &QPushButton::clicked, this, trapped(&frmReturn::cmdSave_Click));
    connect(cmdPrintSave, &QPushButton::clicked, this, trapped(&frmReturn::cmdPrintSave_Click));
    connect(cmdClose, &QPushButton::clicked, this, trapped(&frmReturn::cmdClose_Click));
}

// ---- opening and closing

void frmReturn::Form_Load()
{
    saved_ = false;
    printed_ = false;
    printSave_ = false;
    if (ReturnOrAdjustment == 1 || ReturnOrAdjustment == 2)
        window()->setWindowTitle(returnCaption(kind_, document()));
    if (InorOut == 1)
        lblNumber->setText(QStringLiteral("Admission No."));
    else if (InorOut == 2)
        lblNumber->setText(QStringLiteral("OPD No."));
    layoutReturnGrid(*flexMSEntry, kind_, (kind_.widthTwips - 480));
    resetLines();
    flexMSEntry->setEnabled(false);
    editor_->setFirstFocus(true);
    patient_ = ReturnPatient{};
    if (!PatientID.isEmpty()) {
        // Shown for reference only: a save still needs the look-up's checks.
        if (kind_.inPatient && gPatient->LoadInfo(PatientID.trimmed())) {
            const hospital::PatientInfo& p = gPatient->Info();
            showPatientLabels({p.HospitalNumber, p.StationID + QStringLiteral(" - ") + p.Station, p.PatientName,
                                   p.Doctor, p.RoomNumber + QStringLiteral(" - ") + p.Room, QString(), QString(),
                                   p.Age, p.Sex.left(1)});
            showDocumentNumber();
        } else if (!kind_.inPatient && gOPDPatient->search(PatientID.trimmed())) {
            const hospital::OPDPatientInfo& p = gOPDPatient->Info();
            showPatientLabels({p.HospitalNumber, p.PatientName, p.Doctor, QString(), QString(), p.Age,
                                   p.Sex.left(1)});
            showDocumentNumber();
        }
    }
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
}

void frmReturn::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        session::RunTrapped([this] { cmdClose_Click(); });
    }
}

void frmReturn::Form_QueryUnload(bool& cancel, ui::UnloadMode mode)
{
    Q_UNUSED(mode);
    if (canSave()
        && vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                               vb::vbYesNo | vb::vbInformation)
               == vb::vbNo)
        cancel = true;
}

void frmReturn::cmdClose_Click()
{
    unload();
}

// ---- the patient

void frmReturn::cmdFind_Click()
{
    // Lines ready to save are never dropped without the pharmacist's word.
    if (patient_.loaded && canSave()
        && vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to discard it?"),
                               vb::vbYesNo | vb::vbQuestion)
               == vb::vbNo) {
        txtFind->setText(QStringLiteral(" ") + patient_.id);
        return;
    }
    if (kind_.inPatient)
        lookUpInPatient();
    else
        lookUpOutPatient();
}

void frmReturn::lookUpInPatient()
{
    const entry::AdmissionLookup found = entry::lookUpAdmission(txtFind->text(), returnAdmissionRules());
    switch (found.outcome) {
    case entry::AdmissionLookup::Outcome::NothingChosen:
        txtFind->setText(found.text);
        return;
    case entry::AdmissionLookup::Outcome::Accepted:
        break;
    default:
        // A refused patient leaves nothing of the one before to be saved.
        txtFind->setText(found.text);
        forgetPatient();
        txtFind->setFocus();
        return;
    }
    const hospital::PatientInfo& p = found.patient;
    ReturnPatient patient;
    patient.loaded = true;
    patient.id = p.AdmissionNumber.trimmed();
    patient.hospitalNumber = p.HospitalNumber.trimmed();
    patient.name = p.PatientName.trimmed();
    patient.roomNumber = p.RoomNumber;
    patient.roomText = p.RoomNumber + QStringLiteral(" - ") + p.Room;
    patient.supervisorId = found.supervisorId;
    patient.account = found.account;
    showPatientLabels({p.HospitalNumber, p.StationID + QStringLiteral(" - ") + p.Station, p.PatientName,
                                p.Doctor, patient.roomText, QString(), QString(), p.Age, p.Sex.left(1)});
    acceptPatient(patient, p.DoctorID);
}

void frmReturn::lookUpOutPatient()
{
    const entry::OutpatientLookup found = entry::lookUpOutpatient(txtFind->text(), returnVisitRules());
    if (found.outcome == entry::OutpatientLookup::Outcome::NothingChosen)
        return;
    if (found.outcome != entry::OutpatientLookup::Outcome::Visit) {
        if (found.outcome == entry::OutpatientLookup::Outcome::RefusedAndCleared)
            txtFind->clear();
        forgetPatient();
        txtFind->setFocus();
        return;
    }
    const hospital::OPDPatientInfo& p = found.visit;
    ReturnPatient patient;
    patient.loaded = true;
    patient.id = p.OPDNumber.trimmed();
    patient.hospitalNumber = p.HospitalNumber.trimmed();
    patient.name = p.PatientName.trimmed();
    patient.supervisorId = found.supervisorId;
    patient.account = found.account;
    showPatientLabels({p.HospitalNumber, p.PatientName, p.Doctor, QString(), QString(), p.Age, p.Sex.left(1)});
    acceptPatient(patient, p.DoctorCode);
}

void frmReturn::showPatientLabels(const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (i == kind_.totalLabel || i == kind_.documentLabel || !lblPatInfo[i])
            continue;
        lblPatInfo[i]->setText(withBlank(texts[i]));
    }
}

void frmReturn::acceptPatient(const ReturnPatient& patient, const QString& doctorCode)
{
    patient_ = patient;
    txtFind->setText(withBlank(patient.id));
    // The blank goes where the code would not fit beside it.
    const QString shownDoctor = kind_.inPatient ? withBlank(doctorCode) : doctorCode;
    txtDocCode->setText(shownDoctor.size() > txtDocCode->maxLength() ? doctorCode.trimmed() : shownDoctor);
    showDocumentNumber();
    saved_ = false;
    printed_ = false;
    resetLines();
    editor_->hideEditor();
    cmdFind->setEnabled(!kind_.inPatient);
    flexMSEntry->setEnabled(true);
    flexMSEntry->setCurrentCellRC(1, ColCode);
    editor_->setFirstFocus(true);
    flexMSEntry->setFocus();
    updateButtons();
}

void frmReturn::forgetPatient()
{
    patient_ = ReturnPatient{};
    editor_->hideEditor();
    for (int i = 0; i < kind_.labelCaptions.size(); ++i) {
        if (lblPatInfo[i])
            lblPatInfo[i]->clear();
    }
    txtDocCode->clear();
    resetLines();
    flexMSEntry->setEnabled(false);
    updateButtons();
}

void frmReturn::showDocumentNumber()
{
    auto& chargeslip = gDrug->Drug().Chargeslip();
    documentNumber_ = document() == ReturnDocument::CreditMemo ? chargeslip.CurrentCreditMemo()
        : chargeslip.CurrentAdjustmentSlip();
    lblPatInfo[kind_.documentLabel]->setText(withBlank(documentNumber_));
}

void frmReturn::resetLines()
{
    lines_.assign(kReturnLineRows, ReturnLine{});
    showReturnLines(*flexMSEntry, lines_);
    // The next lines start at the first line's code, as at the opening.
    flexMSEntry->setCurrentCellRC(1, 1);
    showTotal();
}

void frmReturn::cmdDocCode_Click()
{
    const entry::DoctorLookup found = entry::lookUpDoctor(txtDocCode->text());
    if (found.found()) {
        txtDocCode->setText(found.code);
        lblPatInfo[kind_.doctorLabel]->setText(QStringLiteral(" DR. ") + found.name);
        flexMSEntry->setFocus();
        return;
    }
    if (txtDocCode->isEnabled())
        txtDocCode->setFocus();
}

void frmReturn::cmdPosted_Click()
{
    if (kind_.inPatient) {
        auto& list = ui::defaultForm<posted::frmListPosted>();
        list.IDNum = txtFind->text().trimmed();
        list.showModal();
    } else {
        auto& list = ui::defaultForm<posted::frmListPostedOP>();
        list.IDNum = txtFind->text().trimmed();
        list.showModal();
    }
}

void frmReturn::ClearAll()
{
    for (int i = 0; i < kind_.labelCaptions.size(); ++i) {
        if (lblPatInfo[i])
            lblPatInfo[i]->clear();
    }
    patient_ = ReturnPatient{};
    resetLines();
    cmdFind->setEnabled(true);
    txtFind->clear();
    txtDocCode->clear();
    txtRemarks->clear();
    txtFind->setEnabled(true);
    // No patient: no line to clear, nothing to save, as at the opening.
    updateButtons();
    editor_->hideEditor();
    txtEntry->clear();
    if (txtFind->isEnabled())
        txtFind->setFocus();
}

} // namespace returns
