// The in-patient request form: its window, the opening, activation, the VIP
// blink, closing, the grid's marks and the hand-offs of the entry-grid editor.
#include "requests/frmCommEntry.h"

#include "requests/HandlerErrors.h"
#include "requests/RequestLoader.h"
#include "requests/RequestQueries.h"

#include "entry/EntryQueries.h"
#include "entry/FormLayout.h"
#include "entry/ItemPricing.h"
#include "entry/PreviousOrders.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "core/SlipNumbers.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/CaptionSizes.h"
#include "platform/ui/DisabledButtons.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HeldCommands.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/WidgetColors.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"

#include <QCheckBox>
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
    "|<RequestNumber |<S.C. Discount |<Requesting Nurse |<Request Date |<Mark |<OldAmount ||||<Generic Request|||||||<BarCode");
const QString kFormatVelska = QStringLiteral(
    "< |<Code |<Product Description |<Dosage Frq. |>Qty Requested|>Qty Issued |>Stock |>Amount |<Remarks |<SellPriceIn "
    "|<RequestNumber |<S.C. Discount |<Requesting Nurse |<Request Date |<Mark |<OldAmount ||||<Generic Request|||||||<BarCode");

constexpr quint32 kNonMedicare = 0x00C0E0FF;
constexpr quint32 kFixedPriceText = 0x000000FF;
constexpr int kGridWidthTwips = 10875;

using entry::px;

// A warning caption: red and bold.
void redBold(QLabel* label)
{
    ui::setTextColor(label, Qt::red);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

} // namespace

frmCommEntry::frmCommEntry()
    : ui::Form(QStringLiteral("frmCommEntry"))
{
}

frmCommEntry::frmCommEntry(const QString& formName, const RequestColumns& columns)
    : ui::Form(formName), columns_(&columns)
{
}

frmCommEntry::~frmCommEntry() = default;

bool frmCommEntry::CanSaveRow(int row) const
{
    return canSaveLine(lines_.at(row - 1), gIsCheckBarCode);
}

bool frmCommEntry::canSave() const
{
    return requests::canSave(lines_, gIsCheckBarCode) && !nothingLeftToSave(lines_);
}

int frmCommEntry::discountPicture(int row) const
{
    if (row < 1 || row > int(lines_.size()))
        return 0;
    switch (lines_[row - 1].discountPicture) {
    case LinePicture::Plain:
        return 1;
    case LinePicture::Marked:
        return 2;
    case LinePicture::SetAside:
        return 3;
    default:
        return 0;
    }
}

void frmCommEntry::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Communication File Entry ( IN-PATIENT )"));
    window.setFixedSize(px(11250), px(7155));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"), 9);
    window.setFont(font);
    setKeyPreview(true);
    lblPatInfo.clear();
    Label1.clear();

    auto* frame = new QGroupBox(QStringLiteral("Patient Information"), &window);
    frame->setObjectName(QStringLiteral("Frame3"));
    frame->setGeometry(px(120), px(60), px(9000), px(1900));
    auto caption = [&](int index, const QString& text, int x, int y) {
        auto* l = Label1.add(index, new QLabel(text, frame));
        ui::placeCaption(l, {px(x), px(y)});
        return l;
    };
    auto value = [&](int index, int x, int y, int w) {
        auto* l = lblPatInfo.add(index, new QLabel(frame));
        l->setFrameShape(QFrame::Box);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setGeometry(px(x), px(y), px(w), px(285));
        return l;
    };
    caption(0, QStringLiteral("&Admission No."), 120, 300);
    value(7, 1400, 270, 1500);
    caption(1, QStringLiteral("Hospital No."), 3000, 300);
    value(0, 4100, 270, 1300);
    caption(2, QStringLiteral("Charge Slip"), 5500, 300);
    value(5, 6500, 270, 1200);
    caption(3, QStringLiteral("Total Charges"), 120, 1500);
    value(6, 1400, 1470, 1500);
    caption(4, QStringLiteral("Name"), 120, 620);
    value(2, 1400, 590, 4000);
    caption(5, QStringLiteral("Doctor"), 120, 940);
    txtDocCode = new QLineEdit(frame);
    txtDocCode->setObjectName(QStringLiteral("txtDocCode"));
    txtDocCode->setGeometry(px(1400), px(910), px(800), px(285));
    cmdDocCode = new QPushButton(QStringLiteral("?"), frame);
    cmdDocCode->setObjectName(QStringLiteral("cmdDocCode"));
    cmdDocCode->setAutoDefault(false);
    cmdDocCode->setGeometry(px(2220), px(910), px(300), px(285));
    value(3, 2550, 910, 2850);
    caption(6, QStringLiteral("Station"), 5500, 620);
    value(1, 6500, 590, 2300);
    caption(7, QStringLiteral("Room No."), 5500, 940);
    value(4, 6500, 910, 2300);
    caption(10, QStringLiteral("C/O"), 120, 1260 - 40);
    value(8, 1400, 1200, 4000);
    caption(11, QStringLiteral("Age"), 5500, 1260);
    value(9, 6500, 1230, 700);
    caption(12, QStringLiteral("Sex"), 7300, 1260);
    value(10, 7800, 1230, 500);
    caption(13, QStringLiteral("LocationID:"), 3100, 1500);
    lblTargetLocationID = new QLabel(frame);
    lblTargetLocationID->setObjectName(QStringLiteral("lblTargetLocationID"));
    lblTargetLocationID->setGeometry(px(4100), px(1470), px(1300), px(285));
    chkSenior = new QCheckBox(frame);
    chkSenior->setObjectName(QStringLiteral("chkSenior"));
    chkSenior->setEnabled(false);
    chkSenior->hide();
    caption(8, QStringLiteral("&Senior Citizen"), 5500, 1500)->hide();
    txtDiscount = new QLineEdit(frame);
    txtDiscount->setObjectName(QStringLiteral("txtDiscount"));
    txtDiscount->setMaxLength(3);
    txtDiscount->hide();
    caption(9, QStringLiteral("%"), 7000, 1500)->hide();
    lblRoomClass = new QLabel(frame);
    lblRoomClass->setObjectName(QStringLiteral("lblRoomClass"));
    redBold(lblRoomClass);
    lblRoomClass->setGeometry(px(3000), px(0), px(1500), px(240));
    lblRoomClass->hide();
    lblMarkUp = new QLabel(frame);
    lblMarkUp->setObjectName(QStringLiteral("lblMarkUp"));
    redBold(lblMarkUp);
    lblMarkUp->setGeometry(px(4600), px(0), px(800), px(240));
    lblMarkUp->hide();
    lblSC = new QLabel(frame);
    lblSC->setObjectName(QStringLiteral("lblSC"));
    lblSC->hide();

    lblExecPackage = new ui::FittingLabel(QStringLiteral("Executive Package"), &window);
    lblExecPackage->setObjectName(QStringLiteral("lblExecPackage"));
    lblExecPackage->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    ui::setBackColor(lblExecPackage, lblExecPackage->palette().color(QPalette::Highlight));
    ui::setTextColor(lblExecPackage, vb::colorFromBgr(vb::syscolor::InfoBackground));
    lblExecPackage->setGeometry(px(9180), px(60), px(2010), px(400));
    lblExecPackage->hide();
    lblVIP = new QLabel(QStringLiteral("VIP"), &window);
    lblVIP->setObjectName(QStringLiteral("lblVIP"));
    lblVIP->setAlignment(Qt::AlignCenter);
    lblVIP->setAutoFillBackground(true);
    lblVIP->setGeometry(px(9180), px(500), px(2010), px(450));
    lblVIP->hide();
    lblPelmora = new QLabel(QStringLiteral("PELMORA  PATIENT"), &window);
    lblPelmora->setObjectName(QStringLiteral("lblPelmora"));
    lblPelmora->setGeometry(px(120), px(8640), px(3000), px(400));
    lblPelmora->hide();
    cmdPosted = new QPushButton(QStringLiteral("List of Posted &Medicines"), &window);
    cmdPosted->setObjectName(QStringLiteral("cmdPosted"));
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    cmdPosted->setGeometry(px(9180), px(1000), px(2010), px(450));

    // Legends.
    auto* legend = new QLabel(QStringLiteral("Legend :"), &window);
    ui::setTextColor(legend, Qt::red);
    ui::placeCaption(legend, {px(9180), px(1460)});
    auto* cellColor = new QGroupBox(QStringLiteral("Grid Cell Color"), &window);
    cellColor->setObjectName(QStringLiteral("fraCellColor"));
    cellColor->setGeometry(px(9180), px(1720), px(2010), px(700));
    auto* medicare = new QLabel(QStringLiteral("Medicare Items"), cellColor);
    ui::setBackColor(medicare, vb::colorFromBgr(vb::syscolor::InfoBackground));
    ui::placeCaption(medicare, {px(60), px(220)});
    auto* nonMedicare = new QLabel(QStringLiteral("Non Medicare Items"), cellColor);
    ui::setBackColor(nonMedicare, vb::colorFromBgr(kNonMedicare));
    ui::placeCaption(nonMedicare, {px(60), px(440)});
    fraFontColor = new QGroupBox(QStringLiteral("Grid Font Color"), &window);
    fraFontColor->setObjectName(QStringLiteral("fraFontColor"));
    // A strip between the patient and the requests, the colours in two rows.
    fraFontColor->setGeometry(px(120), px(1980), px(9000), px(760));
    const struct { const char* text; quint32 color; QPointer<QLabel>* label; const char* name; } fonts[] = {
        {"PINK", 0x00FF00FF, &lblRed, "lblRed"},
        {"BLUE", 0x00FF0000, &lblBlue, "lblBlue"},
        {"GREEN", 0x0000C000, &lblGreen, "lblGreen"},
        {"ORANGE", 0x000080FF, &lblOrange, "lblOrange"},
    };
    int i = 0;
    for (const auto& f : fonts) {
        const int x = 60 + (i % 2) * 4470;
        const int y = 230 + (i / 2) * 240;
        auto* name = new QLabel(QString::fromLatin1(f.text), fraFontColor);
        // A style sheet still: the out-patient form restyles this frame with
        // one, and a palette colour would draw these names a shade apart there.
        name->setStyleSheet(QStringLiteral("color: %1;").arg(vb::colorFromBgr(f.color).name()));
        ui::placeCaption(name, {px(x), px(y)});
        *f.label = new QLabel(fraFontColor);
        (*f.label)->setObjectName(QString::fromLatin1(f.name));
        (*f.label)->setGeometry(px(x + 800), px(y), px(3600), px(240));
        ++i;
    }
    fraFontColor->hide();

    auto* list = new QGroupBox(QStringLiteral("&List of Requests"), &window);
    list->setObjectName(QStringLiteral("Frame1"));
    list->setGeometry(px(120), px(2760), px(11010), px(3640));
    // The legend's words each stand a little apart from the one before, so
    // that "Price Type:", "Regular Price" and "Fixed Price" read as three.
    const auto besideLast = [](QLabel* last) { return QPoint(last->geometry().right() + 1 + px(90), 0); };
    auto* priceType = new QLabel(QStringLiteral("Price Type:"), list);
    ui::placeCaption(priceType, {px(5800), px(0)});
    auto* regular = new QLabel(QStringLiteral("Regular Price"), list);
    ui::setTextColor(regular, Qt::black);
    ui::setBackColor(regular, vb::colorFromBgr(vb::syscolor::InfoBackground));
    ui::placeCaption(regular, besideLast(priceType));
    auto* fixed = new QLabel(QStringLiteral("Fixed Price"), list);
    ui::setTextColor(fixed, Qt::red);
    ui::setBackColor(fixed, vb::colorFromBgr(vb::syscolor::InfoBackground));
    ui::placeCaption(fixed, besideLast(regular));
    lblMDRP = new QLabel(QStringLiteral("MDRP"), list);
    lblMDRP->setObjectName(QStringLiteral("lblMDRP"));
    ui::setBackColor(lblMDRP, vb::colorFromBgr(entry::kMdrpColor));
    ui::placeCaption(lblMDRP, besideLast(fixed));
    lblMDRP->hide();
    flexMSEntry = new ui::FlexGrid(list);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    flexMSEntry->setGeometry(px(60), px(240), px(kGridWidthTwips), px(3320));
    Label1[0]->setBuddy(flexMSEntry); // "&Admission No." takes the pharmacist to the lines

    editor_ = new ui::EntryGridEditor(flexMSEntry, ui::EntryGridPolicy{}, flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();
    editor_->setTextBoxStyleSheet(QStringLiteral("background: %1; font: bold 8.25pt 'Arial';")
                                      .arg(vb::colorFromBgr(0x00C0FFFF).name()));

    auto* previous = new QGroupBox(QStringLiteral("Previous &Orders"), &window);
    previous->setObjectName(QStringLiteral("Frame2"));
    previous->setGeometry(px(120), px(7110), px(11010), px(2000));
    flexMSHPrevious = new ui::FlexGrid(previous);
    flexMSHPrevious->setObjectName(QStringLiteral("flexMSHPrevious"));
    flexMSHPrevious->setGeometry(px(60), px(240), px(10875), px(1700));
    // It lies below the window's edge: kept filled for the lines' checks,
    // never shown, so that neither Tab nor Alt+P goes into it unseen.
    previous->hide();
    chkOPPrice = new QCheckBox(QStringLiteral("Out-Patient Price"), &window);
    chkOPPrice->setObjectName(QStringLiteral("chkOPPrice"));
    chkOPPrice->move(px(5250), px(8640));
    chkOPPrice->hide();

    auto button = [&](const char* name, const QString& text, const QString& tip, int x) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        b->setGeometry(px(x), px(6550), px(1700), px(450));
        return b;
    };
    cmdCancel = button("cmdCancel", QStringLiteral("&Cancel Request"), QStringLiteral("Cancel Request"), 120);
    cmdDelay = button("cmdDelay", QStringLiteral("&Delay Request"), QStringLiteral("Cancel Request"), 1900);
    cmdDrugProfile = button("cmdDrugProfile", QStringLiteral("Print Dr&ug Profile"), QStringLiteral("Print Posted Drugs"), 3680);
    cmdPrintSave = button("cmdPrintSave", QStringLiteral("&Print/Save"), QStringLiteral("Print/Save Entry"), 5460);
    cmdSave = button("cmdSave", QStringLiteral("&Save"), {}, 7240);
    cmdClose = button("cmdClose", QStringLiteral("E&xit"), {}, 9020);
    cmdPrintBarCode = button("cmdPrintBarCode", QStringLiteral("Print &Barcode"), {}, 9020);
    cmdPrintBarCode->hide();

    timerB = new ui::Blink(250, &window);
    timerB->setObjectName(QStringLiteral("timerB"));
    timerB->showsOn({lblVIP});

    connect(cmdSave, &QPushButton::clicked, this, [this] { runHandler([this] { cmdSave_Click(); }); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { runHandler([this] { cmdPrintSave_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { runHandler([this] { cmdCancel_Click(); }); });
    connect(cmdDelay, &QPushButton::clicked, this, [this] { runHandler([this] { cmdDelay_Click(); }); });
    connect(cmdDocCode, &QPushButton::clicked, this, [this] { runHandler([this] { cmdDocCode_Click(); }); });
    connect(cmdDrugProfile, &QPushButton::clicked, this, [this] { runHandler([this] { cmdDrugProfile_Click(); }); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { runHandler([this] { cmdPosted_Click(); }); });
    connect(cmdPrintBarCode, &QPushButton::clicked, this, [this] {
        runHandler([this] {
            barcodeSlip_ = true;
            PrintChargeSlip(shownSlip_);
        });
    });
    connect(chkOPPrice, &QCheckBox::clicked, this, [this] { chkOPPrice_Click(); });
    connect(timerB, &ui::Blink::timeout, this, [this] { timerB_Timer(); });
    connect(txtDocCode, &QLineEdit::returnPressed, this, [this] { runHandler([this] { cmdDocCode_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::commit, this, [this] { runHandler([this] { txtEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::pickerClicked, this, [this] { runHandler([this] { cmdEntry_Click(); }); });
    connect(editor_, &ui::EntryGridEditor::gridDoubleClick, this,
            [this] { runHandler([this] { flexMSEntry_DblClick(); }); });
    connect(editor_, &ui::EntryGridEditor::gridFocusHandled, this, [this] { gridFocusHandled(); });
    connect(flexMSEntry, &ui::FlexGrid::EnterCell, this, [this] { runHandler([this] { enterCell(); }); });
    // A click on a line chooses it, also the current line and the cell the
    // editor lies over.
    connect(flexMSEntry, &ui::FlexGrid::Click, this, [this] { enableLineCommands(); });
    connect(editor_, &ui::EntryGridEditor::textBoxClicked, this, [this] { enableLineCommands(); });
    // What only reads and shows stays at hand whatever a refusal holds.
    for (QPushButton* reader : {cmdPosted.data(), cmdDrugProfile.data(), cmdPrintBarCode.data()})
        ui::markReadsOnly(reader);
    // Save and the line commands say what keeps them off when tried.
    ui::sayWhyWhenDisabled(cmdSave, [this] { runHandler([this] { saveTriedWhileOff(false); }); });
    ui::sayWhyWhenDisabled(cmdPrintSave, [this] { runHandler([this] { saveTriedWhileOff(true); }); });
    ui::sayWhyWhenDisabled(cmdCancel, [this] { runHandler([this] { lineCommandTriedWhileOff(true); }); });
    ui::sayWhyWhenDisabled(cmdDelay, [this] { runHandler([this] { lineCommandTriedWhileOff(false); }); });
    connect(flexMSEntry, &ui::FlexGrid::mouseMoved, this, [this](int, int) {
        const int row = flexMSEntry->row();
        if (row >= 1 && row <= int(lines_.size()))
            flexMSEntry->setToolTip(QStringLiteral("REMARKS: ") + lines_[row - 1].shownRemarks());
    });
}

void frmCommEntry::setUpGrid()
{
    layoutRequestGrid(*flexMSEntry, {kColumns, gClientName == QLatin1String("VELSKA") ? kFormatVelska : kFormat,
                                     kGridWidthTwips, 19, 24});
}

void frmCommEntry::setCaption(int index, const QString& text)
{
    lblPatInfo[index]->setText(text);
}

void frmCommEntry::setDoctor(const QString& code, const QString& caption)
{
    txtDocCode->setText(code);
    doctorCaption_ = caption;
    lblPatInfo[3]->setText(caption);
}

void frmCommEntry::setShownSlip(const QString& caption)
{
    shownSlip_ = vb::trim(caption);
    lblPatInfo[5]->setText(caption);
}

void frmCommEntry::resetForOpening()
{
    mdrpPricing_ = core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable);
    if (mdrpPricing_)
        lblMDRP->show();
    LinesSaved = false;
    PrintMode = false;
    lines_.assign(1, RequestLine{});
    patient_ = RequestPatient{};
    kind_ = inpatientRequest({});
    facts_.clear();
    targetLocation_.clear();
    doctorCaption_.clear();
    entryLocked_ = false;
    lockReason_.clear();
    postedThisOpening_ = false;
    ScanRow = 0;
    setShownSlip(QStringLiteral(" "));
    setCaption(6, QStringLiteral(" "));
}

void frmCommEntry::Form_Load()
{
    const RequestColumns& c = columns();
    resetForOpening();
    setUpGrid();
    editor_->policy() = requestEditorPolicy(lines_, c,
                                            {0, 2, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25},
                                            true);
    editor_->setFirstFocus(true);
    if (gClientName != kPerUserSlipSite) {
        Label1[13]->hide();
        lblTargetLocationID->hide();
    }
    timerB->start();

    // The opening's look-ups (patient, lines, prices, profile) read together.
    const OpeningReads reads;
    // Without an admission, or on a closed bill, nothing is charged.
    if (!openPatient())
        lockEntry();
    focusWhereWorkStarts();
}

void frmCommEntry::focusWhereWorkStarts()
{
    if (entryLocked_ || !flexMSEntry->isEnabled())
        return;
    if (txtEntry && !txtEntry->isHidden())
        txtEntry->setFocus();
    else
        flexMSEntry->setFocus();
}

bool frmCommEntry::openPatient()
{
    if (PatientID.isEmpty() || !gPatient->LoadInfo(PatientID))
        return false;
    const hospital::PatientInfo info = gPatient->Info();
    const QString adm = info.AdmissionNumber;
    if (core::IsBillClosedToday(adm)) {
        vb::MsgBox(entry::kBillClosedToday, vb::vbInformation, QStringLiteral("MESSAGE"));
        lockReason_ = entry::kBillClosedToday;
        return false;
    }
    if (!info.Billed.isEmpty() && info.Billed != hospital::Patient::openBillDate()) {
        vb::MsgBox(entry::kBillClosed, vb::vbInformation, QStringLiteral("MESSAGE"));
        lockReason_ = entry::kBillClosed;
        return false;
    }
    // The VIP mark shows as the opening ends; it is read here with the tag.
    const entry::PatientMarks marks = entry::patientMarks(adm);
    if (marks.patientsMed)
        vb::MsgBox(QStringLiteral("This patient is tagged under patients med."), vb::vbInformation,
                   QStringLiteral("Message"));

    RequestPatient p = admittedPatient(info);
    p.searchByAdmission = core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable);
    patient_ = p;

    lblExecPackage->setVisible(!p.executivePackage.isEmpty());
    if (!p.executivePackage.isEmpty())
        lblExecPackage->setText(p.executivePackage);
    if (gIsPelmora)
        lblPelmora->setVisible(core::IsPelmoraPatient(adm));

    showPatient(info.DoctorID, QStringLiteral(" ") + info.Doctor);
    if (gClientName == kPerUserSlipSite)
        setShownSlip(GetUserChargeSlipNumber());

    kind_ = inpatientRequest(admissionPriceRules(adm));

    showSeniorStatus();

    db::Recordset pending = gDrug->Drug().ListPendingRequests(PatientID, RequestedStationID);
    listRequests(pending);
    lblTargetLocationID->setText(shownTargetLocation());

    if (gShowColorAntibioticClass) {
        fraFontColor->show();
        if (const auto legend = entry::colorLegend()) {
            lblRed->setText(QStringLiteral("- ") + legend->red);
            lblBlue->setText(QStringLiteral("- ") + legend->blue);
            lblGreen->setText(QStringLiteral("- ") + legend->green);
            lblOrange->setText(QStringLiteral("- ") + legend->orange);
        }
        MarkAntiBiotic();
    }
    if (marks.vip)
        lblVIP->show();
    readyLinesForWork();
    return true;
}

RequestPatient frmCommEntry::admittedPatient(const hospital::PatientInfo& info) const
{
    RequestPatient p;
    p.loaded = true;
    p.id = info.AdmissionNumber;
    p.hospitalNumber = info.HospitalNumber;
    p.name = info.PatientName;
    p.room = info.RoomNumber;
    p.roomCaption = RequestedStationID + QStringLiteral(" (") + info.RoomNumber + QStringLiteral(")");
    p.stationCaption = QStringLiteral(" ") + info.StationID + QStringLiteral(" - ") + info.Station;
    p.account = info.Company;
    p.age = info.Age;
    p.sex = info.Sex.left(1);
    p.executivePackage = core::GetExecutivePackage(info.AdmissionNumber);
    p.senior = info.SeniorCitizen;
    // The bill must still be open when the lines are saved.
    p.charged = entry::admissionAccount(info.AdmissionNumber, false);
    return p;
}

InpatientPriceRules frmCommEntry::admissionPriceRules(const QString& adm)
{
    InpatientPriceRules rules;
    if (gIsSocializePricing) {
        if (const auto room = entry::roomClassAndMarkUp(adm)) {
            lblMarkUp->setText(room->markUp);
            lblRoomClass->setText(room->roomClass);
            lblMarkUp->show();
            lblRoomClass->show();
            rules.roomMarkup = vb::val(room->markUp);
        }
    }
    rules.socializedPricing = gIsSocializePricing;
    rules.markupGroup = gIsMarkUpGroup;
    rules.site = gClientName;
    rules.withoutCompany = core::IsWithoutCompany(vb::trim(adm));
    return rules;
}

QString frmCommEntry::shownTargetLocation() const
{
    return gClientName == kPerUserSlipSite ? vb::trim(targetLocation_) : QString();
}

void frmCommEntry::showPatient(const QString& doctorCode, const QString& doctorCaption)
{
    const RequestPatient& p = patient_;
    setCaption(7, QStringLiteral(" ") + p.id);
    setCaption(0, QStringLiteral(" ") + p.hospitalNumber);
    setCaption(1, p.stationCaption);
    setCaption(2, QStringLiteral(" ") + p.name);
    setDoctor(doctorCode, doctorCaption);
    setCaption(4, QStringLiteral(" ") + p.roomCaption);
    setCaption(8, QStringLiteral(" ") + p.account);
    setCaption(9, QStringLiteral(" ") + p.age);
    setCaption(10, QStringLiteral(" ") + p.sex);
}

void frmCommEntry::readyLinesForWork()
{
    // A senior's request opens on its discount column: the editor, and Cancel
    // Request, wait for the line the pharmacist chooses.
    enableLineCommands();
    if (patient_.senior) {
        editor_->hideEditor();
        cmdCancel->setEnabled(false);
    } else {
        txtDiscount->setEnabled(false);
    }
    // The grid's handlers enable Save once the lines can be saved.
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    // Every patient's request opens ready for the first line's scan.
    if (gIsCheckBarCode) {
        flexMSEntry->setCurrentCellRC(1, 1);
        editor_->putTextBox(1, 1);
    }
}

void frmCommEntry::showSeniorStatus()
{
    if (patient_.senior) {
        txtDiscount->setText(QString::number(gOptionsSeniorDiscount));
        chkSenior->setChecked(true);
    } else {
        chkSenior->setChecked(false);
        txtDiscount->setEnabled(false);
        flexMSEntry->setColWidth(columns().discountPicture, 0);
    }
}

void frmCommEntry::listRequests(db::Recordset& pending)
{
    const RequestColumns& c = columns();
    ListedRequest listed = listRequestLines(pending, *kind_, patient_, {gIsCheckBarCode, mdrpPricing_}, facts_);
    targetLocation_ = listed.targetLocation;
    if (listed.doctorCode)
        setDoctor(*listed.doctorCode, QStringLiteral(" ") + listed.doctorName);
    if (pending.recordCount() == 0)
        return;
    if (!listed.lines.empty())
        lines_ = std::move(listed.lines);
    showRequestLines();
    ui::FlexGrid& g = *flexMSEntry;
    {
        QSignalBlocker quiet(&g); // no editor placement or profile query while the marks are set
        for (int r = 1; r <= int(lines_.size()); ++r)
            if (lines_[r - 1].mdrpPriced)
                g.setCellBackColorAt(r, c.code, vb::colorFromBgr(entry::kMdrpColor));
        Mark_FixedPrice();
        g.setRow(gIsCheckBarCode ? g.rows() - 1 : 1);
        g.setCol(1);
    }
    setCaption(6, QStringLiteral(" ") + totalCharges(lines_));
    LoadListProfile(shownPatientId(), lines_[g.row() - 1].code, g.row());
}

void frmCommEntry::showRequestLines()
{
    QSignalBlocker quiet(flexMSEntry.data()); // no editor placement or profile query per shown cell
    showLines(*flexMSEntry, columns(), lines_);
}

void frmCommEntry::showRow(int row)
{
    if (row < 1 || row > int(lines_.size()))
        return;
    showLine(*flexMSEntry, columns(), row, lines_[row - 1]);
    // A line changed to another item shows that item's class, not the one
    // it was listed with.
    if (gShowColorAntibioticClass)
        markAntibioticClass(row);
}

QString frmCommEntry::lockedWhy() const
{
    return (lockReason_.isEmpty() ? QStringLiteral("There is no patient on this request: nothing can be saved.")
                                  : lockReason_)
        + QStringLiteral("\r\nClose the window with Exit.");
}

void frmCommEntry::lockEntry()
{
    entryLocked_ = true;
    editor_->hideEditor();
    flexMSEntry->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdPrintSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdDelay->setEnabled(false);
}

void frmCommEntry::Form_Activate()
{
    // The Medicare type of every item was read with the lines; an item put
    // on a line since is read now, all of them at once.
    facts_.fetch(itemCodes(lines_));
    const QColor nonMedicare = vb::colorFromBgr(kNonMedicare);
    ui::FlexGrid& g = *flexMSEntry;
    for (int r = 1; r <= int(lines_.size()); ++r) {
        // A line still in the colour an earlier activation gave it needs nothing.
        if (facts_.of(lines_[r - 1].code).medicare || g.cellBackColorAt(r, columns().code) == nonMedicare)
            continue;
        for (int col = 1; col <= 19; ++col)
            g.setCellBackColorAt(r, col, nonMedicare);
    }
}

void frmCommEntry::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    if (canSave() && !LinesSaved) {
        if (vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                                vb::vbQuestion | vb::vbYesNo)
            == vb::vbNo)
            cancel = true;
    }
}

void frmCommEntry::Form_Unload(bool&)
{
    if (timerB)
        timerB->stop();
}

void frmCommEntry::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdClose_Click();
    }
}

void frmCommEntry::cmdClose_Click()
{
    // A request of which a slip was posted is not one the main window may
    // leave in its list.
    CancelledForm = !postedThisOpening_;
    unload();
}

void frmCommEntry::timerB_Timer()
{
    // A tick can still come while the window is being taken down.
    if (!lblVIP)
        return;
    static const quint32 steps[] = {0x00C0C0FF, 0x000000FF, 0x000000C0, 0x00000080};
    const quint32 now = vb::bgrFromColor(lblVIP->palette().color(QPalette::Window));
    quint32 next = steps[0];
    for (int i = 0; i < 4; ++i) {
        if (now == steps[i]) {
            next = steps[(i + 1) % 4];
            break;
        }
    }
    QPalette palette = lblVIP->palette();
    palette.setColor(QPalette::Window, vb::colorFromBgr(next));
    palette.setColor(QPalette::WindowText, vb::colorFromBgr(0x00C0FFFF));
    lblVIP->setPalette(palette);
}

void frmCommEntry::enableLineCommands()
{
    // Cancel and Delay act on the request of the current line: a line with
    // nothing on it (the blank line of a patient with no request waiting)
    // has none.
    const int r = flexMSEntry->row();
    const RequestLine* line = r >= 1 && r <= int(lines_.size()) ? &lines_[r - 1] : nullptr;
    const bool request = !entryLocked_ && line && !isBlank(*line);
    cmdCancel->setEnabled(request && !line->isCancelled());
    cmdDelay->setEnabled(request && !line->isSetAside());
}

void frmCommEntry::enterCell()
{
    const int r = flexMSEntry->row();
    if (flexMSEntry->rows() <= 0 || r < 1 || r > int(lines_.size()))
        return;
    if (gIsCheckBarCode)
        ScanRow = r;
    enableLineCommands();
    if (!entryLocked_ && canSave()) {
        cmdPrintSave->setEnabled(true);
        cmdSave->setEnabled(true);
    }
    LoadListProfile(shownPatientId(), lines_[r - 1].code, r);
}

void frmCommEntry::gridFocusHandled()
{
    if (entryLocked_)
        return;
    const bool enable = saveHeldBack().isEmpty();
    cmdSave->setEnabled(enable);
    cmdPrintSave->setEnabled(enable);
}

void frmCommEntry::refreshTotal()
{
    setCaption(6, QStringLiteral(" ") + TotalCharges());
}

void frmCommEntry::Mark_FixedPrice()
{
    const RequestColumns& c = columns();
    for (int i = 1; i <= int(lines_.size()); ++i) {
        if (lines_[i - 1].fixedCharge.value == 0)
            continue;
        for (int j = 1; j < c.fixedCharge; ++j)
            flexMSEntry->setCellForeColorAt(i, j, vb::colorFromBgr(kFixedPriceText));
    }
}

void frmCommEntry::MarkAntiBiotic()
{
    for (int i = 1; i <= int(lines_.size()); ++i)
        markAntibioticClass(i);
}

void frmCommEntry::markAntibioticClass(int row)
{
    const RequestColumns& c = columns();
    const RequestLine& line = lines_[row - 1];
    const QString color = core::AntibioticClassColor(facts_.of(line.code).antibioticClass);
    const QColor fore = !color.isEmpty()               ? vb::colorFromBgr(quint32(color.toLongLong()))
                        : line.fixedCharge.value != 0 ? vb::colorFromBgr(kFixedPriceText)
                                                      : QColor();
    for (int j : {c.code, c.description}) {
        flexMSEntry->setCellFontBoldAt(row, j, !color.isEmpty());
        flexMSEntry->setCellForeColorAt(row, j, fore);
    }
}

void frmCommEntry::LoadListProfile(const QString& patientId, const QString& itemCode, int row)
{
    ui::FlexGrid& p = *flexMSHPrevious;
    p.setRedraw(false);
    const RequestLine* line = row >= 1 && row <= int(lines_.size()) ? &lines_[row - 1] : nullptr;
    const bool generic = line && line->genericPending;
    // the previous-orders grid is as wide as the entry grid
    entry::layOutPreviousOrders(p, kGridWidthTwips, generic);
    db::Recordset list = generic ? gDrug->Drug().ListProfileGeneric(patientId, vb::val(itemCode))
                                 : gDrug->Drug().ListProfile(patientId, itemCode);
    if (entry::fillPreviousOrders(p, list) && line && vb::trim(line->shownRemarks()) == QLatin1String("--Issued---")
        && line->shownDosage() == kNotCharged) {
        p.setRows(p.rows() + 1);
        p.setTextMatrix(p.rows() - 1, 0, QStringLiteral("Discontinued"));
    }
    core::SetGridCellColors(p, true);
    p.setRedraw(true);
}

void frmCommEntry::chkOPPrice_Click()
{
    for (int r = 1; r <= int(lines_.size()); ++r) {
        RequestLine& l = lines_[r - 1];
        const double price = chkOPPrice->isChecked() ? l.priceOut.value : l.unitPrice.value;
        l.amount = ShownNumber::money(l.requested.value * price);
        showRow(r);
    }
}

} // namespace requests
